// The library folder as the browser lists it: which entries, in which order, under which names.
#include "library/lib_fixture.h"
#include "library/libfile.h"
#include "library/libfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Turns the list into plain strings in list order, so that one comparison covers content, order
// and count, and a failed one prints readable names.
std::vector<std::string> filenames(const FileList& list)
{
    std::vector<std::string> out;
    for (const FileItem& item : list.items) out.push_back(item.filename.toStdString());
    return out;
}

// Builds an entry by hand. The display name is the file name without its type's extension:
// "A.snap" of type 6 loses the five characters of ".snap" and becomes "A", while a folder keeps
// its whole name.
FileItem item(const char* filename, FileItem::FType type, const char* date)
{
    FileItem i;
    i.filename = filename;
    i.type = type;
    i.date = date;
    i.name = type == libfolder::folder
                 ? juce::String(filename)
                 : juce::String(filename).dropLastCharacters(libfolder::extension(type).length());
    return i;
}

class FolderList : public ::testing::Test
{
protected:
    juce::File touch(const char* name, int secondsAgo = 0) const
    {
        juce::File f = lib.file(name);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void; a
        // failed write is reported and the test goes on.
        EXPECT_TRUE(f.replaceWithText("{}"));
        if (secondsAgo > 0)
        {
            EXPECT_TRUE(f.setLastModificationTime(juce::Time::getCurrentTime() -
                                                  juce::RelativeTime::seconds(secondsAgo)));
        }
        return f;
    }
    libtest::TempLibrary lib;
};

TEST_F(FolderList, ListsFoldersAndLibraryFilesByNameWithCaseSensitiveExtensions)
{
    // The folder "z" comes first although its name sorts last, and "a" comes before "B", which a
    // plain byte comparison would reverse. "c.SNAP" drops out only because of its upper-case
    // extension.
    for (const char* name : {"a.snap", "B.snap", "c.SNAP", "notes.txt"}) touch(name);
    ASSERT_TRUE(lib.file("z").createDirectory());
    FileList list;
    libfolder::read(lib.folder, list, libfolder::Order::name);
    EXPECT_EQ(filenames(list), (std::vector<std::string>{"z", "a.snap", "B.snap"}));
    EXPECT_EQ(list.items[0].type, libfolder::folder);
    EXPECT_EQ(list.items[1].name, "a");
    EXPECT_EQ(list.items[1].type, 6);
    // The shape is that of "2026-01-02T10:00:00": fixed width, largest unit first, so that text
    // order is also time order.
    EXPECT_EQ(list.items[1].date.length(), 19);
    EXPECT_EQ(list.items[1].date[10], 'T');
}

TEST_F(FolderList, NamesEqualIgnoringCaseSortByType)
{
    // Compared with their extensions, "mix.fx" would come first. The expected order therefore
    // needs the bare names to tie and type 6 (snap) to go before type 9 (fx).
    touch("mix.fx");
    touch("Mix.snap");
    FileList list;
    libfolder::read(lib.folder, list, libfolder::Order::name);
    EXPECT_EQ(filenames(list), (std::vector<std::string>{"Mix.snap", "mix.fx"}));
}

// Each order of the four, over one list; equal entries keep the order in which they were read.
TEST(FolderListSort, OrdersKeepTheReadOrderOfEqualEntries)
{
    // Two ties are built in: "b.fx" and "A.snap" share a date, and "a.show" and "A.snap" share a
    // name apart from case.
    const std::vector<FileItem> read = {
        item("b.fx", 9, "2026-01-02T10:00:00"),   item("sub", 1, "2026-01-05T10:00:00"),
        item("A.snap", 6, "2026-01-02T10:00:00"), item("c.snap", 6, "2026-01-03T10:00:00"),
        item("a.show", 5, "2026-01-01T10:00:00"), item("Art", 1, "2026-01-01T10:00:00"),
    };
    // Folders lead in each order and stay sorted by name: under newest, "Art" still precedes the
    // later "sub". The shared date leaves "b.fx" before "A.snap" under both oldest and newest, so
    // newest is not simply the oldest list reversed.
    const struct
    {
        libfolder::Order order;
        std::vector<std::string> expected;
    } cases[] = {
        {libfolder::Order::name, {"Art", "sub", "a.show", "A.snap", "b.fx", "c.snap"}},
        {libfolder::Order::type, {"Art", "sub", "a.show", "A.snap", "c.snap", "b.fx"}},
        {libfolder::Order::oldest, {"Art", "sub", "a.show", "b.fx", "A.snap", "c.snap"}},
        {libfolder::Order::newest, {"Art", "sub", "c.snap", "b.fx", "A.snap", "a.show"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.order));
        FileList list;
        // Each case starts from the unsorted entries again; sorting the previous result would
        // change the read order that decides ties.
        list.items = read;
        libfolder::sort(list, c.order);
        EXPECT_EQ(filenames(list), c.expected);
    }
}

TEST_F(FolderList, NewestFirstFromTheDisk)
{
    // Created in an order that matches neither the dates nor the names, with gaps of minutes, so
    // that only sorting by modification time gives the expected list.
    touch("old.snap", 3600);
    touch("new.snap", 10);
    touch("mid.snap", 600);
    FileList list;
    libfolder::read(lib.folder, list, libfolder::Order::newest);
    EXPECT_EQ(filenames(list), (std::vector<std::string>{"new.snap", "mid.snap", "old.snap"}));
}

// Names the fixed strings could not hold are left out rather than cut into another name; the list
// stops at its capacity.
TEST_F(FolderList, LeavesOutWhatTheFixedStringsCannotHoldAndStopsAtCapacity)
{
    // 135 characters: still a valid name on disk, so the file exists and it is the reading that
    // has to leave it out.
    const std::string longName = std::string(130, 'x') + ".snap";
    touch(longName.c_str());
    touch("short.snap");
    FileList list;
    libfolder::read(lib.folder, list, libfolder::Order::name);
    EXPECT_EQ(filenames(list), (std::vector<std::string>{"short.snap"}));

    // Six files with fitting names now compete for three places. Only the count is checked, not
    // which of them stay.
    for (int i = 0; i < 5; ++i) touch(("n" + std::to_string(i) + ".snap").c_str());
    list.capacity = 3;
    libfolder::read(lib.folder, list, libfolder::Order::name);
    EXPECT_EQ(list.count(), 3);
}

TEST_F(FolderList, AFolderThatCannotBeReadGivesAnEmptyList)
{
    FileList list;
    // A leftover entry shows that a failed read clears the list instead of returning early with
    // the old content.
    list.items.push_back(item("stale.snap", 6, ""));
    libfolder::read(lib.file("missing"), list, libfolder::Order::name);
    EXPECT_EQ(list.count(), 0);
}

TEST(FolderListTable, ExtensionsLabelsAndColours)
{
    EXPECT_EQ(libfolder::extension(6), ".snap");
    EXPECT_EQ(libfolder::label(15), "MTX");
    EXPECT_EQ(libfolder::colour(5), 0xFF1EACFFu);
    // Types just outside the table, whose last entry is 15, give "." for both texts instead of
    // reading past its ends.
    for (FileItem::FType t : {-1, 16})
    {
        EXPECT_EQ(libfolder::extension(t), ".");
        EXPECT_EQ(libfolder::label(t), ".");
    }
    // The extension has to match in exact case and stand at the very end; otherwise the type is 0.
    EXPECT_EQ(libfolder::typeOf("a.main"), 14);
    EXPECT_EQ(libfolder::typeOf("a.SNAP"), 0);
    EXPECT_EQ(libfolder::typeOf("a.snap.txt"), 0);
}

// The one check of every typed name: nothing outside the folder, nothing cut.
TEST(LibNamedFile, RefusesNamesThatLeaveTheFolderOrDoNotFit)
{
    const juce::File dir("/tmp/lib");
    // "/tmp/lib" and the joining "/" take 9 bytes, so this name fills the path to exactly
    // libMaxPathBytes, and one more "x" is refused.
    const std::string room(static_cast<size_t>(libMaxPathBytes) - 9, 'n');
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."), std::string("../x"),
                                    std::string("a/b"), std::string("a\\b"), std::string("/etc"), room + "x"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(libNamedFile(dir, name.c_str()), juce::File());
    }
    EXPECT_EQ(libNamedFile(dir, room.c_str()).getFullPathName().length(), libMaxPathBytes);
    // Only the whole name ".." is refused; a name that merely begins with two dots is an ordinary
    // file.
    EXPECT_EQ(libNamedFile(dir, "..a"), juce::File("/tmp/lib/..a"));
}
} // namespace
