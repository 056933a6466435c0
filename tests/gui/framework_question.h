#pragma once

// The framework's own question box (juce::AlertWindow), as a user meets and answers it.

#include "gui_test_util.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace guitest
{

// The framework's question box that is open, or null.
inline juce::AlertWindow* frameworkQuestion()
{
    auto* modal = juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal->getNumModalComponents(); ++i)
        if (auto* w = dynamic_cast<juce::AlertWindow*>(modal->getModalComponent(i))) return w;
    return nullptr;
}

// Clicks the box's button of that text and waits until the box has gone.
inline void answerFrameworkQuestion(juce::AlertWindow& box, const juce::String& button)
{
    for (auto* child : box.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*>(child); b != nullptr && b->getButtonText() == button)
        {
            b->triggerClick();
            ASSERT_TRUE(pumpUntil([] { return frameworkQuestion() == nullptr; }));
            return;
        }
    FAIL() << "no button " << button;
}

} // namespace guitest
