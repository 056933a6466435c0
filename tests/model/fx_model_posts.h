#pragma once

// A fixture for the effect models' tests: one full and one reduced effect unit on a running tree,
// the recording driver, and the DSP words the model posted, read back by coefficient index.

#include "fx_tree_fixture.h"

#include "core/ncl_par.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexotest
{

// Which array a post wrote: constants (cf), dezipped coefficients (cd) or read pointers (tbl).
enum class FxArea
{
    cf,
    cd,
    cdTarget, // the second copy of the dezipped coefficients, written by initial loads
    other
};

struct FxPost
{
    FxArea area;
    unsigned first;
    int count;
    bool flag;
    std::vector<uint32_t> words{};

    float f(int i) const
    {
        float v;
        std::memcpy(&v, &words.at(static_cast<size_t>(i)), sizeof v);
        return v;
    }
};

// A model's default preset and slot labels, and a slot change whose update sends every range.
struct FxSlotCase
{
    const char* code;
    const char* preset;
    const char* labels;
    const char* change;
    std::vector<FxPost> sends;
};

class FxModel : public FxTree
{
protected:
    void SetUp() override
    {
        drv->set_system_clock(48000.0f, AESYNC_INT);
        FxTree::SetUp();
        start({0, 8});
        root->wait_idle();
        drv->takeDsp();
    }

    ae::Cfxunit* unit() { return units[unitIndex].get(); }

    // Switches the unit (offline: with the model's defaults, also when it ran the model already) at
    // the given rate and takes the words of the update that followed.
    void use(const char* code, float rate = 48000.0f, int u = 0)
    {
        unitIndex = u;
        drv->set_system_clock(rate, AESYNC_INT);
        unit()->mdl->setString("NONE");
        root->wait_idle();
        ASSERT_TRUE(unit()->mdl->setString(code)) << code;
        settle();
    }

    // Runs a command list on the unit and takes the words of the update.
    void set(const std::string& commands)
    {
        ASSERT_EQ(unit()->exec(commands.c_str()), 0) << commands;
        settle();
    }

    void settle()
    {
        root->wait_idle();
        posts.clear();
        for (const DspWrite& w : drv->takeDsp()) take(w);
    }

    // The last word posted to an index, and whether one was posted since the last settle.
    float cd(int i) const { return word(cdWords, i); }
    float cf(int i) const { return word(cfWords, i); }
    // A word posted as a 32-bit integer.
    int32_t cfInt(int i) const
    {
        const float f = cf(i);
        int32_t v;
        std::memcpy(&v, &f, sizeof v);
        return v;
    }
    bool sentCd(int i) const { return sent(FxArea::cd, i); }
    bool sentCf(int i) const { return sent(FxArea::cf, i); }

    // The slots hold the model's labels in order and the values of its default preset: running an
    // item of the preset again moves no slot. Slots past the model's are unused.
    void expectDefaults(const std::string& preset, const std::string& labels)
    {
        std::vector<std::string> items, names;
        for (std::string::size_type a = 0, b; a <= preset.size(); a = b + 1)
        {
            b = std::min(preset.find(',', a), preset.size());
            items.push_back(preset.substr(a, b - a));
        }
        for (std::string::size_type a = 0, b; a <= labels.size(); a = b + 1)
        {
            b = std::min(labels.find(',', a), labels.size());
            names.push_back(labels.substr(a, b - a));
        }
        ASSERT_EQ(items.size(), names.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ(names[i], unit()->slots[i]->longName.load()) << i;
            EXPECT_NE(unit()->slots[i]->getUpdateCode(), 0u) << i;
            const std::string key = items[i].substr(0, items[i].find('='));
            const auto* s = dynamic_cast<ncl::Cpar*>(unit()->find(key.c_str()));
            ASSERT_NE(s, nullptr) << key;
            const float before = s->value;
            EXPECT_EQ(unit()->exec(items[i].c_str()), 0) << items[i];
            EXPECT_EQ(s->value, before) << items[i];
        }
        EXPECT_STREQ(unit()->slots[items.size()]->name, "n/a");
        EXPECT_EQ(unit()->exec(preset.c_str()), 0);
        settle();
    }

    // The posts of the last update to the model's arrays, in order, against the expected ranges.
    void expectSends(const std::vector<FxPost>& want) const
    {
        std::vector<FxPost> sent;
        for (const FxPost& p : posts)
            if (p.area != FxArea::other) sent.push_back(p);
        ASSERT_EQ(sent.size(), want.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(sent[i].area, want[i].area) << i;
            EXPECT_EQ(sent[i].first, want[i].first) << i;
            EXPECT_EQ(sent[i].count, want[i].count) << i;
            EXPECT_FALSE(sent[i].flag) << i;
        }
    }

    // Each case on a full unit (0) and a reduced one (8) at 44.1 kHz: the defaults, then the posts of
    // the change.
    void expectSlotsAndSends(const std::vector<FxSlotCase>& cases)
    {
        for (const FxSlotCase& c : cases)
            for (int u : {0, 8})
            {
                SCOPED_TRACE(std::string(c.code) + " unit " + std::to_string(u));
                use(c.code, 44100.0f, u);
                expectDefaults(c.preset, c.labels);
                set(c.change);
                expectSends(c.sends);
            }
    }

    // An initial load of the model: its constants and dezipped words from 0 on, flagged initial.
    void expectInitialLoad(const char* code, int constants, int coefficients)
    {
        SCOPED_TRACE(code);
        use(code);
        alginit();
        ASSERT_GE(posts.size(), 2u);
        EXPECT_EQ(posts[0].area, FxArea::cf);
        EXPECT_EQ(posts[0].count, constants);
        EXPECT_TRUE(posts[0].flag);
        EXPECT_EQ(posts[1].area, FxArea::cd);
        EXPECT_EQ(posts[1].count, coefficients);
        EXPECT_TRUE(posts[1].flag);
    }

    // Five words of a section spread stride apart from first on.
    std::vector<float> section(int first, int stride = 2) const
    {
        std::vector<float> w;
        for (int k = 0; k < 5; ++k) w.push_back(cd(first + stride * k));
        return w;
    }

    // Runs an initial load as the unit's re-initialisation would, and takes its words.
    void alginit()
    {
        ae::Cfxunit* u = unit();
        const ae::Cfxmodel& row = ae::Cfxunit::f_table_full[u->mdl->getPos()];
        std::memset(u->cf, 0, sizeof u->cf);
        std::memset(u->cd, 0, sizeof u->cd);
        row.alginit(unitIndex, u->cf, u->cd, u->full ? u->tbl : nullptr);
        posts.clear();
        for (const DspWrite& w : drv->takeDsp()) take(w);
    }

    int unitIndex = 0;
    std::vector<FxPost> posts;
    std::map<int, uint32_t> cdWords, cfWords;

private:
    // Areas of units 0 (effect DSP 0, full slot 0) and 8 (lite slot 4), as the DSP block places them.
    static constexpr unsigned cdBase[2] = {0x20c0110, 0x20c0110 + 4 * 310};
    static constexpr unsigned cfBase[2] = {0x20e0000, 0x20e04d8};
    static constexpr unsigned targetBase[2] = {0x20e0a10, 0x20e0a10 + 4 * 310};

    void take(const DspWrite& w)
    {
        const int k = unitIndex == 0 ? 0 : 1;
        FxArea area = FxArea::other;
        unsigned first = 0;
        std::map<int, uint32_t>* words = nullptr;
        if (w.address >= cdBase[k] && w.address < cdBase[k] + 310)
        {
            area = FxArea::cd;
            first = w.address - cdBase[k];
            words = &cdWords;
        }
        else if (w.address >= cfBase[k] && w.address < cfBase[k] + 310)
        {
            area = FxArea::cf;
            first = w.address - cfBase[k];
            words = &cfWords;
        }
        else if (w.address >= targetBase[k] && w.address < targetBase[k] + 310)
        {
            area = FxArea::cdTarget;
            first = w.address - targetBase[k];
        }
        // The chunks of one range count as one post, also where the target copy's chunks come
        // between them.
        FxPost* last = nullptr;
        for (auto p = posts.rbegin(); p != posts.rend() && last == nullptr; ++p)
            if (p->area == area) last = &*p;
        if (last != nullptr && area != FxArea::other &&
            last->first + static_cast<unsigned>(last->count) == first)
        {
            last->count += w.count;
            last->words.insert(last->words.end(), w.words.begin(), w.words.end());
        }
        else
            posts.push_back({area, first, w.count, w.flag, w.words});
        if (words == nullptr) return;
        for (int i = 0; i < w.count; ++i)
            (*words)[static_cast<int>(first) + i] = w.words[static_cast<size_t>(i)];
    }

    static float word(const std::map<int, uint32_t>& m, int i)
    {
        const auto it = m.find(i);
        EXPECT_NE(it, m.end()) << "no word at " << i;
        if (it == m.end()) return 0.0f;
        float v;
        std::memcpy(&v, &it->second, sizeof v);
        return v;
    }

    bool sent(FxArea a, int i) const
    {
        for (const FxPost& p : posts)
            if (p.area == a && i >= static_cast<int>(p.first) && i < static_cast<int>(p.first) + p.count)
                return true;
        return false;
    }
};

// The response of a section in BQ_LAYOUT order (b2, b0, b1, -a2, -a1) at z = 1 (DC) or z = -1
// (Nyquist).
inline float dcGain(const float* w)
{
    return (w[0] + w[1] + w[2]) / (1.0f - w[4] - w[3]);
}

inline float nyquistGain(const float* w)
{
    return (w[1] - w[2] + w[0]) / (1.0f + w[4] - w[3]);
}

} // namespace vexotest
