#pragma once

#include "gui/widgets/TextLabel.h"
#include "library/libfolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One 40-pixel row of the file browser: a folder, a file, or the navigation row (home or up).
class FileBrowserEntry : public juce::Component
{
public:
    static constexpr int height = 40;
    static constexpr int homeRow = -999;
    static constexpr int upRow = -1;

    explicit FileBrowserEntry(int w);

    // Fills the row from entry `index` of the list (an index below 0 is the navigation row of
    // `folder`); an index past the list empties it. `filter` 0 dims nothing.
    void setEntry(const FileList* list, int index, juce::uint32 colour, FileItem::FType filter,
                  const juce::String& folder);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    int index = 0;
    juce::uint32 highlight = 0;
    FileItem::FType type = 0;
    bool hasContent = false;
    bool selected = false;
    bool locked = false;
    bool dimmed = false;

    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel secondLine;
    gui_modules::TextLabel typeLabel;
    gui_modules::TextLabel dateLabel;
    gui_modules::TextLabel timeLabel;
    gui_modules::TextLabel parentPath;
    gui_modules::TextLabel folderName;

private:
    void hideLabels();
    juce::Point<int> nameAt{12, 7};
    juce::Point<int> folderNameAt{96, 1};
};
