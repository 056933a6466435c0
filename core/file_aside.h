#pragma once

#include <juce_core/juce_core.h>

// Moves a file that does not read back whole out of the way, to its name + ".bad" beside it
// (name + ".2.bad" and so on when that is taken), so that the user's bytes are kept while the
// defaults take its place. Whatever is there but a folder is moved: a link (not what it leads to),
// a FIFO, a socket. Returns the new file, or juce::File() when nothing could be moved.
juce::File set_file_aside(const juce::File& file);
