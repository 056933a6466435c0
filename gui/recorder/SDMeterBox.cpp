/*
 * Shows 32 vertical meters with number captions and switches them between two signal sources. The
 * constructor places the meters once; setSdSlot later changes only what they read and which
 * captions paint draws, so it can be called whenever the card or its playing state changes.
 */
#include "gui/recorder/SDMeterBox.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Meter.h"

namespace
{
constexpr auto ledType = gui_modules::Meter::Type::leds15;
// The card's return sources and output group, 32 per caption set.
constexpr int firstReturn = 257;
constexpr int firstOutput = 240;
} // namespace

SDMeterBox::SDMeterBox(int width, int height, int)
{
    for (int j = 0; j < numMeters; ++j)
    {
        auto& m = meters[static_cast<size_t>(j)];
        m = std::make_unique<gui_modules::Meter>(6, 44, ledType, gui_modules::Meter::Source::routerOutput,
                                                 gui_modules::Meter::Orientation::vertical);
        // Columns are 10 px apart, the second group of eight starts 88 px further right, and
        // meters from 16 on form the lower row. Meter 27 has column 3 and bit 8 set, so it sits at
        // x = 8 + 30 + 88 = 126, y = 64.
        layout::apply({{"meter", *m, {8 + 10 * (j % 8) + ((j & 8) != 0 ? 88 : 0), j >= 16 ? 64 : 0}}});
        addAndMakeVisible(*m);
    }
    setSdSlot(0, false);
    setSize(width, height);
}

SDMeterBox::~SDMeterBox() = default;

void SDMeterBox::setSdSlot(int captionSet, bool playing)
{
    captions = captionSet;
    for (int j = 0; j < numMeters; ++j)
    {
        gui_modules::Meter& m = meter(j);
        m.source = static_cast<int>(playing ? gui_modules::Meter::Source::source
                                            : gui_modules::Meter::Source::routerOutput);
        // For set 1 and j = 5 this gives 257 + 32 + 5 = 294 while playing and 240 + 32 + 5 = 277
        // otherwise. Only playing meters with odd j get side set; it is cleared again on the way
        // back.
        m.index = (playing ? firstReturn : firstOutput) + 32 * captionSet + j;
        m.side = playing && (j % 2) == 1;
    }
    repaint();
}

void SDMeterBox::paint(juce::Graphics& g)
{
    static const char* const texts[2][4] = {{"1 ------------------- 8", "9 ------------------ 16",
                                             "17 ---------------- 24", "25 ---------------- 32"},
                                            {"33 ---------------- 40", "41 ---------------- 48",
                                             "49 ---------------- 56", "57 ---------------- 64"}};
    const juce::Point<int> at[2][4] = {{{6, 46}, {95, 46}, {6, 110}, {94, 110}},
                                       {{6, 46}, {94, 46}, {6, 110}, {94, 110}}};
    // A set other than 1 gets the captions for 1 to 32, which keeps the index inside the two rows
    // of the tables.
    const int set = captions == 1 ? 1 : 0;
    g.setFont(fonts::plain(11.0f));
    g.setColour(juce::Colour(col_greyscale[6]));
    for (int k = 0; k < 4; ++k)
        g.drawText(texts[set][k], at[set][k].x, at[set][k].y, 80, 12, juce::Justification::centred);
}
