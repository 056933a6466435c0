#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cgroup;
}

// Name plate of a DCA. Holding, Ctrl-click or right-click opens the name, icon and colour editor;
// every release switches the main window to the mix view.
class DcaInfoField : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Timer
{
public:
    DcaInfoField(int width, int height);
    ~DcaInfoField() override;

    void setDca(int index);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int getDcaIndex() const { return dcaIndex; }
    uint32_t getColour() const { return colour; }
    int getIcon() const { return icon; }

private:
    void readCustomisation();

    int dcaIndex = 0;
    ae::Cgroup* dca = nullptr;
    uint32_t colour = 0;
    int icon = 0;
    std::unique_ptr<ncl::Clistener> colListener;
    std::unique_ptr<ncl::Clistener> nameListener;
    std::unique_ptr<ncl::Clistener> iconListener;
    std::unique_ptr<ncl::Clistener> ledListener;
};
