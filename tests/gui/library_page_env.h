#pragma once

// What the tests of the library's file pages share: a page's name editor answering, the one open
// question answered, a browser entry selected, and scope sets filled.

#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/scope_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"

#include <gtest/gtest.h>

namespace libpagetest
{

// The page's name editor took its action with `name` typed into the page's name parameter.
template <class Page> void typed(Page& page, const char* name)
{
    page.nameParam->setString(name);
    page.handleMessage(CallbackEvent(4, 2, nullptr));
}

// Answers the one question asked.
inline void answer(vexotest::UiRecorder& ui, UserUi::Answer a)
{
    ASSERT_EQ(ui.asked.size(), 1u);
    auto reply = ui.asked[0].answer;
    ui.asked.clear();
    reply(a);
}

// The browser entry of file `f`, of type `type`, selected.
inline void select(LibraryPage& page, const juce::File& f, int type)
{
    FileItem item;
    item.name = f.getFileNameWithoutExtension();
    item.filename = f.getFileName();
    item.type = type;
    item.selected = true;
    page.updateSelection(&item, nullptr, f.getFullPathName());
}

// No show open, the cursor at the start and the view on the browser, as at start.
inline void closeShow()
{
    CE->lib->actshow->setString("", -1, true, 0);
    CE->lib->sceneCount = 0;
    CE->lib->showFolder[0] = 0;
    CE->lib->scenenum->setPos(0);
    viewState().library.mediasw->setPos(1);
}

inline void fillScope(ce::Cscopes& scopes, char c)
{
    scopegroups::forRecallStrings(scopes, [c](ncl::CparStr* s) { scopegroups::fillAll(s, c); });
}

} // namespace libpagetest
