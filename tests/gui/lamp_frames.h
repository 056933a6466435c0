#pragma once

// What a lamp on a picture page tells a user: which frame of its picture it shows, read from its
// drawing, and whether that is the lit frame exactly while its function is on.

#include "gui/models/PageWidgets.h"
#include "gui/widgets/Filmstrip.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"
#include "gui_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace lampframes
{

// The lamp pictures by their frame that shows lit: the first, unless the manifest says "lit 1".
inline std::map<std::string, int> lampPictures()
{
    std::map<std::string, int> lit;
    std::ifstream manifest(std::string(VEXO_SOURCE_DIR) + "/resources/pictures/pictures.manifest");
    for (std::string line; std::getline(manifest, line);)
    {
        std::istringstream fields(line);
        std::string name, w, h, frames, strip, kind;
        if (line.rfind('#', 0) == 0 || !(fields >> name >> w >> h >> frames >> strip >> kind) ||
            kind != "lamp")
            continue;
        lit[name] = line.find(" lit 1") != std::string::npos ? 1 : 0;
    }
    return lit;
}

// The frame of its picture that a two-frame button shows now, read from its drawing.
inline int frameShown(gui_modules::FxButton& b)
{
    const auto drawn = b.createComponentSnapshot(b.getLocalBounds(), true, 1.0f);
    int best = -1;
    int64_t bestDiff = 0;
    for (int f : {0, 1})
    {
        juce::Image expected(juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
        {
            juce::Graphics g(expected);
            gui_modules::drawFrameCentred(g, b.strip, 2, f, b.vertical, b.getWidth(), b.getHeight());
        }
        int64_t diff = 0;
        for (int y = 0; y < b.getHeight(); ++y)
            for (int x = 0; x < b.getWidth(); ++x)
            {
                const auto a = drawn.getPixelAt(x, y), e = expected.getPixelAt(x, y);
                diff += std::abs(a.getRed() - e.getRed()) + std::abs(a.getGreen() - e.getGreen()) +
                        std::abs(a.getBlue() - e.getBlue());
            }
        if (best < 0 || diff < bestDiff)
        {
            best = f;
            bestDiff = diff;
        }
    }
    return best;
}

// Switches the function of each lamp among a page's widgets on and off and checks that the lamp is
// lit exactly while it is on (for two lamps of one switch, that they follow it oppositely); `what`
// names the page in failures. The number of lamps checked.
inline int expectLampsFollowTheirFunctions(const std::vector<juce::Component*>& widgets,
                                           const std::string& what)
{
    static const auto lamps = lampPictures();
    std::map<ncl::Cpar*, std::vector<std::pair<gui_modules::FxButton*, int>>> byParam;
    for (auto* w : widgets)
    {
        auto* button = dynamic_cast<gui_modules::FxButton*>(w);
        ncl::Cpar* p = button != nullptr && button->isVisible() ? pageWidgetParam(*button) : nullptr;
        if (p == nullptr || !button->strip.isValid()) continue;
        const auto picture =
            std::find_if(lamps.begin(), lamps.end(),
                         [&](const auto& lamp) {
                             return gui_modules::Pictures::get(lamp.first.c_str()).getPixelData() ==
                                    button->strip.getPixelData();
                         });
        if (picture != lamps.end()) byParam[p].emplace_back(button, picture->second);
    }
    int checked = 0;
    for (auto& [p, shown] : byParam)
    {
        const int was = p->getPos();
        std::vector<std::vector<bool>> lit;
        for (int on : {1, 0})
        {
            p->setPos(on != 0 ? std::max(1, p->steps() - 1) : 0);
            guitest::settle();
            std::vector<bool> now;
            for (auto& [button, litFrame] : shown) now.push_back(frameShown(*button) == litFrame);
            lit.push_back(now);
        }
        p->setPos(was);
        guitest::settle();
        const std::string where =
            what + " " + p->name.load() + " at " + shown[0].first->getBounds().toString().toStdString();
        if (shown.size() == 1)
        {
            EXPECT_TRUE(lit[0][0]) << where << " dark while on";
            EXPECT_FALSE(lit[1][0]) << where << " lit while off";
        }
        else
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_NE(lit[0][i], lit[1][i]) << where << " lamp " << i << " does not follow";
        checked += static_cast<int>(shown.size());
    }
    return checked;
}

} // namespace lampframes
