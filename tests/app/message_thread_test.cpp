// The entry points that only the message thread may call abort when another thread calls them, in
// the builds the tests use. Each call runs in a child process (the death test), where the check
// ends the process before the call does anything.

#include "gui/gui_test_util.h"
#include "model/ae_instance.h"

#include "app/AppMain.h"
#include "core/thread_check.h"
#include "core/user_notice.h"
#include "core/user_ui.h"
#include "gui/setup/ConnectLogic.h"
#include "library/libaction.h"
#include "link/meter_handler.h"
#include "link/vexo_requests.h"

#include <functional>
#include <thread>

namespace
{

void offThread(const std::function<void()>& call)
{
    std::thread(call).join();
}

class MessageThreadOnly : public guitest::GuiTest
{
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST(ThreadCheck, TellsTheMessageThreadFromOthers)
{
    guitest::startGui();
    EXPECT_TRUE(threads::onMessageThread());
    bool elsewhere = true;
    offThread([&] { elsewhere = threads::onMessageThread(); });
    EXPECT_FALSE(elsewhere);
}

TEST_F(MessageThreadOnly, EntryPointsAbortWhenAnotherThreadCallsThem)
{
#if !VEXO_CHECK_THREADS
    GTEST_SKIP() << "built without the thread checks";
#endif
    // Objects are made inside the statement, which only the child runs: the connection logic and
    // the meter handler register themselves in place of the editor's own.
    const auto onLogic = [](void (ConnectLogic::*f)())
    {
        return [f]
        {
            vexotest::ScopedEngine engine;
            ConnectLogic logic;
            offThread([&] { (logic.*f)(); });
        };
    };
    const auto onMeters = [](std::function<void(ruv::MeterHandler&)> f)
    {
        return [f]
        {
            ruv::MeterHandler meters(nullptr);
            offThread([&] { f(meters); });
        };
    };
    const auto plain = [](std::function<void()> f) { return [f] { offThread(f); }; };
    const struct
    {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"setUserUi", plain([] { setUserUi(nullptr); })},
        {"getUserUi", plain([] { getUserUi(); })},
        {"userUi", plain([] { userUi(); })},
        {"saveSnapshot", plain([] { LibAction::saveSnapshot(true); })},
        {"loadSnapshot", plain([] { LibAction::loadSnapshot(true); })},
        {"consoleLost", plain([] { ruv::consoleLost(); })},
        {"appmain", plain([] { appmain(); })},
        {"appshutdown", plain([] { appshutdown(); })},
        {"rxMeters", onMeters([](ruv::MeterHandler& m) { m.rxMeters(nullptr, 0); })},
        {"sendMeterRequest", onMeters([](ruv::MeterHandler& m) { m.sendMeterRequest(1, true); })},
        {"timerCallback", onMeters([](ruv::MeterHandler& m) { m.timerCallback(); })},
        {"connect_device", onLogic(&ConnectLogic::connect_device)},
        {"goonline", onLogic(&ConnectLogic::goonline)},
        {"gooffline", onLogic(&ConnectLogic::gooffline)},
        {"synchronize", onLogic(&ConnectLogic::synchronize)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.run(), std::string(c.name) + " called off the message thread");
    }
}

} // namespace
