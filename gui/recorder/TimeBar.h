#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class TextLabel;
}

// Before a locate in play mode A->B or LOOP with the card stopped, a press sets one end of the
// card's range from its position instead: true when the card should locate. Each card keeps its
// own turn, so that setting ranges on both cards in turn keeps each card's start and stop.
bool checkPlayMode(int sd);
// Which end of card sd's range the next press sets: false the start, true the stop.
bool nextSetsStop(int sd);

// Where an SD card stands in its session: the played part or the A-B range, the position and the
// time left as text; a drag moves the position while the card stands, the release locates.
class TimeBar : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // slot 0 or 1 stays on that card; below 0 the bar follows setSdSlot, starting at card 1.
    TimeBar(int width, int height, int slot);
    ~TimeBar() override;

    void setSdSlot(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::String positionText() const;
    juce::String remainingText() const;

private:
    enum Id
    {
        etimeId,
        lengthId,
        startId,
        stopId,
        stateId,
        playmodeId,
        tickId = 99
    };
    void retarget();
    // A card bar listens to the tick only while the surface's jog wheel owes the card a locate.
    void followTick();
    void sendPendingLocate();
    // The card plays from its position when next started.
    void locate() const;
    // The scale's length in ms: the session, or while recording the time recorded and left.
    int64_t scaleLength() const;
    int64_t recordTimeLeft() const;
    bool standsInSession() const;

    std::array<std::unique_ptr<ncl::Clistener>, 6> listeners;
    ncl::Clistener tickListener{this, nullptr, tickId};
    std::unique_ptr<gui_modules::TextLabel> position;
    std::unique_ptr<gui_modules::TextLabel> remaining;
    int slot = 0;
    bool fixed = false;
    int lastDrag = 0;
};
