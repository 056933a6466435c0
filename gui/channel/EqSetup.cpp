/*
 * Builds the panel of analyser settings and, where bands are offered, the pickers for the low and
 * high band's type. Most controls are tied to their parameters once, in the constructor; only the
 * two band buttons change, when followStrip passes on another strip. The optional source row and
 * band buttons decide the panel's height and where its rows start, so rowY is shared by the layout
 * and by rangeRowY. Closing works through the tool selector: the panel sets it to 0, and
 * followTool turns the selector into visibility.
 */
#include "gui/channel/EqSetup.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"

#include <cstring>

namespace
{
constexpr int panelX = 272;
constexpr int panelW = 460;
// Leaves 12 pixels between the 36-pixel switches of neighbouring rows.
constexpr int settingsRowPitch = 48;

// Finds a parameter by its exact name, passing over empty slots and parameters without a name;
// null when there is no EQ or no match. The name is loaded once, so the null test and the
// comparison see the same pointer.
ncl::Cpar* slotNamed(const ae::Cequalizer* eq, const char* name)
{
    if (eq == nullptr) return nullptr;
    for (ncl::Cpar* p : eq->slots)
    {
        const char* n = p != nullptr ? p->name.load() : nullptr;
        if (n != nullptr && std::strcmp(n, name) == 0) return p;
    }
    return nullptr;
}

std::unique_ptr<gui_modules::MultiButton> listButton(const char* caption)
{
    return std::make_unique<gui_modules::MultiButton>(192, 40, gui_modules::Pictures::get("listboxX4Y16_png"),
                                                      caption, gui_modules::MultiButton::Strip::shown,
                                                      gui_modules::MultiButton::ValueSize::small);
}
} // namespace

// With band types the panel spans y 8 to 424, without them 24 to 404. The difference makes room
// for the row of band buttons under the title.
EqSetup::EqSetup(ncl::Cpar* sizeMode, ncl::Cpar* colour, ncl::Cpar* source, bool bands)
    : bandFlag(bands), sizePar(sizeMode), colourPar(colour),
      panelArea(panelX, bands ? 8 : 24, panelW, bands ? 416 : 380)
{
    setName("EqSetup");
    ae::Crtacfg* rta = AE->cfg->rta;
    titleLabel = std::make_unique<gui_modules::TextLabel>(300, 36, 24.0f, colours::lightGrey,
                                                          bands ? "EQ/RTA SETTINGS" : "RTA SETTINGS",
                                                          juce::Justification::centredLeft);
    close = std::make_unique<gui_modules::IconButton>(
        96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameBeside, colours::lightGrey, colours::black, colours::midGrey);
    if (bands)
    {
        lo = listButton("LO BAND");
        hi = listButton("HI BAND");
    }
    // Captions are stored in the order they are made, and resized takes them in that order. A new
    // row must be added at the same position in both places.
    auto label = [this](const char* text)
    {
        labels.push_back(std::make_unique<gui_modules::TextLabel>(180, 36, 18.0f, colours::lightGrey, text,
                                                                  juce::Justification::centredLeft));
    };
    if (source != nullptr)
    {
        label("RTA SOURCE");
        // A source with three or more positions gets the wide three-part switch, a smaller one the
        // two-part switch.
        const bool three = source->steps() >= 3;
        sourceSwitch = std::make_unique<gui_modules::MultiSwitch>(
            three ? 192 : 128, 36,
            three ? gui_modules::MultiSwitch::Layout::row3 : gui_modules::MultiSwitch::Layout::row2, source,
            nullptr, false);
        sourceSwitch->setColors(colours::grassGreen, 1, 1, 1, 1);
    }
    label("RTA RANGE");
    range = std::make_unique<gui_modules::MultiSwitch>(128, 36, gui_modules::MultiSwitch::Layout::row2,
                                                       rta->rtarange, ae::Crtacfg::rtarangestr, false);
    label("RTA DECAY");
    decay = std::make_unique<gui_modules::MultiSwitch>(192, 36, gui_modules::MultiSwitch::Layout::row3,
                                                       rta->rtadecay, nullptr, false);
    label("RTA DETECTOR");
    detector = std::make_unique<gui_modules::MultiSwitch>(192, 36, gui_modules::MultiSwitch::Layout::row3,
                                                          rta->rtadet, nullptr, false);
    label("RTA AUTOGAIN");
    autoGain = std::make_unique<gui_modules::OnOffSwitch>(
        64, 36, rta->rtaauto, gui_modules::OnOffSwitch::Off::atZero, colours::grassGreen);
    gain = std::make_unique<gui_modules::Encoder>(192, 40, gui_modules::Encoder::Style::barFromLeft,
                                                  rta->rtagain);
    size = listButton("SIZE/MODE");
    size->setParam(sizeMode, nullptr);
    colourPick = listButton("COLOR");
    colourPick->setParam(colour, nullptr);

    addAndMakeVisible(*titleLabel);
    for (auto& l : labels) addAndMakeVisible(*l);
    // The band buttons and the source switch may not have been made, hence the null test here and
    // in the listener loop below.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             close.get(), lo.get(), hi.get(), sourceSwitch.get(), range.get(), decay.get(), detector.get(),
             autoGain.get(), gain.get(), size.get(), colourPick.get()})
        if (c != nullptr) addAndMakeVisible(*c);
    for (juce::Button* b :
         std::initializer_list<juce::Button*>{close.get(), lo.get(), hi.get(), size.get(), colourPick.get()})
        if (b != nullptr) b->addListener(this);
    // No strip is known yet, so this hides the band buttons until followStrip delivers one.
    bandRefresh(nullptr);
}

EqSetup::~EqSetup() = default;

juce::String EqSetup::title() const
{
    return titleLabel->getText();
}

void EqSetup::followStrip(ae::Cchannel* strip)
{
    bandRefresh(strip);
}

void EqSetup::followTool()
{
    setVisible(CE->tool->getPos() == 1);
    // Raises the panel over its siblings without taking the keyboard focus.
    if (isVisible()) toFront(false);
}

// Band types are offered only for the standard EQ, which is an EQ without a model parameter or
// with its model at position 0. Otherwise both pointers become null and the buttons are cleared
// and hidden, so that none stays tied to the previous strip.
void EqSetup::bandRefresh(const ae::Cchannel* s)
{
    // Without band types lo and hi were never made, so nothing below may run.
    if (!bandFlag) return;
    const ae::Cequalizer* eq = s != nullptr ? s->eq : nullptr;
    const bool standard = eq != nullptr && (eq->mdl == nullptr || eq->mdl->getPos() == 0);
    leq = standard ? slotNamed(eq, "leq") : nullptr;
    heq = standard ? slotNamed(eq, "heq") : nullptr;
    lo->setParam(leq, nullptr);
    hi->setParam(heq, nullptr);
    lo->setVisible(standard);
    hi->setVisible(standard);
}

void EqSetup::openList(juce::Button& at, ncl::Cpar* par, int width)
{
    auto list = std::make_unique<gui_modules::VexoListBox>(width, 40, 0, par, 0);
    // The call-out box takes ownership of the list. With no parent component given, it expects the
    // target area in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(list), at.getScreenBounds(), nullptr);
}

void EqSetup::buttonClicked(juce::Button* b)
{
    // Only the selector is changed here; the panel disappears when its owner calls followTool.
    if (b == close.get())
        CE->tool->setPos(0, false, 0);
    else if (b == lo.get())
        openList(*b, leq, 216);
    else if (b == hi.get())
        openList(*b, heq, 216);
    else if (b == size.get())
        openList(*b, sizePar, 192);
    else if (b == colourPick.get())
        openList(*b, colourPar, 112);
}

// A press on the dimmed cover outside the panel closes the settings and also resets the pop-up
// selector, which the CLOSE button leaves alone.
void EqSetup::mouseDown(const juce::MouseEvent& e)
{
    if (panelArea.contains(e.getPosition())) return;
    CE->tool->setPos(0, false, 0);
    CE->popup->setPos(0, false, 0);
}

// The first row starts 120 below the panel's top when the band buttons are there, otherwise 80.
// Row 2 is at 8 + 120 + 96 = 224 with bands and at 24 + 80 + 96 = 200 without.
int EqSetup::rowY(int row) const
{
    return panelArea.getY() + (bandFlag ? 120 : 80) + settingsRowPitch * row;
}

int EqSetup::rangeRowY() const
{
    return rowY(sourceSwitch != nullptr ? 1 : 0);
}

void EqSetup::resized()
{
    const int left = panelArea.getX() + 16;
    const int right = panelArea.getRight() - 16;
    const int top = panelArea.getY();
    layout::apply(
        {{"title", *titleLabel, {left, top + 4}}, {"close", *close, {right - close->getWidth(), top + 4}}});
    if (bandFlag)
        layout::apply(
            {{"lo band", *lo, {left, top + 56}}, {"hi band", *hi, {right - hi->getWidth(), top + 56}}});
    // One row per setting: its caption at the left, its switch (and the gain beside the auto gain)
    // at the right.
    int row = 0;
    size_t l = 0;
    // Places the next row and moves both counters on, so the order of the calls below sets the
    // order on screen. A second control takes the right edge and pushes the first to its left:
    // with right at 716, a 192 wide gain starts at 524 and the 64 wide switch at 452.
    auto place = [&](const char* name, juce::Component& c, juce::Component* second)
    {
        const int y = rowY(row++);
        layout::apply({{"caption", *labels[l++], {left, y}}});
        int x = right - c.getWidth();
        if (second != nullptr)
        {
            layout::apply({{"gain", *second, {right - second->getWidth(), y}}});
            x = right - second->getWidth() - 8 - c.getWidth();
        }
        layout::apply({{name, c, {x, y}}});
    };
    if (sourceSwitch != nullptr) place("source", *sourceSwitch, nullptr);
    place("range", *range, nullptr);
    place("decay", *decay, nullptr);
    place("detector", *detector, nullptr);
    place("auto gain", *autoGain, gain.get());
    // These two carry their own captions and use no label. The counter already points past the
    // last setting: row 5 with a source row, row 4 without.
    layout::apply({
        {"size", *size, {left, rowY(row)}},
        {"colour", *colourPick, {right - colourPick->getWidth(), rowY(row)}},
    });
}

void EqSetup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(panelArea.toFloat(), 4.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    // Dividing line between the title and what follows; the second one, 104 below the top, closes
    // off the band buttons, which end at 96.
    g.fillRect(panelArea.getX(), panelArea.getY() + 44, panelArea.getWidth(), 4);
    if (bandFlag) g.fillRect(panelArea.getX(), panelArea.getY() + 104, panelArea.getWidth(), 4);
}
