/*
 * Reads and writes the configuration file and the numbered state files, which lie in the VexoEdit
 * folder under basepath. Each call builds its path anew from basepath, so setBasepath() has to
 * come first, and a later change redirects the calls that follow. Saves go through safe_file_write
 * and loads through the regular-file readers. After a failed load, the Held methods tell whether
 * something occupies the name and the Aside methods rename it.
 */
#include "core/fileio.h"

#include "core/file_aside.h"
#include "core/logging.h"
#include "core/regular_file.h"
#include "core/safe_file_write.h"
#include "core/sdlconsole.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <optional>
#include <string>

namespace fio
{

Cstr<256> Cfileio::basepath;

namespace
{
// Longest state-area path; a longer one is refused rather than cut.
constexpr size_t maxAreaPathLength = 287;

// Until start-up sets basepath the paths are relative, and like any relative path they name a
// file in the working folder.
juce::File fileAt(const std::string& path)
{
    // getChildFile returns an absolute path as it is, so the working folder counts only for
    // relative ones.
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str()));
}

juce::File folderOfFiles()
{
    // basepath is joined without a separator: "/data/" gives "/data/VexoEdit", but "/data" would
    // give "/dataVexoEdit".
    return fileAt(std::string(Cfileio::basepath.c_str()) + "VexoEdit");
}

juce::File persistentConfigFile()
{
    return fileAt(std::string(Cfileio::basepath.c_str()) + "VexoEdit/persistent_data_file.txt");
}

// Empty when the path does not fit, so that no other file is ever written.
std::optional<juce::File> stateAreaFile(unsigned area)
{
    std::string path = std::string(Cfileio::basepath.c_str()) + "VexoEdit/.state_data_file_2.bin.";
    // Area 3 gives a name that ends in ".bin.3".
    path += static_cast<char>('0' + area);
    if (path.size() > maxAreaPathLength) return std::nullopt;
    return fileAt(path);
}
} // namespace

bool Cfileio::setBasepath(const char* path)
{
    if (path == nullptr || std::strlen(path) >= static_cast<size_t>(basepath.cap())) return false;
    basepath.set(path);
    return true;
}

std::string Cfileio::dataFolder()
{
    return fileAt(std::string(basepath.c_str()) + "VexoEdit").getFullPathName().toStdString();
}

bool Cfileio::writePersistentConfig(const void* data, int size)
{
    juce::File file = persistentConfigFile();
    // create() also makes missing parent folders; the second test then refuses a failed creation
    // or a folder of that name.
    if (!file.existsAsFile()) file.create();
    if (!file.existsAsFile()) return false;
    if (!safe_file_write(file, data, static_cast<size_t>(size))) return false;
    if (clog_flags[CLOG_FILEIO] && cns) cns->fmt("FIO: persistent config write (%d bytes)\n", size);
    return true;
}

int Cfileio::readPersistentConfig(void* buffer, int capacity)
{
    // Cast to size_t below, a negative capacity would become a huge limit.
    if (capacity < 0) return 0;
    juce::MemoryBlock block;
    if (readRegularFile(persistentConfigFile(), static_cast<size_t>(capacity), block) != ReadStatus::Ok)
        return 0;
    const int count = static_cast<int>(block.getSize());
    if (count > 0) std::memcpy(buffer, block.getData(), block.getSize());
    if (clog_flags[CLOG_FILEIO] && cns) cns->fmt("FIO: persistent config read (%d bytes)\n", count);
    return count;
}

int Cfileio::removeUnfinishedWrites()
{
    return remove_unfinished_writes(folderOfFiles());
}

namespace
{
// A link to nothing holds nothing; anything else but an empty regular file holds something.
bool holdsSomething(const juce::File& file)
{
    if (!file.exists()) return false;
    // The type is tested first, as the size tells something only about a regular file.
    return !isRegularFile(file) || file.getSize() > 0;
}
} // namespace

bool Cfileio::persistentConfigHeld()
{
    return holdsSomething(persistentConfigFile());
}

bool Cfileio::stateStorageAreaHeld(unsigned area)
{
    const std::optional<juce::File> file = stateAreaFile(area);
    return file && holdsSomething(*file);
}

std::string Cfileio::setStateStorageAreaAside(unsigned area)
{
    const std::optional<juce::File> file = stateAreaFile(area);
    // A path that is too long and a move that failed both end in an empty text.
    return file ? set_file_aside(*file).getFileName().toStdString() : std::string();
}

std::string Cfileio::setPersistentConfigAside()
{
    return set_file_aside(persistentConfigFile()).getFileName().toStdString();
}

bool Cfileio::writeStateStorageArea(const void* data, unsigned area, unsigned offset, unsigned size)
{
    const std::optional<juce::File> file = stateAreaFile(area);
    // safe_file_write takes the size before the offset, the reverse of this method's order.
    return file && safe_file_write(*file, data, size, offset);
}

bool Cfileio::readStateStorageArea(void* buffer, unsigned area, unsigned offset, unsigned size)
{
    const std::optional<juce::File> file = stateAreaFile(area);
    if (!file) return false;
    const ReadStatus status = readRegularFileAt(*file, offset, buffer, size);
    // Only Failed is logged; any other status than Ok returns false silently.
    if (status == ReadStatus::Failed && clog_flags[CLOG_FILEIO] && cns)
        cns->fmt("FIO: state data read (#%d, %d bytes @%d) error, not enough data\n", static_cast<int>(area),
                 static_cast<int>(size), static_cast<int>(offset));
    return status == ReadStatus::Ok;
}

} // namespace fio
