/*
 * Draws one row of the file browser and turns clicks on it into messages. setEntry makes the row a
 * navigation row, a folder, a file or a blank, by filling and placing the labels and keeping the
 * state that paint and mouseDown read later. The browser reuses the same rows while it scrolls, so
 * setEntry has to clear everything the previous entry left. Clicks change nothing in the row: they
 * are posted to the parent, which answers by calling setEntry again.
 */
#include "gui/library/FileBrowserEntry.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/library/FileBrowser.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"

namespace
{
constexpr juce::uint32 folderBlue = colours::folderBlue;
constexpr juce::uint32 navigationPanel = colours::navigationSlate;
constexpr juce::uint32 dimDate = colours::dimDate;
constexpr juce::uint32 dimName = colours::dimName;
constexpr juce::uint32 secondLineColour = colours::midGrey;
constexpr juce::uint32 dimSecondLine = colours::dimSecondLine;
// Clicks right of this distance from the right edge open a folder instead of selecting it.
constexpr int openArea = 92;

// The pictures are drawn at half their pixel size, so one 48 pixels wide covers 24. The last
// argument uses only the picture's alpha, as a mask filled with the current colour.
void drawTinted(juce::Graphics& g, const char* name, juce::uint32 colour, int x, int y)
{
    const juce::Image picture = gui_modules::Pictures::get(name);
    const int w = picture.getWidth() / 2;
    const int h = picture.getHeight() / 2;
    g.setColour(juce::Colour(colour));
    g.drawImage(picture, x, y, w, h, 0, 0, picture.getWidth(), picture.getHeight(), true);
}

// An opaque colour with R, G and B halved.
juce::Colour halved(juce::uint32 argb)
{
    const juce::Colour c(argb);
    // Integer division turns 255 into 127, and the alpha of the argument is dropped.
    return juce::Colour(static_cast<juce::uint8>(c.getRed() / 2), static_cast<juce::uint8>(c.getGreen() / 2),
                        static_cast<juce::uint8>(c.getBlue() / 2));
}
} // namespace

FileBrowserEntry::FileBrowserEntry(int w)
    : nameLabel(w - 168, 32, 24, colours::lightGrey, "", juce::Justification::centredLeft),
      secondLine(w - 168, 20, 12, colours::lightGrey, "", juce::Justification::left),
      typeLabel(48, 20, 16, colours::black, "", juce::Justification::centred),
      dateLabel(94, 16, 16, colours::dimGrey, "", juce::Justification::right),
      timeLabel(80, 16, 16, colours::dimGrey, "", juce::Justification::right),
      parentPath(w - 104, 22, 16, folderBlue, "", juce::Justification::left),
      folderName(w - 104, 32, 18, folderBlue, "", juce::Justification::left)
{
    for (juce::Component* c :
         {static_cast<juce::Component*>(&nameLabel), static_cast<juce::Component*>(&secondLine),
          static_cast<juce::Component*>(&typeLabel), static_cast<juce::Component*>(&dateLabel),
          static_cast<juce::Component*>(&timeLabel), static_cast<juce::Component*>(&parentPath),
          static_cast<juce::Component*>(&folderName)})
    {
        addChildComponent(c);
        // Lets clicks on the text fall through to the row, so that mouseDown sees them with x
        // counted from the row's left edge.
        c->setInterceptsMouseClicks(false, false);
    }
    setSize(w, height);
}

void FileBrowserEntry::resized()
{
    // The name positions come from setEntry, and the right-hand labels are placed from the row's
    // width. Date and time both end 9 pixels before the edge: -103 + 94 and -89 + 80. The type
    // label shares its x and width with the plate that paint draws behind it.
    const int w = getWidth();
    layout::apply({
        {"name", nameLabel, {nameAt.x, nameAt.y}},
        {"second line", secondLine, {12, 21}},
        {"type", typeLabel, {w - 142, 3}},
        {"date", dateLabel, {w - 103, 3}},
        {"time", timeLabel, {w - 89, 20}},
        {"parent path", parentPath, {96, 1}},
        {"folder name", folderName, {folderNameAt.x, folderNameAt.y}},
    });
}

void FileBrowserEntry::hideLabels()
{
    for (juce::Label* l : {static_cast<juce::Label*>(&nameLabel), static_cast<juce::Label*>(&secondLine),
                           static_cast<juce::Label*>(&typeLabel), static_cast<juce::Label*>(&dateLabel),
                           static_cast<juce::Label*>(&timeLabel), static_cast<juce::Label*>(&parentPath),
                           static_cast<juce::Label*>(&folderName)})
        l->setVisible(false);
}

// A negative index makes a navigation row from `folder`, an index inside the list shows that
// entry, and a null list or an index past the end gives a blank row. The filter affects only how a
// file looks.
void FileBrowserEntry::setEntry(const FileList* list, int i, juce::uint32 colour, FileItem::FType filter,
                                const juce::String& folder)
{
    hideLabels();
    index = i;
    highlight = colour;
    hasContent = false;
    selected = locked = dimmed = false;
    type = 0;
    if (list != nullptr && i < 0)
    {
        hasContent = true;
        type = libfolder::folder;
        // "/lib/a/b" is split into the name "b" and, above it in smaller type, "/lib/a". Of a long
        // parent path the last 64 characters are kept, the part nearest the folder. Without a
        // slash the name moves up from 11 to 3, as no path is shown.
        const int t = folder.lastIndexOfChar('/');
        folderName.setText(folder.substring(t + 1), juce::dontSendNotification);
        folderNameAt = {96, t < 0 ? 3 : 11};
        parentPath.setText(t < 0 ? juce::String() : folder.substring(std::max(0, t - 64), t),
                           juce::dontSendNotification);
        folderName.setVisible(true);
        parentPath.setVisible(true);
    }
    else if (list != nullptr && i < list->count() && i < list->capacity)
    {
        const FileItem& item = list->items[static_cast<size_t>(i)];
        hasContent = true;
        type = item.type;
        selected = item.selected;
        locked = item.locked;
        // A filter of 0 dims nothing. Types above 10 count as one group: type 12 stays bright
        // under filter 11 and is dimmed under filter 3, while type 3 is dimmed under any filter
        // other than 3. Folders get the flag too, but they are drawn without looking at it.
        dimmed = filter != 0 && (type > 10 ? filter <= 10 : type != filter);
        if (type == libfolder::folder)
        {
            nameLabel.setText(item.name, juce::dontSendNotification);
            nameLabel.setColour(juce::Label::textColourId, juce::Colour(folderBlue));
            nameAt = {12, 7};
            nameLabel.setVisible(true);
        }
        else
        {
            // The text before the 'T' is the date and the text after it the time. Without a 'T'
            // the whole text goes into the time label.
            const int tee = item.date.indexOfChar('T');
            dateLabel.setText(tee < 0 ? juce::String() : item.date.substring(0, tee),
                              juce::dontSendNotification);
            timeLabel.setText(tee < 0 ? item.date : item.date.substring(tee + 1), juce::dontSendNotification);
            const juce::Colour dateColour(dimmed ? dimDate : colours::dimGrey);
            dateLabel.setColour(juce::Label::textColourId, dateColour);
            timeLabel.setColour(juce::Label::textColourId, dateColour);
            // The first '~' splits the name over two lines: "A~B~C" shows "A" above "B~C". The
            // first line then moves up from 7 to 2 to make room.
            const int tilde = item.name.indexOfChar('~');
            nameLabel.setText(tilde < 0 ? item.name : item.name.substring(0, tilde),
                              juce::dontSendNotification);
            nameLabel.setColour(juce::Label::textColourId,
                                juce::Colour(dimmed ? dimName : colours::lightGrey));
            nameAt = {12, tilde < 0 ? 7 : 2};
            secondLine.setText(tilde < 0 ? juce::String() : item.name.substring(tilde + 1),
                               juce::dontSendNotification);
            secondLine.setColour(juce::Label::textColourId,
                                 juce::Colour(dimmed ? dimSecondLine : secondLineColour));
            secondLine.setVisible(tilde >= 0);
            // Types below 2 get no label, just as paint draws no plate for them.
            typeLabel.setText(type >= 2 ? libfolder::label(type) : juce::String(),
                              juce::dontSendNotification);
            for (juce::Label* l :
                 {static_cast<juce::Label*>(&nameLabel), static_cast<juce::Label*>(&typeLabel),
                  static_cast<juce::Label*>(&dateLabel), static_cast<juce::Label*>(&timeLabel)})
                l->setVisible(true);
        }
    }
    else
        highlight = 0;
    // Called by hand because the name positions may have changed while the row's size did not.
    resized();
    repaint();
}

// Works from the back to the front: background, type plate or folder pictures, highlight,
// selection, lock. The labels are child components and so appear on top of it all.
void FileBrowserEntry::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(colours::black));
    g.fillRect(2, 2, w - 4, h - 4);
    // A blank row is just the black field.
    if (!hasContent) return;
    if (type == libfolder::folder)
    {
        if (index < 0)
        {
            g.setColour(juce::Colour(navigationPanel));
            g.fillRect(2, 2, 32, h - 4);
            drawTinted(g, "libraryX24Y24LA_png", folderBlue, 39, h / 2 - 24);
            if (index == homeRow)
                drawTinted(g, "homeX16Y16_png", folderBlue, 1, h / 2 - 17);
            else
                drawTinted(g, "arrowLX16Y16_png", folderBlue, 2, h / 2 - 16);
        }
        else
        {
            // A folder has its strip and arrow on the right, where a click opens it; the
            // navigation rows have theirs on the left.
            g.setColour(juce::Colour(navigationPanel));
            g.fillRect(w - 34, 2, 32, h - 4);
            drawTinted(g, "libraryX24Y24LA_png", folderBlue, w - 87, h / 2 - 24);
            drawTinted(g, "arrowRX16Y16_png", folderBlue, w - 34, h / 2 - 16);
        }
    }
    else if (type >= 2)
    {
        g.setColour(dimmed ? halved(libfolder::colour(type)) : juce::Colour(libfolder::colour(type)));
        g.fillRoundedRectangle(static_cast<float>(w - 142), 5.0f, 48.0f, 16.0f, 2.0f);
    }
    const auto whole = juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    if (highlight != 0)
    {
        const juce::Colour c(highlight);
        g.setColour(c);
        g.fillRect(2, 2, 4, h - 4);
        // A highlighted folder gets only the narrow bar at the left; a file also gets a tint and a
        // frame.
        if (type != libfolder::folder)
        {
            g.setColour(c.withAlpha(0.25f));
            g.fillRect(2, 2, w - 4, h - 4);
            g.setColour(c);
            g.drawRoundedRectangle(whole.reduced(1.5f), 2.0f, 3.0f);
        }
    }
    if (selected)
    {
        const juce::Colour c(colours::mustard);
        // The tint is left out over a highlight, so the two colours do not mix. The frame has the
        // same shape as the highlight's and covers it, so a selected active file keeps its bar and
        // tint inside a mustard frame.
        if (highlight == 0)
        {
            g.setColour(c.withAlpha(0.25f));
            g.fillRect(2, 2, w - 4, h - 4);
        }
        g.setColour(c);
        g.drawRoundedRectangle(whole.reduced(1.5f), 2.0f, 3.0f);
    }
    if (locked) drawTinted(g, "lockSX9Y9_png", colours::coral, w - 96, 18);
}

void FileBrowserEntry::mouseDown(const juce::MouseEvent& e)
{
    auto* browser = dynamic_cast<juce::MessageListener*>(getParentComponent());
    // Blank rows and rows without a listening parent ignore clicks.
    if (!hasContent || browser == nullptr) return;
    if (index == homeRow)
    {
        // The home picture picks another working folder.
        if (e.x < height)
            if (auto* owner = dynamic_cast<FileBrowser*>(getParentComponent())) owner->setWorkingDir();
        // The home row posts nothing, so a click beside its picture has no effect.
        return;
    }
    // Entry 4 posts 5 to be selected or, as a folder clicked in its open area, -5 to be opened; in
    // a row 500 wide that area starts at x 408. The added 1 keeps entry 0 away from 0, which the
    // browser ignores.
    int value = index + 1;
    if (index == upRow)
        value = -9999;
    else if (type == libfolder::folder && e.x >= getWidth() - openArea)
        value = -(index + 1);
    // Posted rather than called, so the browser does not refill this row while its own mouse
    // handler is still running.
    browser->postMessage(new CallbackEvent(8, value, this));
}
