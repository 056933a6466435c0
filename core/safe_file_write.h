#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Replaces a file's contents so that a reader sees either the old file or the complete new one.
// The bytes go to a temporary file beside the target, which is flushed to disk and then renamed
// over the target; the folder is synced after the rename, so the new name survives a power cut.
// With `size` > 0 the file then holds `offset` zero bytes followed by the data; with `size` 0 it
// is empty. On any failure (open, short write, flush, rename) the temporary file is removed, the
// target is left as it was (a missing target stays missing) and the result is false. No folder is
// created.
bool safe_file_write(const juce::File& file, const void* data, size_t size, juce::int64 offset = 0);

// A fresh name for the temporary file of a save of `file`: hidden, beside it, "." + its name + "."
// + eight hex digits + ".tmp", so that no list of library files and no area name matches it.
juce::File safe_file_write_temp(const juce::File& file);

// Removes the temporary files that saves cut short by a crash left in `folder` (names of the form
// above only); returns how many. For the start, before anything saves into the folder.
int remove_unfinished_writes(const juce::File& folder);
