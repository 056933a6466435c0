/*
 * Shows the current layer of the editor's fader area as columns and keeps them in step with the
 * layer, its count, its edits and the selected strip. Changes arrive in listener_callback; all but
 * a selection change run initFaderSection, which reads the count, builds missing pairs, sets the
 * width, places the columns and then binds them to their slots. Selection keys go the other way:
 * setActiveChannelStrip finds a column, writes the selected strip to CE and records the column as
 * the active strip. The selection listener then applies select-to-solo and repaints the frame.
 */
#include "app/FaderSection.h"

#include "app/FaderChannelStrip.h"
#include "app/ShellWidgets.h"
#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"

namespace
{
constexpr int mainSurface = 8;
constexpr int mixHeight = 432;
constexpr int faderRowHeight = 488;
constexpr int stripWidth = 64;
// A block spans its columns, from the top of the first mix strip to the bottom of the last fader
// strip.
constexpr int blockWidth = FaderSection::pitch * (FaderSection::blockSize - 1) + stripWidth;
// 444 + 488 - 6 = 926 pixels high; the width above is 69 * 7 + 64 = 547.
constexpr int blockHeight = FaderSection::faderY + faderRowHeight - FaderSection::mixY;
constexpr uint32_t frameColour = colours::amber;

// These values must match the ids given to the four listeners in the class definition.
enum SectionListenerId
{
    selectedStripId = 0,
    editId = 1,
    layerId = 2,
    countId = 3
};

ncl::CparInt* countPar(int layer)
{
    if (CE == nullptr || CE->local == nullptr) return nullptr;
    return CE->local->count[FaderSection::clampLayer(layer)];
}

int selectedStripOrNone()
{
    // The position counts from 0, and -1 equals no strip's position.
    return CE != nullptr ? CE->selidx->getPos() : -1;
}

// Callers may pass -1 or the slot count for "no column"; the clamp stores -1 as 0 and 96 as 95.
void setActiveStrip(int k)
{
    if (CE == nullptr || CE->local == nullptr) return;
    CE->local->activestrip->setPos(juce::jlimit(0, FaderSection::numSlots - 1, k), false, 0);
}

} // namespace

FaderSection::FaderSection()
{
    setName("FaderSection");
    setOpaque(true);
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        juce::Component& block = blocks[b];
        block.setInterceptsMouseClicks(false, true);
        // Blocks lie 8 * 69 = 552 pixels apart, so block 1 starts at x = 558.
        layout::apply(
            {{"block", block, {6 + pitch * blockSize * static_cast<int>(b), mixY, blockWidth, blockHeight}}});
        addAndMakeVisible(block);
    }
    if (CE != nullptr)
    {
        selListener.reassign(CE->selidx);
        editListener.reassign(CE->layeredit);
        layerListener.reassign(layerParam());
        // No column exists yet: count keeps its initial 96 until initFaderSection runs.
        countListener.reassign(countPar(currentLayer()));
    }
}

// Defined here, where the strip classes are complete, because the header only forward declares
// them and unique_ptr needs the full type to delete them.
FaderSection::~FaderSection() = default;

int FaderSection::clampLayer(int layer)
{
    return juce::jlimit(0, numLayers - 1, layer);
}

ncl::CparInt* FaderSection::layerParam()
{
    if (CE == nullptr || CE->guiprefs == nullptr) return nullptr;
    Csurface* s = CE->guiprefs->surface[mainSurface];
    return s != nullptr ? s->layer : nullptr;
}

int FaderSection::currentLayer()
{
    // The stored choice may name any of the 21 layers of a surface; this area has 11.
    ncl::CparInt* p = layerParam();
    return clampLayer(p != nullptr ? p->getPos() : 0);
}

ce::Cfader* FaderSection::slot(int layer, int j)
{
    // The index is checked against this section's limits first, then against the area's and the
    // layer's own sizes, which may be smaller.
    if (CCE == nullptr || j < 0 || j >= numSlots || layer < 0 || layer >= numLayers) return nullptr;
    ce::CfaderArea* area = CCE->faderareas[ce::CfaderAreas::veditArea];
    if (area == nullptr || layer >= area->layerCount) return nullptr;
    ce::CfaderLayer* l = area->layer(layer);
    return l != nullptr && j < l->count ? l->fader(j) : nullptr;
}

int FaderSection::layerCount(int layer)
{
    ncl::CparInt* p = countPar(layer);
    // Without a model the count is 0, so no column is shown.
    return p != nullptr ? juce::jlimit(0, numSlots, p->getPos()) : 0;
}

void FaderSection::buildColumn(int j)
{
    const auto at = static_cast<size_t>(j);
    // Both strips of a pair are created together, so a test of either one holds for both. They
    // start hidden, and initFaderSection decides whether they show.
    if (mixStrips[at] != nullptr) return;
    juce::Component& block = blocks[static_cast<size_t>(j / blockSize)];
    mixStrips[at] = std::make_unique<ChannelStrip>(stripWidth, mixHeight, j, false);
    block.addChildComponent(*mixStrips[at]);
    faderStrips[at] = std::make_unique<FaderChannelStrip>(stripWidth, faderRowHeight, j, false);
    block.addChildComponent(*faderStrips[at]);
}

void FaderSection::initFaderSection()
{
    const int layer = currentLayer();
    count = layerCount(layer);
    for (int j = 0; j < numSlots; j++)
    {
        const ce::Cfader* f = slot(layer, j);
        // Type 0 marks an unassigned slot. Below the count its pair is still built, but stays
        // hidden.
        const bool assigned = f != nullptr && f->type->getPos() > 0;
        if (assigned || j < count) buildColumn(j);
        if (faderStrips[static_cast<size_t>(j)] == nullptr) continue;
        faderStrips[static_cast<size_t>(j)]->setVisible(assigned);
        mixStrips[static_cast<size_t>(j)]->setVisible(assigned);
    }
    // The width follows the count even when the count is unchanged: the main window gives the
    // section a provisional width before the first layer is shown, which would cut off the last
    // columns of a full layer.
    if (getWidth() != pitch * count + 4) setSize(pitch * count + 4, getHeight());
    // setSize calls resized only when the size changes, so an unchanged width still needs this
    // call.
    placeColumns();
    setParams();
    repaint();
}

void FaderSection::setParams()
{
    const int layer = currentLayer();
    for (int j = 0; j < count; j++)
    {
        ce::Cfader* f = slot(layer, j);
        if (f == nullptr || mixStrips[static_cast<size_t>(j)] == nullptr) continue;
        mixStrips[static_cast<size_t>(j)]->setNode(f);
        faderStrips[static_cast<size_t>(j)]->setNode(f, -1, j);
    }
}

void FaderSection::placeColumns()
{
    for (int j = 0; j < count; j++)
    {
        if (mixStrips[static_cast<size_t>(j)] == nullptr) continue;
        // Within its block.
        const int x = pitch * (j % blockSize);
        // Column 13 sits at x = 5 * 69 = 345 in block 1, which is 903 in the section, the same as
        // 6 + 13 * 69.
        layout::apply({
            {"mix strip", *mixStrips[static_cast<size_t>(j)], {x, 0}},
            {"fader strip", *faderStrips[static_cast<size_t>(j)], {x, faderY - mixY}},
        });
    }
}

void FaderSection::resized()
{
    placeColumns();
}

void FaderSection::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case selectedStripId:
        // Repainting moves the frame to the column of the new selection.
        selectToSolo();
        repaint();
        break;
    case editId:
        initFaderSection();
        break;
    case layerId:
        // A count change of the layer no longer shown must not rebuild the section.
        countListener.reassign(countPar(currentLayer()));
        initFaderSection();
        break;
    case countId:
        initFaderSection();
        break;
    default:
        repaint();
        break;
    }
}

void FaderSection::selectToSolo()
{
    if (CE == nullptr || AE == nullptr || !strips::isOn(CE->cfg->solofsel)) return;
    // Selecting a strip solos it only while a solo is already active.
    if (!strips::isOn(AE->stat->solo) && !strips::isOn(AE->stat->sip)) return;
    // Clearing has to come before the new solo is set, or it would be wiped as well.
    if (strips::isOn(CE->cfg->soloexcl)) AE->cfg->solo->clearall();
    if (ae::Cchannel* s = CaudioEngine::stripAt(selectedStripOrNone()); s != nullptr && s->solo != nullptr)
        s->solo->setPos(1, false, 0);
}

bool FaderSection::showsSelection(int j) const
{
    const ce::Cfader* f = slot(currentLayer(), j);
    if (f == nullptr) return false;
    const int type = f->type->getPos();
    const int i = f->i->getPos();
    const int sel = selectedStripOrNone();
    // Slots count from 1 and the selection position from 0: channel 5 matches position 4, and bus
    // 3 matches position 50.
    return (type == ce::Cfader::CH && i - 1 == sel) || (type == ce::Cfader::BUS && i + 47 == sel);
}

int FaderSection::selectedColumn() const
{
    // When several columns show the selected strip, the leftmost is framed.
    for (int j = 0; j < count; j++)
        if (showsSelection(j)) return j;
    return -1;
}

bool FaderSection::selectable(int j) const
{
    const ce::Cfader* f = slot(currentLayer(), j);
    if (f == nullptr) return false;
    const int type = f->type->getPos();
    return type == ce::Cfader::CH || type == ce::Cfader::BUS;
}

bool FaderSection::selectFrom(int j) const
{
    const ce::Cfader* f = slot(currentLayer(), j);
    if (f == nullptr || CE == nullptr) return false;
    const int i = f->i->getPos();
    // Buses follow the 48 channel strips, so bus 3 is strip 51. setInt takes this number counted
    // from 1, while getPos returns it counted from 0.
    const int strip = f->type->getPos() == ce::Cfader::BUS ? i + 48 : i;
    // A slot that follows the selection (0) or names no strip must not move it to the range end.
    if (strip < 1 || strip > ae::Cchannel::stripCount) return false;
    CE->selidx->setInt(strip, false, 0);
    return true;
}

int FaderSection::scan(int from, int to) const
{
    // The end is included in either direction: scan(5, 2) tries 5, 4, 3 and 2.
    const int dir = from <= to ? 1 : -1;
    for (int k = from; k != to + dir; k += dir)
        if (selectable(k))
        {
            selectFrom(k);
            return k;
        }
    return -1;
}

void FaderSection::setActiveChannelStrip(int step)
{
    const int n = layerCount(currentLayer());
    const int last = n - 1;
    if (n == 0)
    {
        setActiveStrip(0);
        return;
    }
    // The first and last steps, 0 and 96, are handled before the relative ones, so 0 never reaches
    // the step arithmetic below.
    if (step == firstStrip)
    {
        const int k = scan(0, last);
        // With nothing selectable the active strip goes one past the last column, while the
        // selection stays as it was.
        setActiveStrip(k >= 0 ? k : n);
        return;
    }
    if (step == lastStrip)
    {
        setActiveStrip(scan(last, 0));
        return;
    }

    int j = -1;
    for (int c = 0; c <= last && j < 0; c++)
        if (showsSelection(c)) j = c;

    if (j < 0)
    {
        // When the selection is not on this layer, stepping back enters from the right end; any
        // other step only parks the active strip past the last column.
        setActiveStrip(step == -1 ? scan(last, 0) : n);
        return;
    }
    if (step >= 0 && j < last)
    {
        const int k = j + step;
        if (k > last)
        {
            setActiveStrip(k);
            return;
        }
        // The search starts at the stepped column and passes over slots that cannot be selected:
        // from column 4, step 1 tries 5, 6 and so on up to the last.
        const int found = scan(k, last);
        setActiveStrip(found >= 0 ? found : n);
        return;
    }
    if (step == -1 && j > 0)
    {
        setActiveStrip(scan(j - 1, 0));
        return;
    }
    // At either end there is nowhere to step, so the current column stays active.
    setActiveStrip(j);
}

void FaderSection::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(shell::grey(0));
    g.setColour(shell::grey(3));
    g.fillRect(0, 2, w, 438);
    g.setColour(shell::grey(1));
    g.fillRect(0, 0, 3, 440);
    if (w > 12)
    {
        g.setColour(shell::grey(3));
        g.fillRect(6, 934, w - 12, 24);
    }
    const int j = selectedColumn();
    if (j < 0) return;
    // A stroked outline is clipped against every dirty area of the paint; meter updates dirty many
    // small areas inside the column, so leave its inside out of the clip (the line is at most 1.5
    // pixels from the frame's edge).
    const juce::Rectangle<float> frame(static_cast<float>(pitch * j + 4), 5.0f, 68.0f, 930.0f);
    juce::Graphics::ScopedSaveState saved(g);
    // For column 0 the frame spans x 4 to 72 and the part cut out spans 7 to 69, which leaves a 3
    // pixel margin for the line. The saved state restores the clip afterwards.
    g.excludeClipRegion(frame.reduced(2.0f).getSmallestIntegerContainer().reduced(1));
    g.setColour(juce::Colour(frameColour));
    g.drawRoundedRectangle(frame, 2.0f, 2.0f);
}
