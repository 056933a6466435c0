/*
 * Draws an SD card's transport row and turns presses on it into commands for the card in the
 * current slot. Four listeners watch that card's state, session, marker position and marker count,
 * and a change in any of them repaints the row. pressAt() and paint() read the same nodes but hold
 * their zone limits and picture positions separately, so the two must be changed together.
 * Commands go to the card's control node or to the ae marker functions, and progress or refusal
 * goes to the shared record popup.
 */
#include "gui/recorder/BandControl.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/control/ce.h"

using namespace recorder;

namespace
{
void drawTintedAt(juce::Graphics& g, const char* picture, int x, int y, uint32_t colour)
{
    // The final true makes JUCE use the picture's alpha channel as a mask filled with the current
    // colour, so one picture serves for each button state.
    g.setColour(juce::Colour(colour));
    g.drawImageAt(gui_modules::Pictures::get(picture), x, y, true);
}
} // namespace

BandControl::BandControl(int width, int height, int s, int x) : slot(s == 1 ? 1 : 0), xOffset(x)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // The order must match the array in setSdSlot(), which reassigns the listeners by index. They
    // share id 0 because the callback treats them alike.
    ncl::Cnode* nodes[] = {c.stat->state, c.stat->sessionpos, c.stat->markerpos, c.stat->markers};
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i] = std::make_unique<ncl::Clistener>(this, nodes[i], 0);
    setSize(width, height);
}

BandControl::~BandControl() = default;

void BandControl::setSdSlot(int s)
{
    slot = s == 1 ? 1 : 0;
    const Card c = card(slot);
    ncl::Cnode* nodes[] = {c.stat->state, c.stat->sessionpos, c.stat->markerpos, c.stat->markers};
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->reassign(nodes[i]);
    // The callback is run by hand so that the row is redrawn with the new card's values at once.
    listener_callback(0, nullptr);
}

void BandControl::listener_callback(int, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // A transport change ends the "starting" and "finalizing" boxes.
    const int status = CE->recpopup->getPos();
    // Only these two statuses are cleared, so the rate mismatch notice set in pressAt() survives a
    // transport change.
    if (status == statusStarting || status == statusFinalizing) CE->recpopup->setPos(statusNone);
    repaint();
}

void BandControl::mouseDown(const juce::MouseEvent& e)
{
    pressAt(e.x - xOffset);
}

void BandControl::pressAt(int x)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // Zones are counted from the row's offset: with xOffset 100 a press at 180 arrives as 80 and
    // falls in the play zone. Presses outside 1 to 359 do nothing.
    if (x < 1 || x > 359) return;
    const Card c = card(slot);
    const int state = c.stat->state->getPos();
    if (state == stateRec)
    {
        // While recording only two zones act: below 200 stops, from 285 adds a marker, and 200 to
        // 284 is left dead between them.
        if (x >= 285)
            ae::addMarker(slot);
        else if (x < 200)
        {
            c.ctl->control->setPos(stateStop);
            CE->recpopup->setPos(statusFinalizing);
        }
        return;
    }
    // Outside recording the zones are 1-67 stop, 68-131 play or pause, 132-195 previous marker,
    // 196-259 next marker and 296-359 record or add marker. 260 to 295 does nothing.
    if (x <= 67)
        c.ctl->control->setPos(stateStop);
    else if (x <= 131)
    {
        if (state == statePlay)
            c.ctl->control->setPos(statePause);
        else if (c.stat->sessionpos->getPos() >= 1)
        {
            // The rate node holds 1 for a 48k session, so a session plays only if it matches the
            // console. With the console at 48k, a rate of 0 raises the mismatch notice and sends
            // no play command.
            if (c.stat->rate->getPos() == (consoleAt48k() ? 1 : 0))
                c.ctl->control->setPos(statePlay);
            else
                CE->recpopup->setPos(statusRateMismatch);
        }
    }
    else if (x <= 195)
        ae::prevMarker(slot);
    else if (x <= 259)
        ae::nextMarker(slot);
    else if (x >= 296)
    {
        // With a session playing or paused this zone adds a marker. Otherwise it starts a
        // recording, but only on a card that reports ready.
        if (state == statePause || state == statePlay)
            ae::addMarker(slot);
        else if (c.stat->sdstate->getPos() == sdReady)
        {
            c.ctl->control->setPos(stateRec);
            CE->recpopup->setPos(statusStarting);
        }
    }
}

void BandControl::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 2.0f, 3.0f);
    const int y = h / 2 - 28;
    auto separator = [&](int x)
    {
        g.setColour(juce::Colour(col_greyscale[2]));
        g.fillRoundedRectangle(static_cast<float>(xOffset + x), 10.0f, 4.0f, 44.0f, 2.0f);
    };
    const Card c = card(slot);
    const int state = c.stat->state->getPos();
    const bool ready = c.stat->sdstate->getPos() == sdReady;
    const uint32_t recordColour = ready ? col_fixcol[12] : col_greyscale[2];
    // Recording comes first because it has its own layout, matching the separate zones in
    // pressAt(), and applies whether or not a session is selected.
    if (state == stateRec)
    {
        separator(208);
        g.drawImageAt(gui_modules::Pictures::get("stopX28Y28_png"), xOffset + 8, y);
        separator(284);
        g.drawImageAt(gui_modules::Pictures::get("addMarkerX28Y28_png"), xOffset + 296, y);
        return;
    }
    if (c.stat->sessionpos->getPos() >= 1)
    {
        const int marker = c.stat->markerpos->getPos();
        // Each picture starts inside its press zone: 8 in 1-67, 72 in 68-131, 136 in 132-195, 200
        // in 196-259 and 296 in the last.
        drawTintedAt(g, "stopX28Y28_png", xOffset + 8, y,
                     state == stateStop ? col_fixcol[16] : col_greyscale[8]);
        drawTintedAt(g, "playX28Y28_png", xOffset + 72, y,
                     state == statePlay ? col_fixcol[16] : col_greyscale[8]);
        drawTintedAt(g, "prevMarkerX28Y28_png", xOffset + 136, y,
                     marker > 1 ? col_greyscale[8] : col_greyscale[5]);
        // Marker positions count from 1, so on marker 3 of 3 the next arrow is dimmed, and on
        // marker 1 the previous one is.
        drawTintedAt(g, "nextMarkerX28Y28_png", xOffset + 200, y,
                     marker < c.stat->markers->getPos() ? col_greyscale[8] : col_greyscale[5]);
        separator(284);
        if (state == statePause || state == statePlay)
            drawTintedAt(g, "addMarkerX28Y28_png", xOffset + 296, y, col_greyscale[8]);
        else
            drawTintedAt(g, "recordX28Y28_png", xOffset + 296, y, recordColour);
        return;
    }
    // Without a session the four transport pictures are dimmed, but record keeps its ready colour
    // because recording needs no selected session.
    for (const auto& [picture, x] :
         {std::pair{"stopX28Y28_png", 8}, std::pair{"playX28Y28_png", 72},
          std::pair{"prevMarkerX28Y28_png", 136}, std::pair{"nextMarkerX28Y28_png", 200}})
        drawTintedAt(g, picture, xOffset + x, y, col_greyscale[5]);
    separator(284);
    drawTintedAt(g, "recordX28Y28_png", xOffset + 296, y, recordColour);
}
