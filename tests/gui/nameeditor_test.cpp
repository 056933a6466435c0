/*
 * Drives the name editor in a call-out box: a test opens an editor of one type on a string
 * parameter, enters text, ends the edit in some way and checks what was stored, what the opener
 * was told and whether the box closed. The opener gets its events as posted messages, so a test
 * posts a marker behind them and waits for it before it counts. The field is filled by message
 * too, so typing has to wait until the old name shows. Box and editor are separate objects, and
 * the box has to be gone before the editor is destroyed. The later tests work on sources and
 * layers of the engine instead of the fixture's own parameter.
 */
#include "core/ncl_par.h"
#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/routing/SourceEdit.h"
#include "gui/widgets/CallbackEvent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "widget_test_env.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Type = NameEditor::NameEditType;

// The opener of an editor: records each event with the bound parameter's text at its arrival, and a
// marker event (type 99) that tells when everything posted before it has arrived.
struct Owner : juce::Component, juce::MessageListener
{
    // Reads the parameter when the message arrives, not when it was posted, so the recorded text
    // shows whether the name was already stored by then. Messages of other kinds are ignored.
    void handleMessage(const juce::Message& m) override
    {
        const auto* e = dynamic_cast<const CallbackEvent*>(&m);
        if (e == nullptr) return;
        if (e->type == 99)
            ++markers;
        else
            events.push_back(
                {e->type, e->value, param != nullptr ? std::string(param->getString(false)) : ""});
    }

    // Waits until every event posted so far has arrived.
    void settle()
    {
        // JUCE delivers posted messages in order, so the marker arrives behind the events posted
        // before it. Counting up from the current number lets settle() be called repeatedly.
        const int wanted = markers + 1;
        postMessage(new CallbackEvent(99, 0, nullptr));
        EXPECT_TRUE(guitest::pumpUntil([&] { return markers == wanted; }));
    }

    struct Event
    {
        int type, value;
        std::string text;
    };
    std::vector<Event> events;
    int markers = 0;
    // Without a parameter the events are recorded with an empty text.
    ncl::Cpar* param = nullptr;
};

using guitest::clickAndWait;

// The first three go to the editor's constructor, the size goes to configure().
struct Args
{
    bool layerButtons;
    int maxLength;
    bool fileButtons;
    int width, height;
};

// What each type's users pass.
Args argsOf(Type t)
{
    // Of all types, only the layer name gets the layer and file buttons.
    if (t == NameEditor::EditLayerName) return {true, 10, true, 520, 112};
    if (t == NameEditor::EditSourceName || t == NameEditor::EditControlName)
        return {false, 16, false, 520, 112};
    if (t == NameEditor::EditSessionName) return {false, 19, false, 464, 160};
    if (t == NameEditor::EditSceneTag) return {false, 11, false, 464, 160};
    if (t == NameEditor::EditMidiString) return {false, 63, false, 464, 160};
    // The remaining types are names of up to 64 characters, which is why the test of overlong
    // names uses 65.
    return {false, 64, false, 464, 160};
}

// Keeps at most one editor open: open() first shuts the one before it.
class NameEditorTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        // Box and editor go before the base class tears down what they may still refer to.
        shut();
        widgettest::EngineTest::TearDown();
    }

    // Ends the editor's call-out box and waits until the box is gone: it still holds the editor
    // until then.
    void shut()
    {
        // Dismissing only starts the closing. The safe pointer turns null once the box has really
        // been deleted, and the editor may be destroyed only then.
        if (box != nullptr) box->dismiss();
        EXPECT_TRUE(guitest::pumpUntil([&] { return box == nullptr; }));
        editor.reset();
    }

    // An editor of `type` on the test's parameter, opened in a call-out box and filled.
    NameEditor& open(Type type, int area = 7, int layer = 3)
    {
        // Ends the previous editor, so a reference returned by an earlier call is dead from here
        // on.
        shut();
        const auto a = argsOf(type);
        editor = std::make_unique<NameEditor>(a.layerButtons, a.maxLength, a.fileButtons);
        // A known start value: a test that still finds "OLD" afterwards knows that nothing was
        // written.
        param.setString("OLD", -1, false, 0, false);
        owner.param = &param;
        editor->configure(&param, "TITLE", "SAVE", nullptr, "CLOSE", a.width, a.height, &owner, type, area,
                          layer);
        box = &guitest::openCallOut(*editor, {600, 600, 40, 40});
        // The field gets its text by message. Typing before that would let the old name overwrite
        // what was typed.
        EXPECT_TRUE(guitest::pumpUntil([&] { return editor->textField.getText() == "OLD"; }));
        return *editor;
    }

    // A box that is closing can still exist for a while, so a non-null pointer is not enough and
    // the modal state is asked as well.
    bool isOpen() const { return box != nullptr && box->isCurrentlyModal(); }

    ncl::CparStr param{nullptr, "name", nullptr, 0, 64};
    Owner owner;
    std::unique_ptr<NameEditor> editor;
    juce::Component::SafePointer<juce::CallOutBox> box;
};

// The ways an edit can end. Return, Escape and loss of focus are passed straight to the editor's
// handlers, the other two are clicks on its buttons.
enum class Act
{
    Return,
    Close,
    Escape,
    FocusLost,
    Action
};

TEST_F(NameEditorTest, EachTypeCommitsNotifiesAndClosesAsItsUsersExpect)
{
    // `written` tells whether the typed text replaces "OLD", and `events` lists the values the
    // opener must receive, in order.
    struct Case
    {
        Type type;
        Act act;
        bool written;
        std::vector<int> events;
        bool closed;
    };
    using N = NameEditor;
    std::vector<Case> cases;
    // Source and control names are stored on Return and on loss of focus, with the box left open.
    for (Type t : {N::EditSourceName, N::EditControlName})
    {
        cases.push_back({t, Act::Return, true, {}, false});
        cases.push_back({t, Act::Close, true, {}, true});
        cases.push_back({t, Act::Escape, false, {}, true});
        cases.push_back({t, Act::FocusLost, true, {}, false});
    }
    // A layer name is stored on Return or CLOSE, but losing the focus writes nothing, as with
    // session names below.
    cases.push_back({N::EditLayerName, Act::Return, true, {}, true});
    cases.push_back({N::EditLayerName, Act::Close, true, {}, true});
    cases.push_back({N::EditLayerName, Act::Escape, false, {}, true});
    cases.push_back({N::EditLayerName, Act::FocusLost, false, {}, false});
    cases.push_back({N::EditSessionName, Act::Return, true, {0}, true});
    cases.push_back({N::EditSessionName, Act::Close, true, {}, true});
    cases.push_back({N::EditSessionName, Act::Escape, false, {}, true});
    cases.push_back({N::EditSessionName, Act::FocusLost, false, {}, false});
    // Closing a browser entry tells the opener with a 0; the other types of the loop below close
    // without an event and are added there.
    cases.push_back({N::EditBrowserEntry, Act::Close, true, {0}, true});
    // Relies on these types being consecutive in the enum. Return and the action button do the
    // same for each of them: store, report 2 and close.
    for (int t = N::EditBrowserEntry; t <= N::EditMidiString; ++t)
    {
        const auto type = static_cast<Type>(t);
        if (type != N::EditBrowserEntry) cases.push_back({type, Act::Close, true, {}, true});
        cases.push_back({type, Act::Return, true, {2}, true});
        cases.push_back({type, Act::Escape, false, {}, true});
        cases.push_back({type, Act::FocusLost, true, {}, false});
        cases.push_back({type, Act::Action, true, {2}, true});
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " act " << static_cast<int>(c.act));
        owner.events.clear();
        auto& e = open(c.type);
        // A digit passes the character filters of the scene tags and MIDI strings too, so one text
        // serves all types.
        e.textField.setText("1", true);
        switch (c.act)
        {
        case Act::Return:
            e.textEditorReturnKeyPressed(e.textField);
            break;
        case Act::Close:
            clickAndWait(e.closeButton);
            break;
        case Act::Escape:
            e.textEditorEscapeKeyPressed(e.textField);
            break;
        case Act::FocusLost:
            e.textEditorFocusLost(e.textField);
            break;
        case Act::Action:
            clickAndWait(e.actionButton);
            break;
        }
        // Waits for the expected number first and then for the marker, so that an event too many
        // is counted as well.
        if (!c.events.empty())
        {
            EXPECT_TRUE(guitest::pumpUntil([&] { return owner.events.size() >= c.events.size(); }));
        }
        owner.settle();
        EXPECT_EQ(std::string(param.getString(false)), c.written ? "1" : "OLD");
        // Stops here on a wrong count, since the loop below indexes by the expected one.
        ASSERT_EQ(owner.events.size(), c.events.size());
        for (size_t k = 0; k < c.events.size(); ++k)
        {
            EXPECT_EQ(owner.events[k].type, 4);
            EXPECT_EQ(owner.events[k].value, c.events[k]);
            // The owner reads the typed name when it handles the event.
            EXPECT_EQ(owner.events[k].text, "1");
        }
        EXPECT_EQ(isOpen(), !c.closed);
        shut();
    }
}

// The scene tag keeps digits, dots, blanks and #, then cuts at 11 characters: the letters and the
// slash fall out, and of the digits after # only 45678 still fit. The MIDI string drops the small
// letters a, b and g but keeps the capital F, the comma and the colon.
TEST_F(NameEditorTest, SceneTagsAndMidiStringsTakeOnlyTheirCharactersUpToTheirLength)
{
    struct Case
    {
        Type type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {NameEditor::EditSceneTag, "12.3 #abc/x45678901234", "12.3 #45678"},
        {NameEditor::EditMidiString, "F0 7F, ab:g0", "F0 7F, :0"},
        {NameEditor::EditSourceName, "Kick/In.1?~", "Kick/In.1?~"},
        // A file name keeps what is typed: the owner refuses a name that is no file name with its
        // own alert.
        {NameEditor::EditSnapshotName, "../etc/x", "../etc/x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto& e = open(c.type);
        // Emptied first, then inserted at the caret, because that is the way through the editor's
        // input filter; setText does not pass it.
        e.textField.setText({}, true);
        e.textField.insertTextAtCaret(c.typed);
        EXPECT_EQ(e.textField.getText(), c.kept);
        shut();
    }
    auto& e = open(NameEditor::EditMidiString);
    e.textField.setText({}, true);
    e.textField.insertTextAtCaret(juce::String::repeatedString("A", 80));
    EXPECT_EQ(e.textField.getText().length(), 63);
    shut();
    // A file name longer than the name may be arrives whole, to be refused with a word.
    auto& file = open(NameEditor::EditSnapshotName);
    file.textField.setText({}, true);
    file.textField.insertTextAtCaret(juce::String::repeatedString("n", 300));
    EXPECT_EQ(file.textField.getText().length(), 300);
}

// No name spans lines. A file name goes on to the owner as typed, which refuses one that is no file
// name with its own alert; one too long for the name is refused here, with a word, and the editor
// closes so that the alert shows.
TEST_F(NameEditorTest, NoNameSpansLinesAndAFileNameTooLongIsRefusedWithAWord)
{
    // One character over the 64 that the file name types allow.
    const std::string tooLong(65, 'n');
    struct Case
    {
        Type type;
        std::string text;
        const char* stored;
    };
    // `stored` is the parameter's text afterwards. Line breaks are dropped and the parts joined,
    // so "a\nb" becomes "ab"; "OLD" marks a name that was refused.
    const Case cases[] = {
        {NameEditor::EditSnapshotName, "..", ".."},     {NameEditor::EditShowName, ".", "."},
        {NameEditor::EditBrowserEntry, "a/b", "a/b"},   {NameEditor::EditPresetName, "..x", "..x"},
        {NameEditor::EditSnippetName, "a\nb", "ab"},    {NameEditor::EditSourceName, "Vox\nL", "VoxL"},
        {NameEditor::EditSceneTag, "1.2\n", "1.2"},     {NameEditor::EditMidiString, "F0\n7F", "F07F"},
        {NameEditor::EditControlName, "a/b", "a/b"},    {NameEditor::EditSnapshotName, tooLong, "OLD"},
        {NameEditor::EditBrowserEntry, tooLong, "OLD"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so its list of alerts starts empty.
        const vexotest::UiRecorder ui;
        owner.events.clear();
        auto& e = open(c.type);
        e.textField.setText(c.text, true);
        // The types from the browser entry on are confirmed with the action button, the ones
        // before it with CLOSE.
        if (c.type >= NameEditor::EditBrowserEntry)
            clickAndWait(e.actionButton);
        else
            clickAndWait(e.closeButton);
        owner.settle();
        EXPECT_EQ(std::string(param.getString(false)), c.stored);
        const bool refused = std::string(c.stored) == "OLD";
        const bool action = c.type >= NameEditor::EditBrowserEntry;
        EXPECT_FALSE(isOpen());
        // Only an accepted name confirmed by the action button is reported; a refused one gives an
        // alert instead.
        EXPECT_EQ(owner.events.size(), action && !refused ? 1u : 0u);
        ASSERT_EQ(ui.alerts.size(), refused ? 1u : 0u);
        if (refused)
        {
            EXPECT_EQ(ui.alerts[0].line2, "INVALID NAME");
            EXPECT_TRUE(ui.alerts[0].shown);
        }
        shut();
    }
}

// NEXT stores the typed name, moves the selection on and binds the editor to the next source,
// going from the last input of the group back to input 0.
TEST_F(NameEditorTest, NextOnTheLastInputWrapsToTheFirstOfTheGroup)
{
    // The group parameter counts from one lower than the tables, so position g goes with entry g +
    // 1 of grpcmax and grpoffset.
    const int g = ae::Csource::groupAux - 1;
    viewState().sourceEdit.srcgrp->setPos(g);
    viewState().sourceEdit.srcin->setPos(ae::Csource::grpcmax[g + 1] - 1);
    // A source's index is the group's offset plus the input, and the last input is the count less
    // one.
    auto* last = AE->io->source(ae::Csource::grpoffset[g + 1] + ae::Csource::grpcmax[g + 1] - 1);
    auto* first = AE->io->source(ae::Csource::grpoffset[g + 1]);
    first->name->setString("First", -1, false, 0, false);

    auto& e = open(NameEditor::EditSourceName);
    // Points the open editor at a source of the engine, in place of the fixture's parameter.
    e.configure(last->name, "AUX IN  8", nullptr, nullptr, "CLOSE", 520, 112, &owner,
                NameEditor::EditSourceName, 0, 0);
    // Waits until the field shows the source's name, or the text typed next would be overwritten.
    ASSERT_TRUE(guitest::pumpUntil(
        [&] { return e.textField.getText() == juce::String(last->name->getString(false)); }));
    e.textField.setText("Last", true);
    clickAndWait(e.nextButton);
    EXPECT_EQ(std::string(last->name->getString(false)), "Last");
    // Input, overall index, bound parameter and title have to move together; if one lagged behind,
    // the next name would go to the wrong source.
    EXPECT_EQ(viewState().sourceEdit.srcin->getPos(), 0);
    EXPECT_EQ(viewState().sourceEdit.srcidx->getPos(), ae::Csource::grpoffset[g + 1]);
    EXPECT_EQ(e.boundParam, first->name);
    EXPECT_EQ(e.titleLabel.getText(), "AUX IN  1");
    EXPECT_TRUE(guitest::pumpUntil([&] { return e.textField.getText() == "First"; }));
    // The next source's name on show is not committed when the field loses the focus.
    e.textEditorFocusLost(e.textField);
    EXPECT_EQ(std::string(last->name->getString(false)), "Last");
    EXPECT_TRUE(isOpen());

    // Without a parameter nothing is committed, yet NEXT still steps.
    e.configure(nullptr, "T", nullptr, nullptr, "CLOSE", 520, 112, &owner, NameEditor::EditSourceName, 0, 0);
    e.textField.setText("Nope", true);
    clickAndWait(e.nextButton);
    EXPECT_EQ(viewState().sourceEdit.srcin->getPos(), 1);
    EXPECT_EQ(e.boundParam, AE->io->source(ae::Csource::grpoffset[g + 1] + 1)->name);
    // The text typed while nothing was bound must not end up in the source that was selected at
    // the time.
    EXPECT_EQ(std::string(first->name->getString(false)), "First");
}

// The layer buttons work on the layer itself and not on the name field, so the test spoils the
// layer first and checks its slots, its name and its count. Area and layer are the defaults of
// open(), 7 and 3.
TEST_F(NameEditorTest, LayerInitClearAndEscapeOnTheEditorsOwnArea)
{
    auto* layer = CCE->faderareas[ce::CfaderAreas::veditArea]->layer(3);
    auto layerNotes = std::make_shared<int>(0);
    struct Counter : ncl::ClistenCallbackHandler
    {
        void listener_callback(int, ncl::Cnode*) override { ++*count; }
        std::shared_ptr<int> count;
    } counter;
    counter.count = layerNotes;
    // Counts notifications of layerid, the signal by which others learn that a layer has changed.
    // Settling afterwards gets pending ones out of the way before counting starts.
    ncl::Clistener watch(&counter, CE->local->layerid, 0);
    guitest::settle();

    // INIT re-creates the layer and recounts it, then closes.
    layer->name->setString("Mine", -1, true, 0, false);
    // Differs from the initial content in type and number, so INIT has something to undo.
    layer->fader(0)->assign(ce::Cfader::BUS, 5);
    auto* e = &open(NameEditor::EditLayerName);
    *layerNotes = 0;
    clickAndWait(*e->initButton);
    EXPECT_EQ(std::string(layer->name->getString(false)), "CH 1-40");
    EXPECT_EQ(layer->fader(0)->type->getPos(), ce::Cfader::CH);
    EXPECT_EQ(layer->fader(0)->i->getPos(), 1);
    // The count must agree with the new name: channels 1 to 40 make 40.
    EXPECT_EQ(CE->local->count[3]->getPos(), 40);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(guitest::pumpUntil([&] { return *layerNotes > 0; }));
    shut();

    // CLEAR empties every slot, recounts and stays open.
    layer->ofs->setPos(4, false, 0);
    // The offset was moved to 4 beforehand, so the check for 0 shows that CLEAR resets it as well.
    e = &open(NameEditor::EditLayerName);
    *layerNotes = 0;
    clickAndWait(*e->clearButton);
    for (int j = 0; j < layer->count; ++j)
    {
        EXPECT_EQ(layer->fader(j)->type->getPos(), 0) << j;
        EXPECT_EQ(layer->fader(j)->i->getPos(), 0) << j;
    }
    EXPECT_EQ(layer->ofs->getPos(), 0);
    EXPECT_EQ(CE->local->count[3]->getPos(), 0);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(guitest::pumpUntil([&] { return *layerNotes > 0; }));
    shut();

    // Escape writes nothing, yet the pages hear of it.
    layer->name->setString("Kept", -1, true, 0, false);
    e = &open(NameEditor::EditLayerName);
    // Binds the layer's real name and passes no opener, so Escape can be noticed only through the
    // layer notification.
    editor->configure(layer->name, "LAYER 4", nullptr, nullptr, "CLOSE", 520, 112, nullptr,
                      NameEditor::EditLayerName, 7, 3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return e->textField.getText() == "Kept"; }));
    e->textField.setText("Other", true);
    *layerNotes = 0;
    e->textEditorEscapeKeyPressed(e->textField);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(guitest::pumpUntil([&] { return *layerNotes > 0; }));
    EXPECT_EQ(std::string(layer->name->getString(false)), "Kept");
    // The layer belongs to CCE and not to the fixture, so its content and count are put back by
    // hand.
    CCE->initVEditFaderLayer(3);
    CE->local->resetLayerCount(3);
}

// Positions are relative to the editor. The layer type is the wide, low form, with its four extra
// buttons in one row that starts where the title's 160 pixels end.
TEST_F(NameEditorTest, LayoutByType)
{
    auto& e = open(NameEditor::EditLayerName);
    EXPECT_EQ(e.getBounds().getWidth(), 520);
    EXPECT_EQ(e.titleLabel.getBounds(), juce::Rectangle<int>(0, 0, 160, 48));
    EXPECT_EQ(e.closeButton.getPosition(), juce::Point<int>(410, 64));
    EXPECT_EQ(e.initButton->getPosition(), juce::Point<int>(316, 6));
    EXPECT_EQ(e.clearButton->getPosition(), juce::Point<int>(412, 6));
    EXPECT_EQ(e.loadButton->getPosition(), juce::Point<int>(160, 6));
    EXPECT_EQ(e.saveButton->getPosition(), juce::Point<int>(232, 6));
    EXPECT_FALSE(e.nextButton.isVisible());
    EXPECT_FALSE(e.actionButton.isVisible());
    // Destroys the editor behind `e`; from here on only the new reference may be used.
    shut();

    auto& s = open(NameEditor::EditSnapshotName);
    EXPECT_EQ(s.getHeight(), 160);
    EXPECT_EQ(s.closeButton.getPosition(), juce::Point<int>(354, 6));
    EXPECT_EQ(s.actionButton.getPosition(), juce::Point<int>(328, 110));
    EXPECT_TRUE(s.actionButton.isVisible());
    EXPECT_FALSE(s.nextButton.isVisible());
    // Buttons of other types are not hidden but do not exist, so their pointers are null and must
    // be checked before use.
    EXPECT_EQ(s.initButton, nullptr);
    EXPECT_EQ(s.loadButton, nullptr);
}

} // namespace
