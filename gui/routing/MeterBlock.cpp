/*
 * Shows one block of meter columns for strips or DCAs, each column with a strip field, three
 * ladders and a mute box. The constructor ties the ladders to their strip or DCA index and then
 * applies the page's meter point, which selects the pre or post source. Later changes arrive
 * through listener_callback: the meter point switches the whole block, a strip's mono switch only
 * its own column. AE and the strips or DCAs of the block must exist before it is built.
 */
#include "gui/routing/MeterBlock.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/routing/MeterField.h"
#include "gui/routing/MeterLadders.h"
#include "gui/routing/MeterMuteBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"

namespace
{
constexpr int stripInput = 0;
constexpr int stripOutput = 1;
constexpr int dcaPre = 10;
constexpr int dcaPost = 11;

struct BlockKind
{
    const char* title;
    int firstStrip;
    // Entry of the page's meter points: "in", "bus", "main", "mtx", "dca".
    int point;
};

const BlockKind kinds[MeterBlock::numBlocks] = {
    {"CH 1-8", 0, 0},    {"CH 9-16", 8, 0}, {"CH 17-24", 16, 0}, {"CH 25-32", 24, 0},
    {"CH 33-40", 32, 0}, {"AUX", 40, 0},    {"BUS 1-8", 48, 1},  {"BUS 9-16", 56, 1},
    {"MAIN", 64, 2},     {"MTX", 68, 3},    {"DCA 1-8", 0, 4},   {"DCA 9-16", 8, 4},
};

// The ladders' top edge in the block, and their height.
constexpr int ladderTop = 68;
constexpr int ladderHeight = 112;

// Strip channels and aux carry their input mode; buses, mains and matrices their mono switch.
ncl::Cpar* monoSwitch(const ae::Cchannel& s)
{
    if (s.busmono != nullptr) return s.busmono;
    return s.in != nullptr ? s.in->mode : nullptr;
}
} // namespace

MeterBlock::MeterBlock(int width, int height, int b)
    : block(b), columns(b == mainBlock ? 4 : maxColumns), meters(std::make_unique<MeterLadders>(3 * columns)),
      pointListener(this, nullptr, meterPointId)
{
    // The block number indexes the table directly, so it must lie between 0 and numBlocks - 1.
    const BlockKind& kind = kinds[block];
    addAndMakeVisible(*meters);
    for (int j = 0; j < columns; ++j)
    {
        Column& c = cols[static_cast<size_t>(j)];
        const int index = kind.firstStrip + j;
        c.field = std::make_unique<MeterField>(19, 19, isDcaBlock() ? MeterField::dcaBase + index : index);
        addAndMakeVisible(*c.field);
        // A mono strip's one wide meter takes the place of a stereo strip's pair.
        const int e = 7 + 23 * j;
        // Ladders lie in threes: column 2 owns 6 (wide), 7 (left) and 8 (right).
        c.wide = &meters->ladder(3 * j);
        c.left = &meters->ladder(3 * j + 1);
        c.right = &meters->ladder(3 * j + 2);
        // The wide ladder is centred on the pair, at e + 8.5: the pair spans e + 1 to e + 16, with
        // one pixel between its halves.
        c.wide->bounds = {e + 4, 0, 9, ladderHeight};
        c.left->bounds = {e + 1, 0, 7, ladderHeight};
        c.right->bounds = {e + 9, 0, 7, ladderHeight};
        c.right->side = true;
        // A DCA column has no strip, so showMonoOrStereo never runs for it and the pair stays as
        // set here.
        c.left->shown = c.right->shown = true;
        for (MeterLadder* m : {c.wide, c.left, c.right}) m->index = index;
        ncl::Cpar* mute = nullptr;
        if (isDcaBlock())
            mute = AE->dcas[index]->mute;
        else
        {
            c.strip = AE->strips[index];
            mute = c.strip->emute;
            c.modeListener = std::make_unique<ncl::Clistener>(this, monoSwitch(*c.strip), j);
            showMonoOrStereo(j);
        }
        c.mute = std::make_unique<MeterMuteBox>(17, 17, mute);
        addAndMakeVisible(*c.mute);
    }
    pointListener.reassign(meterPoint());
    // Applies the point's current position, which also repeats the mono choice made in the loop,
    // now with post set from the parameter.
    setMeterSource(meterPoint()->getPos() == 1);
    setMetering(metering);
    setOpaque(true);
    // setSize calls resized, which dereferences the field and mute box of each column, so it has
    // to follow the loop.
    setSize(width, height);
}

MeterBlock::~MeterBlock() = default;

void MeterBlock::resized()
{
    layout::apply({{"meters", *meters, {0, ladderTop, getWidth(), ladderHeight}}});
    for (int j = 0; j < columns; ++j)
    {
        const Column& c = cols[static_cast<size_t>(j)];
        // Must match the column offset the constructor uses for the ladders. The 19-pixel field at
        // e - 1 and the 17-pixel mute box at e then share the ladders' centre.
        const int e = 7 + 23 * j;
        layout::apply({
            {"strip", *c.field, {e - 1, 36}},
            {"mute", *c.mute, {e, 186}},
        });
    }
}

const char* MeterBlock::getTitle() const
{
    return kinds[block].title;
}

ncl::Cpar* MeterBlock::meterPoint() const
{
    return AE->cfg->mtr->mtrpage->all[kinds[block].point];
}

void MeterBlock::setMeterSource(bool isPost)
{
    post = isPost ? 1 : 0;
    const int source = isDcaBlock() ? (isPost ? dcaPost : dcaPre) : (isPost ? stripOutput : stripInput);
    for (int j = 0; j < columns; ++j)
    {
        Column& c = cols[static_cast<size_t>(j)];
        for (MeterLadder* m : {c.wide, c.left, c.right}) m->source = source;
        // An input strip's choice between one ladder and two depends on post, so it is made again
        // whenever the source changes.
        if (!isDcaBlock()) showMonoOrStereo(j);
    }
}

void MeterBlock::showMonoOrStereo(int j)
{
    Column& c = cols[static_cast<size_t>(j)];
    bool mono = false;
    if (c.strip->busmono != nullptr)
        mono = c.strip->busmono->getPos() != 0;
    else if (c.strip->in != nullptr && c.strip->in->mode != nullptr)
        mono = post == 0 && c.strip->in->mode->getPos() == 0;
    c.wide->shown = mono;
    c.left->shown = !mono;
    c.right->shown = !mono;
    meters->setFollowing(metering);
}

void MeterBlock::setMetering(bool on)
{
    metering = on;
    meters->setFollowing(on);
}

void MeterBlock::listener_callback(int id, ncl::Cnode* node)
{
    if (id == meterPointId)
        setMeterSource(static_cast<ncl::Cpar*>(node)->getPos() == 1);
    else if (id >= 0 && id < columns && !isDcaBlock())
        showMonoOrStereo(id);
}

void MeterBlock::paint(juce::Graphics& g)
{
    const int w = getWidth();
    // The block is opaque, so the fills here must cover all of it: 0 to 24, 24 to 30, and 30 to
    // the bottom.
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(0, 0, w, 24);
    g.setColour(juce::Colour(colours::lightGrey));
    g.setFont(fonts::plain(18.0f));
    g.drawText(getTitle(), 0, 0, w, 24, juce::Justification::centred, false);
    // The page's black between the title and the columns.
    g.setColour(juce::Colours::black);
    g.fillRect(0, 24, w, 6);
    g.setColour(juce::Colour(colours::nearBlack));
    g.fillRect(0, 30, w, getHeight() - 30);
}
