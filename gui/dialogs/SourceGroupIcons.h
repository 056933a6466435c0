#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The picture of an input source group (0 LOCAL IN .. 12 OSCILLATOR, the groups after OFF) or of an
// output group (0 LOCAL OUT .. 10 AES/EBU OUT); an empty image for any other group.
juce::Image srcgroupInputIcon(int group);
juce::Image srcgroupOutputIcon(int group);
