/*
 * Shows one scope string as a box of dots over a dimmed background, one dot per character, and
 * lets the user set or clear them by click, drag or the ALL and NONE buttons. configure sizes and
 * places the box, then captions and binds the dots according to kind. It stores the box, kind and
 * dot count before calling resized, because resized and dotPlace lay out from those members. Edits
 * go through each dot's set_state straight into the bound parameter, so closing has nothing to
 * commit.
 */
#include "gui/dialogs/SnapshotScopeSubSelect.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ScopeEditParts.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"

#include <cstring>
#include <tuple>
#include <utility>

using namespace scope_edit_parts;

namespace
{

// The aux outputs are the last ones of their group.
constexpr int auxOutputGroup = ae::Cio::outputGroupAux;

juce::String nameOf(const ncl::Cnode* node)
{
    if (node == nullptr) return "?";
    // The pointer is loaded once, so the null test and the conversion see the same value.
    if (const char* shown = node->longName.load(); shown != nullptr) return juce::String::fromUTF8(shown);
    if (node->name != nullptr) return juce::String::fromUTF8(node->name);
    return "?";
}

// Layer k (0..30) of the console's custom controls: the k-th node below its "user" node.
juce::String userLayerName(int k)
{
    ncl::Cnode* user = CCE == nullptr ? nullptr : CCE->find("user");
    if (user == nullptr || user->firstChild == nullptr) return "?";
    // The children form a ring, so the walk ends on coming back to the first one. n advances only
    // on children that are nodes; others are skipped without using up a number.
    int n = 0;
    ncl::Cnode* c = user->firstChild;
    do
    {
        if (c->isNode() && n++ == k) return nameOf(c);
        c = c->next;
    } while (c != user->firstChild);
    return "?";
}

// Caption and value of character j of the custom-control string.
std::pair<juce::String, juce::String> customCell(int j)
{
    if (j == 0) return {"GPIO", "A-D"};
    if (j == 1) return {"USER", "-"};
    // Characters 2 to 5 become DAW 1 to 4, 6 to 21 become CC 1 to 16, and from 22 on the character
    // index itself is the layer number.
    if (j < 6) return {"DAW", juce::String(j - 1)};
    if (j < 22) return {"CC", juce::String(j - 5)};
    return {"CMPCT", userLayerName(j)};
}

// Caption and value of character j of a 68-character send string.
std::pair<juce::String, juce::String> sendCell(int j)
{
    // The string holds 40 channels, 8 auxes, 16 buses and 4 mains in that order: character 47 is
    // AUX 8, 63 is BUS 16 and 64 is MAIN 1.
    if (j < 40) return {"CH", juce::String(j + 1)};
    if (j < 48) return {"AUX", juce::String(j - 39)};
    if (j < 64) return {"BUS", juce::String(j - 47)};
    return {"MAIN", juce::String(j - 63)};
}

} // namespace

SnapshotScopeSubSelect::SnapshotScopeSubSelect(bool isModal) : modal(isModal)
{
    // The dots are made once, hidden, and reused by each configure call, which replaces the
    // placeholder caption of those it shows.
    for (int j = 0; j < numDots; ++j)
    {
        dots[j] = std::make_unique<SnapshotScopeDot>("x", j, false);
        addChildComponent(*dots[j]);
    }
    noneButton = makeSelectButton(56, "selectNoneX16Y16_png", "NONE", colours::lightGrey);
    allButton = makeSelectButton(56, "selectAllX16Y16_png", "ALL", colours::lightGrey);
    closeButton = makeCloseButton();
    for (auto* b : {noneButton.get(), allButton.get(), closeButton.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
}

SnapshotScopeSubSelect::~SnapshotScopeSubSelect() = default;

// avail may be null; otherwise a space at a position marks that item as unavailable.
// Unavailability changes only the caption to N/A: the dot stays visible, and clicks, ALL and NONE
// still write its character.
void SnapshotScopeSubSelect::configure(int x, int y, ncl::Cpar* par, ncl::Cpar* compare, int kind,
                                       const char* avail)
{
    const int n = juce::jmin(definedLength(par), static_cast<int>(numDots));
    if (kind == 1)
    {
        // Two cells stay empty in this layout, so rows are counted for n + 2 dots. For n = 31 that
        // is 40 / 8 = 5 rows and 40 / 16 = 2 extra gaps of 4 pixels, matching dotPlace.
        boxH = step * ((n + 9) / 8) + 4 * ((n + 9) / 16) + 38;
        boxW = 464;
    }
    else if (kind >= 8 && kind <= 14)
    {
        boxH = 94;
        boxW = step * n + 16;
    }
    else if (kind == 15)
    {
        boxH = 150;
        boxW = 464;
    }
    else
    {
        // Rows of eight, rounded up, with a 4-pixel gap after every second row: 68 dots take 9
        // rows and 4 gaps.
        boxH = step * ((n + 7) / 8) + 4 * ((n - 1) / 16) + 38;
        boxW = 464;
    }
    // Shifts the box left or up when it would pass the right or bottom limit: x = 900 with a width
    // of 464 becomes 780. boxH covers the body only; the header above it adds 64 pixels.
    boxX = x + boxW > 1244 ? 1244 - boxW : x;
    boxY = y + boxH > 632 ? 632 - boxH : y;
    shownKind = kind;
    shownDots = n;

    const bool areaKind = kind >= 8 && kind <= 15;
    if (areaKind)
        title = ce::CfaderAreas::areaidxstrings[ce::CfaderAreas::areaCount + kind - 8];
    else if (par != nullptr && par->longName != nullptr)
        title = par->longName;
    else if (par != nullptr && par->name != nullptr)
        title = par->name;
    else
        title = "?";

    const juce::String parName =
        par != nullptr && par->name != nullptr ? juce::String::fromUTF8(par->name) : "";
    const int availLength = avail == nullptr ? 0 : static_cast<int>(std::strlen(avail));
    // Positions past the end of avail count as available.
    auto unavailable = [&](int k) { return k >= 0 && k < availLength && avail[k] == ' '; };
    ce::CfaderArea* area = areaKind ? consoleArea(kind - 8) : nullptr;

    for (int j = 0; j < numDots; ++j)
    {
        SnapshotScopeDot& d = *dots[j];
        if (j >= n)
        {
            // Hidden dots are also unbound, so they stop following the parameter of an earlier
            // call.
            d.setVisible(false);
            d.configure(nullptr, nullptr, j, false);
            continue;
        }
        juce::String caption = parName;
        juce::String text = numberText(j);
        bool contents = false;
        if (kind == 1)
        {
            std::tie(caption, text) = customCell(j);
        }
        else if (kind == 2)
        {
            caption = unavailable(j) ? "N/A" : "MAIN";
            contents = true;
        }
        else if (kind == 3)
        {
            caption = j < 16 ? "BUS" : "MATRIX";
            if (j >= 16) text = juce::String(j - 15);
            if (unavailable(j)) caption = "N/A";
            contents = true;
        }
        else if (kind == 4)
        {
            std::tie(caption, text) = sendCell(j);
            // avail starts at the buses here, so character 48 reads avail[0] and character 64, the
            // first main, reads avail[16].
            if (j >= 48 && unavailable(j - 48)) caption = "N/A";
            contents = true;
        }
        else if (areaKind)
        {
            if (area != nullptr && j < area->layerCount)
                caption = juce::String::fromUTF8(area->layer(j)->name->getString(false));
            else
                caption = "N/A";
        }
        else if (kind >= 100 && kind <= 199)
        {
            const int g = kind - 100;
            // The scope strings have the groups' maximum lengths; the console model sets how many
            // of them exist.
            const int real = g < ce::Cscopes::numSources ? ae::Csource::grpcreal[g + 1] : n;
            if (j >= real) caption = "N/A";
        }
        else if (kind >= 200 && kind <= 299)
        {
            const int g = kind - 200;
            const int real = g < ce::Cscopes::numOutputs ? ae::Cio::outpcreal[g] : n;
            // Aux outputs fill their group from the end: with n = 8 and real = 6, characters 2 to
            // 7 are present, where another group would have 0 to 5.
            const bool present = g == auxOutputGroup ? j >= n - real : j < real;
            if (!present) caption = "N/A";
        }
        d.configure(caption.toRawUTF8(), text.toRawUTF8(), par, compare, j, contents);
        d.setVisible(true);
    }
    // Called directly because the box and dot count can change while the component keeps its size,
    // in which case JUCE would not call it.
    resized();
    repaint();
}

juce::Point<int> SnapshotScopeSubSelect::dotPlace(int j) const
{
    const int x0 = boxX + 10;
    const int y0 = boxY + 96;
    // The custom strings leave two cells free after the sixth; a fader area's layers take one row.
    if (shownKind == 1)
    {
        // Skipping two cells starts the CC block on a new row: character 6 gets p = 8, and
        // character 22 gets p = 24, again the start of a row. The gaps fall after the first row
        // and then after every second one.
        const int p = j < 6 ? j : j + 2;
        return {x0 + step * (p % 8), y0 + step * (p / 8) + 4 * ((p + 8) / 16)};
    }
    if (shownKind >= 8 && shownKind <= 14) return {x0 + step * j, y0};
    return {x0 + step * (j % 8), y0 + step * (j / 8) + 4 * (j / 16)};
}

void SnapshotScopeSubSelect::resized()
{
    layout::apply({
        {"none", *noneButton, {boxX + 8, boxY + 4}},
        {"all", *allButton, {boxX + 64, boxY + 4}},
        {"close", *closeButton, {boxX + boxW - 132, boxY + 14}},
    });
    // Dots beyond shownDots keep their old bounds, which is why the hit tests also check
    // visibility.
    for (int j = 0; j < shownDots; ++j)
    {
        const juce::Point<int> at = dotPlace(j);
        layout::apply({{"dot", *dots[j], {at.x, at.y}}});
    }
}

juce::Rectangle<int> SnapshotScopeSubSelect::box() const
{
    return {boxX, boxY, boxW, boxH};
}

void SnapshotScopeSubSelect::close()
{
    // When not modal the component is only hidden, so it keeps its dots and bindings.
    if (modal)
        closer.close();
    else
        setVisible(false);
}

SnapshotScopeDot* SnapshotScopeSubSelect::dotAt(juce::Point<int> p) const
{
    for (const auto& d : dots)
        if (d->isVisible() && d->getBounds().contains(p)) return d.get();
    return nullptr;
}

void SnapshotScopeSubSelect::buttonClicked(juce::Button* button)
{
    if (button == closeButton.get())
    {
        close();
        return;
    }
    // Only the visible dots are written, so characters beyond the shown count keep their value.
    const bool on = button == allButton.get();
    if (!on && button != noneButton.get()) return;
    for (const auto& d : dots)
        if (d->isVisible()) d->set_state(on);
}

void SnapshotScopeSubSelect::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The area that keeps the pop-up open includes the 64-pixel header above the body and a small
    // margin to the right and below. A press outside it closes the pop-up and starts no drag.
    if (p.x < boxX || p.x >= boxX + boxW + 8 || p.y < boxY || p.y >= boxY + boxH + 68)
    {
        close();
        return;
    }
    SnapshotScopeDot* d = dotAt(p);
    if (d == nullptr || d->isGroup()) return;
    // The pressed dot is inverted and its new value is kept for the whole drag. Starting on a set
    // dot therefore clears all dots the pointer is seen over, rather than toggling each.
    dragValue = !d->is_on();
    d->set_state(dragValue);
    dragging = true;
}

void SnapshotScopeSubSelect::mouseDrag(const juce::MouseEvent& e)
{
    // Stays false when the press missed the dots, so dragging in from the header or a gap changes
    // nothing.
    if (!dragging) return;
    for (const auto& d : dots)
        if (d->isVisible() && d->getBounds().contains(e.getPosition())) d->set_state(dragValue);
}

void SnapshotScopeSubSelect::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void SnapshotScopeSubSelect::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    g.fillAll();
    // Takes the origin back from the NONE button, which resized() puts 8 right and 4 below the box
    // corner; the two offsets must stay in step.
    const int x = noneButton->getX() - 8;
    const int y = noneButton->getY() - 4;
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, boxW, 65).toFloat(), 3.0f);
    const auto body = juce::Rectangle<int>(x, y + 64, boxW, boxH).toFloat();
    g.setColour(juce::Colour(colours::black));
    g.fillRect(body);
    g.setColour(juce::Colour(colours::ashGrey));
    g.drawRoundedRectangle(body, 2.0f, 2.0f);
    g.fillRect(x + 1, y + 65, boxW - 2, 23);
    drawTitle(g, juce::String::fromUTF8(title), {x + 1, y + 64, boxW - 2, 24});
}
