/*
 * Builds the page through the registered factory, otherwise a plain one, then sizes it.
 */
#include "gui/channel/DynModelPage.h"

std::unique_ptr<DynModelPage> DynModelPage::create(int w, int h)
{
    std::unique_ptr<DynModelPage> page =
        factory != nullptr ? factory(w, h) : std::make_unique<DynModelPage>();
    page->setSize(w, h);
    return page;
}
