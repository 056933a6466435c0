#pragma once

#include "model/audio/ae_nodeowner.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ce
{

// One scene of a show.
struct SceneRecord
{
    char name[64];
    char file[256];
    // Short type label plus ",S", ",L", ",E" for skip, link and error.
    char typetext[24];
    char info[16];
    // 0 SNAP, 1 WAV, 2 FX, 3 SNIP, 4 CHN, 5 AUX, 6 BUS, 7 MAIN, 8 MTX.
    int32_t type;
    int32_t targets[5];
    char scopeContent[16];
    char scopeMain[6];
    char scopeSend[26];
    char scopeFeed[50];
    char tag[12];
    char miditx[64];
    uint8_t skip;
    uint8_t link;
    uint8_t error;
};

// "lib": a show of up to 1000 scenes, published as the enumeration "$scenes". In the console
// mirror the console's scene list arrives through updateSceneListPars.
class Clibrary : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int capacity = 1000;
    static constexpr int numTypes = 9;
    // "SNAP", "WAV", "FX", "SNIP", "CHN", "AUX", "BUS", "MAIN", "MTX".
    static const char* const typestrings[numTypes];
    // The channel presets' types, one per channel kind, from "CHN" on.
    static constexpr int firstChannelType = 4;

    explicit Clibrary(ncl::Cnode* parent);

    // The library page's switch of the library it shows: 0 the console's, else the editor's own.
    static ncl::CparInt* mediaswitch();

    // Nothing here reacts to a change.
    void update(unsigned bits) override;

    // Rebuilds the type texts and "$scenes" from the records.
    void updateListPars();
    // Replaces the records from a console scene list: count entries, each a length byte and the
    // name, then a length byte and the type text. Only the size bytes of data are read.
    void updateSceneListPars(unsigned count, const char* data, size_t size);

    ncl::CparEnum* scenes;
    // Parentless: set each time a console scene list has arrived.
    ncl::CparBool* updated;
    ncl::CparInt* actidx;
    ncl::CparStr* active;
    ncl::CparStr* actshow;
    ncl::CparEnum* action;
    ncl::CparInt* actionidx;
    // Parentless: the scene number 1.. shown and chosen by the show controls.
    ncl::CparInt* scenenum;
    ncl::CparInt* activeid;
    // Parentless, the editor's own library only: the scene (1-based) last recalled whole, 0 for
    // none. A scene that could not be recalled leaves it; a show of no scenes clears it.
    ncl::CparInt* loaded;
    // Parentless: end of show playback.
    ncl::CparTrigger* playend;
    int sceneCount = 0;
    // Folder of the loaded show file; relative scene paths are resolved against it.
    char showFolder[256] = {};
    std::unique_ptr<SceneRecord[]> records;
    // Texts of "$scenes": names, then type texts, the rest the empty text.
    const char* texts[2 * capacity];

private:
    void setRanges(int n);
};

} // namespace ce
