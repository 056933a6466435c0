#include "app/MainComponent.h"
#include "app/PopupFocus.h"
#include "app/VEXOEditApplication.h"
#include "core/colors.h"

VEXOEditApplication::MainWindow::MainWindow(const juce::String& name)
    : DocumentWindow(name, juce::Colour(col_greyscale[6]), DocumentWindow::allButtons, false),
      popupFocus(std::make_unique<PopupFocus>(*this))
{
}

VEXOEditApplication::MainWindow::~MainWindow()
{
    popupFocus.reset();
    // Hidden first: while the window shows, each child the content lets go of asks the display
    // server whether the window is minimised, a round trip per widget.
    setVisible(false);
    content.reset();
}

void VEXOEditApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void VEXOEditApplication::MainWindow::handleAsyncUpdate()
{
    content->registersKeyCommands();
    content->showSomeWindows();
}
