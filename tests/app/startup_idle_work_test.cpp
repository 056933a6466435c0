// What the started editor builds once the user first leaves it idle: the model pickers that the
// pages share, before any page opens one.
#include "gui/base/IdleSteps.h"
#include "gui/channel/DynSelect.h"
#include "gui/channel/EqSelect.h"
#include "gui/fx/FxSelect.h"
#include "gui/widgets/KeptPicker.h"
#include "shell_fixture.h"

#include <algorithm>

namespace
{

using gui_modules::KeptPicker;
using shelltest::ShellTest;

TEST_F(ShellTest, TheIdleEditorBuildsTheModelPickersAfterItsFirstPaint)
{
    const IdleSteps& idle = content().getIdleWork();
    EXPECT_TRUE(idle.started());
    ASSERT_TRUE(guitest::pumpUntil([&] { return idle.done(); }, 30000));
    const auto builtAhead = [&](const void* picker)
    {
        return picker != nullptr && std::any_of(idle.results().begin(), idle.results().end(),
                                                [picker](const auto& r) { return r.get() == picker; });
    };
    EXPECT_TRUE(builtAhead(KeptPicker<DynSelect>::built()));
    EXPECT_TRUE(builtAhead(KeptPicker<FxSelect>::built()));
    EXPECT_TRUE(builtAhead(KeptPicker<EqSelect>::built()));
}

} // namespace
