/*
 * Draws the chain of devices on a link beside or below its configuration button, and keeps the
 * model's device letters in step with the reported list. Both listeners lead to refresh, which
 * colours the rescan button by link state, has the letters rewritten if they changed and copies
 * them into a local array that paint walks. Without AE the count stays 0 and the panel reads as
 * unconnected.
 */
#include "gui/routing/LkOptionbox.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_devlist.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_stat.h"
#include "model/audio/aedrv_dummy.h"

#include <cstring>
#include <string>

namespace
{
constexpr int twoRowWidth = 600;
constexpr int chainHeight = 58;
constexpr int statOk = 1;
constexpr int statError = 2;
} // namespace

juce::Image lkdevicon(char letter)
{
    // The letter's code makes the picture name: 'A' is 65 and gives lkdev65_png.
    if (!ae::hasLkPicture(letter)) return {};
    return gui_modules::Pictures::get(juce::String::formatted("lkdev%02d_png", static_cast<int>(letter)));
}

LkOptionbox::LkOptionbox(int width, bool compactFlag)
    : configButton(160, 40, gui_modules::Pictures::get("listboxX4Y16_png"), "LK CONFIGURATION", false, 0),
      rescanButton(48, 48, gui_modules::Pictures::get("refreshX24Y24_png"), nullptr,
                   gui_modules::IconButton::Style::iconOnly, col_greyscale[5],
                   gui_modules::IconButton::noBackground, col_greyscale[5]),
      compact(compactFlag), statListener(this, AE != nullptr ? AE->stat->lk_stat : nullptr, 0),
      devicesListener(this, AE != nullptr ? AE->stat->lk_devices : nullptr, 0)
{
    // Up to 600 wide, a panel that isn't compact puts the chain in a second row, with top at 58
    // and a height of 116. Wider or compact panels have one row of 58.
    const bool twoRows = !compact && width <= twoRowWidth;
    top = twoRows ? chainHeight : 0;
    setSize(width, twoRows ? 116 : chainHeight);
    if (AE != nullptr) configButton.setParam(AE->globals->lkcfg, nullptr);
    configButton.addListener(this);
    if (compact)
        configButton.setVisible(false);
    else
        addAndMakeVisible(configButton);
    // The link reset is reached from the console; the button stays hidden.
    rescanButton.addListener(this);
    addChildComponent(rescanButton);
    refresh();
}

LkOptionbox::~LkOptionbox() = default;

void LkOptionbox::resized()
{
    layout::apply({
        {"configuration", configButton, {8, 6}},
        {"rescan", rescanButton, {getWidth() - 56, 4}},
    });
}

int LkOptionbox::chainStart() const
{
    // In a shared row the chain begins where the button ends, 8 + 160 = 168. In a compact panel or
    // in its own row it starts at the left edge.
    return !compact && top == 0 ? 168 : 0;
}

void LkOptionbox::a2b_lkdevc_from_devlist()
{
    if (AE == nullptr) return;
    const std::string list = AE->stat->lk_devices->textCopy();
    char out[ae::lkDevcCapacity] = {};
    ae::a2b_lkdevc(list.c_str(), out, sizeof out);
    if (AE->stat->lk_devc->textCopy() != out) AE->stat->lk_devc->setString(out, -1, true, 0);
}

void LkOptionbox::refresh()
{
    if (AE == nullptr) return;
    const int stat = AE->stat->lk_stat->getPos();
    const uint32_t colour = stat == statError ? colours::coral
                            : stat == statOk  ? colours::green
                                              : col_greyscale[5];
    rescanButton.onColor = colour;
    rescanButton.offColor = colour;
    rescanButton.repaint();
    // Runs before lk_devc is read, so that the letters copied below belong to the current device
    // list.
    a2b_lkdevc_from_devlist();
    const std::string devc = AE->stat->lk_devc->textCopy();
    // Devices past the fifteenth are dropped, which leaves the last of the 16 bytes for the
    // terminator.
    count = static_cast<int>(std::min<size_t>(devc.size(), maxDevices));
    std::memcpy(letters, devc.data(), static_cast<size_t>(count));
    letters[count] = '\0';
    repaint();
}

void LkOptionbox::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0) refresh();
}

void LkOptionbox::buttonClicked(juce::Button* b)
{
    if (AE == nullptr) return;
    if (b == &configButton)
    {
        auto list = std::make_unique<gui_modules::VexoListBox>(180, 24, 0, AE->globals->lkcfg, 0);
        // The call-out box takes ownership of the list and outlives this call. With no parent
        // given, its target area is in screen coordinates.
        juce::CallOutBox::launchAsynchronously(std::move(list), configButton.getScreenBounds(), nullptr);
    }
    else if (b == &rescanButton && AEDRV != nullptr)
        AEDRV->a2b_bus_reset();
}

void LkOptionbox::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Colour panel(colours::panelGrey);
    g.setColour(panel);
    if (!compact) g.fillRect(0, 0, w, w <= twoRowWidth ? 52 : chainHeight);
    g.fillRect(0, top, w, h - top);
    // The centre line of the chain's row: 58 + 29 = 87 with two rows, 29 with one.
    const int m = top + (h - top) / 2;
    if (count == 0)
    {
        g.setColour(juce::Colour(colours::dimGrey));
        g.setFont(fonts::plain(24.0f));
        g.drawText("NO CONNECTIONS", 0, m - 14, w, 28, juce::Justification::centred, false);
        return;
    }
    int x = chainStart();
    for (int k = 0; k < count; ++k)
    {
        g.setColour(juce::Colour(col_greyscale[5]));
        g.fillRoundedRectangle(static_cast<float>(x), static_cast<float>(m - 2), 24.0f, 2.0f, 2.0f);
        const auto image = lkdevicon(letters[k]);
        if (!image.isValid())
        {
            // A letter without a picture still takes 32 pixels, so its link bar shows and the next
            // device starts clear of it.
            x += 32;
            continue;
        }
        // Pictures are drawn at half their pixel size. One 96 pixels wide takes 48, starts 4 after
        // the 24-pixel bar and moves x on by 80.
        const int pw = image.getWidth() / 2;
        const int ph = image.getHeight() / 2;
        g.drawImage(image, x + 28, m - ph / 2, pw, ph, 0, 0, image.getWidth(), image.getHeight());
        x += pw + 32;
    }
}
