/*
 * Builds the short label that tells what a user control does. functionText reads the mode and the
 * first two slots and wraps the caller's buffer in a Ctext, then encoderText or buttonText picks a
 * format by mode. Names come from helpers that return null when there is nothing to show, and a
 * single null keeps the label empty. The mode numbers and slot meanings have to match those of
 * encoderTarget and buttonTarget, or a control would show one function and drive another.
 */
#include "core/strings.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/ce_usercontrol_tables.h"
#include "model/fx/ae_fx.h"

namespace ce
{

namespace
{
using namespace usertexts;

// Counts 16 buses, 4 mains and 8 matrices, in the order that sendLevel uses for its targets.
constexpr int sendTargets = 28;
// Values 0 to 15 choose a bank directly, 16 steps down and 17 steps up.
constexpr int ccBankMinus = 16;
constexpr int firstDelayFlag = 8;

// A strip's or send target's shown name; null outside the range or before the engine exists.
const char* stripName(int strip)
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return s != nullptr ? s->shownName() : nullptr;
}

const char* targetName(int target)
{
    if (target < 0 || target >= sendTargets || AE == nullptr || AE->buses[target] == nullptr) return nullptr;
    return AE->buses[target]->shownName();
}

const char* groupName(int group)
{
    if (group < 0 || group >= ae::Cgroup::groupCount) return nullptr;
    const char* n = ae::Cgroup::groupnames[group];
    // A group in range without a name gives an empty text and not null, so the label keeps its
    // prefix, such as DCA, instead of vanishing.
    return n != nullptr ? n : "";
}

// Picks entry i of a table of count texts; null outside it.
const char* pick(const char* const* table, int count, int i)
{
    return i >= 0 && i < count ? table[i] : nullptr;
}

bool missing(const char* text)
{
    return text == nullptr;
}

// A number always counts as present, 0 included. This overload lets put test texts and numbers in
// one expression.
bool missing(int)
{
    return false;
}

// The function text: cut to the 15 characters the parameter holds, and empty when a name it
// needs does not exist.
class Ctext
{
public:
    // Clearing here means that every path which writes nothing leaves an empty label and not the
    // previous one.
    explicit Ctext(Cstr<16>& text) : out(text) { out.clr(); }

    template <class... A> void put(const char* format, A... args)
    {
        // One null text drops the whole label, since a null must not reach %s. Without arguments
        // the fold is false, so fixed texts such as CC -1 are written.
        if ((missing(args) || ...)) return;
        out.fmt(format, args...);
    }

private:
    // Refers to the caller's buffer, which must outlive this object.
    Cstr<16>& out;
};

void effectText(Ctext& t, int unit, int par)
{
    if (unit < 0 || unit >= ae::fxUnitCount) return;
    // The mix is handled before the engine is tested because its label needs only the unit number:
    // unit 0 reads FX1 MIX.
    if (par == ae::fxSlotCount)
    {
        t.put("|FX%d MIX", unit + 1);
        return;
    }
    if (par < 0 || par > ae::fxSlotCount || AE == nullptr || AE->fx == nullptr) return;
    t.put("|FX%d %s", unit + 1, AE->fx->units[unit]->slots[par]->name.load());
}

void encoderText(Ctext& t, int m, int c, int b)
{
    switch (m)
    {
    case 1:
        t.put("|%s FDR", stripName(c));
        break;
    case 2:
        t.put("|%s PAN", stripName(c));
        break;
    case 3:
        // The mute groups follow the DCAs in the same name table, so without this limit their
        // names would appear behind DCA.
        if (c < ae::Cgroup::dcaCount) t.put("|DCA %s", groupName(c));
        break;
    case 4:
        t.put("SEND |%s", targetName(c));
        break;
    case 5:
        // From strip 64 on, the buses and mains (targets 0..19) read N/A. Strip 64 with target 20
        // goes on to the names.
        if (c > 63 && b < 20 && b >= 0)
            t.put("%s", "N/A");
        else
            t.put("|%s -> %s", stripName(c), targetName(b));
        break;
    case 6:
        effectText(t, c, b);
        break;
    case 7:
        // Only the first half of the 50 entries, the short texts, is used; the monitor texts of
        // mode 8 come from the long half.
        t.put("|DAW %s", pick(vpotstrings, 25, c));
        break;
    case 8:
        t.put("%s", pick(monstrings + 3, 3, c));
        break;
    case 9:
    {
        static const char* const lights[3] = {"LAMP", "GLOW", "PATCH"};
        t.put("%s", pick(lights, 3, c));
        break;
    }
    case 10:
        t.put("CC %d:%d", c + 1, b);
        break;
    case 11:
    case 12:
    {
        static const char* const sd[3] = {"POS", "MARKER", "SESSION"};
        t.put(m == 11 ? "|SD-1 %s" : "|SD-2 %s", pick(sd, 3, c));
        break;
    }
    default:
        break;
    }
}

// The second slot matters only for the CC bank, where b 0 reads CC 1.
void otherText(Ctext& t, int c, int b)
{
    if (c != otherCCBank)
    {
        t.put("%s", pick(otherdisplay, 27, c));
        return;
    }
    if (b >= 0 && b < ccBankMinus)
        t.put("CC %d", b + 1);
    else if (b == ccBankMinus)
        t.put("CC -1");
    else if (b == ccBankMinus + 1)
        t.put("CC +1");
}

// Entry 0 reads GPIO A and entry 4 reads GPIO *A. From 8 on the table text is used, and a negative
// entry passes null, which leaves the label empty.
void gpioText(Ctext& t, int c)
{
    if (c >= 0 && c < 4)
        t.put("GPIO %c", 'A' + c);
    else if (c >= 4 && c < firstDelayFlag)
        t.put("GPIO *%c", 'A' + c - 4);
    else
        t.put("DLY %s", c >= firstDelayFlag ? pick(gpiostrings, 15, c) : nullptr);
}

void buttonText(Ctext& t, int m, int c, int b)
{
    // Has a meaning only in modes 27 to 32, where 30 is the first mode of the second card.
    const char* sd = m >= 30 ? "SD-2" : "SD-1";
    switch (m)
    {
    case 1:
        t.put("|%s MUTE", stripName(c));
        break;
    case 2:
        t.put("|%s SOLO", stripName(c));
        break;
    case 3:
        t.put("|%s INS1", stripName(c));
        break;
    case 4:
        t.put("|%s INS2", stripName(c));
        break;
    case 18:
        t.put("|%s START", stripName(c));
        break;
    case 5:
        // The offset skips the DCA names, which come first in the table.
        if (c < ae::Cgroup::mgrpCount) t.put("|MGRP %s", groupName(ae::Cgroup::dcaCount + c));
        break;
    case 6:
        if (c < ae::Cgroup::dcaCount) t.put("|DCA %s", groupName(c));
        break;
    case 7:
        t.put("|%s |SOF", stripName(c));
        break;
    case 8:
        // The second slot names the spill and the first the fader area it goes to.
        t.put("|%s > %s", pick(spillstrings, 64, b), pick(CfaderAreas::areaidxstrings, 8, c));
        break;
    case 9:
        effectText(t, c, b);
        break;
    case 10:
        if (c >= 0 && c < CuserControls::dawButtons)
            t.put("|DAW %s",
                  dawbuttons[c].display != nullptr ? dawbuttons[c].display : dawbuttons[c].longText);
        break;
    case 11:
        t.put("|DAW %s", pick(vpotbuttonstrings, 49, c));
        break;
    case 12:
        t.put("|%s |%s", stripName(c), pick(chpagestrings, 11, b));
        break;
    case 13:
        // Only a page step that opens the sends view uses the second slot, as the send target to
        // name.
        if (showsSends(c))
            t.put("|%s SENDS", targetName(b));
        else
            t.put("|%s", pick(pagestrings, 16, c));
        break;
    case 14:
    case 15:
    {
        const char* area = pick(CfaderAreas::areaidxstrings, 8, c);
        if (area != nullptr) t.put(m == 14 ? "|FDR %s/%d" : "|VIEW %s/%d", area, b + 1);
        break;
    }
    case 16:
        otherText(t, c, b);
        break;
    case 17:
        gpioText(t, c);
        break;
    case 19:
        t.put("|SCN %s", pick(showctlstrings, 5, c));
        break;
    case 20:
        t.put("|SCENE %d", c + 1);
        break;
    case 21:
    case 22:
        t.put("CC %d:%d", c + 1, b);
        break;
    case 23:
    case 24:
        t.put("NOTE %d:%d", c + 1, b);
        break;
    case 25:
        // Both values count from 0 and are shown from 1, so 0 and 0 read PGM 1:1. In the CC and
        // NOTE labels only the first is raised.
        t.put("PGM %d:%d", c + 1, b + 1);
        break;
    case 26:
        t.put("%s", pick(usbprdisplay, 11, c));
        break;
    case 27:
    case 30:
        t.put("|%s %s", sd, pick(sdrecdisplay, 14, c));
        break;
    case 28:
    case 31:
        t.put("|%s S%d", sd, c + 1);
        break;
    case 29:
    case 32:
        // Entry 0 is RTZ, so marker 1 is already entry 1 and needs no offset, unlike the sessions
        // above, where entry 0 reads S1.
        if (c == 0)
            t.put("|%s RTZ", sd);
        else
            t.put("|%s M%d", sd, c);
        break;
    default:
        break;
    }
}
} // namespace

// A mode that neither switch knows, such as 0, gives an empty text.
void CuserControlElement::functionText(Cstr<16>& text) const
{
    Ctext t(text);
    const int m = mode->getPos();
    const int c = slot[0]->getPos();
    const int b = slot[1]->getPos();
    if (encoder)
        encoderText(t, m, c, b);
    else
        buttonText(t, m, c, b);
}

} // namespace ce
