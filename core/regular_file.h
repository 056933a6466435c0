#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

namespace fio
{

// What became of a read of a file that comes from outside the editor.
enum class ReadStatus
{
    Ok,
    // Nothing there (a link that leads nowhere included).
    Missing,
    // A device, a FIFO, a socket, a folder, or a link to one: never opened for reading.
    NotRegular,
    // More bytes than the reader's budget.
    TooLarge,
    // There, but it could not be opened or read (rights, an I/O error), or it ended early.
    Failed
};

// Reads a whole file of at most `budget` bytes into `out`. Only a regular file is read (a link is
// followed to one): its size as the system reports it is not trusted, which is 0 for a device or a
// FIFO, and at most budget + 1 bytes are read whatever it says. Opening never waits for a writer.
// `out` is empty unless the result is Ok.
ReadStatus readRegularFile(const juce::File& file, size_t budget, juce::MemoryBlock& out);

// Reads exactly `size` bytes at `offset` of a regular file into `buffer`; Failed when it holds
// fewer. The same rules as above.
ReadStatus readRegularFileAt(const juce::File& file, uint64_t offset, void* buffer, size_t size);

// Whether the path names a regular file, a link followed.
bool isRegularFile(const juce::File& file);

} // namespace fio
