/*
 * Shows and edits an external effect loop: where its send leaves the router, its mode, its trim
 * and the source of its return. Parameter changes arrive through listener_callback, which updates
 * the return tile or the mode keys. Routing is looked up instead by setConnection, which scans the
 * outputs on binding, on becoming visible and on ticks while showing, and caches the result in
 * leftOutput and rightOutput. paint and mouseDown use those cached numbers and never scan. When
 * framed, the page also hands its group and input parameters to a picker owned by the component
 * two levels up.
 */
#include "gui/fx/FxExternal.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/fx/FxExternalHost.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

using gui_modules::Pictures;
using gui_modules::TextLabel;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxexternal_parts
{
// Positions in the slot list given to setParams; bind and bound take these numbers.
constexpr int extGroupSlot = 0, extInputSlot = 1, extModeSlot = 2, extTrimSlot = 4;
constexpr int extTileKind = 1, extTrimStyle = 2, extKeepStyle = 13;
constexpr int extSourceClicked = 5;
// Indexed by the mode's step, in the order mono, stereo, mid/side, as are modeIcons and
// modeLabels.
constexpr juce::uint32 extModeColours[3] = {colours::steelBlue, colours::olive, colours::ochre};
const juce::Justification extCentred = juce::Justification::centred;

juce::Colour extGrey(int n)
{
    return juce::Colour(col_greyscale[n]);
}

std::unique_ptr<TextLabel> extLabel(int w, int h, int shade, const char* text, juce::Justification j)
{
    return std::make_unique<TextLabel>(w, h, 18.0f, col_greyscale[shade], text, j);
}

// Draws one arm of a corner bracket in the colour already set on g; paint uses two arms for each
// corner.
void extCorner(juce::Graphics& g, int x, int y, int w, int h)
{
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), 2.0f);
}
} // namespace fxexternal_parts
using namespace fxexternal_parts;

FxExternal::FxExternal(bool isFramed)
    : framed(isFramed), assigned(Pictures::get("connectorAssignedX32Y32_png")),
      unassigned(Pictures::get("connectorUnassignedX32Y32_png")), modeIcons{Pictures::get("monoX32Y16_png"),
                                                                            Pictures::get("stereoX32Y16_png"),
                                                                            Pictures::get("msX32Y16_png")}
{
    // An opaque component gets nothing painted behind it, so paint has to fill the whole page
    // before it draws anything else.
    setOpaque(true);
    headings[0] =
        std::make_unique<TextLabel>(520, 64, 24.0f, col_greyscale[6], "EXTERNAL EFFECT", extCentred);
    headings[1] = extLabel(120, 32, 6, "FX MODE", extCentred);
    headings[2] = extLabel(120, 32, 6, "SEND", extCentred);
    headings[3] = extLabel(120, 32, 6, "RETURN", extCentred);
    for (auto& h : headings) addAndMakeVisible(*h);
    // Meters 0 and 1 show the input, 2 and 3 the output, and an odd index is the right side: meter
    // 3 is output right. Index 0 is only a start value, which setConnection replaces with the
    // unit's.
    for (size_t i = 0; i < meters.size(); ++i)
    {
        using gui_modules::Meter;
        meters[i] = std::make_unique<Meter>(13, 330, Meter::Type::leds19,
                                            i < 2 ? Meter::Source::effectInput : Meter::Source::effectOutput,
                                            Meter::Orientation::vertical);
        meters[i]->index = 0;
        meters[i]->side = i % 2 == 1;
    }
    for (auto& s : scales)
    {
        s = std::make_unique<gui_modules::MeterScale>(30, 350, gui_modules::Meter::Type::leds19,
                                                      gui_modules::MeterScale::Captions::column);
        s->setColor(col_greyscale[6]);
    }
    trim = std::make_unique<gui_modules::Encoder>(176, 44, extTrimStyle, nullptr);
    for (auto* c : std::initializer_list<juce::Component*>{meters[0].get(), meters[1].get(), scales[0].get(),
                                                           trim.get(), meters[2].get(), meters[3].get(),
                                                           scales[1].get()})
        addAndMakeVisible(*c);
    const juce::Justification leftCentred = juce::Justification::centredLeft;
    for (size_t j = 0; j < modeLabels.size(); ++j)
    {
        // The three loop modes start at entry 3 of the shared mode names, so label 0 takes entry 3
        // and label 2 takes entry 5.
        modeLabels[j] = std::make_unique<TextLabel>(128, 56, 18.0f, col_greyscale[8],
                                                    ae::Csource::modestrings[3 + j], leftCentred);
        addAndMakeVisible(*modeLabels[j]);
    }
    for (auto* row : {&numberLabels, &groupLabels})
        for (auto& l : *row)
        {
            const bool number = row == &numberLabels;
            l = extLabel(number ? 48 : 96, 32, number ? 8 : 6, "", extCentred);
            addAndMakeVisible(*l);
        }
    returnTile = fxexternal::makeReturnTile(extTileKind, framed);
    addAndMakeVisible(*returnTile);

    // The group and input listeners share one id, because a change of either gives a new return
    // source and needs the same work.
    bind(groupListener, extGroupSlot);
    bind(inputListener, extInputSlot);
    bind(modeListener, extModeSlot);
    // The trim is an encoder that needs the parameter itself, so it is bound through a function,
    // which must also accept null. A double-click or an alt-click returns it to the middle step:
    // position 50 of 101 steps.
    bind(
        [this](ncl::Cpar* p)
        {
            trim->setParam(p, extKeepStyle, false, nullptr);
            if (p != nullptr)
                trim->setDoubleClickReturnValue(true, p->steps() / 2, juce::ModifierKeys::altModifier);
        },
        extTrimSlot);
    resized();
}

FxExternal::~FxExternal()
{
    // Leaves the tick before any member is destroyed, since its callback writes to the labels and
    // meters.
    tickListener.reassign(nullptr);
}

int FxExternal::returnSource(int group, int input)
{
    if (group < 0 || group >= ae::Csource::numReturnGroups) return 0;
    // The group is checked above but the input is not; it is counted from 0 here and from 1 in
    // idOf, so input 0 becomes 1.
    return ae::Csource::idOf(group, input + 1);
}

// Searches from the lowest output upwards, so when several carry the same send the first one is
// shown. It also returns -1 while the audio engine or its routing does not exist.
int FxExternal::sendOutput(int unit, bool right)
{
    if (AE == nullptr || AE->io == nullptr) return -1;
    // Sends lie in left and right pairs within the group: unit 3 has 6 on the left and 7 on the
    // right.
    const int wanted = 2 * unit + (right ? 1 : 0);
    for (int o = 0; o < ae::Cio::numOutputs; ++o)
    {
        const ae::Ciooutnode* out = AE->io->output(o);
        if (out != nullptr && out->grp->getPos() == sendGroup && out->in->getPos() == wanted) return o;
    }
    return -1;
}

void FxExternal::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // Binding alone is not relied on to refresh the page, so the callback is made by hand; it
    // reads the parameters and ignores the node. It must follow the base call, which supplies the
    // new slots.
    listener_callback(groupListenerId, nullptr);
    // The labels show this unit's mode from the start, not the last unit's.
    listener_callback(modeListenerId, nullptr);
    if (framed)
    {
        // The picker belongs to the grandparent, as the direct parent is just the container around
        // this page. Without a parent, null is passed as the host.
        juce::Component* parent = getParentComponent();
        fxexternal::bindSourcePicker(parent != nullptr ? parent->getParentComponent() : nullptr,
                                     bound(extGroupSlot), bound(extInputSlot));
    }
    setConnection();
}

// The -1 for an unbound mode equals no key's index, so the labels and paint then show no key as
// selected.
int FxExternal::modeStep() const
{
    ncl::Cpar* mode = bound(extModeSlot);
    return mode != nullptr ? mode->getPos() : -1;
}

void FxExternal::listener_callback(int id, ncl::Cnode* node)
{
    if (id == groupListenerId)
    {
        ncl::Cpar* group = bound(extGroupSlot);
        ncl::Cpar* input = bound(extInputSlot);
        // Both parameters are needed to name a source; with either one unbound the tile is set to
        // 0, no source.
        source = group != nullptr && input != nullptr ? returnSource(group->getPos(), input->getPos()) : 0;
        fxexternal::showReturnSource(*returnTile, source);
    }
    else if (id == modeListenerId)
    {
        const int step = modeStep();
        for (size_t j = 0; j < modeLabels.size(); ++j)
            modeLabels[j]->setColour(juce::Label::textColourId, extGrey(static_cast<int>(j) == step ? 0 : 6));
        repaint(modeBoxes.withWidth(200).withHeight(192));
    }
    else if (id == tickId)
    {
        // The page may be visible itself inside a hidden parent, which visibilityChanged does not
        // report, so each tick checks again before scanning.
        if (isShowing()) setConnection();
    }
    else
        FxModelBase::listener_callback(id, node);
}

void FxExternal::visibilityChanged()
{
    // Hidden, the page follows no routing; shown again, it catches up at once.
    tickListener.reassign(isVisible() && CE != nullptr ? CE->tick : nullptr);
    // Before the first setParams there is no unit to look up, so nothing is scanned.
    if (isVisible() && params != nullptr) setConnection();
}

// Takes the output counted from 1, with 0 for none: output 5 reads router index 4. An output that
// is missing shows "N/A" and no number.
void FxExternal::showSendOutput(int side, int output)
{
    const auto s = static_cast<size_t>(side);
    const ae::Ciooutnode* out = output > 0 && AE != nullptr ? AE->io->output(output - 1) : nullptr;
    if (out == nullptr)
    {
        groupLabels[s]->setText("N/A", juce::dontSendNotification);
        numberLabels[s]->setText("", juce::dontSendNotification);
        return;
    }
    groupLabels[s]->setText(ae::Cio::outpgrpstrings[out->outGroup], juce::dontSendNotification);
    numberLabels[s]->setText(juce::String(out->grpIndex + 1), juce::dontSendNotification);
}

void FxExternal::setConnection()
{
    const int u = unitIndex();
    // Adding 1 turns the -1 of a failed search into 0, the value for no output.
    const int left = sendOutput(u, false) + 1;
    const int right = sendOutput(u, true) + 1;
    // Labels and meters are set before the early return below. A first unit without routing gives
    // 0 and 0, equal to the start values, yet still needs its "N/A", and a new unit needs its
    // meter index even if the outputs match.
    showSendOutput(0, left);
    showSendOutput(1, right);
    for (auto& m : meters) m->index = u;
    if (left == leftOutput && right == rightOutput) return;
    leftOutput = left;
    rightOutput = right;
    repaint(176, 144, 64, 64);
    repaint(256, 144, 64, 64);
}

void FxExternal::handleMessage(const juce::Message& message)
{
    const auto* event = dynamic_cast<const CallbackEvent*>(&message);
    // Only a framed page has a picker to open; other messages and event types are dropped.
    if (!framed || event == nullptr || event->type != extSourceClicked) return;
    juce::Component* parent = getParentComponent();
    fxexternal::openSourcePicker(parent != nullptr ? parent->getParentComponent() : nullptr);
}

void FxExternal::mouseDown(const juce::MouseEvent& e)
{
    const juce::Point<int> at = e.getPosition();
    if (modeBoxes.contains(at))
    {
        // Each key is 56 high from y = 120: a click at 175 gives step 0, at 176 step 1. The box
        // ends at 288, exclusive, so the step cannot pass 2.
        if (ncl::Cpar* mode = bound(extModeSlot))
            mode->setPos((at.y - modeBoxes.getY()) / modeBoxHeight, false, 0);
        return;
    }
    if (!connectors.contains(at)) return;
    // The connector area runs from x = 168 to 327, and 247 is the last column of its left half.
    const int output = at.x <= 247 ? leftOutput : rightOutput;
    // The editor's index counts from 0. With no output routed it keeps its present index, and the
    // page opens all the same.
    if (output > 0) viewState().outputEdit.outidx->setPos(output - 1);
    pages::open(Page::outputEdit);
}

void FxExternal::resized()
{
    // Positions are fixed and do not depend on the page's size, which is why the constructor can
    // call this itself.
    layout::apply({{"title", *headings[0], {288, 0}},
                   {"mode heading", *headings[1], {488, 64}},
                   {"send heading", *headings[2], {140, 64}},
                   {"return heading", *headings[3], {832, 64}},
                   {"input meter left", *meters[0], {72, 120}},
                   {"input meter right", *meters[1], {91, 120}},
                   {"input scale", *scales[0], {34, 116}},
                   {"trim", *trim, {160, 224}},
                   {"output meter left", *meters[2], {992, 120}},
                   {"output meter right", *meters[3], {1011, 120}},
                   {"output scale", *scales[1], {954, 116}},
                   {"mono", *modeLabels[0], {536, 120}},
                   {"stereo", *modeLabels[1], {536, 176}},
                   {"mid/side", *modeLabels[2], {536, 232}},
                   {"left send number", *numberLabels[0], {184, 163}},
                   {"right send number", *numberLabels[1], {264, 163}},
                   {"left send group", *groupLabels[0], {159, 111}},
                   {"right send group", *groupLabels[1], {239, 111}},
                   {"return source", *returnTile, {796, 148}}});
}

void FxExternal::paint(juce::Graphics& g)
{
    g.setColour(extGrey(2));
    g.fillRect(0, 0, getWidth(), pageHeight);
    g.setColour(extGrey(4));
    // Brackets over the send and mode sections. The right-hand arms end at 360 for the first and
    // at 648 for the second, the right edge of the mode keys.
    for (int x : {40, 448})
    {
        const int right = x == 40 ? 340 : 628;
        extCorner(g, x, 78, 20, 4);
        extCorner(g, x, 78, 4, 24);
        extCorner(g, right, 78, 20, 4);
        extCorner(g, right + 16, 78, 4, 24);
    }
    g.setColour(extGrey(1));
    g.fillRect(768, 120, 168, 168);
    g.setColour(extGrey(4));
    extCorner(g, 736, 78, 20, 4);
    extCorner(g, 736, 78, 4, 24);
    extCorner(g, 1034, 78, 20, 4);
    extCorner(g, 1052, 78, 4, 24);
    g.drawImageAt(leftOutput > 0 ? assigned : unassigned, 176, 144);
    g.drawImageAt(rightOutput > 0 ? assigned : unassigned, 256, 144);
    const int step = modeStep();
    for (int j = 0; j < 3; ++j)
    {
        const bool selected = j == step;
        g.setColour(selected ? juce::Colour(extModeColours[j]) : extGrey(0));
        // Key j covers 56 rows from 120 + 56 * j, the same division mouseDown uses, so the two
        // must change together.
        g.fillRect(modeBoxes.getX(), modeBoxes.getY() + modeBoxHeight * j, modeBoxes.getWidth(),
                   modeBoxHeight);
        g.setColour(extGrey(selected ? 0 : 6));
        // The last argument makes the icon a mask filled with the current colour, so the colour
        // set just above decides its shade.
        g.drawImageAt(modeIcons[static_cast<size_t>(j)], 464, 132 + modeBoxHeight * j, true);
    }
}
