/*
 * Draws one dot whose colour tells how a scope parameter stands against a compare parameter. bind
 * attaches a listener to both, and a callback from either recomputes the state, recolours the
 * labels and requests a repaint; paint just reads the stored state. set_state works the other way:
 * it writes characters into the parameter and leaves the display to the listeners. An index of 0
 * or more picks one character, while a negative one makes the dot stand for the whole string.
 * Until a parameter is bound the dot stays in state 0.
 */
#include "gui/dialogs/SnapshotScopeDot.h"

#include "gui/base/Layout.h"
#include "gui/dialogs/ScopeEditParts.h"

#include <utility>

using namespace scope_edit_parts;

namespace
{

// Null gives an empty text, so a caption or value may be left out.
juce::String dotText(const char* s)
{
    return s == nullptr ? juce::String() : juce::String::fromUTF8(s);
}

} // namespace

SnapshotScopeDot::SnapshotScopeDot(const char* captionText, int index, bool withBorder)
    : SnapshotScopeDot(captionText, numberText(index).toRawUTF8(), withBorder)
{
}

SnapshotScopeDot::SnapshotScopeDot(const char* captionText, const char* text, bool withBorder)
    : mainListener(this, nullptr, 0), compareListener(this, nullptr, 0), border(withBorder)
{
    // Otherwise the dot would swallow the presses meant for the owner that hit-tests it.
    setInterceptsMouseClicks(false, false);
    caption = std::make_unique<gui_modules::TextLabel>(size, 16, 12.0f, colours::black, dotText(captionText),
                                                       juce::Justification::centred,
                                                       gui_modules::TextLabel::Weight::bold);
    addAndMakeVisible(*caption);
    value = std::make_unique<gui_modules::TextLabel>(size, size, 18.0f, colours::black, dotText(text),
                                                     juce::Justification::centred);
    addAndMakeVisible(*value);
    // setSize runs resized(), which takes a null value for an icon dot, so both labels must exist
    // by now.
    setSize(size, size);
    // With nothing bound yet this gives state 0 and the grey text colours.
    listener_callback(0, nullptr);
}

SnapshotScopeDot::SnapshotScopeDot(int dotSize, const char* captionText, juce::Image iconImage,
                                   bool withBorder)
    : mainListener(this, nullptr, 0), compareListener(this, nullptr, 0), icon(std::move(iconImage)),
      border(withBorder)
{
    setInterceptsMouseClicks(false, false);
    caption = std::make_unique<gui_modules::TextLabel>(dotSize, 16, 12.0f, colours::black,
                                                       dotText(captionText), juce::Justification::centred,
                                                       gui_modules::TextLabel::Weight::bold);
    addAndMakeVisible(*caption);
    // resized() places the caption, so it has to exist first. value stays null, which is what
    // marks an icon dot in resized() and paint().
    setSize(dotSize, dotSize);
    listener_callback(0, nullptr);
}

SnapshotScopeDot::~SnapshotScopeDot() = default;

void SnapshotScopeDot::configure(const char* captionText, ncl::Cpar* par, ncl::Cpar* compare, int index,
                                 bool contentColours)
{
    configure(captionText, numberText(index).toRawUTF8(), par, compare, index, contentColours);
}

void SnapshotScopeDot::configure(const char* captionText, const char* text, ncl::Cpar* par,
                                 ncl::Cpar* compare, int index, bool contentColours)
{
    caption->setText(dotText(captionText), juce::dontSendNotification);
    if (value != nullptr) value->setText(dotText(text), juce::dontSendNotification);
    bind(par, compare, index, contentColours);
}

void SnapshotScopeDot::configure(const char* text, ncl::Cpar* par, ncl::Cpar* compare, bool contentColours)
{
    if (value != nullptr) value->setText(dotText(text), juce::dontSendNotification);
    bind(par, compare, -1, contentColours);
}

// Rebinds without touching the caption or value text.
void SnapshotScopeDot::configure(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contentColours)
{
    bind(par, compare, index, contentColours);
}

void SnapshotScopeDot::bind(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contentColours)
{
    bitIndex = index;
    contents = contentColours;
    // Set only here, so a dot never bound shows no corner mark, although isGroup() is already true
    // for the initial index of -1.
    groupMark = index < 0;
    mainListener.reassign(par);
    compareListener.reassign(compare);
    // Refreshes at once, since the new pair may call for another state before either parameter
    // changes.
    listener_callback(0, par);
}

ncl::Cpar* SnapshotScopeDot::getPar() const
{
    // The unchecked cast relies on bind() being the one place that attaches a parameter, and it
    // takes only Cpar pointers.
    return static_cast<ncl::Cpar*>(mainListener.get_par());
}

ncl::Cpar* SnapshotScopeDot::getCompare() const
{
    return static_cast<ncl::Cpar*>(compareListener.get_par());
}

// False for a group dot even when its whole string is set; use getState() for groups.
bool SnapshotScopeDot::is_on() const
{
    const ncl::Cpar* par = getPar();
    return bitIndex >= 0 && par != nullptr && par->isSet(bitIndex);
}

void SnapshotScopeDot::set_state(bool on)
{
    ncl::Cpar* par = getPar();
    if (par == nullptr) return;
    // A plus sign puts a character in scope, a space takes it out.
    const char c = on ? '+' : ' ';
    if (bitIndex >= 0)
    {
        par->setStrChr(bitIndex, c, false, 0);
        return;
    }
    // A group dot writes the same character over the whole defined length.
    const int n = definedLength(par);
    for (int i = 0; i < n; ++i) par->setStrChr(i, c, false, 0);
}

int SnapshotScopeDot::computeState() const
{
    const ncl::Cpar* par = getPar();
    const ncl::Cpar* cmp = getCompare();
    if (par == nullptr) return 0;
    if (bitIndex >= 0)
    {
        if (!par->isSet(bitIndex)) return 0;
        return cmp != nullptr && cmp->isSet(bitIndex) ? 4 : 2;
    }
    // The order of the group tests matters: each one relies on the cases already returned above
    // it.
    if (par->isNoneSet()) return 0;
    if (cmp == nullptr || cmp->isNoneSet()) return par->isAllSet() ? 2 : 1;
    if (cmp->isAllSet()) return 4;
    // The compare string is known to have a gap here, so a full string has at least one character
    // that is not blocked.
    if (par->isAllSet()) return 3;
    // A string compared with itself would pass the loop below and end as 4, so it gets its own
    // state first.
    if (par == cmp) return 5;
    const int n = definedLength(par);
    // One character set here but not in compare is enough for 3. With 0 and 1 set here and only 0
    // in compare, i = 1 returns 3; with both set in compare the loop runs out and gives 4.
    for (int i = 0; i < n; ++i)
        if (par->isSet(i) && !cmp->isSet(i)) return 3;
    return 4;
}

void SnapshotScopeDot::listener_callback(int, ncl::Cnode*)
{
    // Both listeners land here and the arguments are ignored, because the state depends on both
    // parameters together.
    state = computeState();
    if (state == 0)
    {
        caption->setColour(juce::Label::textColourId,
                           juce::Colour(value == nullptr ? colours::midGrey : colours::ashGrey));
        if (value != nullptr) value->setColour(juce::Label::textColourId, juce::Colour(colours::midGrey));
    }
    else
    {
        caption->setColour(juce::Label::textColourId, juce::Colour(colours::black));
        if (value != nullptr) value->setColour(juce::Label::textColourId, juce::Colour(colours::black));
    }
    repaint();
}

void SnapshotScopeDot::resized()
{
    // A text dot shows its caption above the value, an icon dot at its bottom.
    if (value != nullptr)
        layout::apply({{"caption", *caption, {0, 2}}, {"value", *value, {0, 10}}});
    else
        layout::apply({{"caption", *caption, {0, getHeight() - 18}}});
}

void SnapshotScopeDot::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds().toFloat();
    uint32_t fill = colours::panelGrey;
    switch (state)
    {
    case 1:
        fill = contents ? colours::scopePartContents : colours::scopePartChannels;
        break;
    case 2:
        fill = contents ? colours::mustard : colours::skyBlue;
        break;
    case 3:
        fill = colours::scopePartBlocked;
        break;
    case 4:
        fill = colours::paleRed;
        break;
    case 5:
        fill = colours::scopePartSafe;
        break;
    default:
        break;
    }
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(bounds, 3.0f);
    // The outline appears only out of scope; in the other states the fill alone marks the dot.
    if (state == 0 && border)
    {
        g.setColour(juce::Colour(colours::black));
        g.drawRoundedRectangle(bounds, 3.0f, 2.0f);
    }
    g.setColour(juce::Colour(colours::black));
    if (value == nullptr)
    {
        if (icon.isValid())
        {
            g.setColour(juce::Colour(state == 0 ? colours::midGrey : colours::black));
            // The last argument fills the icon's alpha shape with the current colour, so the
            // colour set above greys or blackens it. The offset centres an icon 32 pixels wide: in
            // a 52-pixel dot it starts at x = 10.
            g.drawImageAt(icon, w / 2 - 16, 2, true);
        }
    }
    else
        g.drawHorizontalLine(20, 4.0f, static_cast<float>(w - 5));
    // Small wedge in the bottom right corner, built from rows 5, 5, 3, 3 and 1 pixels wide.
    if (!groupMark) return;
    g.setColour(juce::Colour(colours::black));
    g.drawHorizontalLine(h - 7, static_cast<float>(w - 7), static_cast<float>(w - 2));
    g.drawHorizontalLine(h - 6, static_cast<float>(w - 7), static_cast<float>(w - 2));
    g.drawHorizontalLine(h - 5, static_cast<float>(w - 6), static_cast<float>(w - 3));
    g.drawHorizontalLine(h - 4, static_cast<float>(w - 6), static_cast<float>(w - 3));
    g.drawHorizontalLine(h - 3, static_cast<float>(w - 5), static_cast<float>(w - 4));
}
