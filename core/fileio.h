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

    static void writePersistentConfig(const void* data, int size);
    static int readPersistentConfig(void* buffer, int capacity);
    // Size of the persistent configuration file in bytes; -1 when there is none.
    static long long persistentConfigSize();
    // Moves the persistent configuration file aside to a ".bad" name beside it; that name, or an
    // empty text when it could not be moved.
    static std::string setPersistentConfigAside();

    // Removes what saves cut short left in the folder of these files; the start calls it once,
    // before anything is saved there.
    static int removeUnfinishedWrites();

    static bool writeStateStorageArea(const void* data, unsigned area, unsigned offset, unsigned size);
    static bool readStateStorageArea(void* buffer, unsigned area, unsigned offset, unsigned size);
};

} // namespace fio
