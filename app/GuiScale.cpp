#include "app/GuiScale.h"

#include "app/MainComponent.h"

namespace guiscale
{
namespace
{
float scaleOld = 1.0f;

// A fit on a large screen can ask for more than the stored scale takes; the remembered base must
// stay the value actually applied, or every later apply starts from a wrong width.
float clampScale(float s)
{
    return juce::jlimit(minScale, maxScale, s);
}
} // namespace

float getScaleOld()
{
    return scaleOld;
}

void setScaleOld(float s)
{
    scaleOld = clampScale(s);
}

float fitWidth(int width, float global)
{
    const float physical = static_cast<float>(width) * global;
    return clampScale(physical > 700.0f ? physical / static_cast<float>(baseWidth) : 0.5f);
}

float fitHeight(int height, float global)
{
    const float physical = static_cast<float>(height) * global;
    return clampScale(physical > 500.0f ? physical / static_cast<float>(baseHeight) : 0.5f);
}

juce::Point<int> appliedSize(int width, float old, float s)
{
    return {static_cast<int>(static_cast<float>(width) / old * s + 0.5f),
            static_cast<int>(static_cast<float>(baseHeight) * s + 0.5f)};
}

void apply(MainComponent& main, float s)
{
    s = clampScale(s);
    auto& desktop = juce::Desktop::getInstance();
    desktop.setGlobalScaleFactor(1.0f);
    auto* window = dynamic_cast<juce::ResizableWindow*>(main.getTopLevelComponent());
    const bool fullScreen = window != nullptr && window->isFullScreen();
    if (fullScreen) window->setFullScreen(false);
    main.closeSomeWindows();
    const juce::Point<int> size = appliedSize(main.getWidth(), scaleOld, s);
    main.setSize(size.x, size.y);
    desktop.setGlobalScaleFactor(s);
    scaleOld = s;
    main.resized();
    if (fullScreen) window->setFullScreen(true);
}
} // namespace guiscale
