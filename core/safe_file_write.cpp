#include "core/safe_file_write.h"

#include <filesystem>
#include <system_error>

namespace
{
std::filesystem::path toPath(const juce::File& file)
{
    return std::filesystem::path(reinterpret_cast<const char8_t*>(file.getFullPathName().toRawUTF8()));
}
} // namespace

bool safe_file_write(const juce::File& file, const void* data, size_t size, juce::int64 offset)
{
    juce::TemporaryFile temp(file);
    const juce::File& tempFile = temp.getFile();
    bool ok;
    {
        juce::FileOutputStream out(tempFile, 32768);
        ok = out.openedOk();
        if (ok && size > 0) ok = out.setPosition(offset) && out.write(data, size);
        if (ok)
        {
            out.flush();
            ok = out.getStatus().wasOk();
        }
    }
    // The stream drops the result of writing out its buffer, so a short write shows only in
    // the length of what reached the file.
    const juce::int64 expected = size > 0 ? offset + static_cast<juce::int64>(size) : 0;
    if (!ok || tempFile.getSize() != expected) return false;

    // A plain rename replaces the target in one step; the framework's own move would fall back
    // to deleting the target and copying.
    std::error_code error;
    std::filesystem::rename(toPath(tempFile), toPath(file), error);
    return !error;
}
