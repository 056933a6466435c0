#include "model/audio/ae_sysconfig.h"

#include "core/fileio.h"
#include "core/user_notice.h"

#include <cstring>

namespace ae
{
namespace
{
// Whether the file's text is whole: only printable characters and line breaks, quotes closed, and
// every command ended by its ',' as the writer leaves them. A NUL, a foreign byte or a command cut
// short would otherwise be dropped or half-applied without a word.
bool wholeText(const char* text, int count)
{
    auto foreign = [](unsigned char c) { return c < 0x20 || c >= 0x7F; };
    bool quoted = false;
    char last = ',';
    for (int i = 0; i < count; i++)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        if (foreign(c)) return false;
        last = static_cast<char>(c);
        // An escaped character is part of the value, a quote or a comma included.
        if (c == '\\' && i + 1 < count)
        {
            if (foreign(static_cast<unsigned char>(text[++i]))) return false;
        }
        else if (c == '\'')
            quoted = !quoted;
    }
    return !quoted && last == ',';
}
} // namespace

const char* const Csysconfig::ipmodestrings[2] = {"DHCP", "STATIC"};
const char* const Csysconfig::usbspeedstrings[2] = {"FS", "HS"};
const char* const Csysconfig::modulestrings[4] = {"NONE", "DANTE", "WSG", "ACOM"};

Csysconfig::Csysconfig() : Cnode(nullptr, "$syscfg", nullptr, 0)
{
    static const char* const ipNames[4] = {"ip0", "ip1", "ip2", "ip3"};
    static const char* const mskNames[4] = {"msk0", "msk1", "msk2", "msk3"};
    static const char* const gwNames[4] = {"gw0", "gw1", "gw2", "gw3"};

    consolename = strPar(this, "consolename", "CONSOLE NAME", 33, 16);
    logflags = strPar(this, "logflags", "LOGGING FLAGS", 3, 256);
    ipmode = enumPar(this, "ipmode", "IP MODE", 13, 2, ipmodestrings, false);
    for (int i = 0; i < 4; i++) ip[i] = intPar(this, ipNames[i], nullptr, 16, 0, 255);
    for (int i = 0; i < 4; i++) msk[i] = intPar(this, mskNames[i], nullptr, 16, 0, 255);
    for (int i = 0; i < 4; i++) gw[i] = intPar(this, gwNames[i], nullptr, 16, 0, 255);
    ipapply = own(new ncl::CparTrigger(this, "$ipapply", nullptr, 4));
    firmware = strPar(this, "$firmware", "FIRMWARE", 0, 64);
    firmware->setString("VERSION_FULL", -1, true, 0, false);
    cnsmdl = strPar(this, "$cnsmdl", "CONSOLE MODEL", 0, 32);
    tcplock = boolPar(this, "tcplock", "TCP REMOTE LOCK", 1);
    usbh_spd = enumPar(this, "usbh_spd", "USB HOST SPEED", 1, 2, usbspeedstrings, false);
    usbh_spd->setPos(1, false, 0);
    usbspd_act = enumPar(this, "$usbspd_act", "ACTIVE HOST SPEED", 64, 2, usbspeedstrings, false);
    usbspd_act->setPos(1, true, 0);
    opt_mod = enumPar(this, "opt_mod", "MODULE TYPE", 129, 4, modulestrings, false);
    for (ncl::CparInt*& p : spare) p = intPar(nullptr, "", nullptr, 0, 0, 255);
}

void Csysconfig::init()
{
    consolename->setString("Vexo-Edit", -1, false, 0, false);
    ipmode->setPos(0, false, 0);
}

void Csysconfig::update(unsigned)
{
    const juce::ScopedLock lock(fileLock);
    if (!savedKnown) return;
    dumpBuffer.clr();
    dump(&dumpBuffer, true);
    if (dumpBuffer.len() == savedDump.len() &&
        std::memcmp(dumpBuffer.c_str(), savedDump.c_str(), savedDump.len()) == 0)
        return;
    write_persistent_data();
}

bool Csysconfig::read_persistent_data()
{
    const juce::ScopedLock lock(fileLock);
    // The file's bytes fill the whole buffer, terminator included, so they are executed by count.
    dumpBuffer.clr();
    const int count = fio::Cfileio::readPersistentConfig(dumpBuffer.data(), fileCapacity);
    if (count <= 0)
    {
        dumpBuffer.clr();
        // An empty file holds nothing to keep; one that is there but could not be read does.
        if (fio::Cfileio::persistentConfigHeld()) setFileAside();
        return false;
    }
    bool whole = wholeText(dumpBuffer.c_str(), count);
    if (whole)
    {
        // Applied over the current values, which come back if any command fails.
        savedDump.clr();
        dump(&savedDump, true);
        whole = exec(dumpBuffer.c_str(), count, 0) == 0;
        if (!whole) exec(savedDump.c_str(), savedDump.len(), 0);
    }
    dumpBuffer.clr();
    if (!whole)
    {
        setFileAside();
        return false;
    }
    // What the file left unset keeps its value, so the baseline for later saves is the dump.
    savedDump.clr();
    dump(&savedDump, true);
    savedKnown = true;
    return true;
}

void Csysconfig::setFileAside()
{
    const std::string aside = fio::Cfileio::setPersistentConfigAside();
    fileHeld = aside.empty();
    if (fileHeld)
        notice::tellOnce("persistent-config", notice::Kind::Error, "SETTINGS FILE DAMAGED",
                         "LEFT AS IT IS, SETTINGS WILL NOT BE SAVED");
    else
        notice::tellOnce("persistent-config", notice::Kind::Warning, "SETTINGS FILE DAMAGED, DEFAULTS IN USE",
                         juce::String("KEPT AS ") + aside.c_str());
}

bool Csysconfig::write_persistent_data()
{
    const juce::ScopedLock lock(fileLock);
    // The damaged file is kept for the user, who was told that settings are not saved.
    if (fileHeld) return false;
    dumpBuffer.clr();
    dump(&dumpBuffer, true);
    if (!fileHolds(dumpBuffer)) fio::Cfileio::writePersistentConfig(dumpBuffer.c_str(), dumpBuffer.len());
    // A write that did not reach the file is retried with the next edit.
    const bool saved = fileHolds(dumpBuffer);
    if (saved) savedDump.set(dumpBuffer.c_str(), dumpBuffer.len());
    savedKnown = true;
    return notice::reportSave(saved, "PREFERENCES", fio::Cfileio::dataFolder());
}

bool Csysconfig::fileHolds(const Cstrref& text)
{
    compareBuffer.clr();
    const int count = fio::Cfileio::readPersistentConfig(compareBuffer.data(), fileCapacity);
    const bool same = count == text.len() && std::memcmp(compareBuffer.c_str(), text.c_str(), count) == 0;
    compareBuffer.clr();
    return same;
}

} // namespace ae
