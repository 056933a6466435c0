#pragma once

#include "core/strings.h"
#include "model/audio/ae_nodeowner.h"

#include <atomic>
#include <cstdint>

namespace ce
{
class CuserControls;

// One control of a block: the encoder "enc" or the upper or lower button "bu", "bd". Its mode
// defines up to three value slots; its function text follows mode and slots, and the MIDI modes
// send their value when it changes.
class CuserControlElement : public ncl::Cnode, private ae::Cnodeowner
{
public:
    enum Ekind
    {
        ENC,
        BU,
        BD
    };
    static constexpr int encoderModes = 13;
    static constexpr int buttonModes = 33;

    // Built with a null parent when the layer does not hold this control.
    CuserControlElement(ncl::Cnode* parent, CuserControls* owner, int layer, int block, Ekind kind);

    // Bit 1: the mode changed, so the slots are redefined; then the follow-ups of every change.
    void update_direct(unsigned bits) override;
    // Writes the function text and sends the MIDI of the MIDI modes.
    void update(unsigned bits) override;

    // The parameter the element drives (null when none), its mode step and its three value slots.
    static void setControlData(CuserControlElement* element, ncl::Cpar*& target, int& mode,
                               ncl::Cpar** slots);

    // The function text the element shows now; at most 15 characters.
    void functionText(Cstr<16>& text) const;

    // A MIDI controller (encoder MIDICC, buttons MIDICCT and MIDICCP) on this channel step and
    // number, or a MIDI note button (MIDINT, MIDINP).
    bool isControlChange() const;
    bool isNote() const;
    bool matches(int ch, int number) const { return slot[0]->getPos() == ch && slot[1]->getPos() == number; }
    // The last MIDI value sent or seen on the element's present controller, -1 for none.
    int lastMidi() const;
    // A controller (or note) value that went out or came in: a control on that controller shows it
    // and remembers it, so that it does not send it back.
    void mirrorMidi(bool controller, int ch, int number, int value);

    CuserControls* const owner;
    const int layer;
    const int block;
    const Ekind kind;
    const bool encoder;
    ncl::CparEnum* mode;
    ncl::CparStr* name;
    ncl::CparStr* fname;
    ncl::CparVar* slot[3];

private:
    void defineSlots();
    void pageFollowUp();
    void otherFollowUp();
    void joinController();
    void takeOverMidiValue();
    void sendMidi(unsigned bits);

    // The update thread may see a selector change and the value it brought in one update or in
    // two, in either order of drains; so what was sent is remembered per controller rather than
    // forgotten by the update. `controller` holds a count of controller changes (high half) and
    // the mode and selectors it was counted for (low half); `midiMemory` the count (high half) and
    // the value last sent or seen (low half). A value remembered under an older count is forgotten.
    std::atomic<uint64_t> controller{0xffffffffu};
    std::atomic<uint64_t> midiMemory{0xffffffffu};
};

// One of the four blocks of a layer: a light, its colour and three controls.
class CuserControlBlock : public ncl::Cnode, private ae::Cnodeowner
{
public:
    // `index` 0..3; the node is numbered index + 1.
    CuserControlBlock(ncl::Cnode* parent, CuserControls* owner, int layer, int index, bool noLedColour,
                      bool noEncoder, bool noLowerButton);

    int layer;
    int index;
    bool noEncoder;
    bool noLowerButton;
    ncl::CparBool* led;
    ncl::CparInt* col;
    CuserControlElement* elements[3];
};

// A layer of custom controls: four blocks. Parts a layer lacks are built outside the tree.
class CuserControlLayer : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int blocks = 4;

    CuserControlLayer(int number, ncl::Cnode* parent, const char* name, const char* longName,
                      bool noLedColour, bool noEncoder, bool noLowerButton);
    // The numbered layers 1..16 of "user", with every part.
    CuserControlLayer(int number, ncl::Cnode* parent, int index);

    CuserControlBlock* block(int b) const { return blockList[b]; }

    int number;

private:
    void build(bool noLedColour, bool noEncoder, bool noLowerButton);
    CuserControlBlock* blockList[blocks] = {};
};

// "user": the custom controls of a control-engine tree, 31 layers of four blocks.
class CuserControls : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int layers = 31;
    static constexpr int firstNumberedLayer = 6;
    static constexpr int numberedLayers = 16;
    static constexpr int dawButtons = 118;

    explicit CuserControls(ncl::Cnode* parent);

    CuserControlLayer* layer(int l) const { return layerList[l]; }
    CuserControlElement* element(int l, int b, int e) const { return layerList[l]->block(b)->elements[e]; }

    // DAW button 0..117 of the active emulation of the editor's DAW engine.
    static void send_daw_button(int button, bool pressed);
    static bool is_daw_button(int button);

    ncl::CparInt* sel;
    ncl::CparEnum* mode;
    ncl::CparEnum* cmode;
    ncl::CparInt* daw;
    ncl::Cnode* cuser;
    ncl::CparInt* sdIdx;
    ncl::CparInt* sessionpos[2];
    ncl::CparInt* markerpos[2];
    ncl::CparEnum* fixfader;
    // Target of the MIDI program-change buttons.
    ncl::CparInt* pgm;

private:
    CuserControlLayer* layerList[layers] = {};
};

} // namespace ce
