#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class BoundValue;
class EqGraph;
class FilterGraph;
class ScEqGraph;
} // namespace gui_modules

// A part of a channel page that shows the selected strip too (an overlay, a panel, a block beside
// the page): its page hands it each new strip, so that it never listens to the selection itself.
class StripFollower
{
public:
    virtual ~StripFollower() = default;
    // The strip now selected, or null when the selection names none.
    virtual void followStrip(ae::Cchannel* strip) = 0;
};

// How a binding's target is put on a node (null: on nothing). Encoders keep their indicator type and
// value buttons show the parameter's own texts.
namespace stripbind
{
void attach(ncl::Clistener& listener, ncl::Cnode* node);
// A value widget takes the node as its parameter (none where the node is not one).
void attach(gui_modules::BoundValue& widget, ncl::Cnode* node);
void attach(gui_modules::EqGraph& graph, ncl::Cnode* node);
void attach(gui_modules::FilterGraph& graph, ncl::Cnode* node);
void attach(gui_modules::ScEqGraph& graph, ncl::Cnode* node);

// The node `member` of the strip's part that `part` (a member or a function) finds, or null where the
// strip lacks the part: `nodeOf<&ae::Cchannel::flt, &ae::Cchfilter::lc>`.
template <auto part, auto member> ncl::Cnode* nodeOf(ae::Cchannel& s)
{
    auto* p = std::invoke(part, s);
    return p != nullptr ? static_cast<ncl::Cnode*>(p->*member) : nullptr;
}
} // namespace stripbind

// A page of the channel editor, which shows the selected strip. It alone listens to the control
// engine's selection: on a change it resolves the strip once, moves every declared binding (a widget
// or a listener, with the node of the strip it follows) to the new strip in one place, hands the
// strip to the page's parts, and then calls the page's own stripChanged. A binding whose node the new
// strip lacks goes to nothing, so that nothing of the page is left on the previous strip.
class ChannelPage : public juce::Component
{
public:
    // The node of a strip that a binding follows; null where the strip has none.
    using StripNode = std::function<ncl::Cnode*(ae::Cchannel&)>;

    ChannelPage();
    ~ChannelPage() override;

    // The selected strip, or null when the selection names none. It is read when asked: another of
    // the page's reactions can come between a change of the selection and the page's rebinding.
    ae::Cchannel* selectedStrip() const;
    // Follows the selection now, as a change of it does; the page's constructor ends with it.
    void followSelection();
    // The nodes the declared bindings are on now (null where none), in declaration order.
    std::vector<ncl::Cnode*> boundNodes() const;

protected:
    // Declares a binding of a widget or listener: on every strip change it moves to `node` of the strip.
    template <class Target> void bind(Target& target, StripNode node)
    {
        bindings.push_back({[&target](ncl::Cnode* n) { stripbind::attach(target, n); }, std::move(node)});
    }
    // Declares a part that follows the strip with the page; parts hear of a change in the order
    // declared, after the bindings and before stripChanged.
    void follow(StripFollower& part);

    // What is truly the page's own on a strip change: what shows for the strip's kind, texts, layout.
    virtual void stripChanged(ae::Cchannel* strip) = 0;

private:
    struct Binding
    {
        std::function<void(ncl::Cnode*)> attach;
        StripNode node;
        ncl::Cnode* current = nullptr;
    };
    struct Selection : ncl::ClistenCallbackHandler
    {
        explicit Selection(ChannelPage& p) : page(p) {}
        void listener_callback(int, ncl::Cnode*) override { page.followSelection(); }
        ChannelPage& page;
    };

    std::vector<Binding> bindings;
    std::vector<StripFollower*> parts;
    Selection handler{*this};
    ncl::Clistener selection;
};

namespace stripbind
{
// The end of a walk down a part's members: the node reached, or null where a step was missing.
template <class Node> ncl::Cnode* walk(Node* node)
{
    return node;
}
template <class Part, class Step, class... Rest> ncl::Cnode* walk(Part* part, Step step, Rest... rest)
{
    return part != nullptr ? walk(std::invoke(step, *part), rest...) : nullptr;
}

// The one block of a strip that a page shows (its gate or its dynamics, its first or its second
// insert), looked up afresh on each strip: a strip may lack the block, and the block may lack the
// node a binding follows.
template <class Block> class StripBlock
{
public:
    explicit StripBlock(Block* ae::Cchannel::*member) : member(member) {}

    // The block of `strip`, or null (also without a strip).
    Block* of(const ae::Cchannel* strip) const { return strip != nullptr ? strip->*member : nullptr; }

    // The node a binding follows: reached from the strip's block through `steps` (members or
    // functions, each of what the one before found), null where the block or a step is missing:
    // `node(&ae::Cdynamics::sidechain, &ae::Cdynsidechain::src)`.
    template <class... Steps> ChannelPage::StripNode node(Steps... steps) const
    {
        return [m = member, steps...](ae::Cchannel& s) -> ncl::Cnode* { return walk(s.*m, steps...); };
    }

private:
    Block* ae::Cchannel::*member;
};
} // namespace stripbind
