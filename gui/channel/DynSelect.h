#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cdynamics;
}

// One model tile of the dynamics model picker: the model's preview and long name, framed while it
// is the block's model. A press chooses the model; the release closes the picker.
class DynFrame : public juce::Component
{
public:
    static constexpr int width = 172, height = 92;

    explicit DynFrame(int index);

    // Binds the tile to list entry `index` of the block's models; hidden where the list is shorter.
    void setActiveDyn(ae::Cdynamics* block);
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The row of the preview strip the tile shows: its model's code, or -1 while unbound.
    int previewRow() const;

    const int index;
    ae::Cdynamics* block = nullptr;
    gui_modules::TextLabel name;
};

// The dynamics model picker: a tile per model the block offers, each in the fixed grid cell of its
// model code, so a model is always found at the same place. Built once and configured for each
// opening; out of its box it follows no block.
class DynSelect : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int frameCount = 33;

    DynSelect();
    // Closes the call-out box after a choice in it, on the release when the choice was a press.
    void close() { closer.close(); }

    // Binds the picker to a block and shows that block's models at once.
    void configure(ae::Cdynamics* block);
    // Unpacks every model's preview, so that no opening waits for one.
    void readyPictures();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Top-left corner of the cell of a model code.
    static juce::Point<int> cellOf(int modelCode);

    ncl::Clistener listener{this, nullptr, 0};
    ae::Cdynamics* block = nullptr;
    std::array<std::unique_ptr<DynFrame>, frameCount> frames;

private:
    // Held, so that the previews stay decoded between openings.
    const juce::Image previews;
    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
