#include "gui/fx/FxVintageRoom.h"

#include "gui/base/Layout.h"
#include "gui/fx/FxMeterLaws.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace vintageroom_parts
{
struct RoomReadout
{
    const char* name;
    int x, y;
    int slot;
    gui_modules::FxParamType type;
};
constexpr RoomReadout roomReadouts[FxVintageRoom::displays] = {
    {"pre delay", 296, 34, 0, 3}, {"decay", 296, 98, 2, 1},      {"size", 296, 172, 1, 3},
    {"density", 296, 236, 3, 3},  {"lo mult", 670, 34, 5, 1},    {"hi mult", 670, 98, 6, 1},
    {"er left", 670, 172, 10, 3}, {"er right", 670, 236, 11, 3}, {"lo cut", 864, 34, 7, 3},
    {"hi cut", 864, 98, 8, 0},    {"er level", 864, 172, 4, 3},  {"level", 864, 236, 13, 2}};
constexpr int roomColumnX[FxVintageRoom::columns] = {68, 95, 160, 187};
constexpr int roomFreezeSlot = 9, roomAddSlot = 12;
constexpr int roomLowestLedY = 258, roomLedPitch = 10;
} // namespace vintageroom_parts
using namespace vintageroom_parts;

FxVintageRoom::FxVintageRoom()
    : FxModelBase(pageHeight, true), background(Pictures::get("VintageRoomRGB_png")),
      led(Pictures::get("VintageRoomLED1_1X16Y7_png"))
{
    setOpaque(true);
    add = std::make_unique<gui_modules::FxButton>(
        92, 64, Pictures::get("VintageRoomButtonAdd1_2X46Y32H92_png"),
        gui_modules::FxButton::Frames::offThenOn, gui_modules::FxButton::Role::key,
        gui_modules::FxButton::Strip::sideBySide);
    add->momentary = true;
    freeze = std::make_unique<gui_modules::FxButton>(
        92, 64, Pictures::get("VintageRoomButtonFree1_2X46Y32H92_png"),
        gui_modules::FxButton::Frames::offThenOn, gui_modules::FxButton::Role::key,
        gui_modules::FxButton::Strip::sideBySide);
    addAndMakeVisible(*add);
    addAndMakeVisible(*freeze);
    const juce::Image digits = Pictures::get("VintageRoom_7Segment_11X8Y14H16_png");
    for (size_t i = 0; i < readouts.size(); ++i)
    {
        readouts[i] =
            std::make_unique<gui_modules::Fx7Segment>(140, 46, digits, roomReadouts[i].type, nullptr);
        addAndMakeVisible(*readouts[i]);
    }
    // Bound in the order of the model's parameters, ADD last but one.
    for (int slot = 0; slot < 14; ++slot)
    {
        if (slot == roomFreezeSlot) bind([this](ncl::Cpar* p) { bindPageWidget(*freeze, p); }, slot);
        if (slot == roomAddSlot) bind([this](ncl::Cpar* p) { bindPageWidget(*add, p); }, slot);
        for (size_t i = 0; i < readouts.size(); ++i)
            if (roomReadouts[i].slot == slot)
            {
                gui_modules::Fx7Segment& r = *readouts[i];
                const gui_modules::FxParamType type = roomReadouts[i].type;
                bind([&r, type](ncl::Cpar* p) { r.setParam(p, type); }, slot);
            }
    }
    resized();
}

FxVintageRoom::~FxVintageRoom() = default;

juce::Rectangle<int> FxVintageRoom::columnArea(int column)
{
    return {roomColumnX[column], roomLowestLedY - roomLedPitch * (fxlaws::columnLeds - 1), 32,
            roomLedPitch * (fxlaws::columnLeds - 1) + 14};
}

void FxVintageRoom::resized()
{
    layout::apply({{"add", *add, {462, 224}}, {"freeze", *freeze, {558, 224}}});
    for (size_t i = 0; i < readouts.size(); ++i)
        layout::apply({{roomReadouts[i].name, *readouts[i], {roomReadouts[i].x, roomReadouts[i].y}}});
}

void FxVintageRoom::meterTick(ae::Cfxunit& unit)
{
    int level[columns];
    unit.getInLevels(&level[0], &level[1]);
    unit.getOutLevels(&level[2], &level[3]);
    for (int c = 0; c < columns; ++c)
    {
        const int n = fxlaws::twentyLedCount(level[c]);
        if (n == lit[static_cast<size_t>(c)]) continue;
        lit[static_cast<size_t>(c)] = n;
        repaint(columnArea(c));
    }
}

void FxVintageRoom::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    for (int c = 0; c < columns; ++c)
        for (int j = 0; j < fxlaws::columnLeds && j < lit[static_cast<size_t>(c)]; ++j)
            g.drawImageAt(led, roomColumnX[c], roomLowestLedY - roomLedPitch * j);
}
