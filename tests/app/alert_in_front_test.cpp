// The alert box as a user meets it after a LOAD or SAVE of the master section that fails, on each page
// and over a window popped out of the main one: the box is what a click at its middle hits, it has the
// keyboard, and a notice told meanwhile follows it after OK.

#include "app/AppCommands.h"
#include "app/ExtraWindows.h"
#include "app/MasterSection.h"
#include "app/VEXOEditApplication.h"
#include "core/user_notice.h"
#include "gui/base/Page.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/display_events.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "shown_alert.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

using guitest::pumpUntil;

juce::Button& masterButton(MasterSection& master, const juce::String& id)
{
    for (juce::Component* c : master.getChildren())
        if (c->getComponentID() == id)
            if (auto* b = dynamic_cast<juce::Button*>(c)) return *b;
    ADD_FAILURE() << "no " << id << " button";
    static juce::TextButton none;
    return none;
}

// Names `file` in the file dialog that shows and takes it with OK, as the user types a path.
void answerDialog(const juce::File& file)
{
    ASSERT_TRUE(
        pumpUntil([] { return FileDialog::showing() != nullptr && FileDialog::showing()->isShowing(); }));
    FileDialog& d = *FileDialog::showing();
    ASSERT_TRUE(pumpUntil([&d] { return !d.contents.isStillLoading(); }));
    d.name.setText(file.getFullPathName());
    guitest::clickAndWait(d.okButton);
    ASSERT_TRUE(pumpUntil([] { return FileDialog::showing() == nullptr; }));
}

// Where the box shows as a user meets it: what a click at its middle hits among the windows on the
// desktop, and whether typing goes to it. Empty when all is well.
juce::String whereShown()
{
    AlertWin& box = shelltest::alertBox();
    if (!pumpUntil([&box] { return box.isShowing(); })) return "not shown";
    // Once the display's news of every window has come in, as it has by the time the user looks.
    if (!guitest::handleDisplayEvents()) return "display not reached";
    const juce::Point<int> middle = box.localPointToGlobal(box.getLocalBounds().getCentre());
    juce::Component* hit = juce::Desktop::getInstance().findComponentAt(middle);
    if (hit != &box && !box.isParentOf(hit))
        return "behind " + juce::String(hit != nullptr ? typeid(*hit).name() : "nothing");
    // Typing goes to the box, also once its window has handed the focus back to what had it before a
    // dialog over it.
    if (!pumpUntil([&box] { return box.hasKeyboardFocus(true); })) return "without the keyboard";
    return {};
}

class AlertInFront : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(notSnapshot.replaceWithText("{\"type\": 12"));
        CE->globals->cf_load->setPos(0);
    }
    void TearDown() override
    {
        shelltest::closeAlert();
        if (customcontrol[0] != nullptr) content().showCustomControlWindow(0, false);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
        folder.deleteRecursively();
        ShellTest::TearDown();
    }

    // Return, typed to the main window, as the user closes a box from the keyboard.
    static void pressReturn()
    {
        window().getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        guitest::settle();
    }

    juce::File folder = shelltest::makeTempHome("vexo-alert-in-front");
    juce::File notSnapshot = folder.getChildFile("notes.snap");
};

// A LOAD of a file that is not a snapshot, or a SAVE where nothing can be written, from the master
// section's buttons or, over a popped-out window, from its keys; once the last box has closed, the
// page shows again where the box stood.
TEST_F(AlertInFront, AFailedLoadOrSaveIsToldInFrontOnEveryPageAndNoticesFollow)
{
    struct Where
    {
        const char* what;
        PageButton page;
        bool poppedOut;
    };
    const Where places[] = {
        {"mix view", PageButton::mixView, false},
        {"HOME", PageButton::home, false},
        {"LIBRARY", PageButton::library, false},
        {"SETUP", PageButton::setup, false},
        {"a window popped out over the mix view", PageButton::mixView, true},
    };
    struct Failure
    {
        const char* what;
        juce::CommandID key;
        const char* button;
        juce::File named;
        const char* told;
    };
    const Failure failures[] = {
        {"LOAD of a file that is not a snapshot", appcmd::openLoad, "load", notSnapshot,
         "SNAPSHOT LOAD ERROR / INVALID FILE"},
        {"SAVE where nothing can be written", appcmd::openSave, "save", juce::File("/proc/vexo-test.snap"),
         "FILE WRITE ERROR / vexo-test.snap"},
    };
    MasterSection& master = *content().getMasterSection();
    for (const Where& where : places)
        for (const Failure& failure : failures)
        {
            SCOPED_TRACE(juce::String(where.what) + ", " + failure.what);
            CE->pageidx->setPos(pages::number(pages::buttons()[static_cast<size_t>(where.page)].page));
            guitest::settle();
            AlertWin& box = shelltest::alertBox();
            const juce::Point<int> middle = box.localPointToGlobal(box.getLocalBounds().getCentre());
            juce::Component* const page = juce::Desktop::getInstance().findComponentAt(middle);
            juce::DocumentWindow* popped = nullptr;
            if (where.poppedOut)
            {
                content().showCustomControlWindow(0, true);
                popped = customcontrol[0].get();
                ASSERT_NE(popped, nullptr);
                // Moved over the page area, where the box will show.
                popped->setCentrePosition(middle);
                popped->toFront(true);
                guitest::settle();
                // As a user's window has long been shown when they type: the display's news of its
                // showing and moving, handled after the box came, would bring it back in front.
                ASSERT_TRUE(guitest::handleDisplayEvents());
            }

            if (popped != nullptr)
            {
                const auto keys =
                    getGlobalCommandManager()->getKeyMappings()->getKeyPressesAssignedToCommand(failure.key);
                ASSERT_FALSE(keys.isEmpty());
                popped->getPeer()->handleKeyPress(keys[0]);
            }
            else
                guitest::clickAndWait(masterButton(master, failure.button));
            ASSERT_NO_FATAL_FAILURE(answerDialog(failure.named));

            EXPECT_EQ(whereShown(), "");
            EXPECT_EQ(shelltest::shownAlert(), failure.told);
            // A notice told while the box shows waits for it, then shows in front in its place.
            notice::tell(notice::Kind::Error, "CONSOLE STATE NOT SAVED", "DISK FULL");
            guitest::settle();
            EXPECT_EQ(shelltest::shownAlert(), failure.told);
            pressReturn();
            EXPECT_EQ(whereShown(), "");
            EXPECT_EQ(shelltest::shownAlert(), "CONSOLE STATE NOT SAVED / DISK FULL");
            pressReturn();
            EXPECT_FALSE(box.isVisible());
            // The page shows again where the box stood.
            if (popped == nullptr)
            {
                EXPECT_EQ(juce::Desktop::getInstance().findComponentAt(middle), page);
            }
            else
                content().showCustomControlWindow(0, false);
            guitest::settle();
        }
}

} // namespace
