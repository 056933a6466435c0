/*
 * Edits one parameter through a slim horizontal slider and keeps the slider, the value text and a
 * hand-painted indicator in step with it. Binding sets the range and the name, then calls
 * listener_callback, which turns the parameter's position into indicatorPos; paint works from that
 * stored number and the type. A change of the parameter that limits type 7 goes through the same
 * callback. Releasing the mouse may also send a locate command to a recorder card.
 */
#include "gui/widgets/Encoder.h"

#include "core/colors.h"
#include "core/online_state.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"

#include <algorithm>
#include <string>

namespace gui_modules
{

namespace
{
// setParam keeps the current indicator for this number and for any above it.
constexpr int keepType = 13;
constexpr uint32_t negativeWidth = colours::crimson;
// Card states STOP and PPAUSE; locating to "stime" is marker 101.
constexpr int pausedState = 1;
constexpr int locateToTime = 101;

juce::Colour grey(int k)
{
    return juce::Colour(col_greyscale[k]);
}

void setUpLabel(juce::Label& label, int w, juce::Justification just)
{
    label.setFont(fonts::plain(w >= 160 ? 18.0f : 16.0f));
    label.setJustificationType(just);
    label.setColour(juce::Label::textColourId, juce::Colour(colours::nearWhite));
    label.setInterceptsMouseClicks(false, false);
}

void bar(juce::Graphics& g, int x, int y, int w, int h)
{
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), 2.0f);
}
} // namespace

Encoder::Encoder(int w, int h, EncoderType type, ncl::Cpar* par)
    : ControlElement(w, h, par, 3, true), encoderType(type),
      frameRect(0.0f, 0.0f, static_cast<float>(w), 120.0f), maxListener(this, nullptr, 1),
      indicatorColour(col_greyscale[8])
{
    setUpLabel(nameLabel, w, juce::Justification::centredLeft);
    setUpLabel(valueLabel, w, juce::Justification::centredRight);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(valueLabel);
    if (par != nullptr)
    {
        bindRange(par);
        nameLabel.setText(juce::String::fromUTF8(par->shownName()), juce::dontSendNotification);
        setVisible(true);
        listener_callback(0, par);
    }
    else
    {
        setVisible(false);
    }
    nameLabel.setVisible(type != 10);
    valueLabel.setVisible(type != 10);
    resized();
}

void Encoder::bindRange(ncl::Cpar* par)
{
    // A slider range needs its end above its start, so a parameter with a single step still gets 0
    // to 1.
    setRange(0.0, std::max(par->steps() - 1, 1), 1.0);
    setValue(par->getPos(), juce::dontSendNotification);
}

// The range, name and visibility come first and the callback last, so that a maxParam's limit
// (and the hiding of an empty list) outlasts a re-bind.
void Encoder::setParam(ncl::Cpar* par, EncoderType type, bool hideValue, const char* name)
{
    if (type < keepType) encoderType = type;
    param = par;
    listener.reassign(par);
    nameLabel.setVisible(encoderType != 10);
    valueLabel.setVisible(encoderType != 10 && !hideValue);
    if (par == nullptr)
    {
        setVisible(false);
        return;
    }
    bindRange(par);
    nameLabel.setText(juce::String::fromUTF8(name != nullptr ? name : par->shownName()),
                      juce::dontSendNotification);
    setVisible(true);
    listener_callback(0, par);
}

void Encoder::setSdMaxParam(ncl::Cpar* p)
{
    maxParam = p;
    maxListener.assign(p);
    repaint();
}

// With c as '*', "* Gain *" becomes " Gain " after the erase and "Gain" after the trim. A name
// made up of c and spaces ends up empty.
void Encoder::trimName(char c)
{
    const juce::String name = nameLabel.getText();
    if (name.isEmpty()) return;
    Cstr<16> text;
    text.set(name.toRawUTF8());
    std::string s(text.c_str());
    if (s.find(c) == std::string::npos) return;
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    const auto first = s.find_first_not_of(' ');
    s = first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
    nameLabel.setText(juce::String::fromUTF8(s.c_str()), juce::dontSendNotification);
}

void Encoder::resized()
{
    const int w = getWidth();
    if (wideName)
    {
        // At a width of 200 the name covers 0 to 120 and the value starts at 112. The 8 shared
        // pixels lie at the inner ends of both labels, whose texts are justified outwards.
        nameLabel.setBounds(0, 0, w / 2 + 20, 20);
        valueLabel.setBounds(w / 2 + 12, 0, w / 2 - 12, 20);
        return;
    }
    nameLabel.setBounds(0, 0, w / 2 + 2, 20);
    valueLabel.setBounds(w / 2 + 2, 0, w / 2 - 2, 20);
}

void Encoder::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr)
    {
        repaint();
        return;
    }
    const int w = getWidth();
    // Type 7 scales against the limit and not the parameter's own steps: with m at 5, position 2
    // and a width of 170 the indicator lands at 2 / 4 * 160 = 80. The callback ignores its id, so
    // a change of maxParam runs this too and can hide or show the control.
    if (encoderType == 7 && maxParam != nullptr)
    {
        // A list of m entries offers steps 0 .. m - 2; one entry or none leaves nothing to choose.
        const int m = maxParam->getPos();
        if (m > 1)
        {
            const int r = m - 1;
            indicatorPos = static_cast<int>(static_cast<float>(param->getPos()) / static_cast<float>(r) *
                                            static_cast<float>(w - 10));
            setRange(0.0, r, 1.0);
            setVisible(true);
        }
        else
        {
            setVisible(false);
        }
    }
    else if (encoderType == 9)
    {
        indicatorPos = param->getPos();
    }
    else
    {
        indicatorPos = param->getPos(w - 10);
    }
    // Follows the parameter without a change notification, so an update from the model does not
    // come back as a user's edit.
    setValue(param->getPos(), juce::dontSendNotification);
    if (showValueText)
    {
        Cstr<16> text;
        param->getString(&text, true, true, false);
        valueLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
    repaint();
}

void Encoder::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int pos = indicatorPos;
    const int type = encoderType;
    if (highlight) g.fillAll(grey(8).withAlpha(0.25f));
    if (type <= 8)
    {
        g.setColour(grey(5));
        g.fillRect(5, h - 10, w - 10, 2);
    }
    const juce::Colour colour = isEnabled() ? juce::Colour(indicatorColour) : grey(5);
    g.setColour(colour);
    const auto tick = [&]
    {
        g.setColour(grey(8));
        g.fillRect(w / 2 - 1, h - 16, 2, 14);
    };
    const auto dot = [&]
    {
        // Maps 0 .. w - 10 to left edges 5 .. w - 12, which keeps the 8 pixel dot inside the
        // control. At a width of 170, position 80 gives 80 / 160 * 153 + 4 = 80.5, cut to 80, plus
        // 1 = 81.
        const int x =
            static_cast<int>(
                static_cast<float>(pos) / static_cast<float>(w - 10) * static_cast<float>(w - 17) + 4.0f) +
            1;
        bar(g, x, h - 16, 8, 14);
    };
    const int half = (w - 10) / 2;
    switch (type)
    {
    case 0:
    case 8:
    case 10:
        if (type == 10) g.setColour(grey(5));
        bar(g, 6, h - 13, pos, 8);
        // This fixed stub keeps something visible at position 0, where the bar itself has no
        // width.
        bar(g, 5, h - 13, 4, 8);
        if (type == 0) break;
        g.setColour(grey(8));
        g.fillRect(static_cast<int>(static_cast<float>(w) * 0.77f), h - 16, 2, 14);
        break;
    case 1:
        bar(g, pos + 4, h - 13, w - pos - 10, 8);
        bar(g, w - 9, h - 13, 4, 8);
        break;
    case 2:
        // At a width of 170 half is 80 and the centre 85: position 20 fills 25 to 85, position 100
        // fills 85 to 106.
        if (pos < half)
            bar(g, pos + 5, h - 13, half - pos, 8);
        else
            bar(g, w / 2, h - 13, pos - half + 1, 8);
        tick();
        break;
    case 3:
    {
        // The distance from the middle counts on both sides: at a width of 170, positions 110 and
        // 50 both fill 55 to 115, the second in the negative colour. At 0 only the tick remains.
        const int d = pos - half;
        if (d > 0)
        {
            bar(g, w / 2 - d, h - 13, 2 * d, 8);
        }
        else
        {
            g.setColour(juce::Colour(negativeWidth));
            bar(g, w / 2 + d, h - 13, -2 * d, 8);
        }
        tick();
        break;
    }
    case 4:
    {
        // The bar shrinks as the position grows. At a width of 170, position 0 gives e = 160 * 230
        // / 500 = 73 and a bar 162 wide; position 160 gives e = 0 and leaves the 16 pixel core.
        const int e = ((w - 10 - pos) * 230) / 500;
        bar(g, w / 2 - 8 - e, h - 13, 2 * e + 16, 8);
        tick();
        break;
    }
    case 5:
        dot();
        g.setColour(isEnabled() ? grey(8) : grey(5));
        g.fillRect(w / 2 - 1, h - 13, 2, 8);
        break;
    case 6:
    case 7:
        dot();
        break;
    case 9:
        // The cell pitch is laid out for these two widths, 8 and 10 pixels; at any other width no
        // cells are drawn.
        if (w != 144 && w != 170) break;
        for (int j = 0; j < 16; ++j)
        {
            g.setColour(j == pos ? juce::Colour(indicatorColour) : grey(4));
            if (w == 144)
                bar(g, 9 + 8 * j, h - 16, 5, 12);
            else
                bar(g, 6 + 10 * j, h - 16, 8, 12);
        }
        break;
    default:
        break;
    }
    // frameRect is fixed at construction with this height, so the frame goes only with controls
    // that are exactly 120 high.
    if (h == 120)
    {
        g.setColour(grey(5));
        g.drawRect(frameRect, 2.0f);
    }
}

void Encoder::mouseUp(const juce::MouseEvent& e)
{
    seekRecorder();
    ControlElement::mouseUp(e);
}

// Releasing a card's elapsed time asks the stopped or paused card to locate there. The card nodes
// are looked up by their console paths, so nothing happens while the model has none.
void Encoder::seekRecorder()
{
    if (!ncl::isOnline() || !wideName || param == nullptr || AE == nullptr) return;
    for (int card = 1; card <= 2; ++card)
    {
        const juce::String node = "cards.vlive." + juce::String(card);
        ncl::Cpar* etime = ae::parAt(AE, (node + ".$stat.etime").toRawUTF8());
        // The bound parameter is matched by identity, so an encoder showing anything else passes
        // through the loop without effect.
        if (etime == nullptr || param != etime) continue;
        if (ae::stepOf(AE, (node + ".$stat.state").toRawUTF8()) > pausedState) continue;
        if (ae::stepOf(AE, (node + ".$stat.sessionpos").toRawUTF8()) <= 0) continue;
        ncl::Cpar* stime = ae::parAt(AE, (node + ".$ctl.stime").toRawUTF8());
        ncl::Cpar* gotomarker = ae::parAt(AE, (node + ".$ctl.gotomarker").toRawUTF8());
        if (stime == nullptr || gotomarker == nullptr) continue;
        // The time must be in place before the marker command, because the command locates to
        // whatever stime holds.
        stime->set(etime->value.load(), false, 0);
        gotomarker->setPos(locateToTime, false, 0);
    }
}

} // namespace gui_modules
