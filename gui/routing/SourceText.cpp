/*
 * Builds the short texts, colours and drawn signs that routing tiles use to show a source. The
 * connector functions read a source's group, its zero-based index and its mode, and pass the
 * result through cutConnector(), which limits it to 11 characters. The drawing helpers keep no
 * state between calls.
 */
#include "gui/routing/SourceText.h"

#include "core/ncl_par.h"
#include "model/audio/ae_source.h"

namespace sourcetext
{
namespace
{
constexpr int maxConnectorChars = 11;

int modeOf(const ae::Csource& s)
{
    // A source without a mode parameter counts as mono.
    return s.mode != nullptr ? s.mode->getPos() : 0;
}

const char* side(int mode, int index)
{
    if (mode == 1) return (index & 1) == 0 ? "L" : "R";
    if (mode == 2) return (index & 1) == 0 ? "M" : "S";
    return "";
}
} // namespace

uint32_t modeColour(int mode, bool available)
{
    if (mode == 1) return available ? stereoColour : colours::unavailableOlive;
    if (mode == 2) return available ? midSideColour : colours::unavailableOchre;
    return available ? monoColour : colours::deepBlue;
}

juce::String shortGroupName(int group)
{
    return group >= 0 && group < ae::Csource::numGroups ? ae::Csource::grpnamestrings[group] : "";
}

juce::String cutConnector(const juce::String& text)
{
    return text.substring(0, maxConnectorChars);
}

juce::String pairConnector(const ae::Csource& s)
{
    const juce::String group = shortGroupName(s.grp) + " ";
    if (modeOf(s) == 0) return cutConnector(group + juce::String(s.grpIndex + 1));
    // Setting the lowest bit gives both halves of a pair the same one-based first number: indexes
    // 2 and 3 both become 3, shown as 3/4.
    const int first = s.grpIndex | 1;
    return cutConnector(group + juce::String(first) + "/" + juce::String(first + 1));
}

juce::String smallConnector(const ae::Csource& s, bool compact)
{
    const int mode = modeOf(s);
    const juce::String number(s.grpIndex + 1);
    if (compact) return cutConnector(number + side(mode, s.grpIndex));
    const juce::String text = shortGroupName(s.grp) + " " + number;
    return cutConnector(mode == 0 ? text : text + "/" + side(mode, s.grpIndex));
}

juce::String outputConnector(const ae::Csource& s)
{
    const int mode = modeOf(s);
    // Internal signals are numbered by pair, so indexes 2 and 3 both give 2, with L or R added
    // unless the mode is mono.
    if (s.internal)
        return cutConnector(shortGroupName(s.grp) + " " + juce::String(s.grpIndex / 2 + 1) +
                            (mode != 0 ? ((s.grpIndex & 1) == 0 ? "L" : "R") : ""));
    return cutConnector(shortGroupName(s.grp) + " " + juce::String(s.grpIndex + 1) + side(mode, s.grpIndex));
}

void addLabel(juce::Component& owner, juce::Label& label)
{
    label.setInterceptsMouseClicks(false, false);
    owner.addChildComponent(label);
}

void pill(juce::Graphics& g, juce::Rectangle<int> r, uint32_t argb)
{
    g.setColour(juce::Colour(argb));
    g.fillRoundedRectangle(r.toFloat(), static_cast<float>(r.getHeight()) / 2.0f);
}

void signalBars(juce::Graphics& g, int x, int y, int size, uint32_t argb)
{
    g.setColour(juce::Colour(argb));
    const int w = size / 4;
    for (int k = 0; k < 4; ++k)
    {
        // For size 16 the bars are 4, 8, 12 and 16 high, stand on one base line and are 3 wide
        // with a gap of 1.
        const int h = size * (k + 1) / 4;
        g.fillRect(x + k * w, y + size - h, w - 1, h);
    }
}

} // namespace sourcetext
