#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MarkerField;
class SessionField;
class VexoScrollBar;
namespace ncl
{
class CparInt;
}

// The scrolling list of a card's sessions; a click opens a session while the card stands. While
// it shows it asks, once a second, that the views of the card's counts refresh.
class SessionList : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SessionList(int width, int height, int slot, int rows);
    ~SessionList() override;

    void setListParam(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    int offset() const { return shownOffset; }
    int entryCount() const { return count; }
    SessionField& row(int j) { return *fields[static_cast<size_t>(j)]; }
    ncl::CparInt& scroll() { return *scrollPar; }

private:
    enum Id
    {
        listId,
        currentId,
        namesId,
        scrollId,
        rateId,
        tickId = 99
    };
    void refreshRows();

    std::unique_ptr<ncl::CparInt> scrollPar;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    std::vector<std::unique_ptr<SessionField>> fields;
    std::unique_ptr<VexoScrollBar> bar;
    int count = 0;
    int shownOffset = 0;
    int current = 0;
    int rows;
    int slot;
    int countdown = 0;
};

// The scrolling list of the markers of a card's open session; a click makes a marker current and
// moves the card there.
class SdMarkerList : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SdMarkerList(int width, int height, int slot, int rows);
    ~SdMarkerList() override;

    void setListParam(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    int offset() const { return shownOffset; }
    MarkerField& row(int j) { return *fields[static_cast<size_t>(j)]; }
    ncl::CparInt& scroll() { return *scrollPar; }

private:
    enum Id
    {
        listId,
        currentId,
        sessionId,
        scrollId
    };

    std::unique_ptr<ncl::CparInt> scrollPar;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    std::vector<std::unique_ptr<MarkerField>> fields;
    std::unique_ptr<VexoScrollBar> bar;
    int count = 0;
    int shownOffset = 0;
    int current = 0;
    int rows;
    int slot;
};
