#include "core/safe_file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace
{
constexpr const char* tempSuffix = ".tmp";
constexpr int randomDigits = 8;

bool isTempName(const juce::String& name)
{
    // "." + target + "." + digits + ".tmp": at least one character of target name.
    const int suffixLength = static_cast<int>(std::char_traits<char>::length(tempSuffix));
    if (!name.startsWithChar('.') || !name.endsWith(tempSuffix)) return false;
    const int end = name.length() - suffixLength;
    const int start = end - randomDigits;
    if (start < 3 || name[start - 1] != '.') return false;
    return name.substring(start, end).containsOnly("0123456789abcdef");
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable only once the folder that holds the new name is on disk too.
void syncFolder(const juce::File& folder)
{
    const int fd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

juce::File safe_file_write_temp(const juce::File& file)
{
    const auto digits = static_cast<unsigned>(juce::Random::getSystemRandom().nextInt());
    return file.getSiblingFile("." + file.getFileName() + juce::String::formatted(".%08x", digits) +
                               tempSuffix);
}

bool safe_file_write(const juce::File& file, const void* data, size_t size, juce::int64 offset)
{
    if (offset < 0 || (size > 0 && data == nullptr)) return false;
    juce::File temp;
    int fd = -1;
    // A name that exists already belongs to another save: never write into it.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt)
    {
        temp = safe_file_write_temp(file);
        fd = ::open(temp.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = true;
    if (size > 0)
        ok = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset) &&
             writeAll(fd, static_cast<const char*>(data), size);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // A plain rename replaces the target in one step; the framework's own move would fall back
    // to deleting the target and copying.
    ok = ok && std::rename(temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
    if (!ok)
    {
        ::unlink(temp.getFullPathName().toRawUTF8());
        return false;
    }
    syncFolder(file.getParentDirectory());
    return true;
}

int remove_unfinished_writes(const juce::File& folder)
{
    int removed = 0;
    for (const juce::File& f : folder.findChildFiles(juce::File::findFiles, false))
        if (isTempName(f.getFileName()) && f.deleteFile()) ++removed;
    return removed;
}
