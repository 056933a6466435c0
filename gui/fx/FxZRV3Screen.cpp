/*
 * Builds the four tab pages of drawn controls and the column of tab buttons beside them, from
 * constant tables that give each control its place, parameter slot and drawing type. setParams
 * hands the same parameter array to all the pages, and each page picks its own slots out of it by
 * table index. On the ER page a listener on the first control's parameter shows or hides the next
 * two. The buttons share one tab parameter: a click writes it, and each button's listener compares
 * it with the button's index. The pages start hidden, and nothing here shows one.
 */
#include "gui/fx/FxZRV3Screen.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxZRV3Rotary.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace zrv3screen_parts
{
// Parallel arrays: entry j of x, slot and type describes the same control, and the first `upper`
// entries form the upper row. The slots in the tables run up to 30, so an array given to setParams
// needs at least 31 entries.
struct ZrvTabTable
{
    int count, upper;
    int x[FxZRV3Page::maxControls];
    int slot[FxZRV3Page::maxControls];
    int type[FxZRV3Page::maxControls];
};
// MAIN, ER, TAIL, MOD: the controls of the upper row first.
constexpr ZrvTabTable zrvTabTables[FxZRV3Screen::tabs] = {
    {13,
     7,
     {22, 130, 238, 346, 468, 576, 684, 83, 191, 299, 407, 515, 623},
     {17, 18, 19, 20, 22, 23, 24, 13, 14, 25, 26, 21, 27},
     {5, 5, 5, 5, 5, 5, 5, 0, 5, 5, 0, 2, 5}},
    {8, 3, {238, 346, 454, 130, 238, 346, 454, 562}, {3, 4, 5, 2, 7, 8, 6, 9}, {12, 12, 12, 5, 5, 5, 2, 0}},
    {5, 2, {292, 400, 238, 346, 454}, {10, 11, 12, 15, 16}, {12, 12, 5, 2, 0}},
    {3, 1, {353, 299, 407}, {28, 29, 30}, {12, 5, 0}}};
constexpr const char* zrvTabText[FxZRV3Screen::tabs] = {"MAIN", "ER", "TAIL", "MOD"};
constexpr int zrvControlW = 104, zrvControlH = 120, zrvUpperY = 2, zrvLowerY = 125, zrvXShift = 21;
// The reflection types that use a size, and those that use a position.
constexpr unsigned erSizeHiddenMask = 0xFF7EF7FFu;
// In both masks a set bit hides the control. Type 12 has its bit set in the size mask and clear in
// this one, so it shows a position but no size.
constexpr unsigned erPositionHiddenMask = 0x0040A7FFu;
constexpr int erLastType = 23;

bool erHiddenBy(unsigned mask, int type)
{
    // Settled before the shift, which would be undefined for a count of 32 or more.
    if (type < 0 || type > erLastType) return true;
    return ((mask >> static_cast<unsigned>(type)) & 1u) != 0;
}

juce::Colour screenGrey(int n)
{
    return juce::Colour(col_greyscale[n]);
}
} // namespace zrv3screen_parts
using namespace zrv3screen_parts;

FxZRV3Page::FxZRV3Page(int w, int h, int t) : tab(t)
{
    const ZrvTabTable& table = zrvTabTables[tab];
    for (int j = 0; j < table.count; ++j)
    {
        auto r = std::make_unique<FxZRV3Rotary>(zrvControlW, zrvControlH);
        layout::apply({{"rotary", *r, {table.x[j] + zrvXShift, j < table.upper ? zrvUpperY : zrvLowerY}}});
        addAndMakeVisible(*r);
        rotaries.push_back(std::move(r));
    }
    setSize(w, h);
}

FxZRV3Page::~FxZRV3Page()
{
    // Stops listening before the rotaries are destroyed, because the callback reads them.
    erTypeListener.reassign(nullptr);
}

int FxZRV3Page::controlCount(int t)
{
    return zrvTabTables[t].count;
}

int FxZRV3Page::slotOf(int t, int j)
{
    return zrvTabTables[t].slot[j];
}

int FxZRV3Page::typeOf(int t, int j)
{
    return zrvTabTables[t].type[j];
}

bool FxZRV3Page::sizeHidden(int type)
{
    // The first six types always have a size.
    return type > 5 && erHiddenBy(erSizeHiddenMask, type);
}

bool FxZRV3Page::positionHidden(int type)
{
    return erHiddenBy(erPositionHiddenMask, type);
}

void FxZRV3Page::setParams(ncl::Cpar*, ncl::Cpar** params)
{
    for (size_t j = 0; j < rotaries.size(); ++j)
    {
        const int k = static_cast<int>(j);
        rotaries[j]->setParam(params != nullptr ? params[slotOf(tab, k)] : nullptr, typeOf(tab, k));
    }
    if (tab != erTab) return;
    // The rotaries are bound first, since the listener takes its parameter from the first of them.
    // The direct call then sets the visibility at once instead of at the next change of type.
    erTypeListener.reassign(rotaries[0]->param);
    listener_callback(0, erTypeListener.get_par());
}

void FxZRV3Page::listener_callback(int, ncl::Cnode*)
{
    ncl::Cpar* type = rotaries[0]->param;
    if (tab != erTab || type == nullptr) return;
    const int a = type->getPos();
    rotaries[1]->setVisible(!sizeHidden(a));
    rotaries[2]->setVisible(!positionHidden(a));
}

void FxZRV3Page::paint(juce::Graphics& g)
{
    g.fillAll(screenGrey(2));
}

FxZRV3TabButton::FxZRV3TabButton(int w, int h, int i, ncl::Cpar* tabPar)
    : index(i), label(w, h, 24.0f, col_greyscale[0], zrvTabText[i], juce::Justification::centred,
                      gui_modules::TextLabel::Weight::bold),
      tab(tabPar), listener(this, tabPar, 0)
{
    setSize(w, h);
    addAndMakeVisible(label);
    // Set and shown by hand, because listener_callback acts only when the lit state changes.
    lit = tab != nullptr && tab->getPos() == index;
    showLit();
}

FxZRV3TabButton::~FxZRV3TabButton() = default;

void FxZRV3TabButton::showLit()
{
    label.setColour(juce::Label::textColourId, lit ? juce::Colour(col_fixcol[15]) : screenGrey(0));
    repaint();
}

void FxZRV3TabButton::mouseDown(const juce::MouseEvent&)
{
    // lit stays untouched here; the listener changes it, so a tab chosen by other means lights in
    // the same way.
    if (tab != nullptr) tab->setPos(index, false, 0);
}

void FxZRV3TabButton::listener_callback(int, ncl::Cnode*)
{
    const bool now = tab != nullptr && tab->getPos() == index;
    if (now == lit) return;
    lit = now;
    showLit();
}

void FxZRV3TabButton::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // A lit tab takes the grey of the page background, so that the two run together. The circle
    // gives the round left end, and the rectangle starts at its middle.
    g.setColour(screenGrey(lit ? 2 : 5));
    g.fillEllipse(0.0f, 0.0f, static_cast<float>(h - 1), static_cast<float>(h - 1));
    g.fillRoundedRectangle(juce::Rectangle<int>(h / 2, 0, w - h / 2, h - 1).toFloat(), 4.0f);
}

FxZRV3Screen::FxZRV3Screen(int w, int h, ncl::Cpar* tab)
{
    for (int j = 0; j < tabs; ++j)
    {
        const auto s = static_cast<size_t>(j);
        pages[s] = std::make_unique<FxZRV3Page>(w - tabWidth + 1, h - 1, j);
        addChildComponent(*pages[s]);
        tabButtons[s] = std::make_unique<FxZRV3TabButton>(tabWidth, h / tabs, j, tab);
        addAndMakeVisible(*tabButtons[s]);
    }
    // Comes last because resized() dereferences every page and button.
    setSize(w, h);
}

FxZRV3Screen::~FxZRV3Screen() = default;

void FxZRV3Screen::setParams(ncl::Cpar* ins, ncl::Cpar** params)
{
    for (auto& p : pages) p->setParams(ins, params);
}

void FxZRV3Screen::resized()
{
    static constexpr const char* names[tabs] = {"main tab", "er tab", "tail tab", "mod tab"};
    for (int j = 0; j < tabs; ++j)
    {
        const auto s = static_cast<size_t>(j);
        // The pages all lie at x 123, one pixel over the tab column. A height of 250 puts the
        // buttons at 0, 62, 124 and 186.
        layout::apply({{"tab page", *pages[s], {tabWidth - 1, 0}, layout::Overlap::group1},
                       {names[j], *tabButtons[s], {0, (getHeight() / tabs) * j}}});
    }
}

void FxZRV3Screen::paint(juce::Graphics& g)
{
    g.fillAll(screenGrey(0));
}
