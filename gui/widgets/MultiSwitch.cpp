/*
 * Shows one parameter as a strip of labelled cells and turns a press into a position. A
 * notification from the parameter reaches listener_callback, which recolours the labels and moves
 * the highlight rectangle that paint then fills behind them. The labels are child components
 * placed once, in the constructor, with the second line of cell j kept at index j + 5, so the
 * layout holds for the size given there.
 */
#include "gui/widgets/MultiSwitch.h"

#include "core/colors.h"

namespace gui_modules
{

namespace
{

// Five cells is the largest result, which is what the label, colour and enabled arrays have room
// for. Numbers without a case of their own, 0 and 5 among them, give two.
int cellsOf(MultiSwitch::SwitchType type)
{
    switch (type)
    {
    case 1:
    case 6:
        return 3;
    case 2:
    case 7:
        return 4;
    case 8:
        return 5;
    default:
        return 2;
    }
}

} // namespace

MultiSwitch::MultiSwitch(int width, int height, SwitchType switchType, ncl::Cpar* par,
                         const char* const* texts, bool twoLineRequested)
    : listener(this, nullptr, 0), type(switchType), count(cellsOf(switchType))
{
    const int w = width;
    const int h = height;
    const int c = count;
    const bool vertical = isVertical();
    // Two lines need cells at least 40 pixels high, otherwise the request is dropped: four stacked
    // cells in 159 pixels get 159 / 4 = 39 and stay single-line.
    twoLine = twoLineRequested && (vertical ? h / c >= 40 : h >= 40);
    highlight[2] = vertical ? w : w / c;
    highlight[3] = vertical ? h / c : h;
    const int centred = juce::Justification::centred;
    for (int j = 0; j < c; ++j)
    {
        if (vertical && !twoLine)
        {
            labels[j] = std::make_unique<TextLabel>(w, h / c, h / c > 20 ? 18.0f : 14.0f, colours::black, "",
                                                    centred, TextLabel::Weight::plain);
            // Multiplying before dividing spreads the remainder over the cells: with h = 50 and c
            // = 3 the tops are 0, 16 and 33.
            labels[j]->setTopLeftPosition(0, h * j / c);
        }
        else if (vertical)
        {
            // The two lines share some pixels: in a cell 40 high the main label takes the top 30,
            // and the second starts at 22 and is 17 high, ending at 39.
            labels[j] = std::make_unique<TextLabel>(w, h / c * 12 / 16, 18.0f, colours::black, "", centred,
                                                    TextLabel::Weight::plain);
            labels[j]->setTopLeftPosition(0, h * j / c);
            labels[j + 5] = std::make_unique<TextLabel>(w, h / c * 7 / 16, 14.0f, colours::black, "", centred,
                                                        TextLabel::Weight::plain);
            labels[j + 5]->setTopLeftPosition(0, h * j / c + h / c * 9 / 16);
        }
        else if (!twoLine)
        {
            labels[j] = std::make_unique<TextLabel>(w / c, h, h > 24 ? 18.0f : 14.0f, colours::black, "",
                                                    centred, TextLabel::Weight::plain);
            labels[j]->setTopLeftPosition(j * w / c, 0);
        }
        else
        {
            labels[j] = std::make_unique<TextLabel>(w / c, h * 12 / 16, 18.0f, colours::black, "", centred,
                                                    TextLabel::Weight::plain);
            labels[j]->setTopLeftPosition(j * w / c, 0);
            labels[j + 5] = std::make_unique<TextLabel>(w / c, h * 7 / 16, 14.0f, colours::black, "", centred,
                                                        TextLabel::Weight::plain);
            labels[j + 5]->setTopLeftPosition(j * w / c, h * 9 / 16);
        }
        addAndMakeVisible(*labels[j]);
        // Slots 5 to 9 stay null in the single-line form, so they are tested before use here and
        // in the callback.
        if (labels[j + 5] != nullptr) addAndMakeVisible(*labels[j + 5]);
    }
    for (auto& enabled : posEnabled) enabled = true;
    for (auto& colour : colors) colour = colours::steelBlue;
    // The size comes before the callback, which computes the highlight from getWidth and
    // getHeight, and the listener is bound before setText, which reads the bound parameter's names
    // when texts is null.
    setSize(w, h);
    listener.reassign(par);
    setText(texts);
    if (par != nullptr) listener_callback(0, par);
}

MultiSwitch::~MultiSwitch() = default;

bool MultiSwitch::isVertical() const
{
    return type < 5;
}

// Binding null leaves the last position, captions and highlight on display, as the callback is
// then not run.
void MultiSwitch::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    if (par != nullptr) listener_callback(0, par);
}

void MultiSwitch::setParamAndText(ncl::Cpar* par, const char* const* texts)
{
    // Binds first, so that with null texts the captions come from the new parameter and not from
    // the previous one.
    setParam(par);
    setText(texts);
}

// A given array must hold at least count pointers; a null entry makes an empty caption. With
// neither texts nor a parameter the captions stay as they were.
void MultiSwitch::setText(const char* const* texts)
{
    auto* par = static_cast<ncl::Cpar*>(listener.get_par());
    if (texts == nullptr && par == nullptr) return;
    for (int j = 0; j < count; ++j)
    {
        const char* text = texts != nullptr ? texts[j] : par->getEnum(j, false);
        labels[j]->setText(juce::String::fromUTF8(text != nullptr ? text : ""), juce::dontSendNotification);
    }
}

void MultiSwitch::setAuxText(int cell, const char* text)
{
    if (!twoLine || cell < 0 || cell >= count) return;
    labels[cell + 5]->setText(juce::String::fromUTF8(text != nullptr ? text : ""),
                              juce::dontSendNotification);
}

void MultiSwitch::setColors(unsigned c0, unsigned c1, unsigned c2, unsigned c3, unsigned c4)
{
    const unsigned given[5] = {c0, c1, c2, c3, c4};
    colors[0] = c0;
    // Looks back at the stored colour, not the argument, so repeats chain: (a, 1, 1, b, 1) gives
    // a, a, a, b, b.
    for (int j = 1; j < 5; ++j) colors[j] = given[j] == 1 ? colors[j - 1] : given[j];
    repaint();
}

void MultiSwitch::setEnabled(int position, bool on)
{
    if (position < 0 || position >= count) return;
    posEnabled[position] = on;
    // The null node fails the cast in the callback, so current stays and only the look is worked
    // out again. The current position keeps its black caption even when disabled.
    listener_callback(0, nullptr);
}

void MultiSwitch::listener_callback(int, ncl::Cnode* node)
{
    if (auto* par = dynamic_cast<ncl::Cpar*>(node)) current = par->getPos();
    for (int j = 0; j < count; ++j)
    {
        uint32_t colour = colours::ashGrey;
        if (j == current)
            colour = colours::black;
        else if (posEnabled[j])
            colour = colours::lightGrey;
        labels[j]->setColour(juce::Label::textColourId, juce::Colour(colour));
        if (labels[j + 5] != nullptr)
            labels[j + 5]->setColour(juce::Label::textColourId, juce::Colour(colour));
    }
    if (isVertical())
    {
        highlight[0] = 0;
        highlight[1] = current * getHeight() / count;
    }
    else
    {
        highlight[0] = current * getWidth() / count;
        highlight[1] = 0;
    }
    repaint();
}

// The cell under the press, from one pixel inside its leading edge; the display follows through
// the parameter's notification.
void MultiSwitch::mouseDown(const juce::MouseEvent& e)
{
    const int along = isVertical() ? e.y : e.x;
    const int extent = isVertical() ? getHeight() : getWidth();
    if (extent <= 0) return;
    // With three cells over 90 pixels, 30 gives 29 * 3 / 90 = 0 and 31 gives 30 * 3 / 90 = 1. The
    // limit keeps the index valid for posEnabled.
    const int cell = juce::jlimit(0, count - 1, (along - 1) * count / extent);
    auto* par = static_cast<ncl::Cpar*>(listener.get_par());
    if (!posEnabled[cell] || par == nullptr) return;
    par->setPos(cell, false, 0);
}

void MultiSwitch::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const bool large = w > 31 && h > 31;
    g.fillAll(juce::Colour(large ? colours::panelGrey : colours::black));
    // The callback stores the parameter's position unchecked, so one beyond the cells draws no
    // highlight instead of indexing past colors.
    if (current >= 0 && current < count)
    {
        g.setColour(juce::Colour(colors[current]));
        g.fillRoundedRectangle(
            juce::Rectangle<int>(highlight[0], highlight[1], highlight[2], highlight[3]).toFloat(), 3.0f);
    }
    if (!large) return;
    g.setColour(juce::Colour(col_greyscale[0]));
    for (int j = 0; j < count; ++j)
    {
        const auto cell = isVertical() ? juce::Rectangle<int>(0, j * h / count, w, h / count)
                                       : juce::Rectangle<int>(j * w / count, 0, w / count, h);
        g.drawRoundedRectangle(cell.toFloat(), 2.0f, 1.0f);
    }
}

} // namespace gui_modules
