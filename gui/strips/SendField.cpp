#include "gui/strips/SendField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Page.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Fader.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

namespace
{
constexpr uint32_t offFill = 0xFF5F5F5F;
constexpr uint32_t postFill = 0xFF00BF3F;
constexpr uint32_t preOnFill = 0xFFE7E600;
constexpr uint32_t preFill = 0xFFFF4343;
constexpr uint32_t matrixFill = 0xFF4A90E2;
constexpr uint32_t trackColour = 0xFF545454;
constexpr uint32_t sendPageShade = 0xFF1B1B1B;
constexpr uint32_t groupMark = 0xFF00A5FF;
constexpr int busSends = 16;
constexpr int postMode = 1;
constexpr int groupMode = 2;
// Tap points above this step feed the sends after the fader.
constexpr int lastPreTap = 5;
constexpr int matrixSendPage = 1;

bool sendOn(const ae::Cchsend* s)
{
    return s != nullptr && strips::isOn(s->on);
}
} // namespace

SendField::SendField(int w, int h)
    : pageListener(this, CE != nullptr ? CE->pageidx : nullptr, pageId),
      sendPageListener(this, CE != nullptr ? CE->sendpage : nullptr, pageId)
{
    setSize(w, h);
    strip = CaudioEngine::stripAt(0);
    for (int j = 0; j < sendCount; ++j)
    {
        auto* send = strip != nullptr ? strip->sends[j] : nullptr;
        auto fader = std::make_unique<gui_modules::Fader>(3, 20, 0, send != nullptr ? send->lvl : nullptr,
                                                          false, false);
        fader->setTopLeftPosition(4 * ((j % busSends) + 8 * (j / busSends)), 22 - 22 * (j / busSends));
        // Groups of four alternate their background.
        const uint32_t back = (j / 4) % 2 == 0 ? strips::grey(0) : strips::grey(3);
        fader->backColour = back;
        fader->fillColour = !sendOn(send)                            ? back
                            : strips::stepOf(send->mode) == postMode ? col_fixcol[4]
                                                                     : col_fixcol[8];
        addAndMakeVisible(*fader);
        faders[static_cast<size_t>(j)] = std::move(fader);
        sendListeners[static_cast<size_t>(j)] = std::make_unique<ncl::Clistener>(this, nullptr, j);
    }
}

SendField::~SendField() = default;

bool SendField::isChannel() const
{
    return strip != nullptr && (strip->kind == ae::CH || strip->kind == ae::AUX);
}

void SendField::setChannel(int s)
{
    if (auto* next = CaudioEngine::stripAt(s)) strip = next;
    for (int j = 0; j < sendCount; ++j)
    {
        auto& fader = *faders[static_cast<size_t>(j)];
        auto* send = strip != nullptr ? strip->sends[j] : nullptr;
        if (send != nullptr)
        {
            fader.setParam(send->lvl);
            fader.setVisible(true);
            sendListeners[static_cast<size_t>(j)]->reassign(send);
            listener_callback(j, send);
        }
        else
        {
            fader.setVisible(false);
            sendListeners[static_cast<size_t>(j)]->reassign(nullptr);
        }
    }
    repaint();
    setVisible(true);
}

void SendField::listener_callback(int id, ncl::Cnode*)
{
    if (id < 0 || id >= sendCount || strip == nullptr)
    {
        repaint();
        return;
    }
    auto* send = strip->sends[id];
    if (send == nullptr) return;
    auto& fader = *faders[static_cast<size_t>(id)];
    const bool on = sendOn(send);
    fader.backColour = trackColour;
    if (isChannel())
    {
        const int mode = strips::stepOf(send->mode);
        fader.setVisible(mode != groupMode);
        if (!on)
            fader.fillColour = offFill;
        else if (mode == postMode || strips::stepOf(strip->ptap) > lastPreTap)
            fader.fillColour = postFill;
        else
            fader.fillColour = strips::isOn(send->pon) ? preOnFill : preFill;
    }
    else
    {
        fader.fillColour = !on                       ? offFill
                           : strips::isOn(send->pre) ? preFill
                           : id < busSends           ? postFill
                                                     : matrixFill;
    }
    fader.quarterLine = on && send->lvl->value.load() >= 0.0f;
    fader.repaint();
    // The group mark of a hidden fader is painted by the field.
    if (isChannel() && id < busSends) repaint(fader.getBounds());
}

void SendField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(strips::grey(2)));
    if (CE != nullptr && CE->pageidx->getPos() == pages::number(Page::sends))
    {
        g.setColour(juce::Colour(sendPageShade));
        if (CE->sendpage->getPos() == matrixSendPage)
            g.fillRect(0, h / 2, w, h - h / 2);
        else
            g.fillRect(0, 0, w, h / 2);
    }
    g.setColour(juce::Colours::black);
    g.fillRect(0, h / 2, w, 1);
    if (!isChannel()) return;
    for (int j = 0; j < busSends; ++j)
    {
        auto* send = strip->sends[j];
        if (send == nullptr || strips::stepOf(send->mode) != groupMode) continue;
        const auto r = faders[static_cast<size_t>(j)]->getBounds();
        g.setColour(juce::Colour(offFill));
        g.fillRect(r);
        if (!sendOn(send)) continue;
        g.setColour(juce::Colour(groupMark));
        g.fillRect(r.getX(), r.getY(), 3, 5);
    }
}
