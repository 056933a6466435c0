#pragma once

#include "core/sample_tree.h"

// The fixed tree the node decoders are fuzzed against, built once per process.
inline sample::Tree& fuzzTree()
{
    static sample::Tree* t = []
    {
        auto* n = new sample::Tree;
        sample::buildConsole(*n, 2);
        return n;
    }();
    return *t;
}
