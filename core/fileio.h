#pragma once

#include "core/strings.h"

#include <string>

namespace fio
{

// The model's door to the disk: the persistent system configuration and the numbered areas
// of the state file, all under one base path.
class Cfileio
{
public:
    // Application-data folder with a trailing '/'; set once at start.
    static Cstr<256> basepath;

    // Sets basepath; refuses (false, basepath unchanged) a path that does not fit.
    static bool setBasepath(const char* path);

    // The folder of the editor's files under basepath, as an absolute path.
    static std::string dataFolder();

    // False when the file could not be written; it then keeps what it held.
    static bool writePersistentConfig(const void* data, int size);
    // The file's byte count; 0 when it is empty, missing, not a regular file, larger than capacity
    // or unreadable.
    static int readPersistentConfig(void* buffer, int capacity);
    // Whether something is there in place of the persistent configuration file that a failed read
    // would leave unused: a non-empty file, or one that is not a regular file.
    static bool persistentConfigHeld();
    // Moves the persistent configuration file aside to a ".bad" name beside it; that name, or an
    // empty text when it could not be moved.
    static std::string setPersistentConfigAside();

    // Removes what saves cut short left in the folder of these files; the start calls it once,
    // before anything is saved there.
    static int removeUnfinishedWrites();

    static bool writeStateStorageArea(const void* data, unsigned area, unsigned offset, unsigned size);
    // Whether something is there in place of an area file that a failed read leaves unused: a
    // non-empty file, or one that is not a regular file.
    static bool stateStorageAreaHeld(unsigned area);
    // Moves an area file aside to a ".bad" name beside it; that name, or an empty text when it
    // could not be moved.
    static std::string setStateStorageAreaAside(unsigned area);
    // True when all `size` bytes at `offset` of a regular area file were read.
    static bool readStateStorageArea(void* buffer, unsigned area, unsigned offset, unsigned size);
};

} // namespace fio
