#pragma once

#include <cstdint>

// The GUI's two colour tables (ARGB): fixed accent colours and a grey ramp from black (0) to
// white (8) whose brightness follows the user's gamma preference. color_setColors fills both.
extern uint32_t col_fixcol[22];
extern uint32_t col_greyscale[9];
// Opacity of dimming overlays, and of selection fills (which nothing raises above 0).
extern float COL_overlayopacity;
extern float COL_selectopacity;

// The 18 channel colours, indexed by the step index of a colour parameter; the GUI and the
// surfaces' displays share them.
extern const uint32_t cc_chcolors[18];

void color_setColors(float gamma);

// The fixed colours the pages use beside the two tables, named after what they look like. A page
// names its colours here or in the tables, never by value.
namespace colours
{
inline constexpr uint32_t black = 0xFF000000;
inline constexpr uint32_t nearBlack = 0xFF1B1B1B;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr uint32_t nearWhite = 0xFFF0F0F0;
inline constexpr uint32_t lightGrey = 0xFFCBCBCB;
inline constexpr uint32_t midGrey = 0xFF8E8E8E;
inline constexpr uint32_t dimGrey = 0xFF5F5F5F;
inline constexpr uint32_t ashGrey = 0xFF545454;
inline constexpr uint32_t unlitGrey = 0xFF373737;
inline constexpr uint32_t panelGrey = 0xFF2B2B2B;
inline constexpr uint32_t mustard = 0xFFF0CB5C;
inline constexpr uint32_t darkMustard = 0xFF78652E;
inline constexpr uint32_t darkOlive = 0xFF796E00;
inline constexpr uint32_t darkYellow = 0xFF737300;
inline constexpr uint32_t ochre = 0xFFBD631A;
inline constexpr uint32_t lemon = 0xFFE7E600;
inline constexpr uint32_t amber = 0xFFFAC536;
inline constexpr uint32_t olive = 0xFF829900;
inline constexpr uint32_t lime = 0xFF96CC00;
inline constexpr uint32_t green = 0xFF00BF3F;
inline constexpr uint32_t springGreen = 0xFF1EE760;
inline constexpr uint32_t grassGreen = 0xFF01B23E;
inline constexpr uint32_t darkGreen = 0xFF005F1F;
// Nearly opaque, as the feed dialog's pan action has always been.
inline constexpr uint32_t leafGreen = 0xFE41AB1F;
inline constexpr uint32_t cyan = 0xFF4CF0FA;
// The framework's own colour of a question's icon.
inline constexpr uint32_t teal = 0xFF00B0B9;
inline constexpr uint32_t azure = 0xFF00A5FF;
inline constexpr uint32_t skyBlue = 0xFF4A90E2;
inline constexpr uint32_t steelBlue = 0xFF4175C8;
inline constexpr uint32_t slateBlue = 0xFF3E63CC;
inline constexpr uint32_t deepBlue = 0xFF203A64;
inline constexpr uint32_t petrol = 0xFF00527F;
inline constexpr uint32_t navy = 0xFF2D3C53;
inline constexpr uint32_t red = 0xFFFF4343;
inline constexpr uint32_t coral = 0xFFF25056;
inline constexpr uint32_t salmon = 0xFFFF7A7A;
inline constexpr uint32_t crimson = 0xFFE02040;
inline constexpr uint32_t maroon = 0xFF7F2121;
inline constexpr uint32_t violet = 0xFF9E00FF;
// The dim send dots, nearly opaque as they have always been.
inline constexpr uint32_t dimDotBlue = 0xFE0D5F8C;
inline constexpr uint32_t dimDotGreen = 0xFE0D6C2C;
inline constexpr uint32_t dimDotYellow = 0xFE80800D;
inline constexpr uint32_t dimDotRed = 0xFE8C2E2E;

// Of the routing and monitoring pages.
// The unlit states of the monitor page's solo and talk buttons: their lit colours, nearly dark.
inline constexpr uint32_t unlitOlive = 0xFF202600;
inline constexpr uint32_t unlitGreen = 0xFF002F0F;
inline constexpr uint32_t unlitCoral = 0xFF3C1415;
inline constexpr uint32_t unlitOchre = 0xFF2F1806;
inline constexpr uint32_t unlitAmber = 0xFF3E310D;
// The mode colours of a source tile whose source does not exist.
inline constexpr uint32_t unavailableOlive = 0xFF414C00;
inline constexpr uint32_t unavailableOchre = 0xFF5E310D;

// Of the dialogs, the set-up window, the library and the model pages.
inline constexpr uint32_t paleRed = 0xFFFF5F5F;
// A console's firmware that is neither a release nor built from changed sources.
inline constexpr uint32_t firmwareUnreleased = 0xFFF2DD00;
// The needle meters of the compressor model pages: the face, its marks, the amber of a lit window
// and the shade of a dark one.
inline constexpr uint32_t needleFace = 0xFFE9E0C8;
inline constexpr uint32_t needleMarks = 0xFF2A2622;
inline constexpr uint32_t needleAmber = 0xFFC06A1F;
inline constexpr uint32_t needleShade = 0xFF101010;
// The model pages' captions: dark over a light background, light over a dark one, and the
// background taken where a page has no picture.
inline constexpr uint32_t captionOnLight = 0xFF1A1A1A;
inline constexpr uint32_t captionOnDark = 0xFFE6E6E6;
inline constexpr uint32_t captionGround = 0xFF303030;
// The scope dots' states, nearly opaque as they have always been: partly in scope (contents, then
// channels), partly blocked by the safes, partly safe.
inline constexpr uint32_t scopePartContents = 0xFEBFAC75;
inline constexpr uint32_t scopePartChannels = 0xFE6C8FB8;
inline constexpr uint32_t scopePartBlocked = 0xFEA477A0;
inline constexpr uint32_t scopePartSafe = 0xFEC67676;

// Of the strips and the channel pages.
inline constexpr uint32_t copper = 0xFFC06A1F;
inline constexpr uint32_t brick = 0xFF803030;

// Of the widgets and the main window.
inline constexpr uint32_t brightBlue = 0xFF1EACFF;
inline constexpr uint32_t raspberry = 0xFFE50041;
inline constexpr uint32_t sand = 0xFFE0A040;
// The see-through grey over the fader section while a layer is being moved.
inline constexpr uint32_t moveVeil = 0x6F747678;

// Of the effect pages, the library and the recorder.
inline constexpr uint32_t yolk = 0xFFE7D600;
inline constexpr uint32_t gold = 0xFFE69B10;
inline constexpr uint32_t sage = 0xFF98BB71;
inline constexpr uint32_t snow = 0xFFF3F3F3;
inline constexpr uint32_t paperWhite = 0xFFF6F2F6;
// The combinator's veil over a band it does not show, and its five bands' colours.
inline constexpr uint32_t combinatorVeil = 0xFF202018;
inline constexpr uint32_t bandRed = 0xFFFD6D6D;
inline constexpr uint32_t bandOrange = 0xFFE49529;
inline constexpr uint32_t bandViolet = 0xFFDE6AEA;
inline constexpr uint32_t bandLavender = 0xFF9D90FF;
inline constexpr uint32_t bandTeal = 0xFF08C0C0;
// The library: its file kinds' colours (snapshots, snippets, clips, effect and channel presets), the
// folder entries, the navigation panel and the darker blue of a show.
inline constexpr uint32_t snapOrange = 0xFFF3A22F;
inline constexpr uint32_t snipTan = 0xFFE0B274;
inline constexpr uint32_t fxMauve = 0xFFB87BBA;
inline constexpr uint32_t chanKhaki = 0xFFE4E08A;
inline constexpr uint32_t folderBlue = 0xFFA0BAE3;
inline constexpr uint32_t navigationSlate = 0xFF282E38;
inline constexpr uint32_t showDarkBlue = 0xFF0F567F;
// The browser's dimmed entries: the date, the name and the second line.
inline constexpr uint32_t dimDate = 0xFF2F2F2F;
inline constexpr uint32_t dimName = 0xFF656565;
inline constexpr uint32_t dimSecondLine = 0xFF474747;
// The custom-controls editor's target groups: sends, spill, effects, DAW, recorder and USB.
inline constexpr uint32_t sendRed = 0xFF79282B;
inline constexpr uint32_t spillRed = 0xFF701020;
inline constexpr uint32_t fxPurple = 0xFF7F197B;
inline constexpr uint32_t dawBrown = 0xFF7D621B;
inline constexpr uint32_t recorderGreen = 0xFF0F7330;
inline constexpr uint32_t usbBlue = 0xFF254871;
// The MIDI elements' bar in the fader-layer editor's pickers.
inline constexpr uint32_t midiMaroon = 0xFF7F3D3D;

// An opaque colour at half its brightness, as the dimmed lamps and boxes show it.
inline constexpr uint32_t halfBright(uint32_t argb)
{
    return ((argb >> 1) & 0x7F7F7F) | 0xFF000000;
}
} // namespace colours
