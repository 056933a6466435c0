#include "app/MainWindow.h"

namespace
{
constexpr int defaultWidth = 1400;
constexpr int defaultHeight = 1000;
} // namespace

MainWindow::MainWindow(const juce::String& name)
    : DocumentWindow(name, juce::Colour(0xff303234), DocumentWindow::allButtons)
{
    setUsingNativeTitleBar(true);
    auto* content = new juce::Component();
    content->setSize(defaultWidth, defaultHeight);
    setContentOwned(content, true);
    setResizable(true, false);
    setResizeLimits(400, 300, 12000, 10000);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
