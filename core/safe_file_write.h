#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Replaces a file's contents so that a reader sees either the old file or the complete new one.
// The bytes go to a temporary file beside the target, which is flushed to disk and then renamed
// over the target. With `size` > 0 the file then holds `offset` zero bytes followed by the data;
// with `size` 0 it is empty. On any failure (open, short write, flush, rename) the temporary
// file is removed, the target is left as it was and the result is false. No folder is created.
bool safe_file_write(const juce::File& file, const void* data, size_t size, juce::int64 offset = 0);
