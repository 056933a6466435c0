/*
 * One set of widgets serves whichever gate or dynamics block the selected strip has. The
 * constructor builds them and binds the block's model, on, side-chain and crossover parameters;
 * rebind() attaches the rest when the strip or the model changes or the picker parameter moves.
 * Model codes 0, 1, 13 and 14 use the graphs and six encoders built here, while other codes hand
 * the block to the model page. With no block, stripChanged() unbinds the model-dependent widgets
 * and hides the page.
 */
#include "gui/channel/DynView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/DynSelect.h"
#include "gui/routing/KeySourceAssign.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

namespace
{
const char* const detectorTexts[] = {"PEAK", "RMS"};
const char* const envelopeTexts[] = {"LIN", "LOG"};
const char* const offOnTexts[] = {"OFF", "ON"};
constexpr uint32_t soloLit = colours::lemon;
constexpr uint32_t gateRangeColour = colours::skyBlue;
constexpr uint32_t kneeColour = colours::amber;
constexpr int encoderX[3] = {480, 668, 856};

// Codes 0 and 1 are the gates shown with this page's own graphs and encoders. A code accepted
// neither here nor by ownCompressor() gets the model page.
bool ownGate(int code)
{
    return code == 0 || code == 1;
}

// Codes 13 and 14 also stay on this page, and they alone use the detector, envelope and auto
// switches.
bool ownCompressor(int code)
{
    return code == 13 || code == 14;
}

ae::Cdynamics* firstChannelDynamics()
{
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    return first != nullptr ? first->dyn : nullptr;
}

std::unique_ptr<gui_modules::TextLabel> sectionLabel(juce::Component& page, const char* text)
{
    auto label = std::make_unique<gui_modules::TextLabel>(88, 28, 18.0f, colours::nearWhite, text,
                                                          juce::Justification::centredLeft);
    page.addAndMakeVisible(*label);
    return label;
}

// The switch starts without a parameter; rebind() gives it one while a compressor of this page is
// current.
std::unique_ptr<gui_modules::MultiSwitch> twoWaySwitch(juce::Component& page, const char* const* texts)
{
    auto s = std::make_unique<gui_modules::MultiSwitch>(96, 36, gui_modules::MultiSwitch::Layout::row2,
                                                        nullptr, texts, false);
    page.addAndMakeVisible(*s);
    return s;
}

std::unique_ptr<gui_modules::TxtButton> soloButton(juce::Component& page, const char* text)
{
    auto b = std::make_unique<gui_modules::TxtButton>(64, 36, nullptr, text, juce::String(),
                                                      gui_modules::TxtButton::Fill::outlined);
    b->onColor = soloLit;
    page.addAndMakeVisible(*b);
    return b;
}

// A colour change comes with no parameter change, so the encoder's callback is run by hand
// afterwards.
void recolourDyn(gui_modules::Encoder& e, uint32_t colour)
{
    e.indicatorColour = colour;
    e.valueLabel.setColour(juce::Label::textColourId, juce::Colour(colour));
    e.listener_callback(0, nullptr);
}
} // namespace

// The listener initialisers stand in the order of the id enum, because listeners[] is indexed by
// those ids. The picker listener has its node from the start; the other four begin with null,
// three of them to be bound below and the auto-envelope one by rebind(). setSize() comes last,
// since it leads to resized(), which dereferences the widgets.
DynView::DynView(int width, int height, bool gatePage)
    : isGate(gatePage),
      blockPart(gatePage ? &ae::Cchannel::gate : &ae::Cchannel::dyn), listeners{{this, CE->popup2, pickerId},
                                                                                {this, nullptr, modelId},
                                                                                {this, nullptr, autoEnvId},
                                                                                {this, nullptr, keySourceId},
                                                                                {this, nullptr, onId}}
{
    ae::Cdynamics* first = firstChannelDynamics();

    using EncoderStyle = gui_modules::Encoder::Style;
    onSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*onSwitch);
    modelButton = imageButton(182, "actionArrowDownX12Y12_png", isGate ? "GATE MODEL" : "DYNAMICS MODEL");
    modelButton->setParam(first->mdl, nullptr);
    keySource = imageButton(110, "actionArrowDownX12Y12_png", "KEY SOURCE");
    keySource->setParam(first->sidechain->src, nullptr);
    keyTap = imageButton(120, "listboxX4Y16_png", "KEY TAP");
    keyTap->setParam(first->sidechain->tap, nullptr);

    gainEncoder = std::make_unique<gui_modules::Encoder>(100, 36, EncoderStyle::barFromLeft, nullptr);
    addAndMakeVisible(*gainEncoder);
    accentEncoder = std::make_unique<gui_modules::Encoder>(112, 36, EncoderStyle::barFromLeft, nullptr);
    // Added hidden, as rebind() shows it for code 0 alone.
    addChildComponent(*accentEncoder);
    mixEncoder = std::make_unique<gui_modules::Encoder>(100, 36, EncoderStyle::barFromLeft, nullptr);
    addAndMakeVisible(*mixEncoder);

    keyFilter = imageButton(120, "arrowRX16Y16_png", "KEY FILTER");
    keyFilter->captionColor = col_fixcol[13];
    keySolo = soloButton(*this, "KEY   SOLO");
    xoverMode = imageButton(120, "arrowRX16Y16_png", "XOVER MODE");
    xoverMode->captionColor = col_fixcol[14];
    xoverSolo = soloButton(*this, "XOVER   SOLO");

    detectorLabel = sectionLabel(*this, "DETECTOR");
    envelopeLabel = sectionLabel(*this, "ENVELOPE");
    autoLabel = sectionLabel(*this, "AUTO ENV");
    scale = std::make_unique<gui_modules::DynScale>(24, 354);
    addAndMakeVisible(*scale);
    detectorSwitch = twoWaySwitch(*this, detectorTexts);
    envelopeSwitch = twoWaySwitch(*this, envelopeTexts);
    autoSwitch = twoWaySwitch(*this, offOnTexts);

    transferGraph = std::make_unique<gui_modules::DynGraph>(404, 376, nullptr);
    addAndMakeVisible(*transferGraph);
    envelopeGraph = std::make_unique<gui_modules::TimeCurve>(584, 208, first);
    addAndMakeVisible(*envelopeGraph);
    // Covers the area below the top row, so it stays hidden until rebind() meets a model that
    // needs it.
    modelPage = std::make_unique<DynModel>(width, 380);
    addChildComponent(*modelPage);

    for (int i = 0; i < numEncoders; ++i)
    {
        auto& e = encoders[static_cast<size_t>(i)];
        e = std::make_unique<gui_modules::Encoder>(
            140, 36, i == 2 ? EncoderStyle::barFromLeft : EncoderStyle::dot, nullptr);
        addAndMakeVisible(*e);
    }
    recolourDyn(*encoders[1], col_fixcol[16]);
    recolourDyn(*encoders[2], col_fixcol[16]);
    for (size_t i = 3; i < encoders.size(); ++i) recolourDyn(*encoders[i], col_fixcol[13]);

    using ae::Cdynamics;
    using ae::Cdynsidechain;
    const auto model = blockPart.node(&Cdynamics::mdl);
    const auto on = blockPart.node(&Cdynamics::on);
    const auto keySourcePar = blockPart.node(&Cdynamics::sidechain, &Cdynsidechain::src);
    bind(listeners[modelId], model);
    bind(listeners[onId], on);
    bind(listeners[keySourceId], keySourcePar);
    bind(*onSwitch, on);
    bind(*modelButton, model);
    // Without a side chain nothing may stay bound to the previous strip's.
    bind(*keySource, keySourcePar);
    bind(*keyTap, blockPart.node(&Cdynamics::sidechain, &Cdynsidechain::tap));
    bind(*keySolo, blockPart.node(&Cdynamics::sidechain, &Cdynsidechain::solo));
    bind(*keyFilter, blockPart.node(&Cdynamics::sidechain, &Cdynsidechain::type));
    bind(*xoverMode, blockPart.node(&Cdynamics::crossover, &ae::Ccompxover::type));
    bind(*xoverSolo, blockPart.node(&Cdynamics::crossover, &ae::Ccompxover::solo));
    followSelection();
    setSize(width, height);
}

// Registers the page as listener, so a press on a button made here arrives in buttonClicked(). The
// solo buttons and the on switch are made elsewhere and do not pass through it.
std::unique_ptr<gui_modules::MultiButton> DynView::imageButton(int w, const char* image, const char* caption)
{
    using Button = gui_modules::MultiButton;
    auto b = std::make_unique<Button>(w, 36, gui_modules::Pictures::get(image), caption, Button::Strip::shown,
                                      Button::ValueSize::small);
    b->backColor = col_greyscale[1];
    b->addListener(this);
    addAndMakeVisible(*b);
    return b;
}

void DynView::resized()
{
    using layout::Overlap;
    // The accent and mix encoders share a place: a gate shows the one, the other models the other. The
    // model's own page takes the place of the console's own graphs and switches.
    layout::apply({
        {"on", *onSwitch, {16, 10}},
        {"model", *modelButton, {82, 10}},
        {"accent", *accentEncoder, {280, 10}, Overlap::group1},
        {"mix", *mixEncoder, {280, 10}, Overlap::group1},
        {"gain", *gainEncoder, {388, 10}},
        {"key tap", *keyTap, {500, 10}},
        {"key source", *keySource, {638, 10}},
        {"key filter", *keyFilter, {756, 10}},
        {"key solo", *keySolo, {884, 10}},
        {"crossover mode", *xoverMode, {956, 10}},
        {"crossover solo", *xoverSolo, {1084, 10}},
        {"detector caption", *detectorLabel, {450, 64}},
        {"envelope caption", *envelopeLabel, {640, 64}},
        {"auto envelope caption", *autoLabel, {830, 64}},
        {"detector", *detectorSwitch, {540, 60}},
        {"envelope", *envelopeSwitch, {730, 60}},
        {"auto envelope", *autoSwitch, {920, 60}},
        {"scale", *scale, {2, 68}},
        {"transfer graph", *transferGraph, {34, 56}},
        {"envelope graph", *envelopeGraph, {444, 106}},
        {"model page", *modelPage, {2, 54}, Overlap::cover},
    });
    // The first three encoders form the lower row and the last three the upper one, in the same
    // columns: encoder 4 sits at (668, 330), right above encoder 1 at (668, 388).
    for (int i = 0; i < numEncoders; ++i)
        layout::apply({{"encoder", *encoders[static_cast<size_t>(i)], {encoderX[i % 3], i < 3 ? 388 : 330}}});
}

ae::Cdynamics* DynView::block() const
{
    return blockPart.of(selectedStrip());
}

// Hiding the page calls this method again, but isVisible() is then false and the recursion ends.
void DynView::visibilityChanged()
{
    // Shown for a strip without this block, its widgets would still edit the previous strip's.
    if (isVisible() && block() == nullptr) setVisible(false);
}

// Widgets are released before the page is hidden, so none of the model-dependent ones keeps a
// parameter of the strip just left. showKeyTap() is called separately because rebind() does not
// touch the key tap button.
void DynView::stripChanged(ae::Cchannel*)
{
    ae::Cdynamics* d = block();
    if (d == nullptr)
    {
        release();
        setVisible(false);
        return;
    }
    rebind(d, d->getModelCode(-1));
    showKeyTap(d);
}

// Does only the work that the changed parameter calls for. A picker or model change needs a full
// rebind(), while the auto-envelope and key-source parameters affect just the visibility of a few
// widgets. The block is looked up first, since any of these can arrive when the strip has none.
void DynView::listener_callback(int id, ncl::Cnode*)
{
    ae::Cdynamics* d = block();
    if (d == nullptr)
    {
        setVisible(false);
        return;
    }
    // This page holds no on-state for the model page, so the latter is simply drawn again.
    if (id == onId && modelPage->isVisible()) modelPage->repaint();
    const int code = d->getModelCode(-1);
    if (id == pickerId || id == modelId) rebind(d, code);
    if (id == autoEnvId) showEnvelopeSwitch(d, code);
    if (id == pickerId || id == modelId || id == keySourceId) showKeyTap(d);
}

// Clears what rebind() attaches, including the auto-envelope listener. The widgets and listeners
// attached with bind() in the constructor are not handled here.
void DynView::release()
{
    for (auto* e : {gainEncoder.get(), mixEncoder.get(), accentEncoder.get()})
        e->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
    for (auto& e : encoders) e->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
    for (auto* s : {detectorSwitch.get(), envelopeSwitch.get(), autoSwitch.get()}) s->setParam(nullptr);
    transferGraph->setNode(nullptr);
    envelopeGraph->setNode(nullptr);
    modelPage->setParams(nullptr);
    listeners[autoEnvId].reassign(nullptr);
}

// Fits the widgets to block d, which must not be null, and to its model code. Parameters are
// swapped first and visibility follows; the encoders and the envelope switch come last, since they
// also depend on the picker and on the auto parameter.
void DynView::rebind(ae::Cdynamics* d, int code)
{
    const bool own = ownGate(code) || ownCompressor(code);
    const bool xoverOff = d->xoverBypassed;
    ae::Cdynsidechain* sc = d->sidechain;

    xoverMode->setVisible(d->crossover != nullptr && !xoverOff);
    xoverSolo->setVisible(d->crossover != nullptr && !xoverOff);

    // Codes 5 and 6 use the same solo button under another caption; the bound parameter stays the
    // same.
    keySolo->setText(code == 5 || code == 6 ? "BAND  SOLO" : "KEY   SOLO", 4);
    keySource->setVisible(sc != nullptr && d->keyFilter);
    keySolo->setVisible(sc != nullptr && d->keyFilter);
    // The filter button depends on guiOption, whereas the key source and solo buttons depend on
    // keyFilter, so one can show without the others.
    keyFilter->setVisible(sc != nullptr && d->guiOption);

    // With the crossover bypassed, gain and mix let go of their parameters instead of being
    // hidden.
    gainEncoder->setParam(xoverOff ? nullptr : d->gain, gui_modules::Encoder::Style::keep, false, nullptr);
    mixEncoder->setParam(xoverOff ? nullptr : d->mix, gui_modules::Encoder::Style::keep, false, nullptr);
    // A double-click brings the mix back to fully wet.
    if (!xoverOff) mixEncoder->setDoubleClickReturnValue(true, d->mix->steps());

    // The model's own page and the console's own graphs never both hold the strip.
    transferGraph->setNode(own ? d : nullptr);
    envelopeGraph->setNode(own ? d : nullptr);
    // Both gate codes bind slot 5, but the next statement shows the encoder for code 0 only.
    accentEncoder->setParam(ownGate(code) ? d->slots[5] : nullptr, gui_modules::Encoder::Style::keep, false,
                            nullptr);
    accentEncoder->setVisible(code == 0);
    const bool compressor = ownCompressor(code);
    // Slots 3, 7 and 8 are zero-based here. They are the ones that setEncoders() leaves out for a
    // compressor, so no slot has two controls.
    detectorSwitch->setParam(compressor ? d->slots[3] : nullptr);
    envelopeSwitch->setParam(compressor ? d->slots[7] : nullptr);
    autoSwitch->setParam(compressor ? d->slots[8] : nullptr);
    // The auto parameter belongs to the current model, so its listener has to move with the model
    // or let go of it.
    if (compressor)
        listeners[autoEnvId].assign(d->slots[8]);
    else
        listeners[autoEnvId].reassign(nullptr);
    // For the page's own models the encoders are rebound by setEncoders() below; for others they
    // must not keep the old slots while hidden.
    if (!own)
        for (auto& e : encoders) e->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             detectorSwitch.get(), detectorLabel.get(), autoSwitch.get(), autoLabel.get()})
        c->setVisible(ownCompressor(code));
    envelopeGraph->setVisible(own);
    transferGraph->setVisible(own);
    scale->setRange(xoverOff);
    scale->setVisible(own);
    // Mirror image of the graphs above: the model page gets the block exactly when they get null.
    modelPage->setParams(own ? nullptr : d);
    modelPage->setVisible(!own);
    for (auto& e : encoders) e->setVisible(own);

    if (own)
    {
        setEncoders();
        showEnvelopeSwitch(d, code);
    }
    else
    {
        envelopeSwitch->setVisible(false);
        envelopeLabel->setVisible(false);
    }
    repaint();
}

// The envelope choice is offered only while AUTO ENV stands at position 0, OFF. The code is tested
// first, so that slot 8 is read as the auto parameter only for a compressor.
void DynView::showEnvelopeSwitch(ae::Cdynamics* d, int code)
{
    const bool shown = ownCompressor(code) && d->slots[8]->getPos() == 0;
    envelopeSwitch->setVisible(shown);
    envelopeLabel->setVisible(shown);
}

// The tap button needs a side chain, a source position other than 0 and the block's keyFilter
// flag. The null test must stay first, as it guards the read of the source.
void DynView::showKeyTap(ae::Cdynamics* d)
{
    const ae::Cdynsidechain* sc = d->sidechain;
    keyTap->setVisible(sc != nullptr && sc->src->getPos() != 0 && d->keyFilter);
}

void DynView::setEncoders()
{
    ae::Cdynamics* d = block();
    // While the picker parameter is not 0 the encoders keep what they have. Its return to 0
    // reaches listener_callback() as pickerId, and rebind() then calls this method again.
    if (d == nullptr || CE->popup2->getPos() != 0) return;
    const int code = d->getModelCode(-1);
    auto& e = encoders;
    if (ownCompressor(code))
    {
        // One-based slot numbers, lowered by one below: encoder 3 has number 5 and so gets
        // slots[4]. Number 4 is skipped because slots[3] belongs to the detector switch.
        const int slot[numEncoders] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < numEncoders; ++i)
            e[static_cast<size_t>(i)]->setParam(d->slots[slot[i] - 1], gui_modules::Encoder::Style::keep,
                                                false, nullptr);
        recolourDyn(*e[2], kneeColour);
    }
    else if (ownGate(code))
    {
        e[0]->setParam(d->slots[0], gui_modules::Encoder::Style::keep, false, nullptr);
        // Code 1 leaves this encoder without a parameter, though rebind() still shows it.
        e[1]->setParam(code == 0 ? d->slots[6] : nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
        e[2]->setParam(d->slots[1], 0, false, nullptr);
        // Encoders 3, 4 and 5 get slots 2, 3 and 4. With the accent encoder on slot 5, code 0 thus
        // uses slots 0 to 6 once each.
        for (size_t i = 3; i < e.size(); ++i)
            e[i]->setParam(d->slots[i - 1], gui_modules::Encoder::Style::keep, false, nullptr);
        // The third encoder changes colour with its role, so both branches must set it.
        recolourDyn(*e[2], gateRangeColour);
    }
}

// The order of the tests matters: model, key filter and crossover buttons work without a side
// chain, and the null test after them protects the key tap and key source branches, which read it.
void DynView::buttonClicked(juce::Button* b)
{
    ae::Cdynamics* d = block();
    if (d == nullptr) return;
    if (b == modelButton.get())
    {
        // The block is captured as it is at the press, and the picker is configured with it for
        // this opening.
        modelPicker.open(*b, [d](DynSelect& p) { p.configure(d); });
    }
    else if (b == keyFilter.get())
        pages::open(isGate ? Page::gateKey : Page::dynamicsKey);
    else if (b == xoverMode.get())
        pages::open(Page::crossover);
    else if (d->sidechain == nullptr)
        return;
    else if (b == keyTap.get())
    {
        ncl::Cpar* tap = d->sidechain->tap;
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<gui_modules::VexoListBox>(192, 40, 0, tap, 0, 0), b->getScreenBounds(), nullptr);
    }
    else if (b == keySource.get())
    {
        auto assign = std::make_unique<KeySourceAssign>(876, 440, isGate);
        // The parameter must be set before the next statement, which gives ownership of the panel
        // to the call-out box.
        assign->setParam(d->sidechain->src);
        juce::CallOutBox::launchAsynchronously(std::move(assign), b->getScreenBounds(), nullptr);
    }
}

// Draws the bands behind the widgets. The body bands belong to the page's own graphs and encoders,
// so they are skipped while the model page covers that area.
void DynView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 6, getWidth() - 2, 44);
    if (modelPage->isVisible()) return;
    // Lies behind the upper encoder row and still uses the colour of the top band, so it has to
    // come before the colour change.
    g.fillRect(444, 320, 584, 53);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(444, 56, 584, 44);
    g.fillRect(438, 379, 590, 53);
    g.fillRect(2, 56, 32, 376);
}
