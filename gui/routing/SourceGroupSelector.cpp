/*
 * Offers the source or output groups as a grid of icon tiles and writes the chosen one to a single
 * parameter as group - 1. The constructor turns the type into a number of groups and a panel
 * height, then makes one item per group on the shared parameter. Each item listens to that
 * parameter to redraw its frame, so a choice made elsewhere shows here too. A click sets the
 * parameter first and then asks the enclosing picker to close its call-out box.
 */
#include "gui/routing/SourceGroupSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_sysconfig.h"

namespace
{
// Groups 8 and 9 depend on what is fitted in the console, so evaluate() works out their captions
// instead of using the fixed name.
constexpr int groupCard = 8;
constexpr int moduleSources = 9;

// Column and row of each group 1..18 on the picker.
struct GroupCell
{
    int column, row;
};
// Indexed by group - 1, and not in reading order: group 11 sits at {2, 0} and group 13 at {3, 0},
// both in the top row. A type with fewer groups leaves cells empty there.
constexpr GroupCell groupCells[18] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                      {3, 2}, {2, 0}, {3, 3}, {3, 0}, {0, 3}, {1, 3}, {2, 3}, {1, 4}, {0, 4}};

ncl::Cpar* cardType()
{
    return AE != nullptr && AE->cards != nullptr ? AE->cards->type : nullptr;
}

ncl::Cpar* moduleType()
{
    return AE != nullptr && AE->syscfg != nullptr ? AE->syscfg->opt_mod : nullptr;
}
} // namespace

// Items other than group 8 give the card listener a null parameter. The frame follows the chosen
// group through the second listener, with id 1.
SourceGroupItem::SourceGroupItem(ncl::Cpar* p, int k, bool out, const char* text)
    : group(k), output(out), caption(88, 18, 16.0f, col_greyscale[6], text, juce::Justification::centred),
      par(p), name(text), cardListener(this, k == groupCard ? cardType() : nullptr, 0),
      parListener(this, p, 1)
{
    setSize(88, 88);
    caption.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(caption);
    button.addListener(this);
    addAndMakeVisible(button);
    evaluate();
}

SourceGroupItem::~SourceGroupItem() = default;

void SourceGroupItem::resized()
{
    layout::apply({{"caption", caption, {0, 66}}, {"click area", button, getLocalBounds()}});
}

void SourceGroupItem::evaluate()
{
    juce::String text = name;
    if (group == groupCard)
    {
        ncl::Cpar* card = cardType();
        // Position 0 means that no card is fitted. A missing parameter counts as available, so the
        // item isn't dimmed before the model exists.
        unavailable = card != nullptr && card->getPos() == 0;
        const char* fitted = output ? ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + groupCard - 1]
                                    : ae::Csource::grpnamestrings[ae::Csource::numGroups + groupCard];
        text = unavailable ? "EXP CARD" : juce::String::fromUTF8(fitted);
    }
    else if (group == moduleSources)
    {
        ncl::Cpar* module = moduleType();
        unavailable = module != nullptr && module->getPos() == 0;
        text = unavailable ? "MODULE"
                           : juce::String::fromUTF8(module != nullptr ? module->getString(false) : "");
    }
    caption.setText(text, juce::dontSendNotification);
    caption.setColour(juce::Label::textColourId,
                      juce::Colour(unavailable ? col_greyscale[4] : col_greyscale[6]));
    repaint();
}

void SourceGroupItem::listener_callback(int id, ncl::Cnode*)
{
    // Id 1 is the choice, which changes the frame but not the caption, so a repaint is enough.
    if (id == 0) evaluate();
    repaint();
}

void SourceGroupItem::paint(juce::Graphics& g)
{
    const bool chosen = par != nullptr && par->getPos() == group - 1;
    g.setColour(juce::Colour(chosen ? col_fixcol[16] : col_greyscale[1]));
    g.drawRect(0, 0, 88, 88, 4);
    const auto icon = output ? srcgroupOutputIcon(group - 1) : srcgroupInputIcon(group - 1);
    if (!icon.isValid()) return;
    if (unavailable) g.setOpacity(0.4f);
    g.drawImageAt(icon, 20, 8);
    g.setOpacity(1.0f);
}

void SourceGroupItem::buttonClicked(juce::Button*)
{
    if (par != nullptr) par->setPos(group - 1);
    // The item doesn't hold its picker but looks it up among its parents; outside a picker the
    // click still sets the parameter.
    if (auto* picker = findParentComponentOfClass<SourceGroupSelector>()) picker->close();
}

// ---------------------------------------------------------------------------------------------

SourceGroupSelector::SourceGroupSelector(ncl::Cpar* par, int type)
{
    int groups = 18;
    bool output = false;
    switch (type)
    {
    case 0:
    // The heights follow the lowest row used: 278 for three rows, 377 for four and 468 for five.
    case 1:
        groups = 16;
        panelHeight = 377;
        break;
    case 2:
    case 3:
        groups = 11;
        panelHeight = 278;
        break;
    case 4:
    case 6:
        groups = 13;
        panelHeight = 377;
        break;
    case outputGroups:
        groups = ae::Cio::numOutputGroups;
        output = true;
        panelHeight = 278;
        break;
    default:
        panelHeight = 468;
        break;
    }
    for (int k = 1; k <= groups; ++k)
    {
        // The source names have an entry for group 0, the output names start at group 1, hence k
        // against k - 1.
        const char* name = output ? ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + k - 1]
                                  : ae::Csource::grpnamestrings[ae::Csource::numGroups + k];
        auto item = std::make_unique<SourceGroupItem>(par, k, output, name);
        addAndMakeVisible(*item);
        items[static_cast<size_t>(k - 1)] = std::move(item);
    }
    setSize(393, panelHeight + 16);
}

void SourceGroupSelector::resized()
{
    // A gap of 8 px after the third column and the third row.
    for (int k = 1; k <= static_cast<int>(items.size()); ++k)
        if (auto& item = items[static_cast<size_t>(k - 1)])
        {
            // Group 12 is at {3, 3}: 12 + 91 * 3 + 8 = 293 both ways, so it ends at 381, inside
            // the panel's edge at 385.
            const GroupCell c = groupCells[k - 1];
            layout::apply(
                {{"group",
                  *item,
                  {12 + 91 * c.column + (c.column >= 3 ? 8 : 0), 12 + 91 * c.row + (c.row >= 3 ? 8 : 0)}}});
        }
}

void SourceGroupSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(8, 8, 377, panelHeight);
}
