#include "app/StartupProbe.h"

#include "gui/widgets/Pictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
} // namespace

void noteFirstPaint()
{
    static bool painted = false;
    if (painted) return;
    painted = true;
    const char* launched = std::getenv("VEXO_STARTUP_BENCH");
    if (launched == nullptr) return;
    const double now = static_cast<double>(juce::Time::currentTimeMillis());
    std::cout << "first-paint-ms " << (now - std::atof(launched)) << " rss-kb " << residentKb()
              << " decoded-pictures " << gui_modules::Pictures::decodeCount() << std::endl;
    juce::MessageManager::callAsync([] { juce::JUCEApplication::getInstance()->systemRequestedQuit(); });
}
