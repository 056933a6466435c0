#include "gui/assign/FaderAssign.h"

#include "gui/base/Layout.h"
#include "gui/widgets/VexoListBox.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"

namespace
{
constexpr int tileY = FaderDrop::tileY;
constexpr uint32_t missingAreaText = colours::dimGrey;

enum ListenerId
{
    areaChanged = 0,
    layerChanged = 1,
    editorLayerChanged = 4
};

ce::CfaderLayer* layerOf(CcontrolEngine* engine, int area, int layer)
{
    if (engine == nullptr || area < 0 || area >= ce::CfaderAreas::areaCount) return nullptr;
    return engine->faderareas[area]->layer(layer);
}

juce::Colour halfBright(uint32_t argb)
{
    const juce::Colour c(argb);
    return juce::Colour(static_cast<uint8_t>(c.getRed() / 2), static_cast<uint8_t>(c.getGreen() / 2),
                        static_cast<uint8_t>(c.getBlue() / 2));
}
} // namespace

FaderAssign::FaderAssign()
{
    setName("FaderAssign");
    for (int j = 0; j < slots; ++j)
    {
        tiles[j] = std::make_unique<FaderSlot>(FaderDrop::tileWidth, FaderDrop::tileHeight, j, this);
        tiles[j]->setHome(FaderDrop::tileX(j), tileY);
        addAndMakeVisible(*tiles[j]);
        small[j] = std::make_unique<SmallSlot>(j);
        small[j]->setTopLeftPosition(frameBank.smallSlotX(j), FaderBank::smallSlotY);
        addChildComponent(*small[j]);
    }
    frame.setBounds(0, FaderBank::frameY, frameBank.frameWidth(), FaderBank::frameHeight);
    addAndMakeVisible(frame);

    section.addListener(this);
    addAndMakeVisible(section);

    toggle.setClickingTogglesState(true);
    toggle.setColour(juce::TextButton::buttonOnColourId, juce::Colour(col_fixcol[16]));
    toggle.setColour(juce::TextButton::buttonColourId, juce::Colour(col_greyscale[7]));
    toggle.setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    toggle.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    toggle.setButtonText("1.. 48");
    toggle.addListener(this);
    addChildComponent(toggle);

    if (CE != nullptr)
    {
        areaListener = std::make_unique<ncl::Clistener>(this, CE->local->areaid, areaChanged);
        layerListener = std::make_unique<ncl::Clistener>(this, CE->local->layerid, layerChanged);
        bankListener = std::make_unique<ncl::Clistener>(this, CE->ofs, layerChanged);
        editorLayerListener = std::make_unique<ncl::Clistener>(
            this, CE->guiprefs->surface[ce::CfaderAreas::veditArea + 1]->layer, editorLayerChanged);
    }
}

FaderAssign::~FaderAssign() = default;

void FaderAssign::resized()
{
    // The tiles, small slots and frame move with the bank and are placed by it.
    layout::apply({
        {"section", section, {12, 8, 104, 40}},
        {"bankToggle", toggle, {8, 360, 32, 40}},
    });
}

int FaderAssign::area() const
{
    return CE != nullptr ? CE->local->areaid->getPos() : 0;
}

int FaderAssign::layerIndex() const
{
    return CE != nullptr ? CE->local->layerid->getPos() : 0;
}

int FaderAssign::strips() const
{
    return CCE != nullptr ? CCE->faderareas[area()]->physical : 12;
}

bool FaderAssign::areaOnModel(int model, int area)
{
    // Per model, the areas its surface has; the editor's own area is always there.
    static constexpr bool present[3][ce::CfaderAreas::areaCount] = {
        {true, true, true, false, false, false, false, true},
        {false, false, false, false, true, true, true, true},
        {false, false, false, true, false, true, true, true},
    };
    if (model < 0 || model > 2 || area < 0 || area >= ce::CfaderAreas::areaCount) return true;
    return present[model][area];
}

ce::ClayerEdit FaderAssign::edit()
{
    const int l = layerIndex();
    std::function<void()> changed;
    if (area() == ce::CfaderAreas::veditArea)
        changed = [l]
        {
            if (CE != nullptr) CE->local->resetLayerCount(l);
        };
    return {layerOf(CCE, area(), l), std::move(changed)};
}

void FaderAssign::init(bool fromLayer)
{
    ++initCount;
    ce::CfaderLayer* layer = layerOf(CCE, area(), layerIndex());
    if (layer == nullptr) return;
    count = layer->count;
    for (int j = 0; j < slots; ++j)
    {
        tiles[j]->setNode(j < count ? layer->fader(j) : nullptr);
    }
    // A re-entry keeps the bank where the user left it, upper half of the strip included.
    frameBank.load(strips(), count);
    if (fromLayer)
    {
        CCE->ofs->setPos(layer->ofs->getPos());
        frameBank.select(CE->ofs->getPos() / 4);
    }
    setFramePos(-1000);
    repaint();
}

void FaderAssign::setActiveSlots()
{
    for (int j = 0; j < slots; ++j)
    {
        const bool shown = frameBank.tileShown(j);
        if (shown) tiles[j]->setHome(FaderDrop::tileX(frameBank.tilePosition(j)), tileY);
        tiles[j]->setVisible(shown);
    }
}

void FaderAssign::setFramePos(int x)
{
    if (x > -1000) frameBank.moveFrame(x);
    setActiveSlots();
    frame.setBounds(frameBank.frameX(), frame.getY(), frameBank.frameWidth(), FaderBank::frameHeight);
    for (int j = 0; j < slots; ++j)
    {
        small[j]->setTopLeftPosition(frameBank.smallSlotX(j), FaderBank::smallSlotY);
        small[j]->setVisible(frameBank.smallSlotShown(j));
    }
    const bool editorArea = area() == ce::CfaderAreas::veditArea;
    toggle.setVisible(editorArea);
    toggle.setToggleState(frameBank.isShifted(), juce::dontSendNotification);
    toggle.setButtonText(frameBank.isShifted() ? "49.. 96" : "1.. 48");
    repaint();
}

void FaderAssign::checkInsertOrOverwrite(int x, int y, bool)
{
    drop.track(x, y, strips());
    repaintRow();
}

void FaderAssign::moveFader(int, int y, int type, int i, int dst, int from)
{
    if (layerOf(CCE, area(), layerIndex()) == nullptr) return;
    drop.group = frameBank.group();
    ce::ClayerEdit e = edit();
    if (drop.dropTile(e, y, {type, i, dst}, from)) repaintRow();
}

void FaderAssign::setNewFader(bool inBand, int type, int index, int dst)
{
    if (layerOf(CCE, area(), layerIndex()) == nullptr) return;
    drop.group = frameBank.group();
    ce::ClayerEdit e = edit();
    drop.dropElement(e, inBand, {type, index, dst});
    repaintRow();
}

void FaderAssign::repaintRow()
{
    repaint(0, 330, getWidth(), 84);
}

void FaderAssign::buttonClicked(juce::Button* b)
{
    if (b == &toggle)
    {
        frameBank.showUpper(toggle.getToggleState());
        setFramePos(-1000);
    }
    else if (b == &section && CE != nullptr)
    {
        auto list = std::make_unique<gui_modules::VexoListBox>(144, 40, 0, CE->local->areaid, 0, 0);
        const int model = CE->guiprefs->vexoModel->getPos();
        for (int a = 0; a < ce::CfaderAreas::areaCount; ++a)
            if (!areaOnModel(model, a) && list->labels[a] != nullptr)
                list->labels[a]->setColour(juce::Label::textColourId, juce::Colour(missingAreaText));
        juce::CallOutBox::launchAsynchronously(std::move(list), b->getScreenBounds(), nullptr);
    }
}

void FaderAssign::listener_callback(int id, ncl::Cnode*)
{
    if (CE == nullptr) return;
    if (id == areaChanged)
    {
        CE->local->layerid->setPos(CE->guiprefs->surface[area() + 1]->layer->getPos());
        init(true);
    }
    else if (id == layerChanged)
        init(true);
    else if (id == editorLayerChanged && area() == ce::CfaderAreas::veditArea)
        CE->local->layerid->setPos(CE->guiprefs->surface[area() + 1]->layer->getPos());
}

void FaderAssign::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(6, 2, 116, 344);
    g.setColour(halfBright(col_fixcol[14]));
    for (int x : {42, 392, 742}) g.fillRect(x, 350, 344, 60);
    g.setColour(juce::Colour(col_fixcol[14]));
    if (drop.gap >= 0)
        g.fillRoundedRectangle(static_cast<float>(FaderDrop::tileX(drop.gap) - 4), 342.0f, 4.0f, 76.0f, 3.0f);
    else if (drop.target >= 0)
        g.fillRoundedRectangle(static_cast<float>(FaderDrop::tileX(drop.target) - 4), 352.0f, 88.0f, 56.0f,
                               3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(5.0f, 414.0f, static_cast<float>(getWidth() - 5), 26.0f, 2.0f);
    const ce::CfaderLayer* shown = layerOf(CE, area(), layerIndex());
    if (shown == nullptr) return;
    const int s = strips();
    g.setColour(juce::Colour(col_fixcol[14]));
    g.drawRoundedRectangle(static_cast<float>(22 * shown->ofs->getPos() + 12), 417.0f,
                           static_cast<float>(88 * (s / 4) + (s == 9 ? 40 : 0)), 20.0f, 2.0f, 2.0f);
}
