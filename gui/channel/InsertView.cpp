#include "gui/channel/InsertView.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

InsertView::InsertView(int w, int h, bool firstInsert, MainComponent* mainComponent)
    : ChannelPagePlaceholder(firstInsert ? "InsertView 1" : "InsertView 2", w, h), first(firstInsert),
      owner(mainComponent)
{
}

bool InsertView::isAvailable() const
{
    const ae::Cchannel* s = CaudioEngine::stripAt(CE->selidx->getPos());
    return s != nullptr && (first ? s->preins : s->postins) != nullptr;
}
