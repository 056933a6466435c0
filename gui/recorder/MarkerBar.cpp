/*
 * Places numbered marker tags along a bar in proportion to the session's length and highlights the
 * current one. The bar creates a fixed pool of maxTags tags once, and placeTags() then moves,
 * shows or hides them instead of creating more. Three listeners drive it: a change of the list or
 * the length places the tags again, and a change of position moves the highlight. A bar made for a
 * given slot also keeps the MIDI surface's player lights up to date.
 */
#include "gui/recorder/MarkerBar.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/RecorderLaws.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"

using namespace recorder;

MarkerTag::MarkerTag(int width, int height, int i) : index(i)
{
    number = std::make_unique<gui_modules::TextLabel>(width, height - 8, 12.0f, colours::black,
                                                      juce::String(i + 1), juce::Justification::centred,
                                                      gui_modules::TextLabel::Weight::bold);
    layout::apply({{"number", *number, {0, 8}}});
    addAndMakeVisible(*number);
    setSize(width, height);
}

MarkerTag::~MarkerTag() = default;

void MarkerTag::setActive(bool on)
{
    active = on;
    // Raising the tag keeps it readable where tags overlap; false means it does not take the
    // keyboard focus.
    if (on) toFront(false);
    repaint();
}

void MarkerTag::paint(juce::Graphics& g)
{
    const juce::Image picture = gui_modules::Pictures::get(active ? "markerSelX9Y12_png" : "markerX9Y12_png");
    // The offsets are half of 18 by 24, the size the bar gives its tags, so the picture then
    // starts at 0, 0.
    g.drawImageAt(picture, getWidth() / 2 - 9, getHeight() / 2 - 12);
}

// A negative slot starts on card 0 but leaves fixed false, which turns off the player light update
// in the callback. Later calls of setSdSlot() do not change that.
MarkerBar::MarkerBar(int width, int height, int s, int m)
    : slot(s < 0 ? 0 : (s == 1 ? 1 : 0)), margin(m), fixed(s >= 0)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    listeners[listId] = std::make_unique<ncl::Clistener>(this, c.stat->markerlist, listId);
    listeners[lengthId] = std::make_unique<ncl::Clistener>(this, c.stat->sessionlen, lengthId);
    listeners[currentId] = std::make_unique<ncl::Clistener>(this, c.stat->markerpos, currentId);
    for (int j = 0; j < maxTags; ++j)
    {
        tags[static_cast<size_t>(j)] = std::make_unique<MarkerTag>(18, 24, j);
        layout::apply({{"marker", *tags[static_cast<size_t>(j)], {0, 2}, layout::Overlap::group1}});
        addChildComponent(*tags[static_cast<size_t>(j)]);
    }
    setSize(width, height);
}

MarkerBar::~MarkerBar() = default;

void MarkerBar::setSdSlot(int s)
{
    slot = s == 1 ? 1 : 0;
    const Card c = card(slot);
    listeners[listId]->reassign(c.stat->markerlist);
    listeners[lengthId]->reassign(c.stat->sessionlen);
    listeners[currentId]->reassign(c.stat->markerpos);
    listener_callback(listId, nullptr);
}

void MarkerBar::placeTags(bool clearActive)
{
    const Card c = card(slot);
    markerCount = c.stat->markers->getPos();
    length = ms(c.stat->sessionlen);
    // The loop covers the whole pool, so tags left from a longer list are hidden. Markers beyond
    // maxTags get no tag.
    for (int j = 0; j < maxTags; ++j)
    {
        MarkerTag& t = tag(j);
        // A length of 0 hides the tags, because a position in time cannot be placed along an empty
        // session.
        if (length != 0 && j < markerCount)
        {
            // Markers close together in time lie over each other; the active one comes to the front.
            layout::apply({{"marker",
                            t,
                            {laws::markerTagX(ae::getMarkerTime(slot, j), length, getWidth(), margin), 2},
                            layout::Overlap::group1}});
            if (clearActive) t.setActive(false);
            t.setVisible(true);
        }
        else
            t.setVisible(false);
    }
}

void MarkerBar::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // Only a new length clears the highlight; a changed list keeps it while the tags move.
    if (id == listId || id == lengthId)
        placeTags(id == lengthId);
    else if (id == currentId && length != 0)
    {
        const int current = c.stat->markerpos->getPos();
        const int count = std::min(c.stat->markers->getPos(), maxTags);
        // The marker position counts from 1 and tags from 0: position 3 activates tag 2, which is
        // labelled 3. Position 0 matches no tag and clears the highlight.
        for (int j = 0; j < count; ++j) tag(j).setActive(j + 1 == current);
    }
    if (fixed && CE->guiprefs->midiEnabled->getPos() != 0)
        if (MidiSurfaces* m = midiCom.load(); m != nullptr && m->tavix[0] != nullptr)
            m->tavix[0]->check_playerleds(slot + 1);
}

void MarkerBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[2]));
    // The line fills the top 2 px, and the tags start at y 2 directly below it.
    g.fillRect(0, 0, getWidth(), 2);
}
