#include "gui/routing/KeySourceAssign.h"

#include "core/colors.h"
#include "core/ncl_par.h"

namespace
{
constexpr int columns = 8;
constexpr int cellW = 100, cellH = 40, pitchX = 108, pitchY = 48;
} // namespace

KeySourceAssign::KeySourceAssign(int w, int h, bool gatePage)
    : gate(gatePage),
      title(w, 40, 24.0f, col_greyscale[8], "SELECT CHANNEL", juce::Justification::centred, false)
{
    title.setTopLeftPosition(0, 8);
    addAndMakeVisible(title);
    setSize(w, h);
}

void KeySourceAssign::setParam(ncl::Cpar* source)
{
    sources.clear();
    if (source == nullptr) return;
    for (int i = 0; i < source->steps; ++i)
    {
        auto b = std::make_unique<gui_modules::TxtButton>(
            cellW, cellH, nullptr, juce::String::fromUTF8(source->getEnum(i, false)), juce::String(), false);
        b->radioPos = i;
        b->altPos = i;
        b->setParam(source);
        b->addListener(this);
        b->setTopLeftPosition(8 + pitchX * (i % columns), 56 + pitchY * (i / columns));
        addAndMakeVisible(*b);
        sources.push_back(std::move(b));
    }
}

void KeySourceAssign::buttonClicked(juce::Button*)
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>()) box->exitModalState(0);
}

void KeySourceAssign::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
}
