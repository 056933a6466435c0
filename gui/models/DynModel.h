#pragma once

#include "core/ncl_listener.h"
#include "gui/models/DynModelBase.h"
#include "gui/models/ModelPageKeeper.h"

#include <memory>

// Shows the editor page of the model that a dynamics node runs, in a frame. Pages are built the
// first time their model is shown; besides the page on show only the few shown last are kept. A
// model without a page shows nothing. The container follows the node's model choice itself once
// bound.
class DynModel : public juce::Component, private ncl::ClistenCallbackHandler
{
public:
    static constexpr int numCodes = 33;
    static constexpr int pageX = 24, pageY = 44;
    using PageFactory = std::unique_ptr<DynModelBase> (*)();

    // The page builder of a model code; null where the code has no page or lies outside 0..32.
    static PageFactory pageFactory(int code);

    DynModel(int width, int height);
    ~DynModel() override;

    // Shows the page of the model `d` runs, bound to `d`; null shows none.
    void setParams(ae::Cdynamics* d);
    // The node bound, or null.
    ae::Cdynamics* block() const { return dyn; }
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The page of `code` if it has been built, else null.
    DynModelBase* page(int code) const;
    // The page on show, or null.
    DynModelBase* shownPage() const;

    int modelCode = 0;

private:
    void listener_callback(int id, ncl::Cnode* node) override;

    ModelPageKeeper<DynModelBase, numCodes> pages;
    ae::Cdynamics* dyn = nullptr;
    juce::Image frameTop, frameLeft, frameRight;
    ncl::Clistener modelListener{this, nullptr, 1};
};
