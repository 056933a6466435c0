#pragma once

#include "core/strings.h"
#include "model/audio/ae_nodeowner.h"

#include <juce_core/juce_core.h>

namespace ae
{

// "$syscfg": the console's name, network and USB host settings, module type and firmware identity.
// Its text dump is the persistent configuration file, which is rewritten whenever a stored setting
// changes, so that edits survive a restart.
class Csysconfig : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int fileCapacity = 4096;

    static const char* const ipmodestrings[2];
    static const char* const usbspeedstrings[2];
    static const char* const modulestrings[4];

    Csysconfig();

    void init() override;
    // Saves the file when the stored settings differ from the last ones read or written.
    void update(unsigned bits) override;

    // Executes the file's commands on this node; false when the file is missing, empty, unreadable
    // or larger than fileCapacity bytes, or does not read back whole (a NUL or a byte outside the
    // text form, a command cut short, a command that fails). Such a file is moved aside to a ".bad"
    // name with nothing of it applied, and the user is told once; when it cannot be moved, no
    // default is ever written over it.
    bool read_persistent_data();
    // Writes the dump of the stored settings as the whole file, unless the file already holds it.
    void write_persistent_data();

    ncl::CparStr* consolename;
    ncl::CparStr* logflags;
    ncl::CparEnum* ipmode;
    ncl::CparInt* ip[4];
    ncl::CparInt* msk[4];
    ncl::CparInt* gw[4];
    ncl::CparTrigger* ipapply;
    ncl::CparStr* firmware;
    ncl::CparStr* cnsmdl;
    ncl::CparBool* tcplock;
    ncl::CparEnum* usbh_spd;
    ncl::CparEnum* usbspd_act;
    ncl::CparEnum* opt_mod;
    // Not part of the tree; nothing reads or writes them.
    ncl::CparInt* spare[12];

private:
    bool fileHolds(const Cstrref& text);
    void setFileAside();

    // Guards the buffers: the file is read at start on the message thread while the update
    // thread may already save.
    juce::CriticalSection fileLock;
    Cstr<fileCapacity> dumpBuffer;
    Cstr<fileCapacity> compareBuffer;
    // The dump as last read from or confirmed in the file; edits are saved only once it is known.
    Cstr<fileCapacity> savedDump;
    bool savedKnown = false;
    // A damaged file that could not be moved aside: it stays as the user's, unwritten.
    bool fileHeld = false;
};

} // namespace ae
