#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace vexotest
{

// The framework's timer thread and message queue go before the test process ends, not during the
// destruction of static objects (where the timer thread would still use its freed lock). Including
// this header registers it once in the test executable.
class JuceShutdown : public testing::Environment
{
public:
    void TearDown() override
    {
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
};

inline const testing::Environment* const juceShutdown = testing::AddGlobalTestEnvironment(new JuceShutdown);

} // namespace vexotest
