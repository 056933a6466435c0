/*
 * Builds a dialog inside a page-wide popup and runs the formatting of a card in two steps. The
 * switches are handed their parameters at construction and need no handler here; the buttons come
 * to buttonClicked. A format button only records the card and opens the question, and the confirm
 * button sends the command for the recorded card. Closing, confirming or pressing beside the
 * dialog sets the shared popup parameter to 0 rather than hiding this component directly.
 */
#include "gui/recorder/SdCardSettings.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/control/ce.h"

using namespace recorder;

namespace
{
using Label = gui_modules::TextLabel;

// Falls back from the long name to the short one and then to "?", so a null or empty name still
// gives a visible caption.
juce::String nameOf(ncl::Cpar* p)
{
    const char* longName = p->longName.load();
    if (longName != nullptr && longName[0] != '\0') return longName;
    const char* name = p->name.load();
    return name != nullptr && name[0] != '\0' ? juce::String(name) : juce::String("?");
}

// Makes a caption, places it and adds it to the owner. A JUCE parent does not own its children, so
// the caller has to keep the returned pointer for as long as the caption should show.
std::unique_ptr<Label> label(juce::Component& owner, const char* name, const juce::String& text, int w, int h,
                             float size, int x, int y,
                             juce::Justification j = juce::Justification::centredLeft)
{
    auto l = std::make_unique<Label>(w, h, size, colours::lightGrey, text, j);
    layout::apply({{name, *l, {x, y}}});
    owner.addAndMakeVisible(*l);
    return l;
}
} // namespace

// Every position below is offset by (x, y), the dialog's corner, because the children belong to
// the popup and not to a dialog component of their own.
SdCardSettings::SdCardSettings(int width, int height, int x, int y) : dialog(x, y, dialogWidth, dialogHeight)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const int W = dialogWidth;
    ae::Cvexolive_common& v = shared();
    title = label(*this, "title", "SETTINGS", 192, 52, 24.0f, x + 20, y);
    close = std::make_unique<gui_modules::IconButton>(
        96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    close->litTextColor = col_greyscale[8];
    layout::apply({{"close", *close, {x + W - 104, y + 8}}});
    close->addListener(this);
    addAndMakeVisible(*close);

    metersLabel = label(*this, "meters caption", nameOf(v.meters), 240, 32, 18.0f, x + 12, y + 68);
    metersSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        64, 36, v.meters, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    layout::apply({{"meters", *metersSwitch, {x + 304, y + 66}}});
    addAndMakeVisible(*metersSwitch);

    autoLabel = label(*this, "auto alt input caption", "AUTO ALT INPUT", 192, 32, 18.0f, x + 12, y + 112);
    autoSwitch =
        std::make_unique<gui_modules::MultiSwitch>(168, 32, 6, v.autoin, v.autoin->textTable(), false);
    autoSwitch->setColors(colours::midGrey, colours::amber, colours::amber, 1, 1);
    layout::apply({{"auto alt input", *autoSwitch, {x + W - 180, y + 112}}});
    addAndMakeVisible(*autoSwitch);

    // The order here sets the order of the rows, 44 px apart: auto_stop at y + 156, auto_play at y
    // + 200 and auto_rec at y + 244.
    ncl::CparEnum* inputs[] = {v.auto_stop, v.auto_play, v.auto_rec};
    for (int k = 0; k < 3; ++k)
    {
        inputLabels[static_cast<size_t>(k)] =
            label(*this, "input caption", nameOf(inputs[k]), 192, 32, 18.0f, x + 12, y + 156 + 44 * k);
        auto& s = inputSwitches[static_cast<size_t>(k)];
        s = std::make_unique<gui_modules::MultiSwitch>(168, 32, 6, inputs[k], inputs[k]->textTable(), false);
        s->setColors(colours::midGrey, colours::skyBlue, colours::ochre, 1, 1);
        layout::apply({{"input", *s, {x + W - 180, y + 156 + 44 * k}}});
        addAndMakeVisible(*s);
    }

    card1Label = label(*this, "card 1 caption", "SD CARD 1", 144, 32, 18.0f, x + 12, y + 300,
                       juce::Justification::centred);
    format1 = std::make_unique<gui_modules::ActionButton>(144, 40, juce::Image(), "FORMAT", false);
    layout::apply({{"format card 1", *format1, {x + 12, y + 340}}});
    card2Label = label(*this, "card 2 caption", "SD CARD 2", 144, 32, 18.0f, x + W - 156, y + 300,
                       juce::Justification::centred);
    format2 = std::make_unique<gui_modules::ActionButton>(144, 40, juce::Image(), "FORMAT", false);
    layout::apply({{"format card 2", *format2, {x + W - 156, y + 340}}});
    for (auto* b : {format1.get(), format2.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }

    alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
    alertBox->confirmButton->addListener(this);
    alertBox->cancelButton->addListener(this);
    // The format question covers the whole settings while it shows.
    layout::apply({{"alert", *alertBox, {0, 0, width, height}, layout::Overlap::cover}});
    // Added last, so that it lies above the other children, and without being made visible: it
    // stays hidden until a format button is pressed.
    addChildComponent(*alertBox);
    setSize(width, height);
}

// Defined here because the header only forward-declares the widget classes, and unique_ptr needs
// the complete types to delete them.
SdCardSettings::~SdCardSettings() = default;

void SdCardSettings::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (b == close.get())
        CE->popup->setPos(0);
    else if (b == format1.get() || b == format2.get())
    {
        // Kept until the answer comes, since the confirm button is the same for both cards. It is
        // the zero-based index that card() takes.
        formatCard = b == format1.get() ? 0 : 1;
        alertBox->init(AlertWin::CONFIRM, false);
        alertBox->setText(formatCard == 0 ? "FORMAT SD-CARD 1" : "FORMAT SD-CARD 2", "");
        alertBox->line1Label->setColour(juce::Label::textColourId, juce::Colour(col_fixcol[12]));
        alertBox->line3Label->setText("ALL DATA WILL BE ERASED", juce::dontSendNotification);
        alertBox->setVisible(true);
        // Brings the question above its siblings without taking the keyboard focus.
        alertBox->toFront(false);
    }
    else if (b == alertBox->confirmButton.get())
    {
        // The command goes to the card the question named, and the erasing status is set in the
        // same step, before the question and the popup go away. The cancel branch below sends
        // nothing and leaves the settings open.
        card(formatCard).ctl->formatsdcard->setPos(1);
        CE->recpopup->setPos(statusErasing);
        alertBox->setVisible(false);
        CE->popup->setPos(0);
    }
    else if (b == alertBox->cancelButton.get())
        alertBox->setVisible(false);
}

void SdCardSettings::mouseDown(const juce::MouseEvent& e)
{
    // The event position and the dialog rectangle are both in this component's coordinates, so
    // they compare directly. A press on the dialog's own background does nothing.
    if (!dialog.contains(e.getPosition())) CE->popup->setPos(0);
}

void SdCardSettings::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(dialog.toFloat(), 3.0f);
    g.setColour(juce::Colours::black);
    g.fillRect(dialog.getX(), dialog.getY() + 52, dialog.getWidth(), 4);
    // Separates the switches from the format section: the last switch row ends at 244 + 32 = 276
    // and the card captions start at 300.
    g.fillRect(dialog.getX(), dialog.getY() + 288, dialog.getWidth(), 4);
}
