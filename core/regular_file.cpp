#include "core/regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fio
{

namespace
{
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int fd;
};

ReadStatus statusOfErrno(int error)
{
    // A socket cannot be opened; a dangling link or a missing folder leaves nothing to read.
    if (error == ENOENT || error == ENOTDIR) return ReadStatus::Missing;
    if (error == ENXIO || error == ENODEV) return ReadStatus::NotRegular;
    return ReadStatus::Failed;
}

// The path is checked before it is opened, so that no device is ever opened (opening some has an
// effect of its own), and the opened file again, in case the name was replaced in between. No
// read waits for a writer: a FIFO is opened without blocking and then refused.
ReadStatus openRegular(const juce::File& file, int& fd, struct stat& opened)
{
    fd = -1;
    const char* path = file.getFullPathName().toRawUTF8();
    struct stat named
    {
    };
    if (::stat(path, &named) != 0) return statusOfErrno(errno);
    if (!S_ISREG(named.st_mode)) return ReadStatus::NotRegular;

    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return statusOfErrno(errno);
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
    {
        ::close(fd);
        fd = -1;
        return ReadStatus::NotRegular;
    }
    return ReadStatus::Ok;
}

// Up to `size` bytes from `offset`; -1 on an error.
ssize_t readUpTo(int fd, uint64_t offset, char* out, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const size_t chunk = std::min<size_t>(size - done, size_t{1} << 30);
        const ssize_t got = ::pread(fd, out + done, chunk, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}
} // namespace

bool isRegularFile(const juce::File& file)
{
    struct stat named
    {
    };
    return ::stat(file.getFullPathName().toRawUTF8(), &named) == 0 && S_ISREG(named.st_mode);
}

ReadStatus readRegularFile(const juce::File& file, size_t budget, juce::MemoryBlock& out)
{
    out.reset();
    int opened = -1;
    struct stat info
    {
    };
    const ReadStatus status = openRegular(file, opened, info);
    if (status != ReadStatus::Ok) return status;
    const Descriptor fd(opened);
    // A regular file's size may be too small (it can grow, or be a kernel's file of size 0), but
    // one larger than the budget is refused unread.
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > budget) return ReadStatus::TooLarge;

    // One byte more than the budget tells a file that is too large from one that just fits.
    juce::MemoryBlock bytes(budget + 1);
    const ssize_t got = readUpTo(fd.fd, 0, static_cast<char*>(bytes.getData()), budget + 1);
    if (got < 0) return ReadStatus::Failed;
    if (static_cast<size_t>(got) > budget) return ReadStatus::TooLarge;
    bytes.setSize(static_cast<size_t>(got));
    out.swapWith(bytes);
    return ReadStatus::Ok;
}

ReadStatus readRegularFileAt(const juce::File& file, uint64_t offset, void* buffer, size_t size)
{
    int opened = -1;
    struct stat info
    {
    };
    const ReadStatus status = openRegular(file, opened, info);
    if (status != ReadStatus::Ok) return status;
    const Descriptor fd(opened);
    const ssize_t got = readUpTo(fd.fd, offset, static_cast<char*>(buffer), size);
    return got == static_cast<ssize_t>(size) ? ReadStatus::Ok : ReadStatus::Failed;
}

} // namespace fio
