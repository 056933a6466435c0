/*
 * Shows which strips and monitors belong to one DCA group as a matrix of dots and lets clicks
 * change it. refresh() colours the strip dots from the group's member flags and the monitor dots
 * from the monitors' tag lists. It runs from setDca(), when the field becomes visible and on every
 * sixth tick while it stays so. A Ctrl or right click on a dot toggles that member; other clicks
 * pass to the field, which opens a ChannelSelect for the group.
 */
#include "gui/strips/DcaAssignField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"

namespace
{
// Dots 0 to 75 stand for the strips of the same index; 76 is the phones and 77 the speakers.
constexpr int memberStripCount = 76;
constexpr int dcaDotSize = 15;
// Ticks between two refreshes: one refresh every sixth tick of 100 ms.
constexpr int refreshTicks = 5;
constexpr int monitorColourIndex = 5;

struct Caption
{
    const char* text;
    int y;
    int h;
};
// Each strip caption ends where the first dot row of its kind begins, so these positions and
// dotPosition() have to change together.
const Caption captionTable[6] = {{"CHANNEL", 0, 20}, {"AUX", 180, 20},    {"BUS", 232, 20},
                                 {"MAIN", 316, 20},  {"MATRIX", 352, 20}, {"MONITOR", 404, 16}};

// The member's 0-based number within its kind, and the top of its dot rows.
int numberInKind(int j)
{
    // Strip 50, for example, is number 2 of its kind, and its dot is labelled 3.
    if (j < 40) return j;
    if (j < 48) return j - 40;
    if (j < 64) return j - 48;
    if (j < 68) return j - 64;
    return j - 68;
}

layout::At dotPosition(int j)
{
    // Each kind starts at a multiple of four and so in the left column. For j = 40, x is 1 and row
    // is 160, giving y = 200, just below the AUX caption at 180 with height 20.
    const int x = 1 + 16 * (j % 4);
    const int row = 16 * (j / 4);
    if (j < 40) return {x, 20 + row};
    if (j < 48) return {x, 40 + row};
    if (j < 64) return {x, 60 + row};
    if (j < 68) return {x, 336};
    return {x, 100 + row};
}
} // namespace

DcaDot::DcaDot(int w, int h, int number, int dotIndex) : colour(col_greyscale[4]), index(dotIndex)
{
    label = std::make_unique<gui_modules::TextLabel>(w, h, 12.0f, col_greyscale[0], juce::String(number + 1),
                                                     juce::Justification::centred);
    // Without a border the number has the dot's full width of 15.
    label->setBorderSize(juce::BorderSize<int>(0));
    addAndMakeVisible(*label);
    setSize(w, h);
}

DcaDot::DcaDot(int number, int dotIndex) : DcaDot(dcaDotSize, dcaDotSize, number, dotIndex) {}

DcaDot::~DcaDot() = default;

bool DcaDot::setColour(uint32_t argb)
{
    // refresh() sets the colours again and again, so an unchanged one must not cost a repaint.
    if (argb == colour) return false;
    colour = argb;
    repaint();
    return true;
}

void DcaDot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
}

void DcaDot::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isCtrlDown() && !e.mods.isRightButtonDown())
    {
        // A plain click acts on the whole field, so it is passed on with its position converted to
        // the parent's coordinates.
        if (auto* parent = getParentComponent()) parent->mouseDown(e.getEventRelativeTo(parent));
        return;
    }
    ae::CparTag* tags = nullptr;
    if (index < memberStripCount)
    {
        if (auto* s = CaudioEngine::stripAt(index)) tags = s->tags;
    }
    else
        tags = monitorTags(index - memberStripCount);
    // Changes only the tag list; the dot takes its new colour at a later refresh().
    if (tags != nullptr) tags->toggle(group, true, true);
}

DcaAssignField::DcaAssignField(int w, int h)
{
    // paint() fills the whole field.
    setOpaque(true);
    group = AE != nullptr ? AE->dcas[0] : nullptr;
    for (int j = 0; j < dotCount; ++j)
    {
        auto& dot = dots[static_cast<size_t>(j)];
        if (j < memberStripCount)
        {
            dot = std::make_unique<DcaDot>(numberInKind(j), j);
        }
        else
        {
            const bool phones = j == memberStripCount;
            dot = std::make_unique<DcaDot>(24, 12, j - memberStripCount, j);
            // Replaces the number that the constructor put in the label.
            dot->getLabel().setText(phones ? "PH" : "SPK", juce::dontSendNotification);
        }
        addAndMakeVisible(*dot);
    }
    for (size_t k = 0; k < captions.size(); ++k)
    {
        const Caption& c = captionTable[k];
        captions[k] = std::make_unique<gui_modules::TextLabel>(w, c.h, 12.0f, col_greyscale[6], c.text,
                                                               juce::Justification::centred);
        addAndMakeVisible(*captions[k]);
    }
    // Follows the tick only while it shows, so that the tick stops when nothing shows that needs it.
    tickListener = std::make_unique<ncl::Clistener>(this, nullptr, 0);
    setSize(w, h);
}

DcaAssignField::~DcaAssignField()
{
    // The tick listener goes first, so that no tick can call refresh() while the dots are being
    // destroyed.
    tickListener.reset();
}

void DcaAssignField::resized()
{
    // The strips' dots in rows of four by kind, then phones and speakers side by side.
    for (int j = 0; j < memberStripCount; ++j)
        layout::apply({{"member", *dots[static_cast<size_t>(j)], dotPosition(j)}});
    layout::apply({
        {"phones", *dots[memberStripCount], {8, 420}},
        {"speakers", *dots[memberStripCount + 1], {33, 420}},
    });
    for (size_t k = 0; k < captions.size(); ++k)
        layout::apply({{"caption", *captions[k], {0, captionTable[k].y}}});
}

void DcaAssignField::setDca(int dca)
{
    // An invalid index keeps the group shown so far.
    if (AE == nullptr || dca < 0 || dca >= ae::Cgroup::dcaCount) return;
    group = AE->dcas[dca];
    refresh();
    // The dots need the group themselves, since a Ctrl-click toggles it in the member's tag list.
    for (auto& dot : dots) dot->setGroup(group);
}

void DcaAssignField::refresh()
{
    // Restarts the count on each refresh, so one asked for directly also puts off the next one by
    // tick.
    countdown = refreshTicks;
    if (group == nullptr) return;
    for (int j = 0; j < memberStripCount; ++j)
    {
        uint32_t c = col_greyscale[4];
        // Relaxed order is enough: each flag stands alone, and an outdated value is put right by a
        // later refresh. A member takes its strip's colour, anything else the grey.
        if (group->stripMember[j].load(std::memory_order_relaxed) != 0)
            if (auto* s = CaudioEngine::stripAt(j)) c = chColor(s->actCol->getPos());
        dots[static_cast<size_t>(j)]->setColour(c);
    }
    // Monitor membership is read from the monitors' own tag lists: no model flag follows them.
    for (int m = 0; m < 2; ++m)
    {
        const ae::CparTag* tags = monitorTags(m);
        const bool member = tags != nullptr && tags->findhash(group->tagHash);
        dots[static_cast<size_t>(memberStripCount + m)]->setColour(member ? col_fixcol[monitorColourIndex]
                                                                          : col_greyscale[4]);
    }
}

void DcaAssignField::visibilityChanged()
{
    tickListener->reassign(isVisible() && CE != nullptr ? CE->tick : nullptr);
    // No ticks arrived while the field was hidden, so its colours may be out of date.
    if (isVisible()) refresh();
}

void DcaAssignField::listener_callback(int id, ncl::Cnode*)
{
    // Id 1 refreshes at once; the tick listener reports as id 0 and goes through the countdown.
    if (id == 1)
    {
        refresh();
        return;
    }
    if (group == nullptr) return;
    // From 5, five ticks bring the count to 0 and the sixth to -1, which refreshes.
    if (--countdown < 0) refresh();
}

void DcaAssignField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
}

void DcaAssignField::mouseDown(const juce::MouseEvent&)
{
    // Also reached from the dots' plain clicks. The call-out box takes ownership of the selector.
    auto select = std::make_unique<ChannelSelect>(group, 0);
    juce::CallOutBox::launchAsynchronously(std::move(select), getScreenBounds(), nullptr);
}
