// The console's control port: one command per line, answered by lines and a closing ".".
//   ping | wait | stats | rxstat | clear | rx1 | pause | resume | close | quit | meterlog | metering
//   refuse | accept              ends the connection and refuses new ones (discovery still
//                                answers), or takes them again
//   rxat <n>                     when the count of bytes received first reached n (0: not yet)
//   exec <text command>          runs a command of the node language on the tree (source 0)
//   bindump [path]               hash and value tokens of the stored values, as hex
//   scramble <seed> [path]       sets every writable stored parameter under path at random
//   send <hex> | sendch <n> <hex> raw bytes, or one framed block on channel n, to the editor
//   meters <period ms> <burst>   paces the meter packets: `burst` of them every period
//   meterpause <ms>              sends no meter packet for that long, then goes on at its pace
//   pace <bytes> <ms>            sends each answer in parts of `bytes`, `ms` apart (0 0: at once)
//   ends <all|known|promised|never|held|twice>
//                                how answers are closed: all (each once), known (no answer for a node
//                                it lacks), promised (only the whole tree is answered), never, held
//                                (closed by "release"), twice
//   release                      sends the end bytes held back, one for each answer; answers the count
//   models <seed> <count> <strip> [strip ...] [fx<unit> ...]
//                                switches the gate, dynamics and EQ models of the strips (0-based) and
//                                the models of the effect units (1-based) at random, count times, as
//                                fast as it can; answers the count
//   list <path> [entry ...]      fills the play list ("play.$songs", announced to the editor) or a
//                                recorder string list
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/textstream.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stringlist.h"
#include "model/audio/ae_sysconfig.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"
#include "sim_console.h"
#include "sim_hex.h"
#include "sim_udp_console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace vexosim
{

namespace
{
class Text : public Ctextstream
{
public:
    void putchr(char c) override { text += c; }
    std::string text;
};

ncl::Cnode* at(const std::string& path)
{
    if (AE == nullptr) return nullptr;
    return path.empty() ? AE : AE->seek(path.c_str());
}

int scramble(ncl::Cnode* node, std::mt19937& rng)
{
    int count = 0;
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return 0;
    do
    {
        if (c->isEnabled() && !c->isNoStore() && !c->isRO())
        {
            if (c->isNode())
                count += scramble(c, rng);
            else
            {
                auto* p = static_cast<ncl::Cpar*>(c);
                // Texts are left alone: the tree reads them without a lock, so writing them while
                // the worker threads read would race.
                if (p->getType() != ncl::T_STR)
                {
                    // Always a different step, so every count is a change.
                    if (p->steps() >= 2)
                        p->setPos((p->getPos() + 1 +
                                   static_cast<int>(rng() % static_cast<unsigned>(p->steps() - 1))) %
                                      p->steps(),
                                  false, 0);
                    else
                        p->setRaw(static_cast<float>(rng() % 10001) / 10000.0f, false, 0);
                    count++;
                }
            }
        }
        c = c->next;
    } while (c != node->firstChild);
    return count;
}

std::string rest(const std::string& line, size_t from)
{
    while (from < line.size() && line[from] == ' ') from++;
    return from < line.size() ? line.substr(from) : std::string();
}
} // namespace

void setPlayList(const std::vector<std::string>& names)
{
    ae::Caudioplayer* player = AE->player;
    // As the console's own list arrives: one entry per name, no type text.
    std::vector<unsigned char> payload;
    for (const std::string& name : names)
    {
        payload.push_back(static_cast<unsigned char>(name.size()));
        payload.insert(payload.end(), name.begin(), name.end());
        payload.push_back(0);
    }
    player->updatePlayListPars(static_cast<unsigned>(names.size()), payload.data(),
                               static_cast<int>(payload.size()));
    // A console's "$songs" has as many entries as its list, and so has the definition the editor
    // asks for; its table's first entries are the names just stored.
    ncl::CparEnum* songs = player->songs;
    songs->defineEnum(songs->name.load(), songs->longName.load(), songs->flags.load(),
                      static_cast<int>(player->count()), songs->textTable(), false);
    AE->chg_notify(songs, 0);
}

std::string SimConsole::command(const std::string& line)
{
    const auto space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string arg = space == std::string::npos ? std::string() : rest(line, space);

    if (verb == "ping") return "pong\n";
    if (verb == "wait")
    {
        AE->wait_idle();
        return "";
    }
    if (verb == "stats")
        return "raw=" + std::to_string(rawBytes.load()) +
               " connections=" + std::to_string(connections.load()) +
               " connected=" + (peerAddress().isEmpty() ? "0" : "1") + "\n";
    if (verb == "rxstat")
        return "raw=" + std::to_string(rawBytes.load()) + " at=" + std::to_string(lastRxNs.load()) +
               " chunks=" + std::to_string(rawChunks.load()) + "\n";
    if (verb == "rxat") return "at=" + std::to_string(arrivalOf(std::atoll(arg.c_str()))) + "\n";
    if (verb == "clear")
    {
        const juce::ScopedLock sl(logLock);
        channel1.clear();
        requests.clear();
        return "";
    }
    if (verb == "requests")
    {
        const juce::ScopedLock sl(logLock);
        return requests;
    }
    if (verb == "rx1")
    {
        const juce::ScopedLock sl(logLock);
        return toHex(channel1) + "\n";
    }
    if (verb == "pause" || verb == "resume")
    {
        pauseTaken.reset();
        paused = verb == "pause";
        // The answer comes once the reader reads no more, so that what the editor sends next stays
        // unread; a dropped client ends the wait too.
        if (paused && !peerAddress().isEmpty()) pauseTaken.wait(10000);
        return "";
    }
    if (verb == "close")
    {
        dropClient();
        return "";
    }
    if (verb == "refuse")
    {
        refuseConnections();
        return "";
    }
    if (verb == "accept") return takeConnections() ? "" : "port taken\n";
    if (verb == "meterlog") return meterRequestLog();
    if (verb == "metering") return std::string("metering=") + (metersSubscribed() ? "1" : "0") + "\n";
    if (verb == "meters")
    {
        int period = 20, burst = 1, moving = 0;
        std::sscanf(arg.c_str(), "%d %d %d", &period, &burst, &moving);
        setMeterPacing(period, burst, moving != 0);
        return "";
    }
    if (verb == "meterpause")
    {
        pauseMeters(std::atoi(arg.c_str()));
        return "";
    }
    if (verb == "models")
    {
        std::vector<std::string> words;
        for (size_t from = 0; from < arg.size();)
        {
            const size_t end = std::min(arg.find(' ', from), arg.size());
            if (end > from) words.push_back(arg.substr(from, end - from));
            from = end + 1;
        }
        if (words.size() < 3) return "usage: models <seed> <count> <strip> ...\n";
        std::mt19937 rng(static_cast<unsigned>(std::stoul(words[0])));
        const int count = std::stoi(words[1]);
        std::vector<ncl::Cpar*> models;
        for (size_t i = 2; i < words.size(); i++)
        {
            if (words[i].rfind("fx", 0) == 0)
            {
                const int unit = std::stoi(words[i].substr(2)) - 1;
                if (unit >= 0 && unit < ae::fxUnitCount) models.push_back(AE->fx->units[unit]->mdl);
                continue;
            }
            const int strip = std::stoi(words[i]);
            if (strip < 0 || strip >= static_cast<int>(std::size(AE->strips))) return "no such strip\n";
            ae::Cchannel* c = AE->strips[strip];
            for (ncl::Cpar* p :
                 {c->gate != nullptr ? c->gate->mdl : nullptr, c->dyn != nullptr ? c->dyn->mdl : nullptr,
                  c->eq != nullptr ? c->eq->mdl : nullptr})
                if (p != nullptr) models.push_back(p);
        }
        if (models.empty()) return "no models\n";
        for (int i = 0; i < count; i++)
        {
            ncl::Cpar* p = models[rng() % models.size()];
            if (p->steps() < 2) continue;
            // A switch and the model's defaults are made whole before the change thread sends them,
            // as a console reports a switch: a value sent under the next model while the model
            // sent is this one would land in the wrong range at the editor.
            const juce::ScopedLock whole(ncl::eventLock);
            p->setPos(static_cast<int>((p->getPos() + 1 + rng() % static_cast<unsigned>(p->steps() - 1)) %
                                       static_cast<unsigned>(p->steps())),
                      false, 0);
        }
        AE->wait_idle();
        return std::to_string(count) + "\n";
    }
    if (verb == "pace")
    {
        int bytes = 0, ms = 0;
        std::sscanf(arg.c_str(), "%d %d", &bytes, &ms);
        paceBytes = bytes;
        paceMs = ms;
        return "";
    }
    if (verb == "ends")
    {
        static const std::pair<const char*, Ends> modes[] = {
            {"all", Ends::all},     {"known", Ends::known}, {"promised", Ends::promised},
            {"never", Ends::never}, {"held", Ends::held},   {"twice", Ends::twice}};
        for (const auto& [name, mode] : modes)
            if (arg == name)
            {
                ends = mode;
                return "";
            }
        return "unknown mode\n";
    }
    if (verb == "release")
    {
        const int count = heldEnds.exchange(0);
        const std::vector<unsigned char> closing(static_cast<size_t>(count), Cbinarystream::T_END);
        if (count > 0 && !sendOnChannel(1, closing.data(), count)) return "not connected\n";
        return std::to_string(count) + "\n";
    }
    if (verb == "quit")
    {
        quit = true;
        return "";
    }
    if (verb == "exec")
    {
        Text out;
        int rc;
        {
            const juce::ScopedLock sl(modelLock);
            rc = AE->exec(arg.c_str(), -1, 0, &out);
            modelText = AE->syscfg->cnsmdl->getString(false);
        }
        return out.text + (out.text.empty() || out.text.back() == '\n' ? "" : "\n") +
               "rc=" + std::to_string(rc) + "\n";
    }
    if (verb == "bindump")
    {
        ncl::Cnode* n = at(arg);
        if (n == nullptr) return "no such node\n";
        ByteCollector out;
        n->dump(&out, true, false);
        return toHex(out.bytes) + "\n";
    }
    if (verb == "scramble")
    {
        const auto sp = arg.find(' ');
        std::mt19937 rng(static_cast<unsigned>(std::stoul(arg.substr(0, sp))));
        ncl::Cnode* n = at(sp == std::string::npos ? std::string() : rest(arg, sp));
        if (n == nullptr) return "no such node\n";
        const int count = n->isNode() ? scramble(n, rng) : 0;
        AE->wait_idle();
        return std::to_string(count) + "\n";
    }
    if (verb == "list")
    {
        std::vector<std::string> words;
        for (size_t from = 0; from < arg.size();)
        {
            const size_t end = std::min(arg.find(' ', from), arg.size());
            if (end > from) words.push_back(arg.substr(from, end - from));
            from = end + 1;
        }
        if (words.empty()) return "no such node\n";
        ncl::Cnode* n = at(words[0]);
        const juce::ScopedLock sl(modelLock);
        if (auto* strings = dynamic_cast<ae::Cstringlist*>(n))
        {
            for (size_t i = 1; i < words.size(); i++)
                strings->setString(static_cast<unsigned>(i - 1), words[i].c_str());
            strings->setCount(static_cast<unsigned>(words.size() - 1));
            return "";
        }
        if (n == nullptr || n != AE->player->songs) return "no such node\n";
        setPlayList(std::vector<std::string>(words.begin() + 1, words.end()));
        AE->wait_idle();
        return "";
    }
    if (verb == "send")
    {
        const auto bytes = fromHex(arg);
        return sendRaw(bytes.data(), static_cast<int>(bytes.size())) ? "" : "not connected\n";
    }
    if (verb == "sendch")
    {
        const auto sp = arg.find(' ');
        const int channel = std::stoi(arg.substr(0, sp));
        const auto bytes = fromHex(sp == std::string::npos ? std::string() : rest(arg, sp));
        return sendOnChannel(channel, bytes.data(), static_cast<int>(bytes.size())) ? "" : "not connected\n";
    }
    return "unknown command\n";
}

} // namespace vexosim
