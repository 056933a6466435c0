/*
 * Looks the strip up afresh on each call and converts its name or colour for drawing. Nothing is
 * cached, so callers must ask again after a change.
 */
#include "gui/strips/StripLabel.h"

#include "gui/dialogs/ChannelIcons.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

namespace strip_label
{

juce::String shortLabel(int strip)
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return juce::String::fromUTF8(s != nullptr ? s->shownName() : "?");
}

juce::String shownName(int strip)
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    if (s == nullptr || s->actName == nullptr) return {};
    // The link thread may rewrite the name while we read it.
    return juce::String::fromUTF8(s->actName->textCopy().c_str());
}

uint32_t colour(int strip)
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    // A missing strip or colour parameter is treated as colour step 0.
    return chColor(s != nullptr && s->actCol != nullptr ? s->actCol->getPos() : 0);
}

} // namespace strip_label
