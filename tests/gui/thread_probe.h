#pragma once

// Widgets that record on which thread their parameter callbacks and their painting run, for the
// checks that changes made on another thread reach a widget on the message thread only.

#include "gui_test_util.h"

#include <mutex>
#include <vector>

namespace guitest
{

// The widget with its parameter callbacks recorded; the painting is recorded by the subclasses
// below, through whichever paint hook the widget has.
template <class Widget> class CallbackProbe : public Widget
{
public:
    using Widget::Widget;

    void listener_callback(int id, ncl::Cnode* node) override
    {
        note(callbackThreads);
        Widget::listener_callback(id, node);
        const std::scoped_lock lock(mutex);
        paintsAtLastCallback = paintThreads.size();
    }

    // A paint has run since the latest callback, so what is on screen shows that callback's value.
    // Counting paints from when the test sees the new value would miss a paint that ran in the
    // same dispatch as the callback.
    bool repaintedSinceLastCallback()
    {
        const std::scoped_lock lock(mutex);
        return !callbackThreads.empty() && paintThreads.size() > paintsAtLastCallback;
    }

    // Every callback and every paint so far ran on the message thread.
    void expectMessageThreadOnly()
    {
        const std::scoped_lock lock(mutex);
        for (bool onMessage : callbackThreads) EXPECT_TRUE(onMessage);
        for (bool onMessage : paintThreads) EXPECT_TRUE(onMessage);
    }

    std::vector<bool> callbackThreads;
    std::vector<bool> paintThreads;

protected:
    void note(std::vector<bool>& where)
    {
        const std::scoped_lock lock(mutex);
        where.push_back(onMessageThread());
    }

private:
    std::mutex mutex;
    std::size_t paintsAtLastCallback = 0;
};

// A component that paints in paint().
template <class Widget> class PaintProbe : public CallbackProbe<Widget>
{
public:
    using CallbackProbe<Widget>::CallbackProbe;

    void paint(juce::Graphics& g) override
    {
        this->note(this->paintThreads);
        Widget::paint(g);
    }
};

// A button, which paints in paintButton().
template <class Button> class ButtonProbe : public CallbackProbe<Button>
{
public:
    using CallbackProbe<Button>::CallbackProbe;

protected:
    void paintButton(juce::Graphics& g, bool over, bool down) override
    {
        this->note(this->paintThreads);
        Button::paintButton(g, over, down);
    }
};

} // namespace guitest
