#pragma once

#include "library/libfolder.h"
#include "model/control/ce_library.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A tab page of the library view that follows the view's selection.
class LibraryPage : public juce::Component
{
public:
    // A file entry or a scene of the editor's show (at most one is given, and only when selected),
    // and the selection's full path.
    virtual void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) = 0;
};
