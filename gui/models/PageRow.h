#pragma once

#include "gui/widgets/FxButton.h"

using gui_modules::litFirst;
using gui_modules::litSecond;

// One row of a picture page's table: the widget's kind, picture, size and place, the parameter it
// edits, its caption, how it shows its value, and which frame of its picture is the lit one. Every
// effect page and model page drawn over a background is its picture plus a table of these.
struct PageRow
{
    enum Kind
    {
        knob,
        button,
        radio,
        // A caption whose text the page sets from its parameter.
        label,
        // A button lit while it is the active control, whose clicks make it so (the read-out pages).
        active,
        // A cap that slides along a track; a digit read-out; a character read-out; a key that steps
        // its parameter by a fixed amount on each press.
        fader,
        digits,
        characters,
        push,
        // A knob drawn without a picture: a value arc and a pointer, its value written below.
        arc
    };
    // Parameters other than the numbered slots; keySolo is the side chain's listen switch.
    static constexpr int on = -1, mix = -2, gain = -3, keySolo = -4;
    // A widget that follows no parameter: a button the page answers itself.
    static constexpr int unbound = -9;

    Kind kind;
    // Null: an empty image (an invisible click area).
    const char* picture;
    int frames;
    int w, h, x, y;
    // A slot of the page's node (0..39), one of the names above (the effect pages read `on` as the
    // insert's switch), or unbound.
    int param;
    // Knobs: where the value label goes (0 on hover below, 1 above, 2 below, 3 and 4 always).
    int show;
    // Buttons: the frame that shows while lit, and whether they take clicks.
    gui_modules::FxButton::Frames lit;
    gui_modules::FxButton::Role role;
    // Radio buttons: the position they select, and a second one at which they are lit.
    int radioPos;
    int secondPos;
    // Knobs of 0 frames: the length the image travels; 0 keeps the knob's own.
    int travel = 0;
    // The name the page writes by the control; null: its parameter's own, or the one its page gives
    // the rows of the on switch (INSERT, GATE, DYNAMICS).
    const char* caption = nullptr;
    // Faders: the margin at each end of the cap's travel. Read-outs show their value in the form
    // `show` names (an FxParamType).
    int margin = 0;
    // Character read-outs: 0 left, 1 centred; their tint, an entry of the fixed palette (-1 keeps
    // the widget's own).
    int align = 0;
    int tint = -1;
    // Push keys: the steps each press adds.
    int increment = 0;
    // Buttons: the two frames stacked, not side by side; held on only while pressed.
    bool stacked = false;
    bool momentary = false;
};

constexpr PageRow dynKnob(const char* pic, int frames, int size, int x, int y, int param, int show)
{
    return {PageRow::knob,
            pic,
            frames,
            size,
            size,
            x,
            y,
            param,
            show,
            litSecond,
            gui_modules::FxButton::Role::key,
            -1,
            -1};
}

// One image that moves up `travel` pixels as its parameter rises.
constexpr PageRow dynSlider(const char* pic, int w, int h, int x, int y, int param, int travel)
{
    return {PageRow::knob, pic, 0, w, h, x, y, param, 0, litSecond, gui_modules::FxButton::Role::key, -1, -1,
            travel};
}

constexpr PageRow dynLabel(int w, int h, int x, int y, int param)
{
    return {PageRow::label,
            nullptr,
            0,
            w,
            h,
            x,
            y,
            param,
            0,
            litSecond,
            gui_modules::FxButton::Role::lamp,
            -1,
            -1};
}

constexpr PageRow dynSwitch(const char* pic, int w, int h, int x, int y, int param,
                            gui_modules::FxButton::Frames lit)
{
    return {PageRow::button, pic, 2, w, h, x, y, param, 0, lit, gui_modules::FxButton::Role::key, -1, -1};
}

// A lamp of a switch stands by the end the switch's lever goes to while the lamp is lit, where the
// word of that position is written: a lamp by the other end reads as lit for the other word.
constexpr PageRow dynLamp(const char* pic, int w, int h, int x, int y, int param,
                          gui_modules::FxButton::Frames lit)
{
    return {PageRow::button, pic, 2, w, h, x, y, param, 0, lit, gui_modules::FxButton::Role::lamp, -1, -1};
}

constexpr PageRow dynLamp(const char* pic, int size, int x, int y, int param,
                          gui_modules::FxButton::Frames lit)
{
    return dynLamp(pic, size, size, x, y, param, lit);
}

constexpr PageRow dynRadio(const char* pic, int size, int x, int y, int param, int pos,
                           gui_modules::FxButton::Frames lit, int secondPos = -1)
{
    return {PageRow::radio,
            pic,
            2,
            size,
            size,
            x,
            y,
            param,
            0,
            lit,
            gui_modules::FxButton::Role::key,
            pos,
            secondPos < 0 ? pos : secondPos};
}

// The rows of the effect pages: a filmstrip knob, a switch, and a lamp (a switch that takes no
// clicks and lets them through), each on a slot of the unit, the insert's switch or none.
constexpr PageRow fxKnob(const char* picture, int w, int h, int frames, int show, int x, int y, int slot,
                         const char* caption = nullptr)
{
    return {PageRow::knob,
            picture,
            frames,
            w,
            h,
            x,
            y,
            slot,
            show,
            litSecond,
            gui_modules::FxButton::Role::key,
            -1,
            -1,
            0,
            caption};
}

constexpr PageRow fxToggle(const char* picture, int w, int h, gui_modules::FxButton::Frames lit, int x, int y,
                           int slot, const char* caption = nullptr)
{
    return {
        PageRow::button, picture, 2, w, h, x, y, slot, 0, lit, gui_modules::FxButton::Role::key, -1, -1, 0,
        caption};
}

constexpr PageRow fxLamp(const char* picture, int w, int h, gui_modules::FxButton::Frames lit, int x, int y,
                         int slot, const char* caption = nullptr)
{
    return {
        PageRow::button, picture, 2, w, h, x, y, slot, 0, lit, gui_modules::FxButton::Role::lamp, -1, -1, 0,
        caption};
}

// The rows of the pages whose read-outs follow the active control: a two-frame button on a slot, lit
// while its parameter is the active control's; clicking it makes it the active one.
constexpr PageRow fxActive(const char* picture, int w, int h, int x, int y, int slot, const char* caption)
{
    return {PageRow::active,
            picture,
            2,
            w,
            h,
            x,
            y,
            slot,
            0,
            litSecond,
            gui_modules::FxButton::Role::key,
            -1,
            -1,
            0,
            caption};
}

// A selector of one position whose box is not square (a tab, a filter type).
constexpr PageRow fxRadio(const char* picture, int w, int h, int x, int y, int slot, int pos,
                          const char* caption = nullptr)
{
    return {PageRow::radio,
            picture,
            2,
            w,
            h,
            x,
            y,
            slot,
            0,
            litSecond,
            gui_modules::FxButton::Role::key,
            pos,
            pos,
            0,
            caption};
}

// The rows of faders, segment read-outs and push keys, and the button variants of the effect pages.
constexpr PageRow fxFader(const char* cap, int w, int h, int margin, int show, int x, int y, int slot,
                          const char* caption = nullptr)
{
    PageRow r = fxKnob(cap, w, h, 1, show, x, y, slot, caption);
    r.kind = PageRow::fader;
    r.margin = margin;
    return r;
}

constexpr PageRow fxDigits(const char* strip, int w, int h, int form, int x, int y, int slot,
                           const char* caption = nullptr)
{
    PageRow r = fxKnob(strip, w, h, 12, form, x, y, slot, caption);
    r.kind = PageRow::digits;
    return r;
}

constexpr PageRow fxCharacters(int w, int h, int form, int align, int tint, int x, int y, int slot)
{
    PageRow r = fxKnob("Reverb_13Segments_42X7Y8H14_png", w, h, 42, form, x, y, slot);
    r.kind = PageRow::characters;
    r.align = align;
    r.tint = tint;
    return r;
}

constexpr PageRow fxPush(const char* picture, int w, int h, int increment, int x, int y, int slot,
                         const char* caption = nullptr)
{
    PageRow r = fxToggle(picture, w, h, litSecond, x, y, slot, caption);
    r.kind = PageRow::push;
    r.increment = increment;
    return r;
}

constexpr PageRow fxArc(int w, int h, int x, int y, int slot, const char* caption = nullptr)
{
    PageRow r = fxKnob(nullptr, w, h, 0, 0, x, y, slot, caption);
    r.kind = PageRow::arc;
    return r;
}

// A name written by a read-out on a dark panel, which the captions do not name.
constexpr PageRow fxName(const char* text, int w, int h, int x, int y)
{
    PageRow r = dynLabel(w, h, x, y, PageRow::unbound);
    r.caption = text;
    return r;
}

constexpr PageRow named(PageRow r, const char* caption)
{
    r.caption = caption;
    return r;
}

constexpr PageRow stacked(PageRow r)
{
    r.stacked = true;
    return r;
}

constexpr PageRow momentary(PageRow r)
{
    r.momentary = true;
    return r;
}
