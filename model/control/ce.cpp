#include "model/control/ce.h"

#include "core/online_state.h"

CcontrolEngine* CE = nullptr;
CcontrolEngine* CCE = nullptr;

namespace ce
{

Cconfig::Cconfig(ncl::Cnode* parent) : Cnode(parent, "cfg", nullptr, 0)
{
    muteovr = boolPar(this, "muteovr", "MUTEGROUP/SIP OVERRIDE", 8);
}

Cmidiengine::Cmidiengine(ncl::Cnode* parent) : Cnode(parent, "midi", "MIDI CONTROL", 0) {}

void Cmidiengine::fader_change(int) {}

void Cmidiengine::mute_change(int) {}

void Cmidiengine::pan_change(int) {}

void Cmidiengine::dca_change(int) {}

void Cmidiengine::group_mute_change(int) {}

void Cmidiengine::fxpar_change(int, int) {}

Clibrary::Clibrary(ncl::Cnode* parent) : Cnode(parent, "lib", nullptr, 0) {}

void Clibrary::updateSceneListPars(unsigned, char*) {}

} // namespace ce

const char* const Clocalprefs::vexoModelStrings[6] = {"FULL",          "RACK",      "COMPACT",
                                                      "vexo-fullsize", "vexo-rack", "vexo-compact"};

Clocalprefs::Clocalprefs(ncl::Cnode* parent) : Cnode(parent, "_guiprefs", nullptr, 0)
{
    auto* model = own(new ncl::Cnode(this, "activeVexoModel", nullptr, 0));
    vexoModel = enumPar(model, "vexoModel", "VEXO MODEL", 0, 3, vexoModelStrings, true);
}

CcontrolEngine::CcontrolEngine(ncl::Cnode* parent) : Cnode(parent, "$ctl", "CONTROL", 0)
{
    cfg = own(new ce::Cconfig(this));
    midi = own(new ce::Cmidiengine(this));
    lib = own(new ce::Clibrary(this));
    if (parent == nullptr)
    {
        guiprefs = own(new Clocalprefs(this));
        setOnline(false);
    }
}

bool CcontrolEngine::isOnline()
{
    return ncl::isOnline();
}

void CcontrolEngine::setOnline(bool on)
{
    ncl::setOnline(on);
}
