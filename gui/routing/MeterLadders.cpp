#include "gui/routing/MeterLadders.h"

#include "core/colors.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/OnScreenArea.h"
#include "gui/widgets/PaintsAlone.h"
#include "model/audio/ae.h"

#include <algorithm>

namespace
{
ncl::Cnode* meterTrigger()
{
    return AE != nullptr ? AE->meterTrigger : nullptr;
}
} // namespace

MeterLadders::MeterLadders(int count) : ladders(static_cast<size_t>(count)), listener(this, nullptr, 1)
{
    // The LEDs, their steps and colours are the fine 37-LED meter's, as the widget has them.
    const gui_modules::Meter fine(9, 112, gui_modules::Meter::Type::leds37Fine,
                                  gui_modules::Meter::Source::stripInput,
                                  gui_modules::Meter::Orientation::vertical);
    ledCount = fine.ledCount;
    ledPitch = fine.ledPitch;
    ledLength = fine.ledLength;
    ledThickness = fine.ledThickness;
    yellowLimit = fine.yellowLimit;
    thresholds.assign(fine.thresholds, fine.thresholds + ledCount);
    bands.reserve(ladders.size());
    setOpaque(true);
    gui_modules::letPaintAlone(*this);
}

juce::Rectangle<int> MeterLadders::ledRect(const MeterLadder& l, int j) const
{
    return {l.bounds.getX(), l.bounds.getY() + j * ledPitch, std::min(ledThickness, l.bounds.getWidth()),
            ledLength};
}

bool MeterLadders::readLevel(const MeterLadder& l, int& level)
{
    if (l.index < 0) return false;
    int levels[2] = {};
    bool clip = false;
    if (!gui_modules::Meter::readLevels(l.source, l.index, l.side, levels, clip)) return false;
    level = levels[l.side ? 1 : 0];
    return true;
}

int MeterLadders::firstLitFor(int level) const
{
    for (int j = 0; j < ledCount; ++j)
        if (thresholds[static_cast<size_t>(j)] <= level) return j;
    return ledCount;
}

juce::Rectangle<int> MeterLadders::setLit(MeterLadder& l, int first)
{
    if (first == l.lit) return {};
    // LEDs between the old and the new first lit LED change state; "nothing read" is all dark.
    const int old = std::min(l.lit, ledCount);
    const int now = std::min(first, ledCount);
    l.lit = first;
    const int lo = std::min(old, now);
    const int hi = std::max(old, now);
    if (hi <= lo) return {};
    return ledRect(l, lo).getUnion(ledRect(l, hi - 1));
}

void MeterLadders::repaintJoined(const std::vector<juce::Rectangle<int>>& changed)
{
    // In ladder order, neighbours join while their joined rectangle stays within `joinSlack` times
    // their own area: fewer, larger areas for the window's paint walk, with few unchanged LEDs.
    juce::Rectangle<int> group;
    int64_t groupArea = 0;
    for (const juce::Rectangle<int>& band : changed)
    {
        const int64_t bandArea = static_cast<int64_t>(band.getWidth()) * band.getHeight();
        if (!group.isEmpty())
        {
            const juce::Rectangle<int> joined = group.getUnion(band);
            if (static_cast<int64_t>(joined.getWidth()) * joined.getHeight() <=
                joinSlack * (groupArea + bandArea))
            {
                group = joined;
                groupArea += bandArea;
                continue;
            }
            screenArea.repaint(*this, group);
        }
        group = band;
        groupArea = bandArea;
    }
    if (!group.isEmpty()) screenArea.repaint(*this, group);
}

void MeterLadders::setFollowing(bool on)
{
    listener.reassign(on ? meterTrigger() : nullptr);
    // A ladder that stops reading goes dark, so that it shows no stale level when it comes back.
    bands.clear();
    for (MeterLadder& l : ladders)
        if (!isFollowing() || !l.shown)
            if (const juce::Rectangle<int> band = setLit(l, MeterLadder::nothingRead); !band.isEmpty())
                bands.push_back(band);
    repaintJoined(bands);
}

void MeterLadders::listener_callback(int, ncl::Cnode*)
{
    // One look per packet for the whole block; a ladder reads only while it shows.
    const juce::Rectangle<int> area = screenArea.of(*this);
    bands.clear();
    for (MeterLadder& l : ladders)
    {
        int level = 0;
        const bool reads = l.shown && l.bounds.intersects(area) && readLevel(l, level);
        if (const juce::Rectangle<int> band =
                setLit(l, reads ? firstLitFor(level) : MeterLadder::nothingRead);
            !band.isEmpty())
            bands.push_back(band);
    }
    repaintJoined(bands);
}

void MeterLadders::paint(juce::Graphics& g)
{
    // Sets the colour rather than passing it to fillAll, which saves and restores the drawing state.
    g.setColour(juce::Colour(colours::nearBlack));
    g.fillAll();
    // The region holds a packet's bands of the whole block. Each LED lies inside its ladder, so the
    // LEDs are drawn against the region's own clip, without a clip of the ladder's: one copy of the
    // clip per ladder cost more than its few LEDs. The colour is set only where it changes.
    const juce::Rectangle<int> region = g.getClipBounds();
    uint32_t colour = colours::nearBlack;
    for (const MeterLadder& l : ladders)
    {
        if (!l.shown) continue;
        const juce::Rectangle<int> dirty = region.getIntersection(l.bounds);
        if (dirty.isEmpty()) continue;
        const int from = std::max(0, (dirty.getY() - l.bounds.getY()) / ledPitch);
        const int to = std::min(ledCount, (dirty.getBottom() - l.bounds.getY()) / ledPitch + 1);
        for (int j = from; j < to; ++j)
        {
            uint32_t c;
            if (j < l.lit)
                c = col_greyscale[0];
            else if (j == 0)
                c = col_fixcol[12];
            else
                c = j <= yellowLimit ? col_fixcol[15] : col_fixcol[13];
            if (c != colour)
            {
                g.setColour(juce::Colour(c));
                colour = c;
            }
            g.fillRect(ledRect(l, j));
        }
    }
}
