#include "gui/channel/DynView.h"

#include "core/colors.h"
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
constexpr uint32_t soloLit = 0xFFE7E600;
constexpr uint32_t gateRangeColour = 0xFF4A90E2;
constexpr uint32_t kneeColour = 0xFFFAC536;
constexpr int encoderX[3] = {480, 668, 856};
constexpr int keepType = 13;

bool ownGate(int code)
{
    return code == 0 || code == 1;
}

bool ownCompressor(int code)
{
    return code == 13 || code == 14;
}

ae::Cdynamics* firstChannelDynamics()
{
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    return first != nullptr ? first->dyn : nullptr;
}

std::unique_ptr<gui_modules::TextLabel> sectionLabel(juce::Component& page, const char* text, int x)
{
    auto label = std::make_unique<gui_modules::TextLabel>(88, 28, 18.0f, 0xFFF0F0F0, text,
                                                          juce::Justification::centredLeft, false);
    label->setTopLeftPosition(x, 64);
    page.addAndMakeVisible(*label);
    return label;
}

std::unique_ptr<gui_modules::MultiSwitch> twoWaySwitch(juce::Component& page, const char* const* texts, int x)
{
    auto s = std::make_unique<gui_modules::MultiSwitch>(96, 36, 5, nullptr, texts, false);
    s->setTopLeftPosition(x, 60);
    page.addAndMakeVisible(*s);
    return s;
}

std::unique_ptr<gui_modules::TxtButton> soloButton(juce::Component& page, const char* text, int x)
{
    auto b = std::make_unique<gui_modules::TxtButton>(64, 36, nullptr, text, juce::String(), true);
    b->onColor = soloLit;
    b->setTopLeftPosition(x, 10);
    page.addAndMakeVisible(*b);
    return b;
}

void recolour(gui_modules::Encoder& e, uint32_t colour)
{
    e.indicatorColour = colour;
    e.valueLabel.setColour(juce::Label::textColourId, juce::Colour(colour));
    e.listener_callback(0, nullptr);
}
} // namespace

DynView::DynView(int width, int height, bool gatePage)
    : isGate(gatePage), listeners{{this, CE->selidx, selectionId}, {this, CE->popup2, pickerId},
                                  {this, nullptr, modelId},        {this, nullptr, autoEnvId},
                                  {this, nullptr, keySourceId},    {this, nullptr, onId}}
{
    ae::Cdynamics* first = firstChannelDynamics();
    listeners[modelId].reassign(first->mdl);
    listeners[keySourceId].reassign(first->sidechain->src);
    listeners[onId].reassign(first->on);

    onSwitch = std::make_unique<gui_modules::OnOffSwitch>(44, 36, nullptr, false, 0xFFF0CB5C);
    onSwitch->setTopLeftPosition(16, 10);
    addAndMakeVisible(*onSwitch);
    modelButton = imageButton(182, "actionArrowDownX12Y12_png", isGate ? "GATE MODEL" : "DYNAMICS MODEL", 82);
    modelButton->setParam(first->mdl, nullptr);
    keySource = imageButton(110, "actionArrowDownX12Y12_png", "KEY SOURCE", 638);
    keySource->setParam(first->sidechain->src, nullptr);
    keyTap = imageButton(120, "listboxX4Y16_png", "KEY TAP", 500);
    keyTap->setParam(first->sidechain->tap, nullptr);

    gainEncoder = std::make_unique<gui_modules::Encoder>(100, 36, 0, nullptr);
    gainEncoder->setTopLeftPosition(388, 10);
    addAndMakeVisible(*gainEncoder);
    accentEncoder = std::make_unique<gui_modules::Encoder>(112, 36, 0, nullptr);
    accentEncoder->setTopLeftPosition(280, 10);
    addChildComponent(*accentEncoder);
    mixEncoder = std::make_unique<gui_modules::Encoder>(100, 36, 0, nullptr);
    mixEncoder->setTopLeftPosition(280, 10);
    addAndMakeVisible(*mixEncoder);

    keyFilter = imageButton(120, "arrowRX16Y16_png", "KEY FILTER", 756);
    keyFilter->captionColor = col_fixcol[13];
    keySolo = soloButton(*this, "KEY   SOLO", 884);
    xoverMode = imageButton(120, "arrowRX16Y16_png", "XOVER MODE", 956);
    xoverMode->captionColor = col_fixcol[14];
    xoverSolo = soloButton(*this, "XOVER   SOLO", 1084);

    detectorLabel = sectionLabel(*this, "DETECTOR", 450);
    envelopeLabel = sectionLabel(*this, "ENVELOPE", 640);
    autoLabel = sectionLabel(*this, "AUTO ENV", 830);
    scale = std::make_unique<gui_modules::DynScale>(24, 354);
    scale->setTopLeftPosition(2, 68);
    addAndMakeVisible(*scale);
    detectorSwitch = twoWaySwitch(*this, detectorTexts, 540);
    envelopeSwitch = twoWaySwitch(*this, envelopeTexts, 730);
    autoSwitch = twoWaySwitch(*this, offOnTexts, 920);

    transferGraph = std::make_unique<gui_modules::DynGraph>(404, 376, nullptr);
    transferGraph->setTopLeftPosition(34, 56);
    addAndMakeVisible(*transferGraph);
    envelopeGraph = std::make_unique<gui_modules::TimeCurve>(584, 208, first);
    envelopeGraph->setTopLeftPosition(444, 106);
    addAndMakeVisible(*envelopeGraph);
    modelPage = std::make_unique<DynModel>(width, 380);
    modelPage->setTopLeftPosition(2, 54);
    addChildComponent(*modelPage);

    for (int i = 0; i < numEncoders; ++i)
    {
        auto& e = encoders[static_cast<size_t>(i)];
        e = std::make_unique<gui_modules::Encoder>(140, 36, i == 2 ? 0 : 6, nullptr);
        e->setTopLeftPosition(encoderX[i % 3], i < 3 ? 388 : 330);
        addAndMakeVisible(*e);
    }
    recolour(*encoders[1], col_fixcol[16]);
    recolour(*encoders[2], col_fixcol[16]);
    for (size_t i = 3; i < encoders.size(); ++i) recolour(*encoders[i], col_fixcol[13]);

    listener_callback(selectionId, nullptr);
    setSize(width, height);
}

std::unique_ptr<gui_modules::MultiButton> DynView::imageButton(int w, const char* image, const char* caption,
                                                               int x)
{
    auto b = std::make_unique<gui_modules::MultiButton>(w, 36, gui_modules::Pictures::get(image), caption,
                                                        false, 0);
    b->backColor = col_greyscale[1];
    b->addListener(this);
    b->setTopLeftPosition(x, 10);
    addAndMakeVisible(*b);
    return b;
}

ae::Cdynamics* DynView::block() const
{
    ae::Cchannel* strip = CaudioEngine::stripAt(CE->selidx->getPos());
    if (strip == nullptr) return nullptr;
    return isGate ? strip->gate : strip->dyn;
}

void DynView::visibilityChanged()
{
    // Shown for a strip without this block, its widgets would still edit the previous strip's.
    if (isVisible() && block() == nullptr) setVisible(false);
}

void DynView::listener_callback(int id, ncl::Cnode*)
{
    ae::Cdynamics* d = block();
    if (d == nullptr)
    {
        setVisible(false);
        return;
    }
    if (id == onId && modelPage->isVisible()) modelPage->repaint();
    const int code = d->getModelCode(-1);
    if (id == selectionId || id == pickerId || id == modelId) rebind(d, code);
    if (id == autoEnvId) showEnvelopeSwitch(d, code);
    if (id == selectionId || id == pickerId || id == modelId || id == keySourceId) showKeyTap(d);
}

void DynView::rebind(ae::Cdynamics* d, int code)
{
    const bool own = ownGate(code) || ownCompressor(code);
    const bool xoverOff = d->xoverBypassed;
    ae::Cdynsidechain* sc = d->sidechain;

    onSwitch->setParam(d->on);
    if (d->crossover != nullptr)
    {
        xoverMode->setParam(d->crossover->type, nullptr);
        xoverSolo->setParam(d->crossover->solo);
    }
    xoverMode->setVisible(d->crossover != nullptr && !xoverOff);
    xoverSolo->setVisible(d->crossover != nullptr && !xoverOff);

    listeners[keySourceId].reassign(sc != nullptr ? sc->src : nullptr);
    listeners[modelId].reassign(d->mdl);
    listeners[onId].reassign(d->on);

    // Without a side chain nothing may stay bound to the previous strip's.
    keySource->setParam(sc != nullptr ? sc->src : nullptr, nullptr);
    keyTap->setParam(sc != nullptr ? sc->tap : nullptr, nullptr);
    keySolo->setParam(sc != nullptr ? sc->solo : nullptr);
    keyFilter->setParam(sc != nullptr ? sc->type : nullptr, nullptr);
    keySolo->setText(code == 5 || code == 6 ? "BAND  SOLO" : "KEY   SOLO", 4);
    keySource->setVisible(sc != nullptr && d->keyFilter);
    keySolo->setVisible(sc != nullptr && d->keyFilter);
    keyFilter->setVisible(sc != nullptr && d->guiOption);

    if (!xoverOff)
    {
        gainEncoder->setParam(d->gain, keepType, false, nullptr);
        mixEncoder->setParam(d->mix, keepType, false, nullptr);
        // A double-click brings the mix back to fully wet.
        mixEncoder->setDoubleClickReturnValue(true, d->mix->steps);
    }
    gainEncoder->setVisible(!xoverOff);
    mixEncoder->setVisible(!xoverOff);

    modelButton->setParam(d->mdl, nullptr);
    if (own)
    {
        transferGraph->setNode(d);
        envelopeGraph->setNode(d);
    }
    if (ownGate(code))
    {
        accentEncoder->setParam(d->slots[5], keepType, false, nullptr);
        accentEncoder->setVisible(code == 0);
        listeners[autoEnvId].reassign(nullptr);
    }
    else if (ownCompressor(code))
    {
        accentEncoder->setVisible(false);
        detectorSwitch->setParam(d->slots[3]);
        envelopeSwitch->setParam(d->slots[7]);
        autoSwitch->setParam(d->slots[8]);
        listeners[autoEnvId].assign(d->slots[8]);
    }
    else
    {
        accentEncoder->setVisible(false);
        listeners[autoEnvId].reassign(nullptr);
    }

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             detectorSwitch.get(), detectorLabel.get(), autoSwitch.get(), autoLabel.get()})
        c->setVisible(ownCompressor(code));
    envelopeGraph->setVisible(own);
    transferGraph->setVisible(own);
    scale->setRange(xoverOff);
    scale->setVisible(own);
    if (!own) modelPage->setParams(d);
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

void DynView::showEnvelopeSwitch(ae::Cdynamics* d, int code)
{
    const bool shown = ownCompressor(code) && d->slots[8]->getPos() == 0;
    envelopeSwitch->setVisible(shown);
    envelopeLabel->setVisible(shown);
}

void DynView::showKeyTap(ae::Cdynamics* d)
{
    const ae::Cdynsidechain* sc = d->sidechain;
    keyTap->setVisible(sc != nullptr && sc->src->getPos() != 0 && d->keyFilter);
}

void DynView::setEncoders()
{
    ae::Cdynamics* d = block();
    if (d == nullptr || CE->popup2->getPos() != 0) return;
    const int code = d->getModelCode(-1);
    auto& e = encoders;
    if (ownCompressor(code))
    {
        const int slot[numEncoders] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < numEncoders; ++i)
            e[static_cast<size_t>(i)]->setParam(d->slots[slot[i] - 1], keepType, false, nullptr);
        recolour(*e[2], kneeColour);
    }
    else if (ownGate(code))
    {
        e[0]->setParam(d->slots[0], keepType, false, nullptr);
        e[1]->setParam(code == 0 ? d->slots[6] : nullptr, keepType, false, nullptr);
        e[2]->setParam(d->slots[1], 0, false, nullptr);
        for (size_t i = 3; i < e.size(); ++i) e[i]->setParam(d->slots[i - 1], keepType, false, nullptr);
        recolour(*e[2], gateRangeColour);
    }
}

void DynView::buttonClicked(juce::Button* b)
{
    ae::Cdynamics* d = block();
    if (d == nullptr) return;
    if (b == modelButton.get())
    {
        auto picker = std::make_unique<DynSelect>();
        picker->configure(d);
        juce::CallOutBox::launchAsynchronously(std::move(picker), b->getScreenBounds(), nullptr);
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
        assign->setParam(d->sidechain->src);
        juce::CallOutBox::launchAsynchronously(std::move(assign), b->getScreenBounds(), nullptr);
    }
}

void DynView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 6, getWidth() - 2, 44);
    if (modelPage->isVisible()) return;
    g.fillRect(444, 320, 584, 53);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(444, 56, 584, 44);
    g.fillRect(438, 379, 590, 53);
    g.fillRect(2, 56, 32, 376);
}
