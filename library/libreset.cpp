/*
 * Brings live parameters and channel presets in line with older file versions.
 * libResetNewParameters covers the whole engine and must run before the file's own values are
 * applied, or it would overwrite them; libStripRules applies two such rules to a single strip.
 * libConvertChannelPreset edits the preset's document instead, except for the aux dynamics model,
 * which it sets on the live strip. Live writes go through a path lookup, so a parameter the engine
 * lacks is skipped.
 */
#include "core/ncl_par.h"
#include "library/libconvert.h"
#include "library/libjson_path.h"
#include "library/scope_groups.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"

#include <string>

namespace
{

// Gives null unless the path ends at a parameter. The tests for base itself and for isNode must
// come before the cast, which would be wrong for a node that is no parameter.
ncl::Cpar* livePar(ncl::Cnode* base, const std::string& path)
{
    if (base == nullptr) return nullptr;
    ncl::Cnode* n = base->seek(path.c_str());
    return n != nullptr && n != base && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

void setValue(ncl::Cnode* base, const std::string& path, float v)
{
    if (ncl::Cpar* p = livePar(base, path)) p->set(v, false, 0);
}

// Position 0: the first entry of an enumeration, off, or the lowest value of a level or range.
void setFirst(ncl::Cnode* base, const std::string& path)
{
    ncl::Cpar* p = livePar(base, path);
    if (p == nullptr) return;
    // Types with numbered positions take position 0, the others the raw value 0; a text parameter
    // is left as it is.
    const unsigned type = p->getType();
    if (type == ncl::T_INT || type == ncl::T_ENUM || type == ncl::T_FENUM)
        p->setPos(0, false, 0);
    else if (type != ncl::T_STR)
        p->setRaw(0.0f, false, 0);
}

void setText(ncl::Cnode* base, const std::string& path, const char* text)
{
    if (ncl::Cpar* p = livePar(base, path)) p->setString(text, -1, false, 0, false);
}

template <class F> void forStrips(ae::Cchannel* const* strips, int count, F&& f)
{
    for (int i = 0; i < count; i++)
        if (strips[i] != nullptr) f(strips[i]);
}

ae::Cchannel* liveStrip(int stripPos)
{
    if (AE == nullptr || stripPos < 0 || stripPos >= CaudioEngine::numStrips) return nullptr;
    return AE->strips[stripPos];
}

// Older aux strips knew only one dynamics model.
void setAuxDynamicsModel(int stripPos)
{
    // The kind is checked on the live strip, so a position that holds no aux strip changes
    // nothing.
    ae::Cchannel* strip = liveStrip(stripPos);
    if (strip != nullptr && strip->kind == ae::AUX) setText(strip, "dyn.mdl", "CMB");
}

} // namespace

void libResetNewParameters(int version)
{
    // The blocks below add up: version 5 skips the first and runs the rest, version 10 reaches
    // only the monitor line at the end, and 99, the value for a file without a version, changes
    // nothing.
    if (AE == nullptr || version > 10) return;
    ae::Cchannel* const* ch = AE->strips;
    ae::Cchannel* const* aux = AE->aux;
    if (version <= 4)
    {
        forStrips(ch, 40, [](ae::Cchannel* s) { setValue(s, "clink", 0.0f); });
        forStrips(aux, 8, [](ae::Cchannel* s) { setValue(s, "clink", 0.0f); });
    }
    if (version <= 5)
    {
        forStrips(ch, 40, [](ae::Cchannel* s) { setText(s, "in.set.dlymode", "M"); });
        forStrips(aux, 8,
                  [](ae::Cchannel* s)
                  {
                      setValue(s, "dyn.on", 0.0f);
                      setText(s, "eq.mdl", "STD");
                  });
    }
    if (version <= 6)
    {
        for (const scopegroups::Group& group : scopegroups::sources)
            for (int m = 1; m <= group.size; m++)
            {
                ncl::Cnode* source =
                    AE->seek(("io.in." + std::string(group.name) + "." + libjson::num(m)).c_str());
                // Without the test for AE, the two writes below would look up their names from the
                // engine's root.
                if (source == nullptr || source == AE) continue;
                setFirst(source, "rmt");
                setValue(source, "rcvc", 0.0f);
            }
        for (const char* path : {"harmt.a", "harmt.b", "harmt.c", "custsync.a", "custsync.b", "custsync.c"})
            setValue(AE->globals, path, 1.0f);
    }
    if (version <= 8)
    {
        forStrips(ch, 40, [](ae::Cchannel* s) { setValue(s, "tapwid", 100.0f); });
        forStrips(aux, 8,
                  [](ae::Cchannel* s)
                  {
                      setText(s, "in.set.dlymode", "M");
                      setValue(s, "in.set.dly", 0.0f);
                      setValue(s, "in.set.dlyon", 0.0f);
                  });
        const auto matrixSends = [](ae::Cchannel* s)
        {
            for (int m = 1; m <= 8; m++)
            {
                const std::string send = "send.MX" + libjson::num(m) + ".";
                setValue(s, send + "on", 0.0f);
                setFirst(s, send + "lvl");
                setValue(s, send + "pon", 0.0f);
                setFirst(s, send + "mode");
                setValue(s, send + "plink", 1.0f);
                setValue(s, send + "pan", 0.0f);
            }
        };
        forStrips(ch, 40, matrixSends);
        forStrips(aux, 8, matrixSends);
        forStrips(AE->buses, 16,
                  [](ae::Cchannel* s)
                  {
                      setValue(s, "dly.on", 0.0f);
                      setText(s, "dly.mode", "M");
                      setValue(s, "dly.dly", 0.0f);
                      // Sends 1 to 8 of a bus are not touched here.
                      for (int n = 9; n <= 16; n++)
                      {
                          const std::string send = "send." + libjson::num(n) + ".";
                          setValue(s, send + "on", 0.0f);
                          setFirst(s, send + "lvl");
                          setValue(s, send + "pre", 0.0f);
                      }
                  });
        forStrips(AE->matrices, 8,
                  [](ae::Cchannel* s)
                  {
                      setValue(s, "dir.on", 0.0f);
                      setFirst(s, "dir.lvl");
                      setValue(s, "dir.inv", 0.0f);
                      setFirst(s, "dir.in");
                  });
    }
    if (version <= 9)
        forStrips(ch, 40,
                  [](ae::Cchannel* s)
                  {
                      // A live width above 149.5, such as 150, falls back to 100, while 149 stays.
                      // Up to version 8 the block above has already set 100, so this test matters
                      // for version 9.
                      if (ncl::Cpar* tapwid = livePar(s, "tapwid");
                          tapwid != nullptr && tapwid->value > 149.5f)
                          tapwid->set(100.0f, false, 0);
                      // Positions count from 0, so this picks the fourth entry and the next line
                      // the second.
                      if (ncl::Cpar* lcs = livePar(s, "flt.lcs")) lcs->setPos(3, false, 0);
                      if (ncl::Cpar* hcs = livePar(s, "flt.hcs")) hcs->setPos(1, false, 0);
                  });
    for (const char* path : {"cfg.mon.1.dirin", "cfg.mon.2.dirin"}) setFirst(AE, path);
}

void libStripRules(int version, int stripPos)
{
    ae::Cchannel* strip = liveStrip(stripPos);
    if (strip == nullptr) return;
    if (version <= 4) setValue(strip, "clink", 0.0f);
    if (version <= 10) setAuxDynamicsModel(stripPos);
}

// Each block tests the version on its own. A version 5 aux preset runs libConvertV5, gets its four
// main pre flags cleared and sets CMB on the live strip; a version 9 channel preset runs only
// libConvertV10dyn.
void libConvertChannelPreset(LibJson& ch_data, int version, int kind, int stripPos)
{
    if (!ch_data.is_object()) return;
    if (version <= 2)
    {
        if (kind == ae::BUS) libConvertV2(ch_data, 2);
        if (kind == ae::MAIN) libConvertV2(ch_data, 3);
    }
    if (version == 4 || version == 5)
    {
        if (kind == ae::CH) libConvertV5(ch_data, 0);
        if (kind == ae::AUX) libConvertV5(ch_data, 1);
    }
    // libjson::set also adds the members that a preset lacks, so main.1.pre to main.4.pre exist as
    // false afterwards, unless something on the way is no object.
    if (version <= 6 && (kind == ae::CH || kind == ae::AUX || kind == ae::BUS))
        for (int m = 1; m <= 4; m++) libjson::set(ch_data, {"main", libjson::num(m), "pre"}, false);
    if (version <= 10)
    {
        // The aux case writes to the live strip and leaves ch_data alone, so stripPos must be the
        // strip that the preset is meant for.
        if (kind == ae::AUX)
            setAuxDynamicsModel(stripPos);
        else
            libConvertV10dyn(ch_data);
    }
}
