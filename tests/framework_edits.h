#pragma once

// What the editor's edits of the framework buy (cmake/juce/FrameworkEdits.cmake) is checked only
// where they were made: where the framework's sources differ from those the edits were made for, the editor is
// built on the framework as shipped, and those cases skip. VEXO_JUCE_EDITED is defined, 1 or 0, for
// the sources of such cases only (tests/CMakeLists.txt), so that the other sources compile alike in
// both builds and share the compiler cache.

#include <gtest/gtest.h>

#define VEXO_SKIP_UNLESS_FRAMEWORK_EDITED()                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        if (!VEXO_JUCE_EDITED)                                                                               \
            GTEST_SKIP() << "the framework is built as shipped, without the editor's edits";                 \
    } while (false)
