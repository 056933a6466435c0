#pragma once

// The bank position of the fader-layer editor: which group of four entries the tile row starts
// with, where the frame over the small-slot strip sits, and whether that strip shows entries 49..96
// in place of 1..48.
class FaderBank
{
public:
    static constexpr int smallSlotY = 420;
    static constexpr int frameY = 414;
    static constexpr int frameHeight = 26;
    // The small-slot strip holds 48 entries; groups from 12 on lie in its upper half.
    static constexpr int upperGroup = 12;

    // Loads a layer of `count` entries for an area with `strips` physical strips (12 past the
    // areas); the first group stays where it was as far as the layer allows.
    void load(int strips, int count);
    // The frame released at x on the small-slot strip.
    void moveFrame(int x);
    // The bank toggle: the upper half of the strip from its first group, or the lower from group 0.
    void showUpper(bool on);
    // Shows the given group, as far as the layer allows.
    void select(int group);

    int group() const { return first; }
    bool isShifted() const { return shifted; }
    int strips() const { return tiles; }
    int frameX() const { return (first % upperGroup) * 88 + 9; }
    int frameWidth() const { return tiles * 22 + 6 + (tiles == 9 ? 9 : 0); }
    // Whether tile j shows, and the tile position it shows at.
    bool tileShown(int j) const { return j >= 4 * first && j < 4 * first + tiles && j < count; }
    int tilePosition(int j) const { return j - 4 * first; }
    // The strip holds one half of the layer at a time.
    bool smallSlotShown(int j) const { return j >= 0 && j < count && (j >= 4 * upperGroup) == shifted; }
    int smallSlotX(int j) const;

private:
    int tiles = 12;
    int count = 0;
    int first = 0;
    bool shifted = false;
};
