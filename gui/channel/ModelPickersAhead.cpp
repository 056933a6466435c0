/*
 * Returns the addresses of three build functions, in the order DynSelect, FxSelect, EqSelect,
 * without running them itself.
 */
#include "gui/channel/ModelPickersAhead.h"

#include "gui/channel/DynSelect.h"
#include "gui/channel/EqSelect.h"
#include "gui/fx/FxSelect.h"
#include "gui/widgets/KeptPicker.h"

std::vector<IdleSteps::Step> modelPickersAhead()
{
    using gui_modules::KeptPicker;
    return {&KeptPicker<DynSelect>::buildAhead, &KeptPicker<FxSelect>::buildAhead,
            &KeptPicker<EqSelect>::buildAhead};
}
