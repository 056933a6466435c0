/*
 * Shows what a strip's pre or post insert holds: an effect unit with its model name, or an automix
 * group with a gain meter. setChannel picks the insert and assigns insertListener to it, while the
 * display itself is worked out in listener_callback. Its id 0 branch reads the insert, caches unit
 * and automix and moves modelListener to the unit's model. The other branch writes the model name,
 * and paint uses the cached values for the premium picture.
 */
#include "gui/strips/InsField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"

namespace
{
// Step of the insert's stat parameter that switches the read-out to its separate warning colour.
constexpr int naState = 2;
// Only units 1 to 8 can hold the premium models.
constexpr int premiumUnits = 8;

} // namespace

InsField::InsField(int w, int h, bool isPost)
    : fillColour(strips::grey(5)), post(isPost), insertListener(this, nullptr, 0),
      modelListener(this, nullptr, 1)
{
    // paint() fills the whole field.
    setOpaque(true);
    topLabel.setFont(fonts::plain(15.0f));
    topLabel.setJustificationType(juce::Justification::centred);
    topLabel.setBorderSize({});
    topLabel.setColour(juce::Label::textColourId, juce::Colour(strips::grey(0)));
    topLabel.setText("INS", juce::dontSendNotification);
    addAndMakeVisible(topLabel);

    bottomLabel.setFont(fonts::plain(16.0f));
    bottomLabel.setJustificationType(juce::Justification::centredRight);
    bottomLabel.setBorderSize({});
    bottomLabel.setColour(juce::Label::textColourId, juce::Colour(strips::grey(6)));
    bottomLabel.setText(" ", juce::dontSendNotification);
    addAndMakeVisible(bottomLabel);

    // Only a post insert gets the automix meter, so automixMeter stays null on a pre insert and is
    // tested before use. It starts hidden until automix is on.
    if (post)
    {
        automixMeter = std::make_unique<gui_modules::Meter>(7, 34, gui_modules::Meter::Type::barFromTop,
                                                            gui_modules::Meter::Source::automixGain,
                                                            gui_modules::Meter::Orientation::vertical);
        automixMeter->onColour = col_fixcol[15];
        automixMeter->backColour = strips::grey(2);
        addChildComponent(*automixMeter);
    }
    setSize(w, h);
}

void InsField::resized()
{
    layout::apply({
        {"insert", topLabel, {4, 4, 42, 20}},
        {"model", bottomLabel, {4, 24, getWidth() - 8, 20}},
    });
    if (automixMeter != nullptr) layout::apply({{"automix meter", *automixMeter, {52, 4}}});
}

InsField::~InsField() = default;

void InsField::setChannel(int s)
{
    auto* strip = CaudioEngine::stripAt(s);
    // A missing strip is caught before its inserts are touched. A null node clears only the lower
    // label.
    auto* node = strip == nullptr ? nullptr : post ? strip->postins : strip->preins;
    if (node == nullptr)
    {
        bottomLabel.setText({}, juce::dontSendNotification);
        return;
    }
    insert = node;
    insertListener.assign(node);
    // The post test also guards the pointer, as the meter exists only then.
    if (post && node->mode != nullptr)
    {
        automixMeter->index = s;
        automixMeter->side = false;
    }
    setVisible(true);
}

// Automix takes the place of the effect, so while it is on this gives 0 even if a unit is still
// selected.
int InsField::shownUnit() const
{
    return automix == 0 ? unit : 0;
}

void InsField::listener_callback(int id, ncl::Cnode*)
{
    if (insert == nullptr) return;
    if (id == 0)
    {
        // The unit counts from 1 with 0 for none, while fxUnit counts from 0: FX3 asks for index
        // 2, and no unit asks for -1. Both members must be updated before shownUnit is called,
        // since it works from them.
        unit = strips::stepOf(insert->ins);
        automix = strips::stepOf(insert->mode);
        auto* fx = strips::fxUnit(shownUnit() - 1);
        modelListener.assign(fx != nullptr ? fx->mdl : nullptr);

        const bool on = strips::isOn(insert->on);
        const bool na = strips::stepOf(insert->stat) == naState;
        // The box takes the warning colour only while the insert is on, but the lower text takes
        // it even when off. An insert that is off in that state has a grey box with coloured text.
        fillColour = on ? (na ? col_fixcol[12] : col_fixcol[16]) : strips::grey(5);
        const juce::String top = automix > 0 ? juce::String("AUTO")
                                 : unit > 0  ? "FX" + juce::String(unit)
                                             : "INS";
        topLabel.setText(top, juce::dontSendNotification);
        repaint(4, 4, 42, 20);

        bottomLabel.setColour(juce::Label::textColourId, juce::Colour(na   ? col_fixcol[12]
                                                                      : on ? strips::grey(6)
                                                                           : strips::grey(5)));
        // Only the automix text is written here. In effect mode the lower text is the model name,
        // which the branch for modelListener writes.
        if (automix > 0) bottomLabel.setText(automix == 1 ? "X  -" : "Y  -", juce::dontSendNotification);
        bottomLabel.setVisible(automix > 0 || unit > 0);
        if (automixMeter != nullptr) automixMeter->setVisible(automix > 0);
        repaint(getWidth() - 19, 4, 20, 20);
        return;
    }
    // With automix on, the lower label belongs to the automix text, so a model change must not
    // overwrite it.
    if (automix == 0)
    {
        auto* fx = strips::fxUnit(unit - 1);
        bottomLabel.setText(fx != nullptr ? juce::String(fx->mdl->getString(false)) : juce::String(),
                            juce::dontSendNotification);
    }
    // The premium picture is drawn in paint at this place and depends on the model, so it needs
    // its own repaint besides the label.
    repaint(getWidth() - 19, 4, 20, 20);
}

void InsField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
    g.setColour(juce::Colour(fillColour));
    g.fillRoundedRectangle(topLabel.getBounds().toFloat(), 2.0f);
    const int n = shownUnit();
    // Units above 8 skip the lookup and so have no premium picture. Automix has none either,
    // because shownUnit is then 0 and the index -1.
    auto* fx = n <= premiumUnits ? strips::fxUnit(n - 1) : nullptr;
    if (fx != nullptr && fx->isPremium(-1))
        g.drawImageWithin(gui_modules::Pictures::get("fxpremiumX16Y16_png"), getWidth() - 19, 4, 20, 20,
                          juce::RectanglePlacement::centred);
}
