#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's one main window, with the platform's own title bar.
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow(const juce::String& name);
    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
};
