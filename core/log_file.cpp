#include "core/log_file.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logfile
{

namespace
{
std::mutex lock;
int fd = -1;
juce::File path;
size_t limit = defaultLimit;
size_t written = 0;

void closeLocked()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
    path = juce::File();
    written = 0;
}

// Opens for appending without waiting (a FIFO in its place has no reader to wait for) and keeps it
// only when it is a regular file. A symbolic link in its place is not followed: it would take the
// lines to a file outside the editor's folder.
bool openLocked()
{
    const int opened =
        ::open(path.getFullPathName().toRawUTF8(),
               O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (opened < 0) return false;
    struct stat info
    {
    };
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(opened);
        return false;
    }
    fd = opened;
    written = static_cast<size_t>(info.st_size);
    return true;
}

// The full file becomes the previous one; a new one begins.
void rotateLocked()
{
    const juce::File file = path;
    ::close(fd);
    fd = -1;
    const juce::File previous = file.getSiblingFile(file.getFileName() + ".1");
    std::rename(file.getFullPathName().toRawUTF8(), previous.getFullPathName().toRawUTF8());
    path = file;
    if (!openLocked()) closeLocked();
}

void writeAll(const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
        written += static_cast<size_t>(n);
    }
}
} // namespace

bool open(const juce::File& file, size_t maxBytes)
{
    const std::lock_guard<std::mutex> guard(lock);
    closeLocked();
    file.getParentDirectory().createDirectory();
    path = file;
    limit = maxBytes;
    if (!openLocked())
    {
        closeLocked();
        return false;
    }
    if (written > limit) rotateLocked();
    return fd >= 0;
}

void close()
{
    const std::lock_guard<std::mutex> guard(lock);
    closeLocked();
}

juce::File current()
{
    const std::lock_guard<std::mutex> guard(lock);
    return path;
}

void writeLine(const char* text, size_t size)
{
    const std::string line = juce::Time::getCurrentTime().formatted("%Y-%m-%d %H:%M:%S ").toStdString() +
                             std::string(text, size) + "\n";
    const std::lock_guard<std::mutex> guard(lock);
    if (fd < 0) return;
    if (written > 0 && written + line.size() > limit) rotateLocked();
    if (fd >= 0) writeAll(line.data(), line.size());
}

} // namespace logfile
