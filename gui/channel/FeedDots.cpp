/*
 * Builds, places and binds the feed dots, which share one flat index from 0 to 67. create() has to
 * run first, since the other functions dereference the slots without a test. show() then picks the
 * visible dots by the kind of strip, and refresh() ties them to the sends or mains that feed it.
 */
#include "gui/channel/FeedDots.h"

#include "gui/base/Layout.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupViewSendDot.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

namespace feeddots
{
namespace
{
// In a strip's sends the matrices follow the buses, so the matrix with index 1 is fed by
// sends[17].
constexpr int firstMatrixSend = 16;
constexpr int pitch = 18;
} // namespace

void create(Dots& dots)
{
    for (int i = 0; i < count; i++)
    {
        // The number restarts at 1 in each group: index 39 gives 40, index 40 gives 1, index 63
        // gives 16 and index 64 gives 1.
        const int number = i < firstAuxDot    ? i + 1
                           : i < firstBusDot  ? i - firstAuxDot + 1
                           : i < firstMainDot ? i - firstBusDot + 1
                                              : i - firstMainDot + 1;
        dots[static_cast<size_t>(i)] = std::make_unique<SetupViewSendDot>(number);
    }
}

void place(Dots& dots, int left)
{
    for (int i = 0; i < count; i++)
    {
        int x = 0;
        int y = 0;
        if (i < firstAuxDot)
        {
            // Eight dots to a row: index 39 lands in column 7 of row 4, at left + 126 and y 144.
            x = left + pitch * (i % 8);
            y = 72 + pitch * (i / 8);
        }
        else if (i < firstBusDot)
        {
            x = left + pitch * (i - firstAuxDot);
            y = 184;
        }
        else if (i < firstMainDot)
        {
            x = left + pitch * ((i - firstBusDot) % 8);
            y = 224 + pitch * ((i - firstBusDot) / 8);
        }
        else
        {
            x = left + pitch * (i - firstMainDot);
            y = 282;
        }
        layout::apply({{"feed", *dots[static_cast<size_t>(i)], {x, y}}});
    }
}

bool show(Dots& dots, const ae::Cchannel& s)
{
    const bool feeds = s.kind >= ae::BUS;
    const bool mainDots = s.kind == ae::MTX;
    for (int i = 0; i < count; i++)
        dots[static_cast<size_t>(i)]->setVisible(i < firstMainDot ? feeds : mainDots);
    return feeds;
}

void refresh(Dots& dots, const ae::Cchannel& s)
{
    if (s.kind < ae::BUS) return;
    const int n = s.kindIndex;
    for (int i = 0; i < firstMainDot; i++)
    {
        SetupViewSendDot& d = *dots[static_cast<size_t>(i)];
        // The dot index is also the engine's strip index, so both orders must agree. A missing
        // strip leaves its dot as it was.
        ae::Cchannel* from = CaudioEngine::stripAt(i);
        if (from == nullptr) continue;
        switch (s.kind)
        {
        case ae::BUS:
            d.set(from->sends[n], i < firstBusDot ? from : nullptr);
            break;
        case ae::MAIN:
            d.set(from->mains[n]);
            break;
        default:
            d.set(from->sends[firstMatrixSend + n], i < firstBusDot ? from : nullptr);
            break;
        }
    }
    if (s.kind != ae::MTX) return;
    for (int m = 0; m < 4; m++)
    {
        ae::Cchannel* main = AE->mains[m];
        dots[static_cast<size_t>(firstMainDot + m)]->set(
            main != nullptr ? main->sends[firstMatrixSend + n] : nullptr, nullptr);
    }
}

void configure(juce::Component& at)
{
    // The call-out box takes ownership and opens asynchronously, so keep no pointer to the dialog.
    auto dialog = std::make_unique<SetupMixAssignSelect>();
    dialog->setSize(880, 630);
    dialog->init();
    juce::CallOutBox::launchAsynchronously(std::move(dialog), at.getScreenBounds(), nullptr);
}

} // namespace feeddots
