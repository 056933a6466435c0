#include "gui/channel/ChannelPage.h"

#include "gui/base/Selection.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/ScEqGraph.h"
#include "gui/widgets/VexoButton.h"
#include "model/control/ce.h"

namespace stripbind
{

namespace
{
ncl::Cpar* parameter(ncl::Cnode* node)
{
    return dynamic_cast<ncl::Cpar*>(node);
}
} // namespace

void attach(ncl::Clistener& listener, ncl::Cnode* node)
{
    listener.reassign(node);
}

void attach(gui_modules::VexoButton& button, ncl::Cnode* node)
{
    button.setParam(parameter(node));
}

void attach(gui_modules::MultiButton& button, ncl::Cnode* node)
{
    button.setParam(parameter(node), nullptr);
}

void attach(gui_modules::Encoder& encoder, ncl::Cnode* node)
{
    encoder.setParam(parameter(node), gui_modules::Encoder::Style::keep, false, nullptr);
}

void attach(gui_modules::Fader& fader, ncl::Cnode* node)
{
    fader.setParam(parameter(node));
}

void attach(gui_modules::MultiSwitch& multiSwitch, ncl::Cnode* node)
{
    multiSwitch.setParam(parameter(node));
}

void attach(gui_modules::PhantomButton& button, ncl::Cnode* node)
{
    button.setParam(parameter(node));
}

void attach(gui_modules::EqGraph& graph, ncl::Cnode* node)
{
    graph.setEqNode(node);
}

void attach(gui_modules::FilterGraph& graph, ncl::Cnode* node)
{
    graph.setNode(node);
}

void attach(gui_modules::ScEqGraph& graph, ncl::Cnode* node)
{
    graph.setNode(node);
}

} // namespace stripbind

ChannelPage::ChannelPage() : selection(&handler, CE->selidx, 0) {}

ChannelPage::~ChannelPage()
{
    selection.reassign(nullptr);
}

void ChannelPage::follow(StripFollower& part)
{
    parts.push_back(&part);
}

ae::Cchannel* ChannelPage::selectedStrip() const
{
    return selection::strip();
}

void ChannelPage::followSelection()
{
    ae::Cchannel* selected = selection::strip();
    for (Binding& b : bindings)
    {
        b.current = selected != nullptr ? b.node(*selected) : nullptr;
        b.attach(b.current);
    }
    for (StripFollower* part : parts) part->followStrip(selected);
    stripChanged(selected);
}

std::vector<ncl::Cnode*> ChannelPage::boundNodes() const
{
    std::vector<ncl::Cnode*> nodes;
    nodes.reserve(bindings.size());
    for (const Binding& b : bindings) nodes.push_back(b.current);
    return nodes;
}
