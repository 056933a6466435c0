/*
 * Shows a scrolling window onto the scenes of a control library and turns clicks into moves of the
 * show cursor. A fixed set of row components is refilled from the records when the offset, the
 * active scene or the cursor changes, so a row stands for a place in the window and not for one
 * scene. A click goes as a posted message from row to list, which sets the cursor; the cursor's
 * listener then scrolls, selects, redraws and tells the parent. The static helpers work out
 * numbers, tags, paths and link chains for the rows.
 */
#include "gui/library/ShowFile.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/library/LibraryRows.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce_library.h"

#include <algorithm>
#include <cstring>

namespace
{
enum ShowListenerId
{
    sceneOffsetId = 1,
    sceneActiveId = 2,
    sceneCursorId = 3,
    sceneUpdatedId = 5
};

struct SceneKind
{
    const char* extension;
    const char* label;
    juce::uint32 colour;
};
// Indexed by a record's type, so the order is fixed: fxType must stay on FX, and the kinds from
// firstChannelType on must follow the strips' own kind numbers, since setEntry() subtracts one
// from the other. Type 5, AUX, is matched with strip kind 1.
const SceneKind sceneKinds[ce::Clibrary::numTypes] = {
    {".snap", "SNAP", colours::snapOrange}, {".wav", "WAV", colours::sage},
    {".fx", "FX", colours::fxMauve},        {".snip", "SNIP", colours::snipTan},
    {".chn", "CHN", colours::chanKhaki},    {".aux", "AUX", colours::chanKhaki},
    {".bus", "BUS", colours::chanKhaki},    {".main", "MAIN", colours::chanKhaki},
    {".mtx", "MTX", colours::chanKhaki},
};

constexpr juce::uint32 activeBlue = colours::brightBlue;
constexpr juce::uint32 linkGreen = colours::darkGreen;
constexpr int banks = 128;
constexpr int maxSingleTag = 16384;
constexpr int fxType = 2;
constexpr int firstChannelType = 4;

// Guards the lookups in sceneKinds, as a record's type may lie outside the table.
bool inKinds(int t)
{
    return t >= 0 && t < ce::Clibrary::numTypes;
}

// A record's text field, however it was filled: never read past the field.
std::string field(const char* text, size_t capacity)
{
    return std::string(text, strnlen(text, capacity));
}
} // namespace

juce::String ShowFile::getExtension(int type, bool label)
{
    if (!inKinds(type)) return ".";
    return label ? sceneKinds[type].label : sceneKinds[type].extension;
}

juce::uint32 ShowFile::getExtColor(int type)
{
    return inKinds(type) ? sceneKinds[type].colour : 0;
}

// A show that fits one bank gets plain numbers. Beyond that, bank and scene both count from 1:
// index 130 of 200 scenes gives 130 / 128 + 1 = 2 and 130 % 128 + 1 = 3, shown as 2.3.
juce::String ShowFile::sceneNumber(int index, int count)
{
    if (count <= banks) return juce::String(index % banks + 1);
    return juce::String(index / banks + 1) + "." + juce::String(index % banks + 1);
}

// Collects digits in current, and a dot moves them into numbers[0], so the last two numbers
// remain: #1.2.3 is checked as 2 and 3. The scan stops at the first character that is neither
// digit nor dot, so "#12 abc" counts as 12.
bool ShowFile::validTag(const char* tag)
{
    if (tag == nullptr || tag[0] != '#') return false;
    // Each number saturates just above the largest valid value, so long digit runs cannot overflow.
    int numbers[2] = {-1, -1};
    int current = -1;
    bool endsWithDot = false;
    for (const char* p = tag + 1; *p != '\0'; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            current = std::min(maxSingleTag + 1, std::max(current, 0) * 10 + (*p - '0'));
            endsWithDot = false;
        }
        else if (*p == '.')
        {
            numbers[0] = current;
            current = -1;
            endsWithDot = true;
        }
        else
            break;
    }
    // Refuses "#3." and a bare "#": a dot resets current to -1, and no digit has followed.
    if (endsWithDot || current < 0) return false;
    numbers[1] = current;
    // An empty first half, as in #.5, also leaves numbers[0] at -1. The search for a dot keeps it
    // from passing as the single number 5, and the range test below turns it down.
    if (numbers[0] == -1 && std::strchr(tag, '.') == nullptr)
        return numbers[1] >= 1 && numbers[1] <= maxSingleTag;
    return numbers[0] >= 1 && numbers[0] <= banks && numbers[1] >= 1 && numbers[1] <= banks;
}

// Works out what the path tells beyond the name. For the file shows/a.snap, the name a and type 0,
// the last part starts at 6 and .snap takes 5 characters, so n is 1, the name matches and the line
// shows the folder, shows. With the base shows/, p and b are both 6 and the line is hidden. A file
// named differently from its scene keeps its whole path after the base.
ShowFile::PathLine ShowFile::pathLine(const std::string& file, const std::string& name, int type,
                                      const std::string& base)
{
    const size_t slash = file.rfind('/');
    // Without a slash p is put past the end; matches is then false before compare() could throw on
    // that position, and the file's text is shown.
    const size_t p = slash == std::string::npos ? file.size() + 1 : slash + 1;
    const size_t e = inKinds(type) ? std::strlen(sceneKinds[type].extension) : 1;
    const size_t n = file.size() > p + e ? file.size() - p - e : 0;
    const bool matches = name.size() == n && p <= file.size() && file.compare(p, n, name) == 0;
    const size_t b = !base.empty() && file.rfind(base, 0) == 0 ? base.size() : 0;
    if (matches && p == b) return {false, {}};
    const std::string text =
        p > b && matches ? file.substr(b, p - b - 1) : file.substr(std::min(b, file.size()));
    return {true, juce::String::fromUTF8(text.c_str())};
}

// The link is stored on the upper scene, so a row looks at the record before its own.
bool ShowFile::isIndented(const ce::Clibrary& lib, int index)
{
    return index > 0 && index < lib.sceneCount && lib.records[index - 1].link != 0;
}

// Climbs as long as the record above is linked. With 3 and 4 linked and 3 skipped, scene 5 passes
// 4, reaches 3 and counts as skipped; if 4 were not linked, the climb would end at once.
bool ShowFile::isSkipped(const ce::Clibrary& lib, int index)
{
    if (index < 0 || index >= lib.sceneCount) return false;
    if (lib.records[index].skip != 0) return true;
    for (int i = index - 1; i >= 0 && lib.records[i].link != 0; --i)
        if (lib.records[i].skip != 0) return true;
    return false;
}

ShowFileEntry::ShowFileEntry(int w, bool isConsole)
    : console(isConsole),
      nameLabel(w - 152, 28, 24, colours::lightGrey, "", juce::Justification::centredLeft),
      pathLabel(w - 152, 14, 14, colours::midGrey, "", juce::Justification::left),
      typeLabel(48, 20, 16, colours::black, "", juce::Justification::centred),
      infoLabel(112, 20, 12, colours::midGrey, "", juce::Justification::right),
      targetLabel(24, 20, 16, colours::midGrey, "", juce::Justification::centred),
      tagLabel(64, 12, 14, colours::black, "", juce::Justification::centred),
      numberLabel(64, 16, 16, colours::midGrey, "", juce::Justification::right)
{
    // Added hidden, as setEntry() decides which labels a scene needs. They let the mouse through,
    // so a click on a text still reaches the row.
    for (juce::Label* l : {static_cast<juce::Label*>(&nameLabel), static_cast<juce::Label*>(&pathLabel),
                           static_cast<juce::Label*>(&typeLabel), static_cast<juce::Label*>(&infoLabel),
                           static_cast<juce::Label*>(&targetLabel), static_cast<juce::Label*>(&tagLabel),
                           static_cast<juce::Label*>(&numberLabel)})
    {
        addChildComponent(l);
        l->setInterceptsMouseClicks(false, false);
    }
    layout::apply({
        {"type", typeLabel, {w - 60, 3}},
        {"info", infoLabel, {w - 205, 3}},
        {"target", targetLabel, {w - 88, 3}},
        {"number", numberLabel, {w - 77, 20}},
    });
    addChildComponent(overlay);
    overlay.setInterceptsMouseClicks(false, false);
    overlay.setOpaque(false);
    setSize(w, height);
}

// Hides every child and then reveals those the scene calls for, so nothing of the row's former
// scene stays in view. paint() works from the values stored here and not from the library, so a
// changed record needs another call to show.
void ShowFileEntry::setEntry(ce::Clibrary* lib, int i, juce::uint32 colour, bool isSelected)
{
    const int w = getWidth();
    index = i;
    for (juce::Component* c : getChildren()) c->setVisible(false);
    hasContent = lib != nullptr && i >= 0 && i < lib->sceneCount && i < ce::Clibrary::capacity;
    highlight = hasContent ? colour : 0;
    if (!hasContent)
    {
        repaint();
        return;
    }
    ce::SceneRecord& r = lib->records[i];
    type = r.type;
    selected = isSelected;
    link = r.link != 0;
    indented = ShowFile::isIndented(*lib, i);
    skipped = ShowFile::isSkipped(*lib, i);
    missing = r.error != 0;
    const std::string name = field(r.name, sizeof r.name);
    const std::string file = field(r.file, sizeof r.file);
    const std::string tag = field(r.tag, sizeof r.tag);

    nameLabel.setText(juce::String::fromUTF8(name.c_str()), juce::dontSendNotification);
    nameLabel.setColour(juce::Label::textColourId,
                        juce::Colour(missing ? colours::coral : colours::lightGrey));
    numberLabel.setText(ShowFile::sceneNumber(i, lib->sceneCount), juce::dontSendNotification);
    numberLabel.setColour(juce::Label::textColourId,
                          juce::Colour(link || indented ? colours::black : colours::midGrey));
    numberLabel.setVisible(true);

    // Leaves room for the missing mark and the indent: a missing, indented scene starts at 48 + 16
    // = 64.
    const int nameX = (missing ? 48 : 12) + (indented ? 16 : 0);
    const int tagWidth = static_cast<int>(tag.size()) * 6 + 6;
    const bool tagShown = !tag.empty();
    tagLabel.setText(juce::String::fromUTF8(tag.c_str()), juce::dontSendNotification);
    tagLabel.setVisible(tagShown);
    tagColour = ShowFile::validTag(tag.c_str()) ? activeBlue : colours::midGrey;

    const ShowFile::PathLine line =
        ShowFile::pathLine(file, name, r.type, field(lib->showFolder, sizeof lib->showFolder));
    pathLabel.setText(line.text, juce::dontSendNotification);
    const int pathX = tagShown ? nameX + tagWidth + 12 : nameX + 2;
    // A narrow list leaves the texts no room rather than their former width.
    const int width = std::max(0, w - 140 - nameX);
    const int nameY = !line.shown && !tagShown ? 7 : console ? 7 : 13;
    layout::apply({
        {"tag", tagLabel, {indented ? 28 : 13, 5, tagWidth, 12}},
        {"path", pathLabel, {pathX, 3, tagShown ? std::max(0, width - tagWidth - 10) : width, 14}},
        {"name", nameLabel, {nameX, nameY, width, 28}},
    });
    pathLabel.setVisible(line.shown);
    nameLabel.setVisible(true);

    typeLabel.setText(ShowFile::getExtension(r.type, true), juce::dontSendNotification);
    typeLabel.setVisible(true);
    infoLabel.setText(juce::String::fromUTF8(field(r.info, sizeof r.info).c_str()),
                      juce::dontSendNotification);
    infoLabel.setVisible(true);

    targetBadge = 0;
    if (r.type == fxType)
    {
        // A target outside 1 to 16 is set back to 1 in the library's own record, not just in the
        // label.
        if (r.targets[0] < 1 || r.targets[0] > 16) r.targets[0] = 1;
        targetLabel.setText(juce::String(r.targets[0]), juce::dontSendNotification);
        targetLabel.setColour(juce::Label::textColourId, juce::Colour(colours::midGrey));
        targetBadge = colours::panelGrey;
        targetLabel.setVisible(true);
    }
    else if (r.type >= firstChannelType && r.type < ce::Clibrary::numTypes)
    {
        // The same reset, here against the number of strips, keeps the index into AE->strips
        // within 0 to numStrips - 1.
        if (r.targets[0] < 1 || r.targets[0] > CaudioEngine::numStrips) r.targets[0] = 1;
        const ae::Cchannel* strip = AE != nullptr ? AE->strips[r.targets[0] - 1] : nullptr;
        // The strip has to be of the scene's channel kind: type 6, BUS, needs kind 2. A mismatch,
        // or no audio engine, turns the badge coral.
        const bool fits = strip != nullptr && strip->kind == r.type - firstChannelType;
        targetLabel.setText(juce::String(strip != nullptr ? strip->kindIndex + 1 : r.targets[0]),
                            juce::dontSendNotification);
        targetLabel.setColour(juce::Label::textColourId,
                              juce::Colour(fits ? colours::midGrey : colours::black));
        targetBadge = fits ? colours::panelGrey : colours::coral;
        targetLabel.setVisible(true);
    }

    layout::apply({{"skipped overlay", overlay, {indented ? 18 : 2, 2, indented ? w - 20 : w - 4, 36}}});
    overlay.setVisible(skipped);
    if (skipped) overlay.toFront(false);
    repaint();
}

// Paints what lies beneath the labels, which JUCE draws afterwards as children. Later fills cover
// earlier ones, so the order from background to badges matters.
void ShowFileEntry::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int b = indented ? 16 : 0;
    g.setColour(juce::Colour(colours::black));
    if (!hasContent)
    {
        g.fillRect(2, 3, w - 4, h - 6);
        return;
    }
    g.fillRect(b + 2, 3, w - 4 - b, h - 6);
    // Both boxes reach past the 40-pixel row and are cut at its lower edge. The linked row's bar
    // runs to the bottom and the indented row's starts at 0, so they meet as one green strip.
    g.setColour(juce::Colour(linkGreen));
    if (link) g.fillRect(w - 62, 4, 52, 52);
    if (indented) g.fillRect(w - 62, 0, 52, 52);
    if (targetBadge != 0)
    {
        g.setColour(juce::Colour(targetBadge));
        g.fillRoundedRectangle(static_cast<float>(w - 88), 6.0f, 24.0f, 16.0f, 3.0f);
    }
    if (highlight != 0)
    {
        g.setColour(juce::Colour(highlight));
        g.fillRect(2, 3, 4, h - 6);
        g.setColour(juce::Colour(activeBlue).withAlpha(0.25f));
        g.fillRect(2, 3, w - 4, h - 6);
        g.setColour(juce::Colour(activeBlue));
        g.drawRoundedRectangle(1.5f, 2.5f, static_cast<float>(w) - 3.0f, static_cast<float>(h) - 5.0f, 2.0f,
                               3.0f);
    }
    if (selected)
    {
        if (highlight == 0)
        {
            g.setColour(juce::Colour(colours::mustard).withAlpha(0.25f));
            g.fillRect(b + 2, 3, w - 4 - b, h - 6);
        }
        g.setColour(juce::Colour(colours::mustard));
        g.drawRoundedRectangle(static_cast<float>(b) + 1.5f, 2.5f, static_cast<float>(w - b) - 3.0f,
                               static_cast<float>(h) - 5.0f, 2.0f, 3.0f);
    }
    g.setColour(juce::Colour(ShowFile::getExtColor(type)));
    g.fillRoundedRectangle(static_cast<float>(w - 60), 5.0f, 48.0f, 16.0f, 3.0f);
    if (tagLabel.isVisible())
    {
        g.setColour(juce::Colour(tagColour));
        g.fillRoundedRectangle(tagLabel.getBounds().withHeight(tagLabel.getHeight() - 1).toFloat(), 2.0f);
    }
    if (missing)
    {
        const juce::Image mark = gui_modules::Pictures::get("exclamationX16Y16_png");
        g.setColour(juce::Colour(colours::coral));
        g.drawImage(mark, 8, 4, mark.getWidth() / 2, mark.getHeight() / 2, 0, 0, mark.getWidth(),
                    mark.getHeight(), true);
    }
}

// Sends the index counted from 1, because handleMessage() turns away values below 1.
void ShowFileEntry::mouseDown(const juce::MouseEvent&)
{
    if (!hasContent) return;
    if (auto* list = dynamic_cast<juce::MessageListener*>(getParentComponent()))
        list->postMessage(new CallbackEvent(8, index + 1, this));
}

// Members are built in the header's order: offset has to exist before the scroll bar and its
// listener, which take its pointer. The library may be null; the list then watches its offset
// alone.
ShowFile::ShowFile(int w, int h, ce::Clibrary* library, bool isConsole)
    : lib(library), console(isConsole), rows(libraryRowCount(h)),
      offset(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, ce::Clibrary::capacity)),
      scrollBar(32, h + 8, offset.get(), ce::Clibrary::capacity, 1, rows),
      offsetListener(this, offset.get(), sceneOffsetId),
      activeListener(this, lib != nullptr ? lib->actidx : nullptr, sceneActiveId),
      cursorListener(this, lib != nullptr ? lib->scenenum : nullptr, sceneCursorId),
      updatedListener(this, console && lib != nullptr ? lib->updated : nullptr, sceneUpdatedId)
{
    for (int j = 0; j < rows; ++j)
    {
        entries.push_back(std::make_unique<ShowFileEntry>(w - 46, console));
        addAndMakeVisible(*entries.back());
        layout::apply({{"entry", *entries.back(), {4, ShowFileEntry::height * j + 4}}});
    }
    layout::apply({{"scroll bar", scrollBar, {w - 38, -4}}});
    addAndMakeVisible(scrollBar);
    setSize(w, h);
    redrawlist();
}

ShowFile::~ShowFile() = default;

int ShowFile::cursor() const
{
    return lib != nullptr ? lib->scenenum->getPos() : 0;
}

void ShowFile::tellParent()
{
    if (auto* parent = dynamic_cast<juce::MessageListener*>(getParentComponent()))
        parent->postMessage(new CallbackEvent(11, 0, this));
}

// The result points into the library's own records. A file starting with a slash, or with a colon
// as its second character, counts as a full path. Otherwise the active show's folder goes in
// front: with the show /a/b.show, x.snap becomes /a/x.snap.
const ce::SceneRecord* ShowFile::getListItem(int index, juce::String* path) const
{
    const bool inside = lib != nullptr && index >= 0 && index < lib->sceneCount;
    if (path != nullptr) path->clear();
    if (!inside) return nullptr;
    const ce::SceneRecord& r = lib->records[index];
    if (path != nullptr)
    {
        const std::string file = field(r.file, sizeof r.file);
        if (!file.empty() && (file[0] == '/' || (file.size() > 1 && file[1] == ':')))
            *path = juce::String::fromUTF8(file.c_str());
        else
        {
            const std::string show = lib->actshow->textCopy();
            const size_t slash = show.rfind('/');
            *path = juce::String::fromUTF8(
                ((slash == std::string::npos ? std::string() : show.substr(0, slash + 1)) + file).c_str());
        }
    }
    return &r;
}

// The selection as a negative number counted from 1, so index 4 gives -5; 0 means no selection
// within the show.
int ShowFile::getNumSelectedOrIdx() const
{
    if (lib == nullptr || lib->sceneCount == 0) return 0;
    return selectedIndex >= 0 && selectedIndex < lib->sceneCount ? -(selectedIndex + 1) : 0;
}

void ShowFile::redrawlist()
{
    if (lib != nullptr && lib->sceneCount < offset->getPos()) offset->setPos(0);
    showFileTable();
}

// Puts scene first + j into row j. The active index counts from 1, so its 0 marks no row. The
// scroll bar also gets the number of scenes below the window: 200 scenes, first 10 and 15 rows
// leave 175, and a short list makes it negative.
void ShowFile::showFileTable()
{
    const int first = offset->getPos();
    const int active = lib != nullptr ? lib->actidx->getPos() : 0;
    for (int j = 0; j < rows; ++j)
    {
        const int index = first + j;
        entries[static_cast<size_t>(j)]->setEntry(lib, index, index + 1 == active ? activeBlue : 0,
                                                  index == selectedIndex);
    }
    const int count = lib != nullptr ? lib->sceneCount : 0;
    scrollBar.setBarPosition(count, count - first - rows);
}

void ShowFile::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr || e->type != 8 || e->value < 1 || lib == nullptr || e->value > lib->sceneCount) return;
    // Read before setPos(), or the comparison at the end would find the cursor already on the
    // clicked row.
    const int was = cursor();
    selectedIndex = e->value - 1;
    lib->scenenum->setPos(selectedIndex);
    showFileTable();
    // A second click on the same row confirms; otherwise the cursor's listener tells the parent.
    if (was == selectedIndex) tellParent();
}

void ShowFile::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case sceneOffsetId:
        // This branch draws nothing itself; the rows follow when the corrected offset comes back
        // through this listener.
        if (offset->getPos() > scrollBar.getMaxOffset())
            offset->setPos(scrollBar.getMaxOffset());
        else
            showFileTable();
        break;
    case sceneActiveId:
        showFileTable();
        break;
    case sceneCursorId:
    {
        // Scrolls by the least that brings the cursor into view: with 10 rows from 0 and the
        // cursor at 12, the offset becomes 12 - 10 + 1 = 3.
        const int c = cursor();
        if (c < offset->getPos())
            offset->setPos(c);
        else if (c >= offset->getPos() + rows)
            offset->setPos(c - rows + 1);
        selectedIndex = lib != nullptr && c < lib->sceneCount ? c : -1;
        showFileTable();
        tellParent();
        break;
    }
    case sceneUpdatedId:
        // The console's list has arrived: shown as it is, never asked for again from here.
        if (lib != nullptr && lib->updated->getPos() != 0)
        {
            // Taken back so that the next arrival is a change again; the test above ignores a
            // callback caused by this reset.
            lib->updated->setPos(0);
            scrollBar.setMaxPosition(lib->sceneCount);
            redrawlist();
        }
        break;
    default:
        break;
    }
}

void ShowFile::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
}

void ShowFile::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    scrollBar.mouseWheelMove(e.getEventRelativeTo(&scrollBar), wheel);
}
