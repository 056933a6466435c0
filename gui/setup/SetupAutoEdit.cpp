/*
 * Shows two grids of dots side by side and writes each change straight to the parameter behind the
 * dot. The editor handles the mouse for all of them: it looks up the dot under the pointer and
 * calls set_state() on it. A dot keeps no on/off state of its own, since is_on() reads the
 * parameter and listener_callback() derives the colours from it.
 */
#include "gui/setup/SetupAutoEdit.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"

SetupAutoEditDot::SetupAutoEditDot(const char* name, int index, ncl::Cpar* par, bool isAutoDot)
    : listener(this, par, 0), isAuto(isAutoDot), fill(col_greyscale[0]),
      nameLabel(52, 16, 14.0f, col_greyscale[0], name, juce::Justification::centred),
      numberLabel(52, 52, 18.0f, col_greyscale[0], juce::String(index + 1), juce::Justification::centred)
{
    // With interception off, JUCE hands presses to the editor underneath, so event positions
    // arrive in the editor's coordinates, as dotAt() needs.
    setInterceptsMouseClicks(false, false);
    nameLabel.setInterceptsMouseClicks(false, false);
    numberLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(numberLabel);
    layout::apply({{"name", nameLabel, {0, 2}}, {"number", numberLabel, {0, 10}}});
    // Run once by hand so that the colours match the parameter's present position before the first
    // paint.
    listener_callback(0, par);
    setSize(52, 52);
}

bool SetupAutoEditDot::is_on() const
{
    return static_cast<ncl::Cpar*>(listener.get_par())->getPos() != 0;
}

void SetupAutoEditDot::set_state(bool on)
{
    // Only the parameter is written here; the fill and text colours are left to
    // listener_callback().
    static_cast<ncl::Cpar*>(listener.get_par())->setPos(on ? 1 : 0, false, 0);
}

void SetupAutoEditDot::listener_callback(int, ncl::Cnode*)
{
    const bool on = is_on();
    uint32_t nameColour = col_greyscale[0];
    uint32_t numberColour = col_greyscale[0];
    // Both positions of a MAIN/ALT dot have a hue of their own, while an AUTO dot that is off
    // falls back to greys.
    if (!isAuto)
        fill = on ? col_fixcol[7] : col_fixcol[14];
    else if (on)
        fill = col_fixcol[16];
    else
    {
        fill = col_greyscale[1];
        nameColour = col_greyscale[4];
        numberColour = col_greyscale[5];
    }
    nameLabel.setColour(juce::Label::textColourId, juce::Colour(nameColour));
    numberLabel.setColour(juce::Label::textColourId, juce::Colour(numberColour));
    repaint();
}

void SetupAutoEditDot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(0.0f, 0.0f, 52.0f, 52.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.drawHorizontalLine(20, 4.0f, static_cast<float>(getWidth() - 8));
}

SetupAutoEdit::SetupAutoEdit()
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("SetupAutoEdit");
    for (int j = 0; j < numChannels + numAux; ++j)
    {
        // Aux follow the channels in j: j = 42 is aux index 2 and owns dots 84 and 85.
        const bool aux = j >= numChannels;
        const int index = aux ? j - numChannels : j;
        ae::Cchinput* in = aux ? AE->aux[index]->in : AE->strips[j]->in;
        const char* name = aux ? "AUX" : "CH";
        dots[2 * j] = std::make_unique<SetupAutoEditDot>(name, index, in->altsrc, false);
        dots[2 * j + 1] = std::make_unique<SetupAutoEditDot>(name, index, in->srcauto, true);
        // Five rows of eight channels, a gap after every sixteen, then the aux row.
        const int column = index % 8;
        // For j = 35 this is row 4 after two gaps: 80 + 224 + 8 = 312.
        const int y = aux ? 396 : 80 + 56 * (j / 8) + 4 * (j / 16);
        layout::apply({
            {"main or alternative", *dots[2 * j], {14 + 56 * column, y}},
            {"automatic", *dots[2 * j + 1], {494 + 56 * column, y}},
        });
        addAndMakeVisible(*dots[2 * j]);
        addAndMakeVisible(*dots[2 * j + 1]);
    }
    title = std::make_unique<gui_modules::TextLabel>(952, 48, 24.0f, col_greyscale[6], "INPUT SELECT",
                                                     juce::Justification::centred);
    title->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*title);
    layout::apply({{"title", *title, {0, 0}}});
    setSize(952, 464);
}

SetupAutoEdit::~SetupAutoEdit() = default;

SetupAutoEditDot* SetupAutoEdit::dotAt(juce::Point<int> p) const
{
    // At most one dot can match, because the pitch of 56 exceeds the dot size of 52; a point in a
    // gap gives null.
    for (const auto& dot : dots)
        if (dot->getBounds().contains(p)) return dot.get();
    return nullptr;
}

void SetupAutoEdit::mouseDown(const juce::MouseEvent& e)
{
    SetupAutoEditDot* dot = dotAt(e.getPosition());
    if (dot == nullptr) return;
    // The new value is fixed at the press, as the opposite of the pressed dot, and held for the
    // whole drag. A press outside the dots leaves painting off, so dragging from there changes
    // nothing.
    paintValue = !dot->is_on();
    dot->set_state(paintValue);
    painting = true;
}

void SetupAutoEdit::mouseDrag(const juce::MouseEvent& e)
{
    if (!painting) return;
    // The drag is not tied to the grid it began in: a dot of the other grid gets the same value.
    if (SetupAutoEditDot* dot = dotAt(e.getPosition())) dot->set_state(paintValue);
}

void SetupAutoEdit::mouseUp(const juce::MouseEvent&)
{
    painting = false;
}

void SetupAutoEdit::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    struct Panel
    {
        int x;
        const char* caption;
    };
    for (const Panel p : {Panel{4, "MAIN/ALT INPUT"}, Panel{484, "AUTO INPUT SELECT"}})
    {
        const juce::Rectangle<int> box(p.x, 48, 464, 410);
        g.setColour(juce::Colour(col_greyscale[0]));
        g.fillRect(box);
        g.setColour(juce::Colour(col_greyscale[4]));
        g.drawRoundedRectangle(box.toFloat(), 2.0f, 4.0f);
        g.fillRect(p.x + 1, 49, 462, 23);
        g.setColour(juce::Colour(col_greyscale[6]));
        g.setFont(fonts::plain(16.0f));
        g.drawText(p.caption, juce::Rectangle<int>(p.x, 48, 464, 24), juce::Justification::centred, false);
    }
}
