/*
 * Moves a channel page from strip to strip. The selection listener calls followSelection, which
 * resolves the strip once and passes it on to the bindings, the parts and the page itself, in that
 * order.
 */
#include "gui/channel/ChannelPage.h"

#include "gui/base/Selection.h"
#include "gui/widgets/BoundValue.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/ScEqGraph.h"
#include "model/control/ce.h"

namespace stripbind
{

namespace
{
// Gives null both for a null node and for a node that is not a parameter, so the widget is then
// bound to nothing.
ncl::Cpar* parameter(ncl::Cnode* node)
{
    return dynamic_cast<ncl::Cpar*>(node);
}
} // namespace

void attach(ncl::Clistener& listener, ncl::Cnode* node)
{
    listener.reassign(node);
}

void attach(gui_modules::BoundValue& widget, ncl::Cnode* node)
{
    widget.bindParam(parameter(node));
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

// Does not follow the selection yet: the derived page has declared no bindings at this point, and
// stripChanged is still pure virtual.
ChannelPage::ChannelPage() : selection(&handler, CE->selidx, 0) {}

ChannelPage::~ChannelPage()
{
    selection.reassign(nullptr);
}

// Keeps a plain pointer, so the part must live as long as the page can hear of selection changes.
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
