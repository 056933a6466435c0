#include "gui/fx/FxVintageRoom.h"

#include "gui/fx/FxMeterLaws.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace vintageroom_parts
{
constexpr const char* roomDigits = "VintageRoom_7Segment_11X8Y14H16_png";
// In the order of the unit's parameters, which is the order they are bound in.
constexpr PageRow roomRows[] = {
    fxDigits(roomDigits, 140, 46, 3, 296, 34, 0), fxDigits(roomDigits, 140, 46, 3, 296, 172, 1),
    fxDigits(roomDigits, 140, 46, 1, 296, 98, 2), fxDigits(roomDigits, 140, 46, 3, 296, 236, 3),
    fxDigits(roomDigits, 140, 46, 3, 864, 172, 4), fxDigits(roomDigits, 140, 46, 1, 670, 34, 5),
    fxDigits(roomDigits, 140, 46, 1, 670, 98, 6), fxDigits(roomDigits, 140, 46, 3, 864, 34, 7),
    fxDigits(roomDigits, 140, 46, 0, 864, 98, 8),
    fxToggle("VintageRoomButtonFree1_2X46Y32H92_png", 92, 64, litSecond, 558, 224, 9),
    fxDigits(roomDigits, 140, 46, 3, 670, 172, 10), fxDigits(roomDigits, 140, 46, 3, 670, 236, 11),
    momentary(fxToggle("VintageRoomButtonAdd1_2X46Y32H92_png", 92, 64, litSecond, 462, 224, 12)),
    fxDigits(roomDigits, 140, 46, 2, 864, 236, 13),
    // The read-outs' names, above them.
    fxName("PRE DLY", 140, 16, 296, 18), fxName("DECAY", 140, 16, 296, 82), fxName("SIZE", 140, 16, 296, 156),
    fxName("DENSITY", 140, 16, 296, 220), fxName("LO MULT", 140, 16, 670, 18),
    fxName("HI MULT", 140, 16, 670, 82), fxName("ER LEFT", 140, 16, 670, 156),
    fxName("ER RIGHT", 140, 16, 670, 220), fxName("LO CUT", 140, 16, 864, 18),
    fxName("HI CUT", 140, 16, 864, 82), fxName("ER LEVEL", 140, 16, 864, 156),
    fxName("LEVEL", 140, 16, 864, 220)};
constexpr int roomColumnX[FxVintageRoom::columns] = {68, 95, 160, 187};
constexpr int roomLowestLedY = 258, roomLedPitch = 10;
} // namespace vintageroom_parts
using namespace vintageroom_parts;

FxVintageRoom::FxVintageRoom()
    : FxTablePage("VintageRoomRGB_png", roomRows, true),
      led(gui_modules::Pictures::get("VintageRoomLED1_1X16Y7_png"))
{
    // The input pair and the output pair, each with its scale: marks at the LED that a level lights
    // last, by the columns' own law.
    std::vector<gui_models::MeterMark> marks;
    for (const int db : {0, -6, -12, -24, -48, -84})
    {
        const int top = fxlaws::twentyLedCount(db * 256) - 1;
        marks.push_back({roomLowestLedY - roomLedPitch * top + led.getHeight() / 2,
                         db == 0 ? juce::String("0 dB") : juce::String(db)});
    }
    using From = gui_models::MeterLegend::From;
    captioner.addMeterLegend({columnArea(0).getUnion(columnArea(1)), "IN", {}, {}, From::bottom, marks});
    captioner.addMeterLegend({columnArea(2).getUnion(columnArea(3)), "OUT", {}, {}, From::bottom, marks});
}

juce::Rectangle<int> FxVintageRoom::columnArea(int column)
{
    return {roomColumnX[column], roomLowestLedY - roomLedPitch * (fxlaws::columnLeds - 1), 32,
            roomLedPitch * (fxlaws::columnLeds - 1) + 14};
}

// The page's own law: four LED columns of the input and output levels.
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
    FxTablePage::paint(g);
    for (int c = 0; c < columns; ++c)
        for (int j = 0; j < fxlaws::columnLeds && j < lit[static_cast<size_t>(c)]; ++j)
            g.drawImageAt(led, roomColumnX[c], roomLowestLedY - roomLedPitch * j);
}
