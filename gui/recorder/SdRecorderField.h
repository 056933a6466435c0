#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MarkerBar;
class PlayerField;
class SdMarkerList;
class SessionList;
class TimeBar;
namespace gui_modules
{
class IconSwitch;
class TextLabel;
} // namespace gui_modules
namespace ncl
{
class CparBool;
}

// One card's panel of the recorder overview, or the wide panel of the linked pair: its player,
// its session or marker list, and its time and marker bars. A press on its title bar opens the
// card's detail page.
class SdRecorderField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SdRecorderField(int width, int height, int slot, bool linked);
    ~SdRecorderField() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    ncl::CparBool& showMarkerList() { return *markerListShown; }
    juce::String listCaption() const;
    SessionList& sessions() { return *sessionList; }
    SdMarkerList& markers() { return *markerList; }
    PlayerField& player() { return *playerField; }
    TimeBar& timeBar() { return *time; }
    MarkerBar& markerBar() { return *markerBarWidget; }

    // What a press on the title bar opens; the overview sets it.
    std::function<void(int slot)> openDetail;

private:
    enum Id
    {
        listShownId,
        stateId,
        sessionId
    };

    std::unique_ptr<ncl::CparBool> markerListShown;
    int slot;
    std::unique_ptr<gui_modules::TextLabel> title, sessionsLabel, markersLabel;
    std::unique_ptr<gui_modules::IconSwitch> listToggle;
    std::unique_ptr<SessionList> sessionList;
    std::unique_ptr<SdMarkerList> markerList;
    std::unique_ptr<TimeBar> time;
    std::unique_ptr<MarkerBar> markerBarWidget;
    std::unique_ptr<PlayerField> playerField;
    bool linked;
    std::unique_ptr<ncl::Clistener> listShown, state, session;
};
