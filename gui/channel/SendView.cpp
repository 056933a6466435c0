/*
 * Builds the page that shows the selected strip's sends in a row of slots, under a header for an
 * input channel's tap settings. A new strip goes through stripChanged, which rebinds header and
 * slots in rebuild and then points the listeners at the current send in bindCurrentSend. A change
 * of send page arrives in listener_callback, where followSendPage redefines the shared sendidx
 * parameter before the slots are rebuilt. The page number lives in CE->sendpage and is read afresh
 * through matrixSendPage, so no copy here can go stale.
 */
#include "gui/channel/SendView.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/channel/PreTapPos.h"
#include "gui/channel/PreTapSelect.h"
#include "gui/channel/SendModel.h"
#include "gui/channel/SendStrip.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"

namespace
{
constexpr int matrixSends = 8;
constexpr int matrixPage = 1;
constexpr uint32_t busBand = colours::panelGrey;
constexpr uint32_t matrixBand = colours::navy;

bool matrixSendPage()
{
    return CE->sendpage->getPos() == matrixPage;
}

std::unique_ptr<gui_modules::TextLabel> sendCaption(int w, const char* text)
{
    return std::make_unique<gui_modules::TextLabel>(w, 44, 18.0f, colours::lightGrey, text,
                                                    juce::Justification::centredLeft);
}
} // namespace

// sendListener shares monoId, so a new send index and a change of the target's busmono both end in
// bindCurrentSend. It and pageListener watch shared parameters for the life of the view; the
// others start empty and are bound as strips and sends change.
SendView::SendView(int w, int h)
    : pageListener(this, CE->sendpage, pageId), procListener(this, nullptr, procId),
      modeListener(this, nullptr, modeId), linkListener(this, nullptr, modeId),
      monoListener(this, nullptr, monoId), sendListener(this, viewState().sendView.sendidx.get(), monoId)
{
    setName("SendView");
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    procListener.reassign(first != nullptr ? first->proc : nullptr);

    tapCaption = sendCaption(120, "TAP POINT");
    tapPos = std::make_unique<PreTapPos>(164, 40, first != nullptr ? first->ptap : nullptr);
    tapWid = std::make_unique<gui_modules::Encoder>(140, 40, gui_modules::Encoder::Style::symmetricWidth,
                                                    first != nullptr ? first->tapwid : nullptr);
    eqCaption = sendCaption(100, "TAP EQ");
    eqGraph = std::make_unique<gui_modules::EqGraph>(148, 44, first != nullptr ? first->peq : nullptr,
                                                     gui_modules::EqGraph::Style::thumbnail, nullptr);
    eqGraph->setInterceptsMouseClicks(false, false);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             tapCaption.get(), tapPos.get(), tapWid.get(), eqCaption.get(), eqGraph.get()})
        addAndMakeVisible(*c);

    for (int j = 0; j < slots; j++)
    {
        auto& strip = strips[static_cast<size_t>(j)];
        strip = std::make_unique<SendStrip>(60, h - 52, j);
        addChildComponent(*strip);
    }
    leftBox = std::make_unique<gui_modules::jButton>();
    rightBox = std::make_unique<gui_modules::jButton>();
    for (auto* b : {leftBox.get(), rightBox.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    // A view built while the matrix sends are chosen starts on them.
    followSendPage();
    followSelection();
    // setSize comes last because it calls resized(), which dereferences the children built above.
    setSize(w, h);
}

SendView::~SendView()
{
    for (ncl::Clistener* l :
         {&pageListener, &procListener, &modeListener, &linkListener, &monoListener, &sendListener})
        l->reassign(nullptr);
}

bool SendView::inputSelected() const
{
    const ae::Cchannel* s = selectedStrip();
    return s != nullptr && s->kind == ae::CH;
}

int SendView::currentSend() const
{
    const int s = sendmodel::busSends * (matrixSendPage() ? 1 : 0) + viewState().sendView.sendidx->getPos();
    // With 16 bus sends, position 3 on the matrix page is send 19. A sendidx still at bus position
    // 10 just after the switch to matrices would give 26, past the last send 23, so send 0 is used
    // until followSendPage has corrected the position.
    return s > 23 ? 0 : s;
}

void SendView::stripChanged(ae::Cchannel*)
{
    // rebuild goes first because it may move a main strip to the matrix page, and bindCurrentSend
    // picks its send by that page.
    rebuild();
    tapRefresh();
    bindCurrentSend();
}

void SendView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case pageId:
        followSendPage();
        rebuild();
        break;
    case procId:
        tapRefresh();
        break;
    case monoId:
        bindCurrentSend();
        break;
    default:
        break;
    }
}

void SendView::followSendPage()
{
    const bool matrices = matrixSendPage();
    ncl::CparInt& sendidx = *viewState().sendView.sendidx;
    const int kept = sendidx.getPos();
    if (matrices)
        sendidx.defineInt("MATRIX", nullptr, 0, 1, matrixSends);
    else
        sendidx.defineInt("BUS", nullptr, 0, 1, sendmodel::busSends);
    // The matrix page has positions 0 to 7, so position 10 becomes 0 while 5 is kept. On the way
    // back to the buses the number stays, since 0 to 7 exist there too.
    sendidx.setPos(matrices && kept >= matrixSends ? 0 : kept);
    // Even a kept position now means another send: 5 is send 5 on the bus page and busSends + 5 on
    // the matrix page. The notify tells sendidx's listeners so.
    sendidx.notify();
    repaint();
}

void SendView::rebuild()
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    // Mains have only matrix sends.
    if (s->kind == ae::MAIN && !matrixSendPage()) CE->sendpage->setPos(matrixPage, false, 0);

    const bool input = s->kind == ae::CH;
    // For a strip that is not an input these widgets are unbound as well as hidden, so they hold
    // no node of the strip selected before.
    procListener.reassign(input ? s->proc : nullptr);
    tapPos->setParam(input ? s->ptap : nullptr);
    eqGraph->setEqNode(input ? s->peq : nullptr);
    for (juce::Component* c : std::initializer_list<juce::Component*>{tapCaption.get(), tapPos.get(),
                                                                      eqGraph.get(), eqCaption.get()})
        c->setVisible(input);
    tapWid->setParam(s->tapwid, gui_modules::Encoder::Style::keep, false, nullptr);

    const bool matrices = matrixSendPage();
    for (int j = 0; j < slots; j++)
    {
        SendStrip& strip = *strips[static_cast<size_t>(j)];
        // On the matrix page the eight sends use slots 8 to 15: slot 8 gives 8 % 8 = 0, the first
        // matrix, and slot 15 the last. Slots 0 to 7 stay empty there.
        const int send = matrices ? sendmodel::busSends + j % matrixSends : j;
        const bool shown = s->kind != ae::MTX && !(matrices && j < matrixSends) && s->sends[send] != nullptr;
        // A slot without a send is handed a null strip rather than skipped, so it is not left on
        // the previous strip's send.
        strip.init(shown ? s : nullptr, matrices);
    }
    if (s->kind == ae::MTX)
    {
        setVisible(false);
        return;
    }
    repaint();
}

void SendView::tapRefresh()
{
    ae::Cchannel* s = selectedStrip();
    if (s != nullptr && s->kind == ae::CH) tapPos->setParam(s->ptap);
}

void SendView::bindCurrentSend()
{
    ae::Cchannel* s = selectedStrip();
    // The mode, link and mono listeners follow the sends of inputs and auxes. For other kinds, or
    // with no strip, they are detached so that they do not stay on the earlier strip.
    if (s == nullptr || (s->kind != ae::CH && s->kind != ae::AUX))
    {
        for (ncl::Clistener* l : {&modeListener, &linkListener, &monoListener}) l->reassign(nullptr);
        return;
    }
    const int send = currentSend();
    ae::Cchsend* snd = s->sends[send];
    modeListener.reassign(snd != nullptr ? snd->mode : nullptr);
    linkListener.reassign(snd != nullptr ? snd->plink : nullptr);
    // The mono state is read from the strip that receives the send, not from the one that feeds
    // it.
    ae::Cchannel* target = sendmodel::target(send);
    monoListener.reassign(target != nullptr ? target->busmono : nullptr);
}

void SendView::buttonClicked(juce::Button* b)
{
    if (!inputSelected()) return;
    if (b == leftBox.get())
    {
        auto chooser = std::make_unique<PreTapSelect>();
        const ae::Cchannel* s = selectedStrip();
        chooser->setBlockLabels(s->proc != nullptr ? s->proc->getString(false) : nullptr);
        // The call-out takes ownership of the chooser. With no parent component given it sits on
        // the desktop, so the anchor is in screen coordinates.
        juce::CallOutBox::launchAsynchronously(std::move(chooser), leftBox->getScreenBounds(), nullptr);
    }
    else if (b == rightBox.get())
    {
        pages::open(Page::preEq);
    }
}

juce::String SendView::title() const
{
    const ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return {};
    const bool matrices = matrixSendPage();
    switch (s->kind)
    {
    case ae::CH:
        return matrices ? "MATRIX SENDS" : "BUS SENDS";
    case ae::AUX:
        return matrices ? "MATRIX SENDS" : "BUS SENDS";
    case ae::BUS:
        return matrices ? "MATRIX SENDS" : "BUS -> BUS SENDS";
    case ae::MAIN:
        return matrices ? "MATRIX SENDS" : "";
    default:
        return {};
    }
}

void SendView::resized()
{
    using layout::Overlap;
    // The two header boxes are click areas over the tap display and the tap EQ they open; the send
    // slots start 2 px above the boxes' lower edge.
    layout::apply({
        {"tap caption", *tapCaption, {16, 6, 120, 44}},
        {"tap point", *tapPos, {136, 8}, Overlap::group1},
        {"tap width", *tapWid, {548, 8}},
        {"tap eq caption", *eqCaption, {708, 6, 100, 44}},
        {"tap eq", *eqGraph, {820, 6}, Overlap::group1},
        {"tap box", *leftBox, {8, 6, 312, 44}, Overlap::group1},
        {"tap eq box", *rightBox, {700, 6, 312, 44}, Overlap::group1},
    });
    for (int j = 0; j < slots; j++)
        layout::apply({{"send", *strips[static_cast<size_t>(j)], {6 + 64 * j, 48}, Overlap::group1}});
}

void SendView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    const ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    const bool matrices = matrixSendPage();
    const bool input = s->kind == ae::CH;
    juce::Rectangle<int> band(2, 6, 1024, 44);
    // Without an input there are no tap boxes to back, and the matrix sends fill slots 8 to 15.
    // The band therefore starts at slot 8, at x 6 + 64 * 8 = 518.
    if (matrices && !input) band = {518, 6, 512, 44};
    const bool noBand = s->kind == ae::MAIN && !matrices;
    if (!noBand)
    {
        g.setColour(juce::Colour(matrices ? matrixBand : busBand));
        g.fillRect(band);
    }
    g.setColour(juce::Colour(colours::lightGrey));
    g.setFont(fonts::plain(24.0f));
    const juce::Rectangle<int> titleArea =
        matrices && !input ? juce::Rectangle<int>(518, 6, 512, 44) : juce::Rectangle<int>(258, 6, 360, 44);
    g.drawText(title(), titleArea, juce::Justification::centred, false);
    if (!input) return;
    // JUCE paints a parent before its children, so these frames lie behind the tap display and the
    // tap EQ.
    for (const auto& box : {leftBox->getBounds(), rightBox->getBounds()})
    {
        g.setColour(juce::Colours::black);
        g.fillRoundedRectangle(box.toFloat().reduced(2.0f), 4.0f);
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawRoundedRectangle(box.toFloat().reduced(2.0f), 4.0f, 1.5f);
    }
    juce::Path down;
    // The triangles sit near the right ends of the boxes, at x 320 and 1012, and use the light
    // grey left set by the loop.
    down.addTriangle(300.0f, 24.0f, 312.0f, 24.0f, 306.0f, 32.0f);
    juce::Path right;
    right.addTriangle(998.0f, 22.0f, 998.0f, 34.0f, 1006.0f, 28.0f);
    g.fillPath(down);
    g.fillPath(right);
}
