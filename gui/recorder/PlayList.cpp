/*
 * Shows a window onto the player's song table through a fixed column of rows that never move:
 * scrolling changes which song a row displays. scrollPar holds the index of the first song shown,
 * while the playing and selected songs live in the player's nodes. Clicks and scrolling write
 * nodes, and listener_callback answers by refilling the rows from the player. A changed song list
 * takes two steps: the songs callback requests it, and the updated callback draws it.
 */
#include "gui/recorder/PlayList.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_recorder_texts.h"
#include "model/audio/meter_requests.h"

namespace
{
constexpr int entryHeight = 46;
constexpr int rowPitchPx = 48;
constexpr uint32_t typePlate = colours::sage;
constexpr uint32_t skipMark = colours::yolk;
} // namespace

PlayListEntry::PlayListEntry(int width)
{
    nameLabel = std::make_unique<gui_modules::TextLabel>(width - 52, 32, 24.0f, colours::lightGrey, "",
                                                         juce::Justification::centredLeft);
    typeLabel = std::make_unique<gui_modules::TextLabel>(48, 18, 16.0f, colours::black, "",
                                                         juce::Justification::centred);
    layout::apply({{"name", *nameLabel, {12, 7}}, {"type", *typeLabel, {width - 58, 5}}});
    // Both labels start hidden; setEntry shows them once the row has a song.
    addChildComponent(*nameLabel);
    addChildComponent(*typeLabel);
    setSize(width, entryHeight);
}

PlayListEntry::~PlayListEntry() = default;

void PlayListEntry::setEntry(ae::Caudioplayer& p, int i, uint32_t colour, bool isSelected)
{
    // The player and index are stored for an empty row too, because mouseDown uses them there.
    player = &p;
    index = i;
    // Clamping to the table's capacity keeps a larger reported count from making the row read past
    // the table.
    const auto count = static_cast<int>(std::min(p.count(), ae::Caudioplayer::capacity));
    filled = i >= 0 && i < count;
    if (filled)
    {
        const ae::Caudioplayer::Song song = p.song(static_cast<unsigned>(i));
        skip = song.skip;
        stop = song.stop;
        nameLabel->setText(juce::String(ae::songName(song.name, ae::Caudioplayer::nameWidth)),
                           juce::dontSendNotification);
        typeLabel->setText("WAV", juce::dontSendNotification);
        activeColour = colour;
        selected = isSelected;
    }
    else
    {
        // The labels keep their last text and are just hidden, so name() describes a song only
        // while isFilled() is true.
        skip = stop = selected = false;
        activeColour = 0;
    }
    nameLabel->setVisible(filled);
    typeLabel->setVisible(filled);
    repaint();
}

// Writes the selection and draws nothing; the highlight follows through PlayList's listener on the
// same node.
void PlayListEntry::mouseDown(const juce::MouseEvent&)
{
    // An empty row selects the last song: the selection's range ends there.
    if (player != nullptr) player->selected->setPos(index);
}

void PlayListEntry::paint(juce::Graphics& g)
{
    // A row without a song stays the list's background, so that an empty list shows no rows.
    if (!filled) return;
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colours::black);
    g.fillRect(2, 2, w - 4, h - 4);
    g.setColour(juce::Colour(typePlate));
    // This plate has the same rectangle as typeLabel, which draws its black text on top.
    g.fillRoundedRectangle(static_cast<float>(w - 58), 5.0f, 48.0f, 18.0f, 3.0f);
    const juce::Rectangle<float> outline(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    if (activeColour != 0)
    {
        g.setColour(juce::Colour(activeColour));
        g.fillRect(2, 2, 4, h - 4);
        g.setColour(juce::Colour(colours::skyBlue).withAlpha(0.25f));
        g.fillRect(2, 2, w - 4, h - 4);
        g.setColour(juce::Colour(colours::skyBlue));
        g.drawRoundedRectangle(outline, 3.0f, 2.0f);
        // A song that is both playing and selected keeps the blue fill and gets the mustard
        // outline over the blue one, so both states can be told apart.
        if (selected)
        {
            g.setColour(juce::Colour(colours::mustard));
            g.drawRoundedRectangle(outline, 3.0f, 2.0f);
        }
    }
    else if (selected)
    {
        g.setColour(juce::Colour(colours::mustard).withAlpha(0.25f));
        g.fillRect(2, 2, w - 4, h - 4);
        g.setColour(juce::Colour(colours::mustard));
        g.drawRoundedRectangle(outline, 3.0f, 2.0f);
    }
    if (skip)
    {
        g.setColour(juce::Colour(skipMark));
        // The two marks stand 24 pixels apart, so a song with both shows them side by side.
        g.drawImageAt(gui_modules::Pictures::get("skipSX9Y9_png"), w - 60, 23, true);
    }
    if (stop)
    {
        g.setColour(juce::Colour(colours::amber));
        g.drawImageAt(gui_modules::Pictures::get("stopSX9Y9_png"), w - 36, 23, true);
    }
}

juce::String PlayListEntry::name() const
{
    return nameLabel->getText();
}

PlayList::PlayList(int width, int height, ae::Caudioplayer& p) : player(p)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // The division rounds down: a height of 813 gives 815 / 48 = 16 rows. 814 is the first height
    // that would give 17, and from there the count is held at 16.
    const int count = height > 813 ? 16 : (height + 2) / rowPitchPx;
    if (height >= entryHeight)
        for (int j = 0; j < count; ++j)
        {
            rows.push_back(std::make_unique<PlayListEntry>(width - 46));
            layout::apply({{"entry", *rows.back(), {4, 4 + rowPitchPx * j}}});
            addAndMakeVisible(*rows.back());
        }
    const int capacity = static_cast<int>(ae::Caudioplayer::capacity);
    // The scroll position is the list's own node, not one of the player's. The scroll bar and a
    // listener use it through a raw pointer, so it is declared before them in the class and is
    // destroyed after them.
    scrollPar = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, capacity);
    bar = std::make_unique<VexoScrollBar>(32, height, scrollPar.get(), capacity, 1, rowCount());
    layout::apply({{"scroll bar", *bar, {width - 38, 0}}});
    addAndMakeVisible(*bar);
    listeners.push_back(std::make_unique<ncl::Clistener>(this, scrollPar.get(), scrollId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, player.actidx, playingId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, player.selected, selectedId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, player.songs, songsId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, player.updated, updatedId));
    // Fills the rows from what the player holds now, before any callback arrives.
    redrawlist();
    setSize(width, height);
}

PlayList::~PlayList() = default;

int PlayList::offset() const
{
    return scrollPar->getPos();
}

void PlayList::redrawlist()
{
    // A position beyond the end of a shorter list returns to the top: at position 20, a new list
    // of 12 songs is shown from its first.
    if (static_cast<int>(player.count()) < scrollPar->getPos()) scrollPar->setPos(0);
    showFileTable();
}

void PlayList::showFileTable()
{
    const int count = static_cast<int>(std::min(player.count(), ae::Caudioplayer::capacity));
    const int first = scrollPar->getPos();
    const int playing = player.actidx->getPos();
    const int chosen = player.selected->getPos();
    for (int j = 0; j < rowCount(); ++j)
    {
        const int a = first + j;
        // actidx counts from one and selected from zero: with actidx 5 the row for index 4 is
        // drawn as playing, and actidx 0 matches no row.
        row(j).setEntry(player, a, a + 1 == playing ? colours::skyBlue : 0, count > 0 && a == chosen);
    }
    // The second argument is the number of songs below the last row: 40 songs shown from index 5
    // in 16 rows leave 19. It is negative when the songs do not fill the rows.
    bar->setBarPosition(count, count - first - rowCount());
}

void PlayList::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    switch (id)
    {
    // A position past the bar's limit is corrected and not drawn; the corrected write comes back
    // through this case and draws the rows.
    case scrollId:
        if (scrollPar->getPos() > bar->getMaxOffset())
            scrollPar->setPos(bar->getMaxOffset());
        else
            showFileTable();
        break;
    case playingId:
    {
        const int playing = player.actidx->getPos();
        // The selection follows playback: actidx 5 selects index 4, and the selection's own
        // callback then redraws. If the selection already matches, writing it would change
        // nothing, so the rows are redrawn here. actidx 0 moves the selection to the first song.
        if (playing == player.selected->getPos() + 1)
            showFileTable();
        else
            player.selected->setPos(std::max(0, playing - 1));
        break;
    }
    case selectedId:
    {
        const int s = player.selected->getPos();
        const int first = scrollPar->getPos();
        // Scrolls just far enough to bring the selection into view, as the first row when it lies
        // above and as the last when it lies below: index 20 with 16 rows gives position 5,
        // showing 5 to 20.
        if (s < first)
            scrollPar->setPos(s);
        else if (s >= first + rowCount())
            scrollPar->setPos(s - rowCount() + 1);
        showFileTable();
        break;
    }
    case songsId:
        // Asks for the list without drawing it; the rows keep their content until updated is
        // raised.
        ruv::requestNode(player.songs);
        if (cns != nullptr) cns->fmt("requestNode: AE->player->songs \n");
        break;
    case updatedId:
        // updated works as a one-shot flag. Setting it back to 0 raises this callback again, and
        // this check ends that second pass.
        if (player.updated->getPos() == 0) break;
        player.updated->setPos(0);
        bar->setMaxPosition(static_cast<int>(player.count()));
        redrawlist();
        break;
    default:
        break;
    }
}

void PlayList::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
}
