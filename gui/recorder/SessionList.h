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

// What the session and marker lists of a card share: rows of 64 px at a pitch of 72 over a scroll
// offset, and the entry count, offset and current entry they show.
class CardList : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    CardList(int width, int height, int slot, int rows);
    ~CardList() override;

    void paint(juce::Graphics& g) override;

    int offset() const { return shownOffset; }
    ncl::CparInt& scroll() { return *scrollPar; }

protected:
    // Places row j of the list; the list owns it.
    void placeRow(juce::Component& row, int j);
    // The entry a press at y falls on, or -1 for none.
    int entryAt(int y) const;
    // Keeps the scroll offset within the entries.
    void clampScroll();

    std::unique_ptr<ncl::CparInt> scrollPar;
    std::unique_ptr<VexoScrollBar> bar;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    int count = 0;
    int shownOffset = 0;
    int current = 0;
    int rows;
    int slot;
};

// The scrolling list of a card's sessions; a click opens a session while the card stands. While
// it shows it asks, once a second, that the views of the card's counts refresh.
class SessionList : public CardList
{
public:
    SessionList(int width, int height, int slot, int rows);
    ~SessionList() override;

    void setListParam(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void parentHierarchyChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;

    int entryCount() const { return count; }
    SessionField& row(int j) { return *fields[static_cast<size_t>(j)]; }

private:
    ncl::Clistener tickListener{this, nullptr, tickId};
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

    std::vector<std::unique_ptr<SessionField>> fields;
    int countdown = 0;
};

// The scrolling list of the markers of a card's open session; a click makes a marker current and
// moves the card there.
class SdMarkerList : public CardList
{
public:
    SdMarkerList(int width, int height, int slot, int rows);
    ~SdMarkerList() override;

    void setListParam(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;

    MarkerField& row(int j) { return *fields[static_cast<size_t>(j)]; }

private:
    enum Id
    {
        listId,
        currentId,
        sessionId,
        scrollId
    };

    std::vector<std::unique_ptr<MarkerField>> fields;
};
