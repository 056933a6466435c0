/*
 * Builds the "user" tree from the top down: CuserControls creates its 31 layers, each layer four
 * blocks, and each block a light, a colour and three control elements. A layer's flags travel down
 * through build to the block, which gives the parts to be left out a null parent. Callers can
 * therefore use the same members on every layer, whether or not the part is in the tree. Each
 * object owns the children it creates, and a pointer to CuserControls is passed along to every
 * element.
 */
#include "model/control/ce_usercontrol.h"

#include "model/control/ce_usercontrol_tables.h"

namespace ce
{

namespace
{
// Indexed by Ekind, so the order has to stay ENC, BU, BD.
const char* const elementNames[3] = {"enc", "bu", "bd"};

// The flags name what a layer lacks: "gpio", with all three set, keeps only its upper button,
// while "U1" has the light and colour as well.
struct NamedLayer
{
    const char* name;
    const char* longName;
    bool noLedColour;
    bool noEncoder;
    bool noLowerButton;
};

// Layers 0..5, then 22..30; the numbered layers 6..21 lie between them.
constexpr NamedLayer firstLayers[6] = {
    {"gpio", "GPIO", true, true, true},   {"user", "USER", true, true, false},
    {"daw1", "DAW 1", true, true, false}, {"daw2", "DAW 2", true, true, false},
    {"daw3", "DAW 3", true, true, false}, {"daw4", "DAW 4", true, true, false},
};
constexpr NamedLayer lastLayers[9] = {
    {"U1", "U1", false, true, true}, {"U2", "U2", false, true, true},  {"U3", "U3", false, true, true},
    {"U4", "U4", false, true, true}, {"MM", "M/M", false, true, true}, {"D1", "D1", false, true, true},
    {"D2", "D2", false, true, true}, {"D3", "D3", false, true, true},  {"D4", "D4", false, true, true},
};
} // namespace

CuserControlElement::CuserControlElement(ncl::Cnode* parent, CuserControls* controls, int layerNumber,
                                         int blockIndex, Ekind elementKind)
    : Cnode(parent, elementNames[elementKind], nullptr, 0), owner(controls), layer(layerNumber),
      block(blockIndex), kind(elementKind), encoder(elementKind == ENC)
{
    if (encoder)
        mode = enumPar(this, "mode", "MODE", updMode, encoderModes, usertexts::encmodestrings, true);
    else
        mode = enumPar(this, "mode", "MODE", updMode, buttonModes, usertexts::btnmodestrings, true);
    name = strPar(this, "name", "NAME", 0, 16);
    fname = strPar(this, "$fname", "FUNCTION NAME", ncl::F_READONLY, 16);
    // The slots and the mode must both exist before defineSlots runs, since it reads the mode to
    // give the slots their meaning. Later mode changes carry updMode, which makes update_direct
    // define them anew.
    for (int i = 0; i < 3; i++) slot[i] = own(new ncl::CparVar(this, i + 1));
    defineSlots();
}

CuserControlBlock::CuserControlBlock(ncl::Cnode* parent, CuserControls* owner, int layerNumber,
                                     int blockIndex, bool noLedColour, bool withoutEncoder,
                                     bool withoutLowerButton)
    : Cnode(parent, blockIndex + 1, nullptr, 0), layer(layerNumber), index(blockIndex),
      noEncoder(withoutEncoder), noLowerButton(withoutLowerButton)
{
    // A part the layer lacks still exists, outside the tree, so that every block has the same members.
    ncl::Cnode* lightParent = noLedColour ? nullptr : this;
    led = boolPar(lightParent, "led", "LED", 0);
    col = intPar(lightParent, "col", "COLOR", 0, 1, 18);
    elements[0] = own(
        new CuserControlElement(noEncoder ? nullptr : this, owner, layer, index, CuserControlElement::ENC));
    // The upper button is the one control that every layer has, so it takes no flag.
    elements[1] = own(new CuserControlElement(this, owner, layer, index, CuserControlElement::BU));
    elements[2] = own(new CuserControlElement(noLowerButton ? nullptr : this, owner, layer, index,
                                              CuserControlElement::BD));
}

CuserControlLayer::CuserControlLayer(int layerNumber, ncl::Cnode* parent, const char* layerName,
                                     const char* layerLongName, bool noLedColour, bool noEncoder,
                                     bool noLowerButton)
    : Cnode(parent, layerName, layerLongName, 0), number(layerNumber)
{
    build(noLedColour, noEncoder, noLowerButton);
}

CuserControlLayer::CuserControlLayer(int layerNumber, ncl::Cnode* parent, int nodeIndex)
    : Cnode(parent, nodeIndex, nullptr, 0), number(layerNumber)
{
    build(false, false, false);
}

// Runs while the CuserControls constructor is still filling its members, so blocks and elements
// may store the pointer to it but must not use its parameters or layers yet.
void CuserControlLayer::build(bool noLedColour, bool noEncoder, bool noLowerButton)
{
    // Layers hang only under "user".
    auto* controls = static_cast<CuserControls*>(parent);
    for (int b = 0; b < blocks; b++)
        blockList[b] =
            own(new CuserControlBlock(this, controls, number, b, noLedColour, noEncoder, noLowerButton));
}

CuserControls::CuserControls(ncl::Cnode* parent) : Cnode(parent, "user", nullptr, 0)
{
    sel = intPar(this, "sel", "SEL LAYER", 0, 1, 16);
    mode = enumPar(this, "mode", "BUTTON MODE", 0, 5, usertexts::buttonmodestrings, false);
    cmode = enumPar(this, "cmode", "CHANNEL MODE", 0, 8, usertexts::chmodestrings, false);
    daw = intPar(nullptr, "$daw", "DAW USE", 0, 0, 2);
    // Runs on through all three loops, so the order of creation fixes the layer indices: "gpio" is
    // 0, the numbered nodes 1..16 are 6..21, "U1" is 22 and "D4" is 30. Inserting a layer shifts
    // all those after it.
    int l = 0;
    for (const NamedLayer& n : firstLayers)
    {
        layerList[l] = own(
            new CuserControlLayer(l, this, n.name, n.longName, n.noLedColour, n.noEncoder, n.noLowerButton));
        l++;
    }
    for (int k = 1; k <= numberedLayers; k++, l++) layerList[l] = own(new CuserControlLayer(l, this, k));
    for (const NamedLayer& n : lastLayers)
    {
        layerList[l] = own(
            new CuserControlLayer(l, this, n.name, n.longName, n.noLedColour, n.noEncoder, n.noLowerButton));
        l++;
    }
    cuser = own(new ncl::Cnode(this, "cuser", nullptr, 0));
    // No member keeps these three; they are reached as the children 1..3 of cuser.
    for (int k = 1; k <= 3; k++) own(new ncl::CparVar(cuser, k))->defineInt(nullptr, nullptr, 0, 1, 24);
    // From here on the parameters have no parent, so they are reached through the members and not
    // by a path in the tree.
    sdIdx = intPar(nullptr, "sdIdx", "SD-CARD ID", 0, 0, 1);
    sessionpos[0] = intPar(nullptr, "sessionpos1", nullptr, 0, 1, 100);
    sessionpos[1] = intPar(nullptr, "sessionpos2", nullptr, 0, 1, 100);
    markerpos[0] = intPar(nullptr, "markerpos1", nullptr, 0, 1, 100);
    markerpos[1] = intPar(nullptr, "markerpos2", nullptr, 0, 1, 100);
    fixfader = enumPar(nullptr, "fixfader", nullptr, 0, 4, usertexts::fixfaderstrings, false);
    pgm = intPar(nullptr, "", nullptr, 0, 0, 0);
}

} // namespace ce
