/*
 * Follows the device list of one AES50 port and draws it as a row of pictures. setPort points the
 * listener at the port's parameter, the callback turns the parameter's text into letters and a
 * count, and paint works from those two alone.
 */
#include "gui/routing/AesDevChain.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_devlist.h"
#include "model/audio/ae_stat.h"

#include <cstring>

namespace
{
constexpr int numPictures = 29;
}

juce::Image aesdevicon(int index)
{
    if (index < 0 || index >= numPictures) return {};
    // The number is padded to two digits, so index 5 asks for aesdev05_png.
    return gui_modules::Pictures::get(juce::String::formatted("aesdev%02d_png", index));
}

AesDevChain::AesDevChain(int width) : listener(this, nullptr, 0)
{
    setSize(width, 58);
}

void AesDevChain::setPort(int port)
{
    if (port < 0 || port > 2 || AE == nullptr) return;
    listener.assign(AE->stat->ports[port]->dev);
}

void AesDevChain::listener_callback(int id, ncl::Cnode* node)
{
    if (id != 0) return;
    auto* dev = dynamic_cast<ncl::Cpar*>(node);
    char buffer[maxDevices + 1] = {};
    // A null node, or one of another type, counts as an empty list, so old devices do not linger.
    const std::string list = dev != nullptr ? dev->textCopy() : std::string();
    count = ae::dev_to_devc(list.c_str(), buffer, sizeof buffer);
    // Both arrays are maxDevices + 1 bytes long and must stay equal for this copy.
    std::memcpy(letters, buffer, sizeof letters);
    repaint();
}

void AesDevChain::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(colours::panelGrey));
    if (count == 0)
    {
        g.setColour(juce::Colour(colours::dimGrey));
        g.setFont(fonts::plain(24.0f));
        g.drawText("NO CONNECTIONS", 0, h / 2 - 14, w, 28, juce::Justification::centred, false);
        return;
    }
    int x = 0;
    for (int k = 0; k < count; ++k)
    {
        g.setColour(juce::Colour(col_greyscale[5]));
        g.fillRoundedRectangle(static_cast<float>(x), static_cast<float>(h / 2 - 2), 48.0f, 4.0f, 4.0f);
        const auto image = aesdevicon(ae::aesDevPicture(letters[k]));
        // Pictures are drawn at half size. One 120 pixels wide takes 60, and the next link starts
        // 116 further on: 48 for the line, 4 on either side of the picture, and the picture.
        const int pw = image.getWidth() / 2;
        const int ph = image.getHeight() / 2;
        g.drawImage(image, x + 52, h / 2 - ph / 2, pw, ph, 0, 0, image.getWidth(), image.getHeight());
        x += pw + 56;
    }
}
