// Definition records from the console, through the decoder the link runs, into the play list and
// the SD-card recorder's string lists.
#include "ae_instance.h"
#include "core/binarystream.h"
#include "core/capture_stream.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// Entries as the console writes an enumeration's type part: length and text, length and long text.
Bytes entries(const std::vector<std::pair<std::string, std::string>>& list)
{
    Bytes out;
    for (const auto& [text, longText] : list)
    {
        out.push_back(static_cast<unsigned char>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(static_cast<unsigned char>(longText.size()));
        out.insert(out.end(), longText.begin(), longText.end());
    }
    return out;
}

// A definition record of `par` whose type part is `count` and `payload`, closed as a reply is.
Bytes record(ncl::Cpar* par, unsigned count, const Bytes& payload)
{
    const std::string name = par->name.load();
    Bytes body;
    put32(body, par->parent != nullptr ? par->parent->hash : 0);
    put32(body, par->hash);
    body.insert(body.end(), {0, 0, static_cast<unsigned char>(name.size())});
    body.insert(body.end(), name.begin(), name.end());
    // No long name; the flags of an enumeration, whose type part is the count and the entries.
    body.insert(body.end(),
                {0, 0, 0x50, static_cast<unsigned char>(count >> 8), static_cast<unsigned char>(count)});
    body.insert(body.end(), payload.begin(), payload.end());
    Bytes out;
    out.reserve(body.size() + 4);
    out.push_back(Cbinarystream::T_RECORD);
    out.push_back(static_cast<unsigned char>(body.size() >> 8));
    out.push_back(static_cast<unsigned char>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(Cbinarystream::T_END);
    return out;
}

// A value token for `par` behind the record: the stream must still be in step after it.
Bytes valueAfter(ncl::Cpar* par, unsigned char value)
{
    Bytes out{Cbinarystream::T_HASH};
    put32(out, par->hash);
    out.push_back(value);
    return out;
}

struct MediaRecords : testing::Test
{
    // Started: records find their parameter by its hash.
    vexotest::ScopedEngine engine{true};

    // Feeds bytes as the console link does: one parser in byte-coded mode, the link's source.
    void receive(const Bytes& bytes)
    {
        ncl::Cnodeexec parser(engine.get(), 1, true);
        parser.exec_bin(bytes.data(), bytes.size());
        parser.finish();
    }

    ae::Cstringlist* list(const char* path) { return dynamic_cast<ae::Cstringlist*>(engine->seek(path)); }

    std::vector<std::string> texts(ae::Cstringlist* l)
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < l->count(); i++) out.push_back(l->entry(i));
        return out;
    }
};
} // namespace

TEST_F(MediaRecords, PlayListRecordFillsThePlayer)
{
    ae::Caudioplayer* player = engine->player;
    Bytes bytes = record(player->songs, 3, entries({{"INTRO", ""}, {"WALK-IN", "S"}, {"OUTRO", "H"}}));
    const Bytes after = valueAfter(player->repeat, 1);
    bytes.insert(bytes.end(), after.begin(), after.end());
    CnsCapture log;
    receive(bytes);

    ASSERT_EQ(player->count(), 3u);
    EXPECT_STREQ(player->song(0).name, "INTRO");
    EXPECT_STREQ(player->song(1).name, "WALK-IN");
    EXPECT_TRUE(player->song(1).skip);
    EXPECT_TRUE(player->song(2).stop);
    EXPECT_STREQ(player->songs->getEnum(2, true), "OUTRO");
    EXPECT_EQ(player->updated->getPos(), 1);
    EXPECT_EQ(player->selected->steps(), 3);
    EXPECT_NE(log.text().find("updatePlayListPars"), std::string::npos);
    EXPECT_EQ(player->repeat->getPos(), 1) << "the stream lost its step behind the record";
}

TEST_F(MediaRecords, StringListRecordsReachEachOfTheSixLists)
{
    const char* const paths[] = {
        "cards.vlive.1.$stat.sessionlist", "cards.vlive.1.$stat.markerlist", "cards.vlive.1.$stat.snamelist",
        "cards.vlive.2.$stat.sessionlist", "cards.vlive.2.$stat.markerlist", "cards.vlive.2.$stat.snamelist",
    };
    for (const char* path : paths)
    {
        SCOPED_TRACE(path);
        ae::Cstringlist* l = list(path);
        ASSERT_NE(l, nullptr);
        const std::string first = std::string(path).substr(12, 1) + "A";
        receive(record(l, 2, entries({{first, ""}, {"00:00:10.00", ""}})));
        EXPECT_EQ(texts(l), (std::vector<std::string>{first, "00:00:10.00"}));
    }
    // Each record changed only its own list.
    EXPECT_EQ(list(paths[0])->entry(0), "1A");
    EXPECT_EQ(list(paths[3])->entry(0), "2A");
}

// Counts and lengths come from the console: a record whose entries are not what its head says is
// refused whole, and the bytes behind the record are never taken for list entries.
TEST_F(MediaRecords, ARecordThatDoesNotHoldWhatItsHeadSaysIsRefusedWhole)
{
    ae::Caudioplayer* player = engine->player;
    ae::Cstringlist* sessions = list("cards.vlive.1.$stat.sessionlist");
    ASSERT_NE(sessions, nullptr);
    const Bytes two = entries({{"ONE", ""}, {"TWO", ""}});
    const struct Case
    {
        const char* what;
        Bytes payload;
        unsigned count;
        unsigned kept;
    } cases[] = {
        {"count beyond the entries", two, 40, 0},
        {"last entry cut in its text", Bytes(two.begin(), two.end() - 2), 2, 0},
        {"last entry without its closing length byte", Bytes(two.begin(), two.end() - 1), 2, 0},
        {"length byte reaching past the record", Bytes{200, 'A', 'B', 0}, 1, 0},
        {"count zero", two, 0, 0},
        {"whole, after the refused ones", two, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Whatever follows in the stream would read as a further entry "XY" of an empty type.
        Bytes tail{Cbinarystream::T_HASH};
        put32(tail, engine->player->repeat->hash);
        tail.push_back(0);
        for (ncl::Cpar* target : {static_cast<ncl::Cpar*>(player->songs), static_cast<ncl::Cpar*>(sessions)})
        {
            player->repeat->setPos(1);
            Bytes bytes = record(target, c.count, c.payload);
            bytes.insert(bytes.end(), tail.begin(), tail.end());
            receive(bytes);
            EXPECT_EQ(target == player->songs ? player->count() : sessions->count(), c.kept)
                << target->name.load();
            EXPECT_EQ(player->repeat->getPos(), 0) << "the stream lost its step behind the record";
        }
        if (c.kept > 0)
        {
            EXPECT_STREQ(player->song(0).name, "ONE");
            EXPECT_EQ(sessions->entry(0), "ONE");
        }
    }
}

TEST_F(MediaRecords, RecordOfAParameterWithoutReceiverChangesNothing)
{
    ae::Caudioplayer* player = engine->player;
    const std::string before = player->actlist->getString(false);
    receive(record(player->actlist, 2, entries({{"ONE", ""}, {"TWO", ""}})));
    EXPECT_EQ(player->actlist->getString(false), before);
    EXPECT_EQ(player->count(), 0u);
    EXPECT_EQ(player->updated->getPos(), 0);
}
