/*
 * Keeps one set of buttons and labels and re-arms it for each message. init turns a type into
 * flags, captions and visible buttons, empties the text lines and ends in resized, which places
 * the buttons by those flags, so texts have to be set after init. The box listens to its own
 * confirm button just when it is to close itself; other answers go to the listeners that callers
 * add to the buttons.
 */
#include "gui/dialogs/AlertWin.h"

#include "core/colors.h"
#include "gui/base/Layout.h"

namespace
{
const char* const headings[7] = {"ALERT", "CONFIRM", "QUESTION", "QUESTION", "WARNING", "ERROR", "INFO"};

std::unique_ptr<gui_modules::ActionButton> makeButton(uint32_t back, uint32_t text)
{
    auto b = std::make_unique<gui_modules::ActionButton>(128, 48, juce::Image(), "", true);
    b->backColor = back;
    b->setTextColor(text);
    return b;
}

std::unique_ptr<gui_modules::TextLabel> makeLabel(int w, int h, float font, uint32_t colour)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, font, colour, juce::String(),
                                                    juce::Justification::centred, false);
}
} // namespace

AlertWin::AlertWin(AlertType type)
    : confirmButton(makeButton(col_greyscale[1], col_fixcol[16])),
      cancelButton(makeButton(col_greyscale[2], col_greyscale[6])),
      noButton(makeButton(col_greyscale[1], col_fixcol[16])),
      headingLabel(makeLabel(200, 32, 24.0f, col_greyscale[6])),
      line1Label(makeLabel(480, 32, 24.0f, col_fixcol[16])),
      line2Label(makeLabel(480, 24, 18.0f, col_greyscale[6])),
      line3Label(makeLabel(480, 24, 18.0f, col_greyscale[5]))
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             headingLabel.get(), line1Label.get(), line2Label.get(), line3Label.get(), confirmButton.get(),
             cancelButton.get(), noButton.get()})
        addAndMakeVisible(c);
    init(type, true);
}

// The heading table has seven entries; anything else gets the first rather than reading past it.
const char* AlertWin::heading(AlertType type)
{
    return headings[type >= 0 && type <= 6 ? type : 0];
}

void AlertWin::init(AlertType type, bool listen)
{
    alertType = type;
    // ALERT sets neither flag and so shows two buttons, OK and CANCEL. For QUESTION the "NO"
    // caption sits on cancelButton, for QUESTION3 on noButton, so a click handler has to know the
    // type to read the answer.
    oneButton = type >= WARNING && type <= INFO;
    threeButtons = type == QUESTION3;
    headingLabel->setText(heading(type), juce::dontSendNotification);
    confirmButton->setText(type == QUESTION || type == QUESTION3 ? "YES"
                                                                 : (type == CONFIRM ? "CONFIRM" : "OK"));
    cancelButton->setText(type == QUESTION ? "NO" : "CANCEL");
    cancelButton->setVisible(!oneButton);
    noButton->setText("NO");
    noButton->setVisible(threeButtons);
    for (auto* label : {line1Label.get(), line2Label.get(), line3Label.get()})
        label->setText({}, juce::dontSendNotification);
    line1Label->setColour(juce::Label::textColourId, juce::Colour(col_fixcol[16]));
    // The else branch matters on re-arming: a box that closed itself for the last message would
    // otherwise also hide on the confirm click of a question. JUCE keeps a listener once even if
    // it is added twice.
    if (listen && oneButton)
        confirmButton->addListener(this);
    else
        confirmButton->removeListener(this);
    resized();
}

void AlertWin::setText(const char* line1, const char* line2)
{
    line1Label->setText(juce::String::fromUTF8(line1 == nullptr ? "" : line1), juce::dontSendNotification);
    line2Label->setText(juce::String::fromUTF8(line2 == nullptr ? "" : line2), juce::dontSendNotification);
}

void AlertWin::showMessage(AlertType type, const juce::String& line1, const juce::String& line2)
{
    init(type, false);
    oneButton = true;
    threeButtons = false;
    confirmButton->setText("OK");
    cancelButton->setVisible(false);
    noButton->setVisible(false);
    confirmButton->addListener(this);
    setText(line1.toRawUTF8(), line2.toRawUTF8());
    resized();
    setVisible(true);
    toFront(false);
}

void AlertWin::buttonClicked(juce::Button*)
{
    // Taking the listener off limits self-closing to one message; the next has to be armed again
    // through init or showMessage.
    confirmButton->removeListener(this);
    setVisible(false);
}

void AlertWin::resized()
{
    panelX = (getWidth() - panelWidth) / 2;
    panelY = (getHeight() - panelHeight) / 2;
    // Buttons are 128 wide on a 480 panel: one alone starts at (480 - 128) / 2 = 176, three at 32,
    // 176 and 320. Confirm and no can both land on 176, hence their common overlap group; no is
    // hidden then.
    const int row = panelY + 216;
    // A lone confirm button takes the middle, where the no button of three stands.
    const int confirmX = oneButton ? 176 : threeButtons ? 320 : 272;
    layout::apply({
        {"heading", *headingLabel, {panelX + 148, panelY + 8}},
        {"line 1", *line1Label, {panelX, panelY + 78}},
        {"line 2", *line2Label, {panelX, panelY + 126}},
        {"line 3", *line3Label, {panelX, panelY + 164}},
        {"confirm", *confirmButton, {panelX + confirmX, row}, layout::Overlap::group1},
        {"cancel", *cancelButton, {panelX + (threeButtons ? 32 : 80), row}},
        {"no", *noButton, {panelX + 176, row}, layout::Overlap::group1},
    });
}

void AlertWin::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    // The frame reaches 4 beyond the panel on each side. Inside, a 48 high title band, a gap of 4
    // and a 252 high body make up the panel's 304.
    const juce::Rectangle<float> panel(static_cast<float>(panelX - 4), static_cast<float>(panelY - 4), 488.0f,
                                       312.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRoundedRectangle(panel, 6.0f);
    g.setColour(juce::Colour(col_greyscale[5]));
    g.drawRoundedRectangle(panel, 6.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(static_cast<float>(panelX), static_cast<float>(panelY), 480.0f, 48.0f, 4.0f);
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRoundedRectangle(static_cast<float>(panelX), static_cast<float>(panelY + 52), 480.0f, 252.0f, 4.0f);
}
