/*
 * Shows a parameter's value as digits cut from a strip. The callback scales the value by paramType
 * into a whole number and a point position, keeping the signed value apart. Painting then asks
 * cellFrame which digit, blank or minus belongs in each cell and draws the point separately.
 */
#include "gui/widgets/Fx7Segment.h"

#include "core/colors.h"
#include "gui/widgets/CornerMarks.h"
#include "gui/widgets/Pictures.h"

#include <cmath>

namespace gui_modules
{

namespace
{
constexpr int blankFrame = 0;
constexpr int minusFrame = 11;

// Rounded away from zero.
int near(float v)
{
    return static_cast<int>(v > 0.0f ? std::trunc(v + 0.5f) : std::trunc(v - 0.5f));
}
} // namespace

Fx7Segment::Fx7Segment(int w, int h, juce::Image strip, FxParamType type, ncl::Cpar* par)
    : ControlElement(w, h, par, 4, true), image(std::move(strip)), paramType(type), colour(col_fixcol[12]),
      largeDot(Pictures::get("Reverb_7SegmentsLargeDot_1X4Y4_png"))
{
}

void Fx7Segment::setParam(ncl::Cpar* par, FxParamType type)
{
    // The callback formats by paramType, so the new type must be in place before it is called.
    listener->reassign(par);
    paramType = type;
    ControlElement::setParam(par);
    listener_callback(0, par);
}

void Fx7Segment::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    float x = param->value.load();
    pointPos = 0;
    value = x;
    switch (paramType)
    {
    case 0:
        x /= 1000.0f;
        value = x;
        // 12345 becomes 12.345, number 123 and pointPos 3, shown as 12.3; 2500 becomes 2.5, number
        // 250 and pointPos 2, shown as 2.50.
        if (x >= 10.0f)
        {
            number = static_cast<int>(std::trunc(x * 10.0f + 0.5f));
            pointPos = digits - 1;
        }
        else
        {
            number = near(x * 100.0f);
            pointPos = digits - 2;
        }
        break;
    case 1:
        number = near(x * 100.0f);
        pointPos = digits - 2;
        break;
    case 2:
        number = near(x * 10.0f);
        pointPos = digits - 1;
        break;
    case 3:
        number = static_cast<int>(std::trunc(x));
        break;
    default:
        break;
    }
    // cellFrame takes digits by remainder, which needs a number that is not negative; the minus
    // comes from value instead.
    if (number < 0) number = -number;
    repaint();
}

int Fx7Segment::cellFrame(int c) const
{
    if (c >= 3) return number % 10 + 1;
    // The minus takes the first cell whatever digit would fall there.
    if (c == 0 && value < 0.0f) return minusFrame;
    // d is the place value of cell c: with 4 digits, cell 1 stands for hundreds. For number 5 and
    // pointPos 2, cell 0 is blank, cells 1 and 2 show zeros and cell 3 the 5, giving 0.05.
    int d = 1;
    for (int k = 1; k < digits - c; ++k) d *= 10;
    const bool lastCellOfZero = d == 1 && value == 0.0f;
    const bool beforePoint = c + 1 == pointPos;
    const bool afterPoint = pointPos != 0 && c >= pointPos;
    if (number < d && !beforePoint && !afterPoint && !lastCellOfZero) return blankFrame;
    return number / d % 10 + 1;
}

void Fx7Segment::paint(juce::Graphics& g)
{
    const int h = getHeight();
    g.setColour(juce::Colour(colour));
    if (pointPos >= 1 && pointPos <= digits - 1)
    {
        if (pitch == 40)
            g.drawImageAt(largeDot, xOffset + pointPos * pitch - 8, h - 15, true);
        else
            g.fillRect(xOffset + pointPos * pitch - 5, h / 2 + 11, 3, 3);
    }
    const int fw = image.getWidth() / 12;
    const int fh = image.getHeight();
    for (int c = 0; c < digits; ++c)
        g.drawImage(image, xOffset + c * pitch, (h - fh) / 2, fw, fh, cellFrame(c) * fw, 0, fw, fh, true);
    if (!highlight) return;
    g.setColour(juce::Colour(col_greyscale[8]));
    paintCornerMarks(g, getWidth(), h, 12);
}

} // namespace gui_modules
