/*
 * Builds a settings page from one table: each RowSpec gives a caption, a kind of control, two
 * positions and the parameter to bind. The constructor turns the specs into owned rows, and
 * resized() places them by index. Ordinary controls are handed their parameter and need no code
 * here afterwards. Two settings also change the page itself, the USB speed and page linking, so
 * listeners on them call listener_callback(), which shows the notes or enables a dependent row.
 * The two buttons open call-out boxes from buttonClicked().
 */
#include "gui/setup/SetupGeneral.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/setup/SetupOnTop.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"

namespace
{
// Both listeners share one callback, which tells them apart by these ids; the constructor passes
// the same ids to run each branch once.
constexpr int usbSpeedListenerId = 1;
constexpr int pageSyncListenerId = 2;

// The kind of widget makeControl() builds for a row. Only multi reads RowSpec::positions.
enum class Control
{
    onOff,
    multi,
    list,
    encoder
};

// Colours of a switch's positions, by palette entry where the page takes them from the palette.
struct Positions
{
    int width;
    gui_modules::MultiSwitch::Layout layout;
    // No length travels with the array, so it must hold a text for each position of the layout.
    const char* const* texts;
    // Two-position switches put 0 in the third place; setColors() is passed all three in either
    // case.
    uint32_t colours[3];
};

const char* const tapFlashTexts[] = {"OFF", "8X", "ON"};
const char* const meterTapTexts[] = {"AUTO", "PRE", "POST"};
const char* const prePostTexts[] = {"PRE", "POST"};
const char* const usbSpeedTexts[] = {"FS", "HS"};
const char* const MeteringTxt[5] = {"CHANNEL FADER-METERS", "BUS FADER-METERS", "MAIN FADER-METERS",
                                    "MATRIX FADER-METERS", "DCA FADER-METERS"};

// One row of the page: its caption (null: the parameter's long name) and where it goes, its control
// and where that goes, and the parameter the control writes.
struct RowSpec
{
    const char* caption;
    juce::Rectangle<int> label;
    juce::Justification justification;
    Control control;
    juce::Point<int> at;
    // A function instead of a pointer, because the table is built at program start while AE and CE
    // are dereferenced only when the page is constructed.
    ncl::Cpar* (*par)();
    // Must be set for a multi row, as makeControl() dereferences it; the other kinds leave it
    // null.
    const Positions* positions = nullptr;
};

// The off position is dim, and both active positions share one colour.
const Positions tapFlash{168,
                         gui_modules::MultiSwitch::Layout::row3,
                         tapFlashTexts,
                         {colours::dimGrey, colours::steelBlue, colours::steelBlue}};
const Positions meterTap{168,
                         gui_modules::MultiSwitch::Layout::row3,
                         meterTapTexts,
                         {colours::steelBlue, colours::red, colours::green}};
// Fixed colours 8 and 4 of the palette.
const Positions prePost{
    112, gui_modules::MultiSwitch::Layout::row2, prePostTexts, {colours::raspberry, colours::green, 0}};
const Positions usbSpeed{
    96, gui_modules::MultiSwitch::Layout::row2, usbSpeedTexts, {colours::copper, colours::grassGreen, 0}};

ae::Cmetercfg::Cmetering& faderMeters()
{
    return *AE->cfg->mtr->mtrsfc;
}

// Has to stand before rowSpecs, which copies it: definitions within one file are initialised in
// order.
const juce::Justification left = juce::Justification::centredLeft;

// The three columns, OPERATION, METER SETTINGS and PREFERENCES, top to bottom.
const RowSpec rowSpecs[] = {
    {nullptr,
     {8, 56, 312, 32},
     left,
     Control::onOff,
     {340, 56},
     []() -> ncl::Cpar* { return CE->globals->cf_load; }},
    {nullptr,
     {8, 96, 312, 32},
     left,
     Control::onOff,
     {340, 96},
     []() -> ncl::Cpar* { return CE->globals->showscene; }},
    {"CC TAP TEMPO FLASH",
     {8, 152, 312, 32},
     left,
     Control::multi,
     {215, 152},
     []() -> ncl::Cpar* { return CE->globals->tapflash; },
     &tapFlash},
    {nullptr,
     {8, 192, 312, 32},
     left,
     Control::onOff,
     {340, 192},
     []() -> ncl::Cpar* { return CE->cfg->sofframe; }},
    {nullptr,
     {8, 232, 312, 32},
     left,
     Control::onOff,
     {340, 232},
     []() -> ncl::Cpar* { return CE->guiprefs->busbtnnames; }},
    {"ENABLE MOUSE WHEEL",
     {8, 272, 312, 32},
     left,
     Control::onOff,
     {340, 272},
     []() -> ncl::Cpar* { return CE->guiprefs->mousewheelon; }},
    {"TOUCH AND HOLD EDIT",
     {8, 312, 312, 32},
     left,
     Control::onOff,
     {340, 312},
     []() -> ncl::Cpar* { return CE->guiprefs->touchholdon; }},
    {"RESTORE WINDOWS AT STARTUP",
     {8, 352, 312, 32},
     left,
     Control::onOff,
     {340, 352},
     []() -> ncl::Cpar* { return CE->guiprefs->winrestore; }},

    {"MONITOR/LR METER",
     {414, 56, 192, 36},
     left,
     Control::list,
     {678, 52},
     []() -> ncl::Cpar* { return AE->cfg->mtr->mainmtr; }},
    {"MONITOR/LR METER TAP",
     {414, 96, 220, 36},
     left,
     Control::multi,
     {624, 98},
     []() -> ncl::Cpar* { return AE->cfg->mtr->mainpos; },
     &meterTap},
    {MeteringTxt[0],
     {414, 152, 192, 36},
     left,
     Control::multi,
     {678, 154},
     []() -> ncl::Cpar* { return faderMeters().in; },
     &prePost},
    {MeteringTxt[1],
     {414, 192, 192, 36},
     left,
     Control::multi,
     {678, 194},
     []() -> ncl::Cpar* { return faderMeters().bus; },
     &prePost},
    {MeteringTxt[2],
     {414, 232, 192, 36},
     left,
     Control::multi,
     {678, 234},
     []() -> ncl::Cpar* { return faderMeters().main; },
     &prePost},
    {MeteringTxt[3],
     {414, 272, 192, 36},
     left,
     Control::multi,
     {678, 274},
     []() -> ncl::Cpar* { return faderMeters().mtx; },
     &prePost},
    {MeteringTxt[4],
     {414, 312, 192, 36},
     left,
     Control::multi,
     {678, 314},
     []() -> ncl::Cpar* { return faderMeters().dca; },
     &prePost},
    {"REDUCED METER UPDATE RATE (50%)",
     {414, 352, 300, 36},
     left,
     Control::onOff,
     {747, 352},
     []() -> ncl::Cpar* { return CE->guiprefs->reducemeter; }},

    {nullptr,
     {818, 56, 200, 36},
     left,
     Control::multi,
     {992, 58},
     []() -> ncl::Cpar* { return AE->syscfg->usbh_spd; },
     &usbSpeed},
    {nullptr,
     {818, 152, 200, 36},
     left,
     Control::onOff,
     {1044, 152},
     []() -> ncl::Cpar* { return CE->guiprefs->pagesync; }},
    {nullptr,
     {830, 192, 200, 36},
     juce::Justification::centredRight,
     Control::onOff,
     {1044, 192},
     []() -> ncl::Cpar* { return CE->guiprefs->homesync; }},
    {nullptr,
     {818, 232, 200, 36},
     left,
     Control::onOff,
     {1044, 232},
     []() -> ncl::Cpar* { return CE->guiprefs->fdrfine; }},
    {nullptr,
     {818, 272, 200, 36},
     left,
     Control::onOff,
     {1044, 272},
     []() -> ncl::Cpar* { return CE->guiprefs->showdisconnect; }},
    {"GREY COLORS",
     {818, 352, 200, 36},
     left,
     Control::encoder,
     {972, 350},
     []() -> ncl::Cpar* { return CE->guiprefs->GAMMA; }},
};

// Only the size of the rectangle is used; the position is applied later by resized().
std::unique_ptr<gui_modules::TextLabel> caption(juce::Rectangle<int> r, float font, const juce::String& text,
                                                juce::Justification j, uint32_t colour)
{
    return std::make_unique<gui_modules::TextLabel>(r.getWidth(), r.getHeight(), font, colour, text, j);
}

std::unique_ptr<juce::Component> makeControl(const RowSpec& spec, ncl::Cpar* par)
{
    switch (spec.control)
    {
    case Control::onOff:
        return std::make_unique<gui_modules::OnOffSwitch>(44, 36, par, gui_modules::OnOffSwitch::Off::atZero,
                                                          colours::mustard);
    case Control::multi:
    {
        const Positions& p = *spec.positions;
        auto s = std::make_unique<gui_modules::MultiSwitch>(p.width, 32, p.layout, par, p.texts, false);
        s->setColors(p.colours[0], p.colours[1], p.colours[2], 1, 1);
        return s;
    }
    case Control::list:
    {
        // The button displays the source, and the choice is made in the list that buttonClicked()
        // opens. Its picture stays empty until visibilityChanged() supplies it.
        auto b = std::make_unique<gui_modules::MultiButton>(112, 40, juce::Image(), "SOURCE",
                                                            gui_modules::MultiButton::Strip::shown,
                                                            gui_modules::MultiButton::ValueSize::small);
        b->backColor = col_greyscale[1];
        b->setParam(par, nullptr);
        return b;
    }
    case Control::encoder:
    {
        auto e = std::make_unique<gui_modules::Encoder>(120, 36, gui_modules::Encoder::Style::dot, par);
        e->nameLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        e->valueLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        // Half of the range is gamma 1.0.
        e->setDoubleClickReturnValue(true, par->steps() / 2, juce::ModifierKeys::altModifier);
        return e;
    }
    }
    // Each enumerator returns above, so this covers only a value outside the enumeration.
    return nullptr;
}
} // namespace

SetupGeneral::SetupGeneral()
    : usbListener(this, AE->syscfg->usbh_spd, usbSpeedListenerId),
      pageSyncListener(this, CE->guiprefs->pagesync, pageSyncListenerId)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("SetupGeneral");
    const uint32_t grey6 = col_greyscale[6];
    headings[0] =
        caption({0, 6, 320, 36}, 20.0f, "OPERATION (VEXO Edit)", juce::Justification::centred, grey6);
    headings[1] = caption({406, 6, 400, 36}, 20.0f, "METER SETTINGS", juce::Justification::centred, grey6);
    headings[2] = caption({812, 6, 288, 36}, 18.0f, "PREFERENCES", juce::Justification::centred, grey6);
    for (auto& h : headings) addAndMakeVisible(*h);

    setupButton = std::make_unique<gui_modules::IconButton>(
        100, 32, juce::Image(), "SETUP", gui_modules::IconButton::Style::nameBesideBare, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    setupButton->backColor = colours::unlitGrey;
    setupButton->outline = true;
    setupButton->addListener(this);
    addAndMakeVisible(*setupButton);

    // labelPlaces and controlPlaces grow in step with table, because resized() uses one index for
    // all three. Adding a row without its two places would shift or overrun them.
    for (const RowSpec& spec : rowSpecs)
    {
        Row row;
        row.par = spec.par();
        // The parameter's name is read explicitly as UTF-8, since juce::String's plain constructor
        // expects ASCII.
        const juce::String text = spec.caption != nullptr ? juce::String(spec.caption)
                                                          : juce::String::fromUTF8(row.par->shownName());
        row.label = caption(spec.label, 18.0f, text, spec.justification, grey6);
        row.control = makeControl(spec, row.par);
        addAndMakeVisible(*row.label);
        addAndMakeVisible(*row.control);
        labelPlaces.push_back(spec.label);
        controlPlaces.push_back(spec.at);
        table.push_back(std::move(row));
    }
    // These are borrowed pointers to widgets that the table owns. They are taken by parameter, so
    // the order of rowSpecs may change, but each parameter must keep its row: rowOf() would
    // otherwise return null. The casts also rely on the kind chosen there, list for this row and
    // encoder for GAMMA.
    sourceButton = static_cast<gui_modules::MultiButton*>(rowOf(AE->cfg->mtr->mainmtr)->control.get());
    sourceButton->addListener(this);
    // A pointer into the vector, usable here because no row is added after the loop above.
    const Row* home = rowOf(CE->guiprefs->homesync);
    homeSyncLabel = home->label.get();
    homeSyncSwitch = home->control.get();
    gammaEncoder = static_cast<gui_modules::Encoder*>(rowOf(CE->guiprefs->GAMMA)->control.get());

    const char* const notes[2] = {"* IN USB FS MODE, REC. IS RESTRICTED TO 2 CH/16 BIT,",
                                  "PLAYBACK IS RESTRICTED TO 2 CH WHEN REC. IS ACTIVE"};
    for (int k = 0; k < 2; ++k)
    {
        usbNotes[k] = caption({814, 96 + 20 * k, 284, 16}, 14.0f, notes[k], left, colours::midGrey);
        // Added hidden; the callback run below decides whether the notes are shown.
        addChildComponent(*usbNotes[k]);
    }
    // The settings may not change while the page exists, so both branches run once to show the
    // present state. They must come last, as they use the notes and the homeSync pointers. The
    // callback ignores its node, so null will do.
    listener_callback(usbSpeedListenerId, nullptr);
    listener_callback(pageSyncListenerId, nullptr);
}

SetupGeneral::~SetupGeneral() = default;

const SetupGeneral::Row* SetupGeneral::rowOf(const ncl::Cpar* par) const
{
    // Rows are matched by the parameter's address, and the first match wins.
    for (const Row& row : table)
        if (row.par == par) return &row;
    return nullptr;
}

void SetupGeneral::visibilityChanged()
{
    // The pictures are fetched when the page is first shown, not on construction. The flag makes
    // later showings return at once.
    if (!isVisible() || picturesAttached) return;
    picturesAttached = true;
    setupButton->icon = gui_modules::Pictures::get("pin32_32_png");
    sourceButton->icon = gui_modules::Pictures::get("listboxX4Y16_png");
    repaint();
}

void SetupGeneral::resized()
{
    // The coordinates are fixed and do not depend on the size of the page.
    layout::apply({
        {"operation", *headings[0], {0, 6}},
        {"meter settings", *headings[1], {406, 6}},
        {"preferences", *headings[2], {812, 6}},
        {"setup", *setupButton, {300, 8}},
        {"usb note 1", *usbNotes[0], {814, 96}},
        {"usb note 2", *usbNotes[1], {814, 116}},
    });
    for (size_t i = 0; i < table.size(); ++i)
    {
        juce::Component& control = *table[i].control;
        // Kept in a local because toRawUTF8() points into the string, which has to outlive the
        // apply() calls' use of it.
        const juce::String name = table[i].label->getText();
        layout::apply({
            {name.toRawUTF8(), *table[i].label, labelPlaces[i]},
            {name.toRawUTF8(), control, {controlPlaces[i].x, controlPlaces[i].y}},
        });
    }
}

void SetupGeneral::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    struct Column
    {
        int x, w;
    };
    // Each column has a heading band and two boxes, the first from y = 48 to 138 and the second
    // from 144 to 392. The gap sets off the upper two rows.
    for (const Column c : {Column{0, 400}, Column{406, 400}, Column{812, 288}})
    {
        g.setColour(juce::Colour(col_greyscale[1]));
        g.fillRect(c.x, 6, c.w, 36);
        g.setColour(juce::Colour(col_greyscale[2]));
        g.fillRect(c.x, 48, c.w, 90);
        g.fillRect(c.x, 144, c.w, 248);
    }
    // An L-shaped connector: an upright of 2 by 16 and a foot of 16 by 2 starting at y = 194 + 16
    // = 210. It takes the captions' grey while page linking is on and another grey otherwise. The
    // parameter is read on each paint, so a repaint is enough to update it.
    g.setColour(juce::Colour(col_greyscale[CE->guiprefs->pagesync->getPos() != 0 ? 6 : 5]));
    g.fillRect(connectorX, connectorY, 2, 16);
    g.fillRect(connectorX, connectorY + 16, 16, 2);
}

void SetupGeneral::listener_callback(int id, ncl::Cnode*)
{
    if (id == usbSpeedListenerId)
    {
        // Position 0 is the full-speed host, which restricts recording and playback.
        const bool fullSpeed = AE->syscfg->usbh_spd->getPos() == 0;
        for (auto& note : usbNotes) note->setVisible(fullSpeed);
    }
    else if (id == pageSyncListenerId)
    {
        // Only the row's usability follows page linking; the homesync parameter keeps its own
        // value.
        const bool linked = CE->guiprefs->pagesync->getPos() != 0;
        homeSyncLabel->setEnabled(linked);
        homeSyncSwitch->setEnabled(linked);
        // Covers exactly the connector, 16 wide and 16 + 2 = 18 high, so a change to its shape in
        // paint() must be matched here.
        repaint(connectorX, connectorY, 16, 18);
    }
}

void SetupGeneral::buttonClicked(juce::Button* button)
{
    // The call-out box takes ownership of its content and deletes it on closing, so no member
    // keeps it. With a null parent the box goes on the desktop, which is why the button's screen
    // bounds are passed.
    if (button == setupButton.get())
    {
        juce::CallOutBox::launchAsynchronously(std::make_unique<SetupOnTop>(264, 568),
                                               setupButton->getScreenBounds(), nullptr);
    }
    else if (button == sourceButton)
    {
        ncl::Cpar* source = AE->cfg->mtr->mainmtr;
        // The list is given the parameter itself, with one entry for each of its steps, so no
        // result comes back through this method.
        auto list = std::make_unique<gui_modules::VexoListBox>(196, 40, source->steps(), source, 0);
        juce::CallOutBox::launchAsynchronously(std::move(list), sourceButton->getScreenBounds(), nullptr);
    }
}
