/*
 * Resolves the selection index to a strip, or null without an engine.
 */
#include "gui/base/Selection.h"

#include "model/audio/ae.h"
#include "model/control/ce.h"

namespace selection
{

ae::Cchannel* strip()
{
    return CE != nullptr ? CaudioEngine::stripAt(CE->selidx->getPos()) : nullptr;
}

} // namespace selection
