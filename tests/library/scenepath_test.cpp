/*
 * Checks the texts derived from a scene or show path: its name, the line that describes its
 * folder, and the name of a scene looked up by number. The path tests run tables of strings, many
 * of them empty, very short or overlong, through the functions of scenepath. The last test fills a
 * ce::Clibrary by hand and asks for numbers inside and outside its table.
 */
#include "library/scenepath.h"
#include "model/control/ce_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using scenepath::Source;

namespace
{
// One path with the expected results of namePart, nameOrTail and showName.
struct PathRow
{
    std::string path;
    std::string name;
    // Differs from name only where the cut leaves nothing: "~~~" has an empty name, so the uncut
    // last part is given.
    std::string tail;
    std::string show;
};
} // namespace

TEST(ScenePath, NamePartOfHostilePaths)
{
    // 300 characters in all; the 146 after the last "/" must come back whole.
    const std::string longPath = "I:/" + std::string(150, 'a') + "/" + std::string(146, 'b');
    // The name is what follows the last "/", cut at "~" or at the last ".": "name~3.snap" gives
    // "name" and "a.b.snap" gives "a.b". In the rows where no extension follows a name, the show
    // is called "NEW SHOW".
    const PathRow rows[] = {
        {"I:/SHOWS/SUB/name~3.snap", "name", "name", "name"},
        {"", "", "", "NEW SHOW"},
        {"a", "a", "a", "NEW SHOW"},
        {"ab", "ab", "ab", "NEW SHOW"},
        {"/", "", "", "NEW SHOW"},
        {"~", "", "~", "NEW SHOW"},
        {"~~~", "", "~~~", "NEW SHOW"},
        {"plain.snap", "plain", "plain", "plain"},
        {"a.b.snap", "a.b", "a.b", "a.b"},
        // A "~" or "." before the last "/" does not cut the name.
        {"I:/x~1/y.z/name", "name", "name", "NEW SHOW"},
        {"I:/dir/", "", "", "NEW SHOW"},
        {"I:/dir/.snap", "", ".snap", "NEW SHOW"},
        {longPath, std::string(146, 'b'), std::string(146, 'b'), "NEW SHOW"},
    };
    for (const PathRow& r : rows)
    {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(scenepath::namePart(r.path), r.name);
        EXPECT_EQ(scenepath::nameOrTail(r.path), r.tail);
        EXPECT_EQ(scenepath::showName(r.path), r.show);
    }
}

TEST(ScenePath, FolderLineByDriveAndSource)
{
    struct Row
    {
        std::string path;
        Source source;
        std::string line;
    };
    // The prefix "MIXER INT: " takes 11 characters, so only 89 of the 297 "d" fit into the line of
    // 100.
    const std::string deep = "I:/" + std::string(297, 'd') + "/x.snap";
    // The source decides the prefix: on "U:" scenes get "USB: " but shows and the player get the
    // bare folder, and only the console adds "MIXER ". It also sets the lower limit: in "ab/c" the
    // last "/" has index 2, too early for a scene but enough for a show.
    const Row rows[] = {
        {"I:/SHOWS/SUB/name~3.snap", Source::editorScene, "INT: SHOWS/SUB"},
        {"I:/SHOWS/SUB/name~3.snap", Source::consoleScene, "MIXER INT: SHOWS/SUB"},
        {"I:/SHOWS/SUB/name~3.snap", Source::editorShow, "INT: SHOWS/SUB"},
        {"I:/SHOWS/SUB/name~3.snap", Source::player, "INT: SHOWS/SUB"},
        {"U:/A/b.snap", Source::editorScene, "USB: A"},
        {"U:/A/b.snap", Source::consoleScene, "MIXER USB: A"},
        {"U:/A/b.snap", Source::editorShow, "A"},
        {"U:/A/b.snap", Source::player, "A"},
        {"X:/A/b.snap", Source::editorScene, "A"},
        // Without a "/" after the drive the folder starts at the third character.
        {"I:AB/c", Source::editorScene, "INT: AB"},
        {"folder/sub/file", Source::editorScene, "folder/sub"},
        // The last "/" too close to the start leaves no folder.
        {"", Source::editorScene, ""},
        {"a", Source::editorScene, ""},
        {"ab", Source::editorScene, ""},
        {"~", Source::editorScene, ""},
        {"I:/name", Source::editorScene, ""},
        {"ab/c", Source::editorScene, ""},
        {"ab/c", Source::editorShow, "ab"},
        // The show's lower limit must not read backwards over the drive's own "/".
        {"I:/c", Source::editorShow, "INT: "},
        {"a:/", Source::editorShow, ""},
        {deep, Source::consoleScene, ("MIXER INT: " + std::string(297, 'd')).substr(0, 100)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.path);
        const std::string line = scenepath::folderLine(r.path, r.source);
        EXPECT_EQ(line, r.line);
        EXPECT_LE(line.size(), scenepath::maxFolderLine);
    }
}

TEST(ScenePath, SceneNameStaysInsideTheTable)
{
    ce::Clibrary lib(nullptr);
    // Scene numbers count from 1, so scene 3 is records[2] and is still within the count.
    lib.sceneCount = 3;
    std::strcpy(lib.records[0].name, "first");
    std::strcpy(lib.records[2].name, "third");
    // A full name without its terminator is read up to the field's end.
    std::memset(lib.records[1].name, 'x', sizeof(lib.records[1].name));
    EXPECT_EQ(scenepath::sceneName(lib, 1), "first");
    // 64 is the size of the name field; a longer result would mean that the read ran on into the
    // next field.
    EXPECT_EQ(scenepath::sceneName(lib, 2), std::string(64, 'x'));
    EXPECT_EQ(scenepath::sceneName(lib, 3), "third");
    // Zero and a negative number, the first one past the count, and one far beyond the table all
    // give the fallback text.
    for (int index : {0, -1, 4, 5000})
        EXPECT_EQ(scenepath::sceneName(lib, index), "NO SCENE LOADED") << index;

    // A count beyond the table's size is bounded by the table.
    lib.sceneCount = 5000;
    // The table's last record belongs to scene 1000. Scene 1001 is within the claimed count of
    // 5000 but has no record, so it must give the fallback.
    std::strcpy(lib.records[999].name, "last");
    EXPECT_EQ(scenepath::sceneName(lib, 1000), "last");
    for (int index : {1001, 5000}) EXPECT_EQ(scenepath::sceneName(lib, index), "NO SCENE LOADED") << index;
}
