/*
 * Builds the console's status parameters with their start values and carries the link's status on
 * into routing. Stream counts switch the available flags of the link's sources and outputs, and a
 * changed stream string makes the link sources' modes notify. These paths find the io node through
 * the top of the tree and its engine.
 */
#include "model/audio/ae_stat.h"

#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"

namespace ae
{

const char* const Ciostat::devstates[4] = {"-", "OK", "ERR", "UPD"};
const char* const Cstat::usbstatstrings[4] = {"-", "ERR", "IDLE", "BUSY"};
const char* const Cstat::devstates[3] = {"-", "OK", "ERR"};

Ciostat::Ciostat(ncl::Cnode* parent, const char* portName) : Cnode(parent, portName, nullptr, 0)
{
    // The count passed with an enum has to match its text table, here four entries.
    stat = enumPar(this, "stat", "STATUS", 0, 4, devstates, false);
    dev = strPar(this, "dev", "DEVICES", 0, 128);
    devc = strPar(nullptr, "devc", "DEVICE CODES", 0, 8);
    errorsc = intPar(this, "errorsc", "CORRECTED ERRORS", 0, 0, 9999);
    errorsu = intPar(this, "errorsu", "UNCORRECTED ERRORS", 0, 0, 9999);
    clrerr = boolPar(this, "clrerr", "CLEAR ERRORS", 0);
}

Cstat::Cstat() : Cnode(nullptr, "$stat", "STATE", 0)
{
    ports[0] = own(new Ciostat(this, "A"));
    ports[1] = own(new Ciostat(this, "B"));
    ports[2] = own(new Ciostat(this, "C"));
    lock = boolPar(this, "lock", "CLOCK LOCK", 0);
    lock->setPos(1, true, 0);
    ppm = intPar(this, "ppm", "CLOCK PPM", 0, -200, 200);
    ppm->set(0.0f, true, 0);
    solo = boolPar(this, "solo", "SOLO", 0);
    sip = boolPar(this, "sip", "SIP", 0);
    rtcerr = boolPar(this, "rtcerr", "RTC ERROR", 0);
    time = strPar(this, "time", "TIME", 0, 12);
    date = strPar(this, "date", "DATE", 0, 12);
    usbstate = enumPar(this, "usbstate", nullptr, 0, 4, usbstatstrings, false);
    usbvolname = strPar(this, "usbvolname", nullptr, 0, 20);
    usbvolname->setString("NO DRIVE", -1, true, 0, false);
    usbcnt = intPar(this, "usbcnt", "USB STREAMS", ncl::F_READONLY, 0, 48);
    lk_stat = enumPar(this, "lk_stat", "LK STATUS", 0, 3, devstates, false);
    lk_devices = strPar(this, "lk_devices", nullptr, 0, 128);
    lk_devc = strPar(this, "lk_devc", nullptr, 0, 16);
    lk_upcnt = intPar(this, "lk_upcnt", "LK UPSTREAMS", 0, 0, 32);
    lk_dncnt = intPar(this, "lk_dncnt", "LK DOWNSTREAMS", 0, 0, 32);
    lk_uprout = strPar(this, "lk_uprout", nullptr, 1, 32);
    // The start text fills the width of 32: the digits 1 to 9, then the 23 letters A to W.
    lk_uprout->setString("123456789ABCDEFGHIJKLMNOPQRSTUVW", -1, false, 0, false);
    rmt_a = strPar(this, "rmt_a", nullptr, 0, 16);
    rmt_b = strPar(this, "rmt_b", nullptr, 0, 16);
    rmt_c = strPar(this, "rmt_c", nullptr, 0, 16);
}

namespace
{
// Gives null when the tree has no engine. Callers then skip the sources or outputs, but the stream
// counts are still stored.
Cio* ioOf(ncl::Cnode* node)
{
    CaudioEngine* engine = engineOf(treeTop(node));
    return engine != nullptr ? engine->io : nullptr;
}
} // namespace

// With n = 8 the link sources 0 to 7 become available and the rest do not; 0 turns all of them
// off. The flags are set before the count parameter changes.
void Cstat::setLKUpStreams(int n)
{
    if (Cio* io = ioOf(this))
        for (int i = 0; i < Csource::grpcmax[Csource::groupLink]; i++)
            io->source(Csource::grpoffset[Csource::groupLink] + i)->available = i < n;
    lk_upcnt->set(static_cast<float>(n), true, 0);
}

// Works like the upstream count, but on the link's outputs, which have their own offset and
// maximum in the io tables.
void Cstat::setLKDnStreams(int n)
{
    if (Cio* io = ioOf(this))
        for (int i = 0; i < Cio::outpcmax[Cio::outputGroupLink]; i++)
            io->output(Cio::outpoffs[Cio::outputGroupLink] + i)->available = i < n;
    lk_dncnt->set(static_cast<float>(n), true, 0);
}

// Bit 0 is the one that stands for the stream string. No mode value changes here; the notification
// alone triggers the recomputation.
void Cstat::update(unsigned bits)
{
    if ((bits & 1) == 0) return;
    if (Cio* io = ioOf(this))
        for (int i = 0; i < Csource::grpcmax[Csource::groupLink]; i++)
            io->source(Csource::grpoffset[Csource::groupLink] + i)->mode->notify();
}

} // namespace ae
