// A lost connection as a user meets it on the connection page, against the simulated console that
// the page's own discovery finds: one box that says why and offers to reconnect, whatever the answer
// the page works afterwards, meters that pause come back with the console, and an automatic
// reconnection closes that box and no other.
#include "connect_test_env.h"
#include "core/ui_recorder.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "link/meter_handler.h"
#include "link/vexo_handler.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/meter_requests.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Phase = ConnectLogic::Phase;

class LostLink : public connecttest::ConsolePageTest
{
protected:
    bool listed()
    {
        return guitest::pumpUntil([&] { return page->rowOf("127.0.0.1") >= 0; }, 10000);
    }

    // Online with the console from its row, as a user goes: CONNECT on the listed console.
    bool goOnlineFromTheRow()
    {
        const int before = synchronised;
        if (!listed()) return false;
        page->setActiveDevice(page->rowOf("127.0.0.1"));
        page->connect_device();
        return guitest::pumpUntil([&] { return synchronised > before; }, 15000) &&
               pageLogic().phase() == Phase::online;
    }

    // As a user finds the console anew: RESCAN empties the list, SCAN of its address lists it
    // again, and the page connects it, after its question when it asks one.
    bool scanFindsAndConnects()
    {
        const int before = synchronised;
        const ConnectPage::Broadcaster saved = ConnectPage::broadcaster;
        // Only SCAN's datagram goes out, so the page's own discovery cannot list the console.
        ConnectPage::broadcaster = [saved](const char* ip)
        {
            if (juce::String(ip) == "127.0.0.1") saved(ip);
        };
        page->rescanButton->triggerClick();
        guitest::pump(300);
        const bool emptied = page->getNumRows() == 0;
        page->addressField().setText("127.0.0.1", false);
        page->scanButton->triggerClick();
        const bool found = listed();
        ConnectPage::broadcaster = saved;
        if (!emptied || !found) return false;
        guitest::pumpUntil([&] { return synchronised > before || ui.heldConnectAnswer != nullptr; }, 15000);
        if (ui.heldConnectAnswer != nullptr)
        {
            const auto answer = std::move(ui.heldConnectAnswer);
            ui.heldConnectAnswer = nullptr;
            answer(1);
        }
        return guitest::pumpUntil([&] { return synchronised > before; }, 15000) &&
               pageLogic().phase() == Phase::online;
    }

    static int openModalBoxes()
    {
        return juce::ModalComponentManager::getInstance()->getNumModalComponents();
    }
};

// The user answers only after the console has been listed again, as one who reads the box does;
// whatever the answer, SCAN and CONNECT work afterwards.
TEST_F(LostLink, OneBoxSaysWhyAndWhateverTheAnswerThePageWorksAfterwards)
{
    // A definition record of 20 bytes whose head says it is 14 long: the editor gives the
    // connection up.
    const std::string outOfStep = "sendch 1 df0014" + std::string(40, '0');
    const struct
    {
        const char* what;
        std::string cause;
        const char* reason;
        bool reconnect;
    } cases[] = {
        {"bytes out of step, reconnect", outOfStep, ruv::VexoHandler::outOfStep, true},
        {"bytes out of step, cancel", outOfStep, ruv::VexoHandler::outOfStep, false},
        {"the console closes, reconnect", "close", ruv::VexoHandler::closedByConsole, true},
        {"the console closes, cancel", "close", ruv::VexoHandler::closedByConsole, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPrefs(true, 0, false, true);
        CE->local->tryreconnect->setPos(0);
        ui.restart();
        ui.holdReconnectQuestion = true;
        ASSERT_TRUE(goOnlineFromTheRow());
        ui.restart();
        ui.holdReconnectQuestion = true;

        ASSERT_EQ(console->cmd(c.cause), "");
        ASSERT_TRUE(guitest::pumpUntil([&] { return !ui.calls.empty(); }, 10000));
        EXPECT_EQ(ui.calls, std::vector<std::string>{"lost, reconnect?"});
        EXPECT_EQ(ui.reasons, std::vector<std::string>{c.reason});
        EXPECT_EQ(pageLogic().phase(), Phase::offline);
        EXPECT_TRUE(pageLogic().lossBoxOpen());

        // The console answers discovery again while the box is open: nothing else is asked.
        ASSERT_TRUE(listed());
        guitest::pump(500);
        EXPECT_EQ(ui.calls, std::vector<std::string>{"lost, reconnect?"}) << "a second box behind the first";
        EXPECT_EQ(openModalBoxes(), 0);
        EXPECT_TRUE(ui.shown.empty()) << "the reason is in the box, not in a box of its own";
        EXPECT_EQ(pageLogic().phase(), Phase::offline);

        const int before = synchronised;
        ASSERT_TRUE(ui.heldReconnectAnswer != nullptr);
        ui.heldReconnectAnswer(c.reconnect ? 1 : 0);
        EXPECT_FALSE(pageLogic().lossBoxOpen());
        if (c.reconnect)
        {
            EXPECT_TRUE(guitest::pumpUntil([&] { return synchronised > before; }, 15000))
                << "reconnecting from the box went online";
            EXPECT_EQ(pageLogic().phase(), Phase::online);
        }
        else
        {
            guitest::pump(2500);
            EXPECT_EQ(pageLogic().phase(), Phase::offline);
            EXPECT_EQ(openModalBoxes(), 0);
            // The console stays remembered and listed, and CONNECT takes the editor online.
            EXPECT_EQ(juce::String(CE->guiprefs->ipaddr->getString(false)), "127.0.0.1");
            EXPECT_TRUE(goOnlineFromTheRow());
        }
        page->gooffline();
        ASSERT_TRUE(guitest::pumpUntil([&] { return pageLogic().phase() == Phase::offline; }, 30000));
        EXPECT_TRUE(scanFindsAndConnects());
        page->gooffline();
        guitest::pumpUntil([&] { return pageLogic().phase() == Phase::offline; }, 30000);
    }
}

// A console that pauses its meter packets is lost when the meter time-out runs out; with the
// automatic reconnection on, the editor connects again, subscribes anew, and the meters come back
// once the console sends again.
TEST_F(LostLink, MetersThatPauseComeBackWithTheConsole)
{
    setPrefs(true, 0, true, true);
    ASSERT_TRUE(goOnlineFromTheRow());
    const auto& level = engine->get()->strips[0]->levels[0][0];
    auto meterShown = [&]
    {
        ruv::requestMeter(0, 0, false);
        return level > -30720;
    };
    ASSERT_TRUE(guitest::pumpUntil(meterShown, 30000));

    ASSERT_EQ(console->cmd("meterpause 8000"), "");
    // The automatic reconnection may already be under way when a loaded machine looks again, so
    // the loss is seen by its notice as well as by the phase.
    auto lost = [&] { return std::count(ui.calls.begin(), ui.calls.end(), "lost, auto") > 0; };
    ASSERT_TRUE(guitest::pumpUntil([&] { return pageLogic().phase() != Phase::online || lost(); }, 30000));
    EXPECT_FALSE(meterShown()) << "the meters fall while the link is down";
    // Back online, and the meters with it.
    EXPECT_TRUE(
        guitest::pumpUntil([&] { return pageLogic().phase() == Phase::online && meterShown(); }, 30000));
    const auto boxes = std::count(ui.calls.begin(), ui.calls.end(), "lost, auto");
    EXPECT_GE(boxes, 1);
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "lost, reconnect?"), 0);
}

// With AUTO CONNECT on, a lost link is connected again as soon as the console is listed again, while
// the box about the loss is still open (and the reconnection closes it) or after the user has
// answered it; the box says why the link went.
TEST_F(LostLink, AutoConnectReconnectsWithTheBoxOpenOrAnswered)
{
    const struct
    {
        const char* what;
        const char* cause;
        const char* reason;
        // The user clicks OK only once the console is listed again; otherwise never.
        bool answered;
    } cases[] = {
        {"the console closes, box left open", "close", ruv::VexoHandler::closedByConsole, false},
        {"the console closes, box answered", "close", ruv::VexoHandler::closedByConsole, true},
        {"meters pause, box left open", "meterpause 100000", ruv::MeterHandler::silentReason, false},
        {"meters pause, box answered", "meterpause 100000", ruv::MeterHandler::silentReason, true},
    };
    const auto& level = engine->get()->strips[0]->levels[0][0];
    auto meterShown = [&]
    {
        ruv::requestMeter(0, 0, false);
        return level > -30720;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPrefs(true, 0, true, true);
        ui.restart();
        ASSERT_TRUE(goOnlineFromTheRow());
        ui.restart();
        ui.holdLossMessage = true;
        const int before = synchronised;

        ASSERT_EQ(console->cmd(c.cause), "");
        ASSERT_TRUE(guitest::pumpUntil([&] { return !ui.calls.empty(); }, 30000));
        EXPECT_EQ(ui.calls[0], "lost, auto");
        EXPECT_EQ(ui.reasons[0], c.reason);
        if (c.answered)
        {
            ASSERT_TRUE(guitest::pumpUntil(
                [&] { return page->rowOf("127.0.0.1") >= 0 || pageLogic().phase() != Phase::offline; },
                30000));
            ASSERT_TRUE(ui.heldLossClosed != nullptr);
            const auto ok = std::move(ui.heldLossClosed);
            ui.heldLossClosed = nullptr;
            ok();
        }
        EXPECT_TRUE(guitest::pumpUntil([&] { return synchronised > before; }, 30000)) << "connected again";
        if (std::string(c.cause) != "close")
        {
            ASSERT_EQ(console->cmd("meterpause 0"), "");
            EXPECT_TRUE(guitest::pumpUntil(
                [&] { return pageLogic().phase() == Phase::online && meterShown(); }, 30000))
                << "the meters come back with the console";
        }
        for (const std::string& reason : ui.reasons)
            EXPECT_FALSE(reason.empty()) << "a loss that says not why";
        if (ui.heldLossClosed) ui.heldLossClosed();
        ui.holdLossMessage = false;
        page->gooffline();
        ASSERT_TRUE(guitest::pumpUntil([&] { return pageLogic().phase() == Phase::offline; }, 30000));
    }
}

// The framework's open box with this title, or null.
juce::AlertWindow* openBox(const juce::String& title)
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*>(modal.getModalComponent(i));
            box != nullptr && box->getName() == title)
            return box;
    return nullptr;
}

// With the shell's boxes: the reconnection closes the message about the loss, while a SAVE dialog
// and a question that the user is answering stay open and their answers still count.
TEST_F(LostLink, AReconnectionClosesTheLossMessageAndNothingElse)
{
    setPrefs(true, 1, true, true);
    ASSERT_TRUE(goOnlineFromTheRow());
    const juce::String question = "Keep the scene?";
    const juce::File unanswered("/unanswered");
    juce::File saved = unanswered;
    int answered = -1;
    {
        AlertWin box(AlertWin::INFO);
        AlertUi shell(box);
        userUi().chooseFile(
            {true, "SAVE SNAPSHOT",
             juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("kept.snap"), "*.snap"},
            [&](const juce::File& f) { saved = f; });
        userUi().askBox(UserUi::Icon::question, question, "The scene has changed.", {"Keep", "Cancel"},
                        [&](int a) { answered = a; });
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return FileDialog::showing() != nullptr && openBox(question); }));

        const int before = synchronised;
        {
            // The console is found again once the message is up.
            const connecttest::Unheard unheard;
            ASSERT_EQ(console->cmd("close"), "");
            ASSERT_TRUE(guitest::pumpUntil([&] { return openBox("    Lost connection!") != nullptr; }, 30000))
                << "no message about the loss";
        }
        ASSERT_TRUE(guitest::pumpUntil([&] { return synchronised > before; }, 30000)) << "connected again";
        EXPECT_TRUE(guitest::pumpUntil([&] { return openBox("    Lost connection!") == nullptr; }, 30000))
            << "the message about the loss stays after the reconnection";
        juce::AlertWindow* asked = openBox(question);
        ASSERT_NE(asked, nullptr) << "the question was closed";
        EXPECT_TRUE(asked->isShowing());
        ASSERT_NE(FileDialog::showing(), nullptr) << "the SAVE dialog was closed";
        EXPECT_TRUE(FileDialog::showing()->isShowing());
        EXPECT_EQ(answered, -1);
        EXPECT_EQ(saved, unanswered);

        asked->triggerButtonClick("Keep");
        FileDialog::showing()->cancel();
        EXPECT_TRUE(guitest::pumpUntil([&] { return answered == 1 && saved == juce::File(); }, 30000));
    }
    setUserUi(&ui);
}

} // namespace
