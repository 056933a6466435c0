/*
 * Keeps one small fader per send in step with the strip shown and paints the backdrop behind them.
 * setChannel rebinds the faders and the per-send listeners to a strip, then runs listener_callback
 * by hand for each send present, so colours and visibility are decided in one place. Later changes
 * reach the same callback with the send's index as id, while the two page listeners use an id
 * outside that range, which only repaints. A channel's send in group mode has its fader hidden,
 * and for the bus sends paint() draws the slot instead.
 */
#include "gui/strips/SendField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Fader.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

namespace
{
constexpr int busSendCount = 16;
constexpr int postMode = 1;
constexpr int groupSendMode = 2;
// Tap points above this step feed the sends after the fader.
constexpr int lastPreTap = 5;
constexpr int matrixSendStep = 1;

bool sendOn(const ae::Cchsend* s)
{
    return s != nullptr && strips::isOn(s->on);
}
} // namespace

SendField::SendField(int w, int h)
    : pageListener(this, CE != nullptr ? CE->pageidx : nullptr, pageId),
      sendPageListener(this, CE != nullptr ? CE->sendpage : nullptr, pageId)
{
    // paint() fills the whole field.
    setOpaque(true);
    strip = CaudioEngine::stripAt(0);
    for (int j = 0; j < sendCount; ++j)
    {
        auto* send = strip != nullptr ? strip->sends[j] : nullptr;
        auto fader = std::make_unique<gui_modules::Fader>(
            3, 20, gui_modules::FaderStyle::levelBar, send != nullptr ? send->lvl : nullptr, false, false);
        // Groups of four alternate their background.
        const uint32_t back = (j / 4) % 2 == 0 ? strips::grey(0) : strips::grey(3);
        fader->backColour = back;
        // Provisional colours taken from strip 0; listener_callback replaces both once setChannel
        // binds a send.
        fader->fillColour = !sendOn(send)                            ? back
                            : strips::stepOf(send->mode) == postMode ? col_fixcol[4]
                                                                     : col_fixcol[8];
        addAndMakeVisible(*fader);
        faders[static_cast<size_t>(j)] = std::move(fader);
        // The listener's id is the send index, and it watches nothing until setChannel gives it a
        // send.
        sendListeners[static_cast<size_t>(j)] = std::make_unique<ncl::Clistener>(this, nullptr, j);
    }
    // Goes last because setting the size can call resized(), which dereferences every fader.
    setSize(w, h);
}

SendField::~SendField() = default;

// Slots are 4 pixels apart: bus send 5 lands at x 20, y 22, and matrix send 16 at x 32, y 0,
// directly above bus send 8.
void SendField::resized()
{
    // The bus sends in the lower row, the matrix sends above their right half.
    for (int j = 0; j < sendCount; ++j)
        layout::apply({{"send",
                        *faders[static_cast<size_t>(j)],
                        {4 * ((j % busSendCount) + 8 * (j / busSendCount)), 22 - 22 * (j / busSendCount)}}});
}

bool SendField::isChannel() const
{
    return strip != nullptr && (strip->kind == ae::CH || strip->kind == ae::AUX);
}

void SendField::setChannel(int s)
{
    // An index that yields no strip leaves the previous strip in place.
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
            // Has to follow setVisible(true), since the callback hides the fader again for a
            // channel send in group mode.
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
    // Page changes arrive with id 99 and affect only the backdrop.
    if (id < 0 || id >= sendCount || strip == nullptr)
    {
        repaint();
        return;
    }
    auto* send = strip->sends[id];
    if (send == nullptr) return;
    auto& fader = *faders[static_cast<size_t>(id)];
    const bool on = sendOn(send);
    fader.backColour = colours::ashGrey;
    if (isChannel())
    {
        const int mode = strips::stepOf(send->mode);
        fader.setVisible(mode != groupSendMode);
        // The order of the tests matters: off wins, then post mode or a strip tap above step 5
        // gives green, and only what remains looks at pon. With ptap at 6, a send that is on shows
        // green whatever pon says.
        if (!on)
            fader.fillColour = colours::dimGrey;
        else if (mode == postMode || strips::stepOf(strip->ptap) > lastPreTap)
            fader.fillColour = colours::green;
        else
            fader.fillColour = strips::isOn(send->pon) ? colours::lemon : colours::red;
    }
    else
    {
        // For other strips the mode is not consulted: pre alone gives red, otherwise the row
        // decides, green for ids 0 to 15 and sky blue from 16.
        fader.fillColour = !on                       ? colours::dimGrey
                           : strips::isOn(send->pre) ? colours::red
                           : id < busSendCount       ? colours::green
                                                     : colours::skyBlue;
    }
    fader.quarterLine = on && send->lvl->value.load() >= 0.0f;
    fader.repaint();
    // The group mark of a hidden fader is painted by the field.
    if (isChannel() && id < busSendCount) repaint(fader.getBounds());
}

void SendField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(strips::grey(2)));
    if (CE != nullptr && CE->pageidx->getPos() == pages::number(Page::sends))
    {
        g.setColour(juce::Colour(colours::nearBlack));
        // The row that is not selected gets the dark backdrop: step 1 darkens the lower bus half,
        // any other step the upper matrix half.
        if (CE->sendpage->getPos() == matrixSendStep)
            g.fillRect(0, h / 2, w, h - h / 2);
        else
            g.fillRect(0, 0, w, h / 2);
    }
    g.setColour(juce::Colours::black);
    g.fillRect(0, h / 2, w, 1);
    // This also guarantees a non-null strip for the loop below.
    if (!isChannel()) return;
    for (int j = 0; j < busSendCount; ++j)
    {
        auto* send = strip->sends[j];
        if (send == nullptr || strips::stepOf(send->mode) != groupSendMode) continue;
        const auto r = faders[static_cast<size_t>(j)]->getBounds();
        g.setColour(juce::Colour(colours::dimGrey));
        g.fillRect(r);
        // A group send that is off stays a plain grey slot; one that is on gets a small mark in
        // its top left corner.
        if (!sendOn(send)) continue;
        g.setColour(juce::Colour(colours::azure));
        g.fillRect(r.getX(), r.getY(), 3, 5);
    }
}
