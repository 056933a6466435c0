#pragma once

#include "gui/base/Page.h"

#include <memory>

// The page table's rows are defined in PageTable.cpp; code below the pages reaches them through
// gui/base/Page.h. These are the factories the rows use.
namespace pages
{

template <class View> std::unique_ptr<juce::Component> make(MainComponent*)
{
    return std::make_unique<View>();
}
template <class View> std::unique_ptr<juce::Component> makeForOwner(MainComponent* owner)
{
    return std::make_unique<View>(owner);
}
// A channel page: its size, then its own arguments.
template <class View, auto... args> std::unique_ptr<juce::Component> makeChannelPage(MainComponent*)
{
    return std::make_unique<View>(1206, 438, args...);
}
template <class View, bool first> std::unique_ptr<juce::Component> makeInsertPage(MainComponent* owner)
{
    return std::make_unique<View>(1206, 438, first, owner);
}

} // namespace pages
