/*
 * Drives the shell's alert box, its busy overlay and the AlertUi that connects both to the rest of
 * the program, with simulated clicks and by reading back labels, positions and pixels. Tests of
 * the box alone call init to choose a type and then show it themselves. With an AlertUi alive, the
 * same box is reached through the registered interface, which also queues notices and passes a
 * question's answer to a callback. Most steps are checked right after the click or call; only the
 * framework's own boxes need messages pumped before they appear.
 */
#include "core/user_notice.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/BusyScreen.h"

#include "gui/widgets/Pictures.h"
#include "gui_test_util.h"

#include <string>

namespace
{

class AlertWinTest : public guitest::GuiTest
{
protected:
    AlertWinTest()
    {
        // The size fixes the panel's place: 375, 68 here, which the button and label positions are
        // counted from.
        box.setSize(1230, 440);
        host.add(box, 96, 48);
    }

    AlertWin box{0};
    guitest::Host host;
};

// Stands for a caller that listens to the box's buttons itself, and keeps the clicks in order.
struct Answer : juce::Button::Listener
{
    void buttonClicked(juce::Button* b) override { clicked.push_back(b); }
    std::vector<juce::Button*> clicked;
};

TEST_F(AlertWinTest, PanelIsCentredInTheBox)
{
    // The panel is 480 by 304, so its corner is at (1230 - 480) / 2 = 375 and (440 - 304) / 2 =
    // 68. An odd pixel left over is dropped, as with 481 by 305, and a box smaller than the panel
    // gives a negative corner: (400 - 480) / 2 = -40.
    EXPECT_EQ(box.panelX, 375);
    EXPECT_EQ(box.panelY, 68);
    box.setSize(481, 305);
    EXPECT_EQ(box.panelX, 0);
    EXPECT_EQ(box.panelY, 0);
    box.setSize(400, 300);
    EXPECT_EQ(box.panelX, -40);
    EXPECT_EQ(box.panelY, -2);
}

TEST_F(AlertWinTest, EachTypeSetsItsHeadingCaptionsAndButtonRow)
{
    struct Case
    {
        int type;
        const char* heading;
        const char* confirm;
        const char* cancel;
        bool cancelShown;
        bool noShown;
        int confirmX;
        int cancelX;
    };
    // Buttons are 128 wide in a panel of 480. One alone stands at (480 - 128) / 2 = 176; two stand
    // at 80 and 272 with 80 free on either side; three stand at 32, 176 and 320 with gaps of 16.
    // The one box goes through all types in turn, so type 4 also shows that CANCEL returns from 32
    // to 80.
    const Case cases[] = {
        {0, "ALERT", "OK", "CANCEL", true, false, 272, 80},
        {1, "CONFIRM", "CONFIRM", "CANCEL", true, false, 272, 80},
        {2, "QUESTION", "YES", "NO", true, false, 272, 80},
        {3, "QUESTION", "YES", "CANCEL", true, true, 320, 32},
        {4, "WARNING", "OK", "CANCEL", false, false, 176, 80},
        {5, "ERROR", "OK", "CANCEL", false, false, 176, 80},
        {6, "INFO", "OK", "CANCEL", false, false, 176, 80},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        box.init(c.type, true);
        EXPECT_EQ(box.alertType, c.type);
        EXPECT_EQ(box.oneButton, c.type >= 4);
        EXPECT_EQ(box.threeButtons, c.type == 3);
        EXPECT_EQ(box.headingLabel->getText(), c.heading);
        EXPECT_EQ(box.confirmButton->line1->getText(), c.confirm);
        EXPECT_EQ(box.cancelButton->line1->getText(), c.cancel);
        EXPECT_EQ(box.noButton->line1->getText(), "NO");
        EXPECT_TRUE(box.confirmButton->isVisible());
        EXPECT_EQ(box.cancelButton->isVisible(), c.cancelShown);
        EXPECT_EQ(box.noButton->isVisible(), c.noShown);
        const int row = box.panelY + 216;
        EXPECT_EQ(box.confirmButton->getPosition(), juce::Point<int>(box.panelX + c.confirmX, row));
        EXPECT_EQ(box.cancelButton->getPosition(), juce::Point<int>(box.panelX + c.cancelX, row));
        // The third button keeps the middle place in every type, also while it is hidden.
        EXPECT_EQ(box.noButton->getPosition(), juce::Point<int>(box.panelX + 176, row));
    }
}

TEST_F(AlertWinTest, LabelsAndButtonsHaveTheirPlaces)
{
    const int x = box.panelX;
    const int y = box.panelY;
    EXPECT_EQ(box.headingLabel->getBounds(), juce::Rectangle<int>(x + 148, y + 8, 200, 32));
    EXPECT_EQ(box.line1Label->getBounds(), juce::Rectangle<int>(x, y + 78, 480, 32));
    EXPECT_EQ(box.line2Label->getBounds(), juce::Rectangle<int>(x, y + 126, 480, 24));
    EXPECT_EQ(box.line3Label->getBounds(), juce::Rectangle<int>(x, y + 164, 480, 24));
    EXPECT_EQ(box.confirmButton->getWidth(), 128);
    EXPECT_EQ(box.confirmButton->getHeight(), 48);
    EXPECT_EQ(box.confirmButton->backColor, col_greyscale[1]);
    EXPECT_EQ(box.cancelButton->backColor, col_greyscale[2]);
    EXPECT_EQ(box.noButton->backColor, col_greyscale[1]);
    EXPECT_EQ(box.confirmButton->textColor, col_fixcol[16]);
    EXPECT_EQ(box.cancelButton->textColor, col_greyscale[6]);
    EXPECT_TRUE(box.confirmButton->outlined);
}

TEST_F(AlertWinTest, OneButtonMessageClosesItselfWhenArmedToListen)
{
    // The second argument arms the box to close itself; a button click does that only for the
    // types with one button.
    box.init(5, true);
    box.setText("FILE ERROR", "x.snap");
    box.setVisible(true);
    EXPECT_EQ(box.confirmButton->getX() - box.panelX, 176);
    guitest::click(*box.confirmButton);
    EXPECT_FALSE(box.isVisible());

    // The box's own listener is gone: a later click on a re-shown box does not hide it.
    box.setVisible(true);
    guitest::click(*box.confirmButton);
    EXPECT_TRUE(box.isVisible());
}

TEST_F(AlertWinTest, OneButtonBoxBuiltByTheConstructorClosesItself)
{
    // No init is called here: the constructor alone must choose the type and arm the button.
    AlertWin warning(4);
    warning.setSize(600, 400);
    host.add(warning);
    EXPECT_EQ(warning.headingLabel->getText(), "WARNING");
    EXPECT_FALSE(warning.cancelButton->isVisible());
    guitest::click(*warning.confirmButton);
    EXPECT_FALSE(warning.isVisible());
}

TEST_F(AlertWinTest, OneButtonMessageWithoutListeningStaysUp)
{
    box.init(5, false);
    box.setVisible(true);
    guitest::click(*box.confirmButton);
    EXPECT_TRUE(box.isVisible());
}

TEST_F(AlertWinTest, MessageHasTheOkButtonAloneUnderAnyHeading)
{
    // The first two types normally show more than one button, so the single OK comes from
    // showMessage and not from the type, which only picks the heading. Each call also arms the box
    // anew after the click that closed it.
    for (int type : {AlertWin::ALERT, AlertWin::QUESTION3, AlertWin::ERROR})
    {
        SCOPED_TRACE(type);
        box.showMessage(type, "KEY MAP NOT SAVED", "/home/u/.config/VexoEdit");
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.headingLabel->getText(), AlertWin::heading(type));
        EXPECT_EQ(box.line2Label->getText(), "/home/u/.config/VexoEdit");
        EXPECT_EQ(box.confirmButton->line1->getText(), "OK");
        EXPECT_EQ(box.confirmButton->getX() - box.panelX, 176);
        EXPECT_FALSE(box.cancelButton->isVisible());
        EXPECT_FALSE(box.noButton->isVisible());
        guitest::click(*box.confirmButton);
        EXPECT_FALSE(box.isVisible());
    }
}

// Notices through the registered user interface: one at a time, after what the box shows already,
// with the owner raised while they show.
TEST_F(AlertWinTest, NoticesShowOneAtATimeAndRaiseTheirOwner)
{
    std::vector<bool> raised;
    {
        // Registers itself as the user interface while it lives; the callback is told true to
        // raise the owner and false to lower it.
        AlertUi ui(box, nullptr, [&](bool raise) { raised.push_back(raise); });
        EXPECT_EQ(getUserUi(), &ui);

        // Shown by the test directly and not through the interface, so the notices must wait for
        // any use of the box, not just for the interface's own questions.
        box.init(AlertWin::QUESTION, false);
        box.setText("OVERWRITE?", "");
        box.setVisible(true);
        notice::tell(notice::Kind::Error, "KEY MAP NOT SAVED", "/k");
        notice::tell(notice::Kind::Warning, "PREFERENCES NOT SAVED", "/p");
        EXPECT_EQ(box.line1Label->getText(), "OVERWRITE?");
        EXPECT_TRUE(raised.empty());

        struct Case
        {
            const char* heading;
            const char* line1;
            const char* line2;
        };
        const Case cases[] = {{"ERROR", "KEY MAP NOT SAVED", "/k"},
                              {"WARNING", "PREFERENCES NOT SAVED", "/p"}};
        // Hiding the box is what lets the first waiting notice in, at once and without pumping
        // messages.
        box.setVisible(false);
        for (const Case& c : cases)
        {
            ASSERT_TRUE(box.isVisible());
            EXPECT_EQ(box.headingLabel->getText(), c.heading);
            EXPECT_EQ(box.line1Label->getText(), c.line1);
            EXPECT_EQ(box.line2Label->getText(), c.line2);
            // Still a single entry on the second pass: the owner stays raised from the first
            // notice to the last, and is lowered only when none is left.
            EXPECT_EQ(raised, std::vector<bool>{true});
            guitest::click(*box.confirmButton);
        }
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(raised, (std::vector<bool>{true, false}));

        // Another caller's alert that closes later does not lower the owner again.
        box.init(AlertWin::ERROR, true);
        box.setVisible(true);
        guitest::click(*box.confirmButton);
        EXPECT_EQ(raised.size(), 2u);
    }
    // The end of the scope took the interface out of the registration.
    EXPECT_EQ(getUserUi(), nullptr);
}

TEST_F(AlertWinTest, QuestionsLeaveTheAnswerToTheCaller)
{
    // Armed to listen, but with two buttons the box still leaves closing to its caller.
    box.init(1, true);
    box.alertCode = 42;
    Answer caller;
    box.confirmButton->addListener(&caller);
    box.cancelButton->addListener(&caller);
    box.setVisible(true);
    guitest::click(*box.confirmButton);
    EXPECT_TRUE(box.isVisible());
    ASSERT_EQ(caller.clicked.size(), 1u);
    EXPECT_EQ(caller.clicked[0], box.confirmButton.get());
    guitest::click(*box.cancelButton);
    ASSERT_EQ(caller.clicked.size(), 2u);
    EXPECT_EQ(caller.clicked[1], box.cancelButton.get());

    // Re-arming keeps listeners the caller did not remove and never touches alertCode.
    box.init(5, true);
    EXPECT_EQ(box.alertCode, 42);
    guitest::click(*box.confirmButton);
    // The click reaches both the caller, as its third, and the box's own listener, which hides it.
    EXPECT_EQ(caller.clicked.size(), 3u);
    EXPECT_FALSE(box.isVisible());
    // The box outlives this local listener, so the buttons must drop it before it goes out of
    // scope.
    box.confirmButton->removeListener(&caller);
    box.cancelButton->removeListener(&caller);
}

TEST_F(AlertWinTest, ThreeButtonQuestionThenConfirmationRestoresTheTwoButtonRow)
{
    box.init(3, true);
    EXPECT_TRUE(box.noButton->isVisible());
    // Nothing of the three-button row may stay behind: CANCEL moves from 32 back to 80 and the
    // confirm button from 320 to 272.
    box.init(1, true);
    EXPECT_FALSE(box.noButton->isVisible());
    EXPECT_EQ(box.cancelButton->getX() - box.panelX, 80);
    EXPECT_EQ(box.confirmButton->getX() - box.panelX, 272);
}

TEST_F(AlertWinTest, SetTextLeavesTheThirdLineAndInitClearsAll)
{
    box.init(1, true);
    box.line3Label->setText("third", juce::dontSendNotification);
    // A caller may colour a line for one message; init has to take that back, or the next message
    // would be red as well.
    box.line1Label->setColour(juce::Label::textColourId, juce::Colour(0xFFFF0000));
    box.setText("one", "two");
    EXPECT_EQ(box.line1Label->getText(), "one");
    EXPECT_EQ(box.line2Label->getText(), "two");
    EXPECT_EQ(box.line3Label->getText(), "third");
    box.init(6, true);
    EXPECT_EQ(box.line1Label->getText(), "");
    EXPECT_EQ(box.line2Label->getText(), "");
    EXPECT_EQ(box.line3Label->getText(), "");
    EXPECT_EQ(box.headingLabel->getText(), "INFO");
    EXPECT_EQ(box.line1Label->findColour(juce::Label::textColourId).getARGB(), col_fixcol[16]);
}

TEST_F(AlertWinTest, HeadingTableIsNeverReadPastItsEnd)
{
    // The types run from 0 to 6, so -1 and 7 are the nearest values outside and get the first
    // heading.
    EXPECT_STREQ(AlertWin::heading(-1), "ALERT");
    EXPECT_STREQ(AlertWin::heading(7), "ALERT");
    EXPECT_STREQ(AlertWin::heading(5), "ERROR");
}

TEST_F(AlertWinTest, PaintsDimmedCoverPanelTitleAndBody)
{
    box.init(1, true);
    const auto at = [this](int x, int y) { return guitest::pixelAt(box, x, y); };
    // Outside the panel only the cover is painted: black at 204 of 255, which is 80 percent.
    const auto cover = at(10, 10);
    EXPECT_NEAR(cover.getAlpha(), 204, 2);
    EXPECT_EQ(cover.getRed(), 0);
    // The samples lie 10 px in from the panel's left edge, left of the heading label, and init has
    // emptied the lines, so no text colours them.
    EXPECT_EQ(at(box.panelX + 10, box.panelY + 10).getARGB(), col_greyscale[2]);
    EXPECT_EQ(at(box.panelX + 10, box.panelY + 100).getARGB(), col_greyscale[3]);
    EXPECT_EQ(at(box.panelX + 10, box.panelY + 50).getARGB(), col_greyscale[0]);
    bool self = false, children = false;
    box.getInterceptsMouseClicks(self, children);
    // The cover takes clicks itself, so they do not fall through to the controls behind it.
    EXPECT_TRUE(self);
}

// The questions the layers ask through the shell's user interface.
class AlertUiTest : public AlertWinTest
{
protected:
    // Asks through the registered interface as the layers do. The caller must keep the returned
    // question, since letting go of it closes the box without an answer.
    std::unique_ptr<UserUi::Question> ask(UserUi::Box type, const UserUi::Lines& lines)
    {
        return userUi().ask(type, lines, [this](UserUi::Answer a) { answers.push_back(a); });
    }

    AlertUi ui{box};
    std::vector<UserUi::Answer> answers;
};

TEST_F(AlertUiTest, AQuestionIsAnsweredOnceWithTheButtonChosen)
{
    // Indexes the buttons array below: confirm, cancel, then the NO button that only QUESTION3
    // shows.
    enum Button
    {
        first,
        second,
        third
    };
    struct Case
    {
        UserUi::Box type;
        Button button;
        UserUi::Answer answer;
    };
    const Case cases[] = {
        {UserUi::CONFIRM, first, UserUi::confirmed},    {UserUi::CONFIRM, second, UserUi::cancelled},
        {UserUi::QUESTION, second, UserUi::cancelled},  {UserUi::QUESTION3, third, UserUi::third},
        {UserUi::QUESTION3, second, UserUi::cancelled}, {UserUi::WARNING, first, UserUi::confirmed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.button);
        answers.clear();
        const auto question =
            ask(c.type, {"INITIALIZE SOURCE", "ARE YOU SURE?", "(SOURCE WILL BE DISCONNECTED)"});
        ASSERT_TRUE(box.isVisible());
        EXPECT_EQ(box.headingLabel->getText(), AlertWin::heading(c.type));
        EXPECT_EQ(box.line1Label->getText(), "INITIALIZE SOURCE");
        EXPECT_EQ(box.line2Label->getText(), "ARE YOU SURE?");
        EXPECT_EQ(box.line3Label->getText(), "(SOURCE WILL BE DISCONNECTED)");
        // In a three-button question NO stands in the middle but answers third, while CANCEL
        // answers cancelled as in the other types.
        juce::Button* const buttons[] = {box.confirmButton.get(), box.cancelButton.get(), box.noButton.get()};
        guitest::click(*buttons[c.button]);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(answers, std::vector<UserUi::Answer>{c.answer});

        // The box armed again by another caller: this question hears nothing of it.
        box.init(c.type, false);
        // Armed without listening, so this click does not hide the box, and a question still
        // attached to the button would add a second answer.
        box.setVisible(true);
        guitest::click(*buttons[c.button]);
        EXPECT_EQ(answers.size(), 1u);
        box.setVisible(false);
    }
}

TEST_F(AlertUiTest, AQuestionLetGoOrReplacedGoesUnanswered)
{
    auto first = ask(UserUi::CONFIRM, {"RESET FX PROCESSOR", "ARE YOU SURE?"});
    first.reset();
    EXPECT_FALSE(box.isVisible());

    first = ask(UserUi::CONFIRM, {"RESET FX PROCESSOR", "ARE YOU SURE?"});
    // Asking again while the first question shows takes the box over; the first caller gets no
    // answer, not even cancelled.
    const auto second = ask(UserUi::QUESTION, {"APPLY TO ALL", "ARE YOU SURE?"});
    // Letting go of the replaced question leaves the one that shows.
    first.reset();
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.line1Label->getText(), "APPLY TO ALL");
    guitest::click(*box.confirmButton);
    EXPECT_EQ(answers, std::vector<UserUi::Answer>{UserUi::confirmed});

    answers.clear();
    const auto third = ask(UserUi::CONFIRM, {"RESET EQ SETTINGS?", ""});
    // Closing from the program's side is not an answer. The box is shown again and clicked to
    // prove that the question no longer listens.
    ui.closeAlert();
    EXPECT_FALSE(box.isVisible());
    box.setVisible(true);
    guitest::click(*box.cancelButton);
    EXPECT_TRUE(answers.empty());
}

TEST_F(AlertUiTest, ANoticeWaitsForTheAnswerAndThenShows)
{
    // One type with a single button and one with two, since both must hold the notice back.
    for (UserUi::Box type : {UserUi::WARNING, UserUi::CONFIRM})
    {
        SCOPED_TRACE(type);
        answers.clear();
        const auto question = ask(type, {"COPY CHANNEL", "PLEASE SELECT AT LEAST ONE TARGET"});
        notice::tell(notice::Kind::Error, "KEY MAP NOT SAVED", "/k");
        EXPECT_EQ(box.line1Label->getText(), "COPY CHANNEL");
        guitest::click(*box.confirmButton);
        EXPECT_EQ(answers, std::vector<UserUi::Answer>{UserUi::confirmed});
        // The click that answered also let the notice in, so the box is visible again with new
        // text before the click returns.
        ASSERT_TRUE(box.isVisible());
        EXPECT_EQ(box.line1Label->getText(), "KEY MAP NOT SAVED");
        // This closes the notice; the question was answered before and must not be answered again.
        guitest::click(*box.confirmButton);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(AlertWinTest, AQuestionMayOutliveTheInterfaceThatAskedIt)
{
    std::unique_ptr<UserUi::Question> question;
    {
        AlertUi ui(box);
        question = userUi().ask(UserUi::CONFIRM, {"RESET EQ SETTINGS?", ""}, [](UserUi::Answer) {});
        EXPECT_TRUE(box.isVisible());
    }
    // The interface hides its box when it ends, even with a question still open.
    EXPECT_FALSE(box.isVisible());
    // Letting go of the question now has to work without the interface that made it.
    question.reset();
    EXPECT_EQ(getUserUi(), nullptr);
}

// Puts the alert box and the busy overlay over the same area of one window. Both are added as
// hidden children, so a test sees them only once something shows them.
class BusyTest : public guitest::GuiTest
{
protected:
    BusyTest()
    {
        alert.setBounds(96, 48, 1230, 440);
        busy.setBounds(96, 48, 1230, 440);
        host.window.addChildComponent(alert);
        host.window.addChildComponent(busy);
    }

    guitest::Host host;
    AlertWin alert{0};
    BusyScreen busy;
};

TEST_F(BusyTest, NestedBusySectionsKeepTheOverlayUpUntilTheOuterOneEnds)
{
    AlertUi ui(alert, &busy);
    ASSERT_EQ(getUserUi(), &ui);
    EXPECT_FALSE(busy.isVisible());
    {
        BusySection outer;
        EXPECT_TRUE(busy.isVisible());
        {
            BusySection inner;
            // The count is shared by all sections: the inner one raises it to 2, and the overlay
            // goes only when it is back at 0.
            EXPECT_EQ(BusySection::nesting, 2);
        }
        EXPECT_TRUE(busy.isVisible());
    }
    EXPECT_FALSE(busy.isVisible());
    EXPECT_EQ(BusySection::nesting, 0);
}

TEST_F(BusyTest, OverlayComesToTheFront)
{
    AlertUi ui(alert, &busy);
    BusySection section;
    // JUCE paints children in index order, so the last index is the one on top.
    EXPECT_EQ(host.window.getIndexOfChildComponent(&busy), host.window.getNumChildComponents() - 1);
}

TEST_F(BusyTest, LibraryAlertsUseTheShellsBox)
{
    {
        AlertUi ui(alert, &busy);
        // With false as the last argument the box is filled in but stays hidden.
        userUi().alert(UserUi::ERROR, {"SNAPSHOT LOAD ERROR", "a.snap", "bad"}, false);
        EXPECT_FALSE(alert.isVisible());
        EXPECT_EQ(alert.headingLabel->getText(), "ERROR");
        EXPECT_EQ(alert.line3Label->getText(), "bad");

        userUi().alert(UserUi::WARNING, {"ONE", "TWO", "THREE"}, true);
        EXPECT_TRUE(alert.isVisible());
        EXPECT_EQ(alert.headingLabel->getText(), "WARNING");
        EXPECT_EQ(alert.line1Label->getText(), "ONE");
        EXPECT_EQ(alert.line2Label->getText(), "TWO");
        EXPECT_EQ(alert.line3Label->getText(), "THREE");
        // The alert was added before the overlay, so it can hold the last index only if showing it
        // brought it to the front.
        EXPECT_EQ(host.window.getIndexOfChildComponent(&alert), host.window.getNumChildComponents() - 1);
        guitest::click(*alert.confirmButton);
        EXPECT_FALSE(alert.isVisible());
    }
    EXPECT_EQ(getUserUi(), nullptr);
}

// The framework's question and warning boxes (the insert page asks whether to take an effect unit
// from another strip with one) draw their icon whole: nothing of it reaches the box's left or top
// edge, and it shows in the column left of the text.
TEST_F(AlertWinTest, TheFrameworksBoxesDrawTheirIconInsideTheBox)
{
    AlertUi ui(box);
    for (const auto icon : {UserUi::Icon::question, UserUi::Icon::warning})
    {
        SCOPED_TRACE(icon == UserUi::Icon::question ? "question" : "warning");
        ui.askBox(icon, "FX PROCESSOR IN USE! WOULD YOU LIKE TO REASSIGN IT?",
                  "FX WILL BE REMOVED FROM CH 2 PRE", {"Confirm", "Cancel"}, [](int) {});
        juce::Component* modal = nullptr;
        // The box opens through the message loop, so it has to be waited for before it can be
        // drawn.
        ASSERT_TRUE(ncltest::pumpUntil(
            [&]
            {
                modal = juce::ModalComponentManager::getInstance()->getModalComponent(0);
                return modal != nullptr;
            }));
        auto* shown = dynamic_cast<juce::AlertWindow*>(modal);
        ASSERT_NE(shown, nullptr);
        const juce::Image drawn = shown->createComponentSnapshot(shown->getLocalBounds(), true, 1.0f);
        const juce::Colour background = shown->findColour(juce::AlertWindow::backgroundColourId);
        const int h = drawn.getHeight();
        // A band 3 to 8 px in from the left edge, and one below the top edge over the icon column.
        const juce::Rectangle<int> leftBand(3, 8, 5, h - 16), topBand(8, 3, 72, 5);
        EXPECT_EQ(guitest::pixelsOf(drawn, leftBand, background), leftBand.getWidth() * leftBand.getHeight());
        EXPECT_EQ(guitest::pixelsOf(drawn, topBand, background), topBand.getWidth() * topBand.getHeight());
        const auto iconBox =
            gui_modules::EditorLookAndFeel::alertIconArea(shown->getLocalBounds().reduced(1));
        const int iconArea = iconBox.getWidth() * iconBox.getHeight();
        // More than a third of the icon's area must differ from the background, so an icon that is
        // missing fails too.
        EXPECT_GT(iconArea - guitest::pixelsOf(drawn, iconBox, background), iconArea / 3);
        // Ends the box and lets the messages run, or the next pass could find this one as the
        // modal component.
        shown->exitModalState(0);
        guitest::settle();
    }
}

TEST_F(BusyTest, OverlayDimsAndPlacesItsPicture)
{
    busy.setVisible(true);
    // The picture's point 45, 80 is laid on the middle of the box, 615, 220, so its corner comes
    // to 570, 140.
    EXPECT_EQ(busy.pictureOrigin(), juce::Point<int>(615 - 45, 220 - 80));
    const auto corner = guitest::pixelAt(busy, 3, 3);
    // 191 of 255 is 75 percent black, a little lighter than the alert's cover.
    EXPECT_NEAR(corner.getAlpha(), 191, 2);
    EXPECT_EQ(corner.getRed(), 0);
    const auto picture = gui_modules::Pictures::get("busyX45Y80LA_png");
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.getWidth(), 93);
    EXPECT_EQ(picture.getHeight(), 160);
}

} // namespace
