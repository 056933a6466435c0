/*
 * Switches pages by writing the control engine's page index.
 */
#include "gui/base/Page.h"

#include "model/control/ce.h"
#include "model/control/locals.h"

namespace pages
{

int shown()
{
    return CE->pageidx->getPos();
}

bool showing(Page page)
{
    return shown() == number(page);
}

void open(Page page)
{
    CE->pageidx->setPos(number(page));
}

void openFrom(Page page)
{
    // Saved before open() overwrites the index; one page is remembered, not a stack.
    CE->local->oldpage->setPos(shown());
    open(page);
}

void back()
{
    CE->pageidx->setPos(CE->local->oldpage->getPos());
}

} // namespace pages
