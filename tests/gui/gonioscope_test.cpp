/*
 * Checks how a GonioScope turns blocks of byte pairs into dots: the mapping from pair to pixel,
 * the history of recent blocks and the fading with which they are painted. The tests write a block
 * into the scope buffer of the engine's dspFx[1], hand it over through listener_callback with id 9
 * or through the meter trigger, and then read the history or an offscreen image. The buffer is
 * shared, so a block has to be written before the callback that is to take it in.
 */
#include "graph_test_env.h"
#include "gui/widgets/GonioScope.h"
#include "model/audio/dsp_fx.h"

#include <cstring>

namespace
{

class GonioScopeTest : public graphtest::GraphTest
{
protected:
    // Repeats one pair over the whole block, so that its dots fall on a single pixel.
    static void sendBlock(uint8_t b0, uint8_t b1)
    {
        uint8_t* block = AE->dspFx[1]->scope;
        for (int k = 0; k < GonioScope::frameBytes; k += 2)
        {
            block[k] = b0;
            block[k + 1] = b1;
        }
    }
    static juce::Image painted(GonioScope& s)
    {
        // The image starts out transparent, so alpha 0 means that the scope drew nothing there.
        juce::Image image(juce::Image::ARGB, GonioScope::size, GonioScope::size, true);
        juce::Graphics g(image);
        s.paintEntireComponent(g, true);
        return image;
    }
};

TEST_F(GonioScopeTest, PairsLandHalfAStepPerPixelFromTheCentre)
{
    struct Case
    {
        uint8_t b0, b1;
        int x, y;
    };
    // One step off 128 stays in the centre pixel, two steps move one pixel: 130, 126 gives 75, 73.
    const Case cases[] = {{128, 128, 74, 74}, {255, 0, 138, 11},  {0, 255, 11, 138},
                          {129, 127, 74, 74}, {127, 129, 74, 74}, {130, 126, 75, 73}};
    for (const auto& c : cases)
        EXPECT_EQ(GonioScope::dotAt(c.b0, c.b1), juce::Point<int>(c.x, c.y)) << int(c.b0) << "," << int(c.b1);
}

TEST_F(GonioScopeTest, AFreshScopeDrawsAtTheCentreOnly)
{
    GonioScope s(0xFFE69B10, false);
    const auto image = painted(s);
    EXPECT_GT(image.getPixelAt(74, 74).getAlpha(), 200);
    EXPECT_EQ(image.getPixelAt(75, 74).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(138, 11).getAlpha(), 0);
}

TEST_F(GonioScopeTest, FifteenBlocksAreDrawnAndTheSixteenthBackIsDropped)
{
    GonioScope s(0xFFE69B10, false);
    sendBlock(255, 0);
    s.listener_callback(9, nullptr);
    sendBlock(0, 255);
    for (int i = 0; i < 15; ++i) s.listener_callback(9, nullptr);
    // Index 15 is the newest block; fifteen more callbacks have pushed the first one down to index
    // 0, which is not drawn.
    for (int i = 1; i < GonioScope::frames; ++i)
        EXPECT_EQ(GonioScope::dotAt(s.history[i][0], s.history[i][1]), juce::Point<int>(11, 138)) << i;
    const auto image = painted(s);
    EXPECT_EQ(image.getPixelAt(138, 11).getAlpha(), 0);
    // Fifteen dots of 1/16 to 15/16 opacity over each other.
    EXPECT_GT(image.getPixelAt(11, 138).getAlpha(), 250);
    EXPECT_EQ(image.getPixelAt(74, 74).getAlpha(), 0);
    // A single dot of the newest block is drawn at 15/16.
    sendBlock(128, 128);
    AE->dspFx[1]->scope[0] = 200;
    AE->dspFx[1]->scope[1] = 60;
    s.listener_callback(9, nullptr);
    const auto next = painted(s);
    const auto p = GonioScope::dotAt(200, 60);
    // Only the first pair is off the centre, so one layer shows here: 15 * 255 / 16 = 239.
    EXPECT_NEAR(next.getPixelAt(p.x, p.y).getAlpha(), 15 * 255 / 16, 3);
    // Other listener ids do not advance the history.
    s.listener_callback(1, nullptr);
    EXPECT_EQ(GonioScope::dotAt(s.history[15][0], s.history[15][1]), p);
    EXPECT_EQ(GonioScope::dotAt(s.history[14][0], s.history[14][1]), juce::Point<int>(11, 138));
}

TEST_F(GonioScopeTest, AMeterPacketAdvancesTheScope)
{
    GonioScope s(0xFFE69B10, false);
    sendBlock(255, 0);
    AE->meterTrigger->notify();
    guitest::pumpUntil([&] { return s.history[15][0] == 255; });
    EXPECT_EQ(s.history[15][0], 255);
    // One packet advances by one block: entry 14 still has the starting value 128.
    EXPECT_EQ(s.history[14][0], 128);
}

} // namespace
