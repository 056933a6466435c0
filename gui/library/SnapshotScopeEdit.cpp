#include "gui/library/SnapshotScopeEdit.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace
{

constexpr int centred = 36;
constexpr uint32_t black = 0xFF000000;
constexpr uint32_t barGrey = 0xFF545454;
constexpr uint32_t titleGrey = 0xFFCBCBCB;
constexpr uint32_t dimGrey = 0xFF8E8E8E;
constexpr uint32_t unsetFill = 0xFF2B2B2B;
constexpr int step = 56;

// Real inputs of the source groups 1..13 and real outputs of the output groups 0..10 on the
// console model; the scope strings have the groups' maximum lengths.
constexpr int sourceReal[ce::Cscopes::numSources] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2};
constexpr int outputReal[ce::Cscopes::numOutputs] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2};
// The aux outputs are the last ones of their group.
constexpr int auxOutputGroup = 1;

int definedLength(const ncl::Cpar* par)
{
    const Cstrref* s = par == nullptr ? nullptr : par->getStrRef();
    return s == nullptr ? 0 : s->cap() - 1;
}

juce::String textOf(const char* s)
{
    return s == nullptr ? juce::String() : juce::String::fromUTF8(s);
}

juce::String numberText(int index)
{
    return index >= 0 && index <= 98 ? juce::String(index + 1) : juce::String();
}

juce::String nameOf(const ncl::Cnode* node)
{
    if (node == nullptr) return "?";
    if (node->longName != nullptr) return juce::String::fromUTF8(node->longName);
    if (node->name != nullptr) return juce::String::fromUTF8(node->name);
    return "?";
}

// Layer k (0..30) of the console's custom controls: the k-th node below its "user" node.
juce::String userLayerName(int k)
{
    ncl::Cnode* user = CCE == nullptr ? nullptr : CCE->find("user");
    if (user == nullptr || user->firstChild == nullptr) return "?";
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
    if (j < 6) return {"DAW", juce::String(j - 1)};
    if (j < 22) return {"CC", juce::String(j - 5)};
    return {"CMPCT", userLayerName(j)};
}

// Caption and value of character j of a 68-character send string.
std::pair<juce::String, juce::String> sendCell(int j)
{
    if (j < 40) return {"CH", juce::String(j + 1)};
    if (j < 48) return {"AUX", juce::String(j - 39)};
    if (j < 64) return {"BUS", juce::String(j - 47)};
    return {"MAIN", juce::String(j - 63)};
}

ce::CfaderArea* consoleArea(int a)
{
    return CCE == nullptr || a < 0 || a >= ce::CfaderAreas::areaCount ? nullptr : CCE->faderareas[a];
}

std::unique_ptr<gui_modules::IconButton> makeSelectButton(int size, const char* picture, const char* caption,
                                                          uint32_t colour)
{
    auto b = std::make_unique<gui_modules::IconButton>(size, size, gui_modules::Pictures::get(picture),
                                                       caption, 6, titleGrey, 1, dimGrey);
    b->onColor = b->offColor = b->litTextColor = colour;
    b->iconWidth = b->iconHeight = 32;
    b->iconTop = 1;
    b->frame = {static_cast<float>(size - 36) / 2.0f, 1.0f, 36.0f, 36.0f};
    b->listener_callback(0, nullptr);
    return b;
}

std::unique_ptr<gui_modules::IconButton> makeCloseButton()
{
    auto b = std::make_unique<gui_modules::IconButton>(
        120, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE", 5, titleGrey, 1, dimGrey);
    b->onColor = b->offColor = b->litTextColor = titleGrey;
    b->listener_callback(0, nullptr);
    return b;
}

void drawTitle(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour(juce::Colour(titleGrey));
    g.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    g.drawText(text, area, juce::Justification::centred, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------

SnapshotScopeDot::SnapshotScopeDot(const char* captionText, int index, bool withBorder)
    : SnapshotScopeDot(captionText, numberText(index).toRawUTF8(), withBorder)
{
}

SnapshotScopeDot::SnapshotScopeDot(const char* captionText, const char* text, bool withBorder)
    : mainListener(this, nullptr, 0), compareListener(this, nullptr, 0), border(withBorder)
{
    setSize(size, size);
    setInterceptsMouseClicks(false, false);
    caption =
        std::make_unique<gui_modules::TextLabel>(size, 16, 12.0f, black, textOf(captionText), centred, true);
    caption->setTopLeftPosition(0, 2);
    addAndMakeVisible(*caption);
    value = std::make_unique<gui_modules::TextLabel>(size, size, 18.0f, black, textOf(text), centred, false);
    value->setTopLeftPosition(0, 10);
    addAndMakeVisible(*value);
    listener_callback(0, nullptr);
}

SnapshotScopeDot::SnapshotScopeDot(int dotSize, const char* captionText, juce::Image iconImage,
                                   bool withBorder)
    : mainListener(this, nullptr, 0), compareListener(this, nullptr, 0), icon(std::move(iconImage)),
      border(withBorder)
{
    setSize(dotSize, dotSize);
    setInterceptsMouseClicks(false, false);
    caption = std::make_unique<gui_modules::TextLabel>(dotSize, 16, 12.0f, black, textOf(captionText),
                                                       centred, true);
    caption->setTopLeftPosition(0, dotSize - 18);
    addAndMakeVisible(*caption);
    listener_callback(0, nullptr);
}

SnapshotScopeDot::~SnapshotScopeDot() = default;

void SnapshotScopeDot::configure(const char* captionText, ncl::Cpar* par, ncl::Cpar* compare, int index,
                                 bool contentColours)
{
    configure(captionText, numberText(index).toRawUTF8(), par, compare, index, contentColours);
}

void SnapshotScopeDot::configure(const char* captionText, const char* text, ncl::Cpar* par,
                                 ncl::Cpar* compare, int index, bool contentColours)
{
    caption->setText(textOf(captionText), juce::dontSendNotification);
    if (value != nullptr) value->setText(textOf(text), juce::dontSendNotification);
    bind(par, compare, index, contentColours);
}

void SnapshotScopeDot::configure(const char* text, ncl::Cpar* par, ncl::Cpar* compare, bool contentColours)
{
    if (value != nullptr) value->setText(textOf(text), juce::dontSendNotification);
    bind(par, compare, -1, contentColours);
}

void SnapshotScopeDot::configure(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contentColours)
{
    bind(par, compare, index, contentColours);
}

void SnapshotScopeDot::bind(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contentColours)
{
    bitIndex = index;
    contents = contentColours;
    groupMark = index < 0;
    mainListener.reassign(par);
    compareListener.reassign(compare);
    listener_callback(0, par);
}

ncl::Cpar* SnapshotScopeDot::getPar() const
{
    return static_cast<ncl::Cpar*>(mainListener.get_par());
}

ncl::Cpar* SnapshotScopeDot::getCompare() const
{
    return static_cast<ncl::Cpar*>(compareListener.get_par());
}

bool SnapshotScopeDot::is_on() const
{
    const ncl::Cpar* par = getPar();
    return bitIndex >= 0 && par != nullptr && par->isSet(bitIndex);
}

void SnapshotScopeDot::set_state(bool on)
{
    ncl::Cpar* par = getPar();
    if (par == nullptr) return;
    const char c = on ? '+' : ' ';
    if (bitIndex >= 0)
    {
        par->setStrChr(bitIndex, c, false, 0);
        return;
    }
    const int n = definedLength(par);
    for (int i = 0; i < n; ++i) par->setStrChr(i, c, false, 0);
}

int SnapshotScopeDot::computeState() const
{
    const ncl::Cpar* par = getPar();
    const ncl::Cpar* cmp = getCompare();
    if (par == nullptr) return 0;
    if (bitIndex >= 0)
    {
        if (!par->isSet(bitIndex)) return 0;
        return cmp != nullptr && cmp->isSet(bitIndex) ? 4 : 2;
    }
    if (par->isNoneSet()) return 0;
    if (cmp == nullptr || cmp->isNoneSet()) return par->isAllSet() ? 2 : 1;
    if (cmp->isAllSet()) return 4;
    if (par->isAllSet()) return 3;
    if (par == cmp) return 5;
    const int n = definedLength(par);
    for (int i = 0; i < n; ++i)
        if (par->isSet(i) && !cmp->isSet(i)) return 3;
    return 4;
}

void SnapshotScopeDot::listener_callback(int, ncl::Cnode*)
{
    state = computeState();
    if (state == 0)
    {
        caption->setColour(juce::Label::textColourId, juce::Colour(value == nullptr ? dimGrey : barGrey));
        if (value != nullptr) value->setColour(juce::Label::textColourId, juce::Colour(dimGrey));
    }
    else
    {
        caption->setColour(juce::Label::textColourId, juce::Colour(black));
        if (value != nullptr) value->setColour(juce::Label::textColourId, juce::Colour(black));
    }
    repaint();
}

void SnapshotScopeDot::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds().toFloat();
    uint32_t fill = unsetFill;
    switch (state)
    {
    case 1:
        fill = contents ? 0xFEBFAC75 : 0xFE6C8FB8;
        break;
    case 2:
        fill = contents ? 0xFFF0CB5C : 0xFF4A90E2;
        break;
    case 3:
        fill = 0xFEA477A0;
        break;
    case 4:
        fill = 0xFFFF5F5F;
        break;
    case 5:
        fill = 0xFEC67676;
        break;
    default:
        break;
    }
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(bounds, 3.0f);
    if (state == 0 && border)
    {
        g.setColour(juce::Colour(black));
        g.drawRoundedRectangle(bounds, 3.0f, 2.0f);
    }
    g.setColour(juce::Colour(black));
    if (value == nullptr)
    {
        if (icon.isValid())
        {
            g.setColour(juce::Colour(state == 0 ? dimGrey : black));
            g.drawImageAt(icon, w / 2 - 16, 2, true);
        }
    }
    else
        g.drawHorizontalLine(20, 4.0f, static_cast<float>(w - 5));
    if (!groupMark) return;
    g.setColour(juce::Colour(black));
    g.drawHorizontalLine(h - 7, static_cast<float>(w - 7), static_cast<float>(w - 2));
    g.drawHorizontalLine(h - 6, static_cast<float>(w - 7), static_cast<float>(w - 2));
    g.drawHorizontalLine(h - 5, static_cast<float>(w - 6), static_cast<float>(w - 3));
    g.drawHorizontalLine(h - 4, static_cast<float>(w - 6), static_cast<float>(w - 3));
    g.drawHorizontalLine(h - 3, static_cast<float>(w - 5), static_cast<float>(w - 4));
}

// ---------------------------------------------------------------------------------------------

SnapshotScopeSubSelect::SnapshotScopeSubSelect(bool isModal) : modal(isModal)
{
    for (int j = 0; j < numDots; ++j)
    {
        dots[j] = std::make_unique<SnapshotScopeDot>("x", j, false);
        addChildComponent(*dots[j]);
    }
    noneButton = makeSelectButton(56, "selectNoneX16Y16_png", "NONE", titleGrey);
    allButton = makeSelectButton(56, "selectAllX16Y16_png", "ALL", titleGrey);
    closeButton = makeCloseButton();
    for (auto* b : {noneButton.get(), allButton.get(), closeButton.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
}

SnapshotScopeSubSelect::~SnapshotScopeSubSelect() = default;

void SnapshotScopeSubSelect::configure(int x, int y, ncl::Cpar* par, ncl::Cpar* compare, int kind,
                                       const char* avail)
{
    const int n = juce::jmin(definedLength(par), static_cast<int>(numDots));
    if (kind == 1)
    {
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
        boxH = step * ((n + 7) / 8) + 4 * ((n - 1) / 16) + 38;
        boxW = 464;
    }
    boxX = x + boxW > 1244 ? 1244 - boxW : x;
    boxY = y + boxH > 632 ? 632 - boxH : y;
    noneButton->setTopLeftPosition(boxX + 8, boxY + 4);
    allButton->setTopLeftPosition(boxX + 64, boxY + 4);
    closeButton->setTopLeftPosition(boxX + boxW - 132, boxY + 14);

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
    auto unavailable = [&](int k) { return k >= 0 && k < availLength && avail[k] == ' '; };
    ce::CfaderArea* area = areaKind ? consoleArea(kind - 8) : nullptr;

    for (int j = 0; j < numDots; ++j)
    {
        SnapshotScopeDot& d = *dots[j];
        if (j >= n)
        {
            d.setVisible(false);
            d.configure(nullptr, nullptr, j, false);
            continue;
        }
        int px = boxX + 10 + step * (j % 8);
        int py = boxY + 96 + step * (j / 8) + 4 * (j / 16);
        juce::String caption = parName;
        juce::String text = numberText(j);
        bool contents = false;
        if (kind == 1)
        {
            const int p = j < 6 ? j : j + 2;
            px = boxX + 10 + step * (p % 8);
            py = boxY + 96 + step * (p / 8) + 4 * ((p + 8) / 16);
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
            if (j >= 48 && unavailable(j - 48)) caption = "N/A";
            contents = true;
        }
        else if (areaKind)
        {
            if (kind != 15)
            {
                px = boxX + 10 + step * j;
                py = boxY + 96;
            }
            if (area != nullptr && j < area->layerCount)
                caption = juce::String::fromUTF8(area->layer(j)->name->getString(false));
            else
                caption = "N/A";
        }
        else if (kind >= 100 && kind <= 199)
        {
            const int g = kind - 100;
            const int real = g < ce::Cscopes::numSources ? sourceReal[g] : n;
            if (j >= real) caption = "N/A";
        }
        else if (kind >= 200 && kind <= 299)
        {
            const int g = kind - 200;
            const int real = g < ce::Cscopes::numOutputs ? outputReal[g] : n;
            const bool present = g == auxOutputGroup ? j >= n - real : j < real;
            if (!present) caption = "N/A";
        }
        d.setTopLeftPosition(px, py);
        d.configure(caption.toRawUTF8(), text.toRawUTF8(), par, compare, j, contents);
        d.setVisible(true);
    }
    repaint();
}

juce::Rectangle<int> SnapshotScopeSubSelect::box() const
{
    return {boxX, boxY, boxW, boxH};
}

void SnapshotScopeSubSelect::close()
{
    if (modal)
    {
        if (auto* parent = getParentComponent()) parent->exitModalState(0);
    }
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
    const bool on = button == allButton.get();
    if (!on && button != noneButton.get()) return;
    for (const auto& d : dots)
        if (d->isVisible()) d->set_state(on);
}

void SnapshotScopeSubSelect::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (p.x < boxX || p.x >= boxX + boxW + 8 || p.y < boxY || p.y >= boxY + boxH + 68)
    {
        close();
        return;
    }
    SnapshotScopeDot* d = dotAt(p);
    if (d == nullptr || d->isGroup()) return;
    dragValue = !d->is_on();
    d->set_state(dragValue);
    dragging = true;
}

void SnapshotScopeSubSelect::mouseDrag(const juce::MouseEvent& e)
{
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
    const int x = noneButton->getX() - 8;
    const int y = noneButton->getY() - 4;
    g.setColour(juce::Colour(unsetFill));
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, boxW, 65).toFloat(), 3.0f);
    const auto body = juce::Rectangle<int>(x, y + 64, boxW, boxH).toFloat();
    g.setColour(juce::Colour(black));
    g.fillRect(body);
    g.setColour(juce::Colour(barGrey));
    g.drawRoundedRectangle(body, 2.0f, 2.0f);
    g.fillRect(x + 1, y + 65, boxW - 2, 23);
    drawTitle(g, juce::String::fromUTF8(title), {x + 1, y + 64, boxW - 2, 24});
}

// ---------------------------------------------------------------------------------------------

namespace
{
enum Row
{
    rowCh,
    rowAux,
    rowBus,
    rowMain,
    rowMtx,
    rowDca,
    rowMute,
    rowFx,
    rowSource,
    rowOutput,
    rowArea,
    rowCustom,
    rowSetup,
    rowContents,
    rowMainSend,
    rowBusSend
};

constexpr int safesBit = 3;
constexpr int veditArea = 7;
constexpr int editW = 1260;
constexpr int editH = 740;

struct IconDot
{
    const char* caption;
    const char* icon;
    int x;
    int y;
    int row;
    int bit;
};

// The contents dots, in array order.
constexpr IconDot contentsDots[] = {
    {"CONN", "connection_SX16Y16LA_png", 1010, 400, rowContents, 0},
    {"IN", "settings_SX16Y16LA_png", 1066, 400, rowContents, 1},
    {"FILTER", "filter_SX16Y16LA_png", 1122, 400, rowContents, 2},
    {"DELAY", "delay_SX16Y16LA_png", 1178, 400, rowContents, 3},
    {"GATE", "gate_SX16Y16LA_png", 1010, 456, rowContents, 4},
    {"DYN", "comp_SX16Y16LA_png", 1066, 456, rowContents, 5},
    {"INS1", "insert_SX16Y16LA_png", 1122, 456, rowContents, 7},
    {"INS2", "insert_SX16Y16LA_png", 1178, 456, rowContents, 8},
    {"EQ", "eq_SX16Y16LA_png", 1010, 512, rowContents, 6},
    {"CUST", "customization_SX16Y16LA_png", 1010, 344, rowContents, 10},
    {"TAGS", "tags_SX16Y16LA_png", 1066, 344, rowContents, 11},
    {"MAIN", "faders_SX16Y16LA_png", 1122, 512, rowMainSend, -1},
    {"SEND", "sends_SX16Y16LA_png", 1178, 512, rowBusSend, -1},
    {"CONFIG", "configuration_SX16Y16LA_png", 1178, 568, rowContents, 9},
    {"FDR", "fader_SX16Y16LA_png", 1010, 568, rowContents, 13},
    {"MUTE", "mute_SX16Y16LA_png", 1066, 568, rowContents, 14},
    {"PAN", "pan_SX16Y16LA_png", 1066, 512, rowContents, 12},
};

struct Panel
{
    int x;
    int y;
    int w;
    int h;
    const char* title;
};

constexpr Panel panels[] = {{16, 16, 456, 710, "CHANNEL"},  {510, 16, 456, 142, "SOURCE"},
                            {510, 177, 456, 142, "OUTPUT"}, {510, 338, 456, 226, "DCA"},
                            {510, 584, 456, 142, "FX"},     {1004, 99, 232, 198, "CONFIGURATION"}};
constexpr Panel contentsPanel = {1004, 316, 232, 310, "CONTENTS"};
constexpr Panel subHeadings[] = {{16, 332, 456, 24, "AUX"},
                                 {16, 416, 456, 24, "BUS"},
                                 {16, 556, 456, 24, "MAIN"},
                                 {16, 640, 456, 24, "MATRIX"},
                                 {510, 478, 456, 24, "MUTEGROUP"}};

void paintPanel(juce::Graphics& g, const Panel& p)
{
    const juce::Rectangle<int> r(p.x, p.y, p.w, p.h);
    g.setColour(juce::Colour(black));
    g.fillRect(r);
    g.setColour(juce::Colour(barGrey));
    g.drawRoundedRectangle(r.toFloat(), 2.0f, 2.0f);
    g.fillRect(p.x + 1, p.y + 1, p.w - 2, 23);
    drawTitle(g, p.title, {p.x + 1, p.y, p.w - 2, 24});
}

} // namespace

SnapshotScopeEdit::SnapshotScopeEdit(juce::Button* openerButton)
    : opener(openerButton), noGlobListener(this, nullptr, 0)
{
    auto textDot = [](const char* caption, int i)
    { return std::make_unique<SnapshotScopeDot>(caption, i, false); };
    auto iconDot = [](const char* caption, const char* icon)
    {
        return std::make_unique<SnapshotScopeDot>(SnapshotScopeDot::size, caption,
                                                  gui_modules::Pictures::get(icon), false);
    };

    for (int i = 0; i < 40; ++i)
        addDot(textDot("CH", i), 22 + step * (i % 8), 44 + step * (i / 8) + 4 * (i / 16),
               {rowCh, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("AUX", i), 22 + step * i, 360, {rowAux, 0, i, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("BUS", i), 22 + step * (i % 8), 444 + step * (i / 8), {rowBus, 0, i, false});
    for (int i = 0; i < 4; ++i) addDot(textDot("MAIN", i), 22 + step * i, 584, {rowMain, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("MTX", i), 22 + step * i, 668, {rowMtx, 0, i, false});
    firstSourceDot = dotCount;
    for (int i = 0; i < ce::Cscopes::numSources; ++i)
        addDot(std::make_unique<SnapshotScopeDot>("SRC", nullptr, false), 516 + step * (i % 8),
               44 + step * (i / 8), {rowSource, i, -1, false});
    firstOutputDot = dotCount;
    for (int i = 0; i < ce::Cscopes::numOutputs; ++i)
        addDot(std::make_unique<SnapshotScopeDot>("OUT", nullptr, false), 516 + step * (i % 8),
               205 + step * (i / 8), {rowOutput, i, -1, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("DCA", i), 516 + step * (i % 8), 366 + step * (i / 8), {rowDca, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("MUTE", i), 516 + step * i, 506, {rowMute, 0, i, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("FX", i), 516 + step * (i % 8), 612 + step * (i / 8), {rowFx, 0, i, false});

    firstSetupDot = dotCount;
    addDot(iconDot("CONFIG", "audioeng_SX16Y16LA_png"), 1010, 127, {rowSetup, 0, 1, false});
    addDot(iconDot("SFC", "console_SX16Y16_png"), 1066, 127, {rowSetup, 0, 0, false});
    addDot(iconDot("PREFS", "configuration_SX16Y16LA_png"), 1122, 127, {rowSetup, 0, 2, false});
    addDot(iconDot("SAFES", "lockMX16Y16_png"), 1178, 127, {rowSetup, 0, safesBit, false});
    customDot = addDot(iconDot("CC", "pan_SX16Y16LA_png"), 1178, 183, {rowCustom, 0, -1, false});

    // The area captions are the console's area names as they stand now.
    constexpr juce::Point<int> areaPlaces[ce::Cscopes::numAreas] = {{1010, 183}, {1066, 183}, {1122, 183},
                                                                    {1010, 239}, {1066, 239}, {1122, 239},
                                                                    {1178, 239}, {1178, 127}};
    firstAreaDot = dotCount;
    for (int a = 0; a < ce::Cscopes::numAreas; ++a)
    {
        const ce::CfaderArea* area = consoleArea(a);
        const char* caption =
            area != nullptr && area->name != nullptr ? area->name : ce::CfaderAreas::areaidxstrings[a];
        addDot(iconDot(caption, "layers_SX16Y16_png"), areaPlaces[a].x, areaPlaces[a].y,
               {rowArea, a, -1, false});
    }

    firstContentsDot = dotCount;
    for (const IconDot& c : contentsDots)
    {
        const int i = addDot(iconDot(c.caption, c.icon), c.x, c.y, {c.row, 0, c.bit, true});
        if (c.row == rowMainSend) mainSendDot = i;
        if (c.row == rowBusSend) busSendDot = i;
    }

    noneButton = makeSelectButton(56, "selectNoneX16Y16_png", "NONE", titleGrey);
    allButton = makeSelectButton(56, "selectAllX16Y16_png", "ALL", titleGrey);
    contentsNoneButton = makeSelectButton(52, "selectNoneX16Y16_png", "NONE", dimGrey);
    contentsAllButton = makeSelectButton(52, "selectAllX16Y16_png", "ALL", dimGrey);
    closeButton = makeCloseButton();
    for (auto* b : {noneButton.get(), allButton.get(), contentsNoneButton.get(), contentsAllButton.get(),
                    closeButton.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }

    actionButton = std::make_unique<gui_modules::ActionButton>(
        144, 56, gui_modules::Pictures::get("doneButtonX16Y16_png"), "", true);
    actionButton->addListener(this);
    addChildComponent(*actionButton);

    noGlobButton = std::make_unique<gui_modules::IconButton>(
        52, 52, gui_modules::Pictures::get("global_offX24Y24LA_png"), "NO GLOB", 6, titleGrey, 1, dimGrey);
    noGlobButton->onColor = 0xFFFF5F5F;
    noGlobButton->offColor = dimGrey;
    noGlobButton->iconWidth = noGlobButton->iconHeight = 40;
    noGlobButton->iconTop = 1;
    noGlobButton->listener_callback(0, nullptr);
    addChildComponent(*noGlobButton);

    // The popup covers everything, so it comes last.
    popup = std::make_unique<SnapshotScopeSubSelect>(false);
    addChildComponent(*popup);

    setSize(editW, editH);
}

SnapshotScopeEdit::~SnapshotScopeEdit() = default;

int SnapshotScopeEdit::addDot(std::unique_ptr<SnapshotScopeDot> d, int x, int y, Binding binding)
{
    const int i = dotCount++;
    places[i] = {x, y};
    bindings[i] = binding;
    addAndMakeVisible(*d);
    dots[i] = std::move(d);
    return i;
}

ncl::Cpar* SnapshotScopeEdit::stringOf(ce::Cscopes* set, const Binding& b)
{
    if (set == nullptr) return nullptr;
    switch (b.row)
    {
    case rowCh:
        return set->ch;
    case rowAux:
        return set->aux;
    case rowBus:
        return set->bus;
    case rowMain:
        return set->main;
    case rowMtx:
        return set->mtx;
    case rowDca:
        return set->dca;
    case rowMute:
        return set->mute;
    case rowFx:
        return set->fx;
    case rowSource:
        return set->source[b.group];
    case rowOutput:
        return set->output[b.group];
    case rowArea:
        return set->area[b.group];
    case rowCustom:
        return set->custom;
    case rowSetup:
        return set->setup;
    case rowContents:
        return set->contents;
    case rowMainSend:
        return set->mainsend;
    case rowBusSend:
        return set->bussend;
    default:
        return nullptr;
    }
}

void SnapshotScopeEdit::set_action_btn(const char* text, juce::Image image, juce::Component* owner, int code,
                                       EditType type)
{
    if (text == nullptr)
    {
        actionButton->setVisible(false);
        return;
    }
    actionButton->setText(text);
    actionButton->icon = std::move(image);
    actionCode = code;
    actionOwner = owner;
    editType = type;
    actionButton->setVisible(true);
    actionButton->repaint();
}

void SnapshotScopeEdit::set_cancel_btn(juce::Component* owner, int code)
{
    if (closeButton->name.isVisible()) closeButton->name.setText("CANCEL", juce::dontSendNotification);
    closeButton->icon = gui_modules::Pictures::get("clearIconX16Y16_png");
    closeButton->repaint();
    closeOwner = owner;
    closeCode = code;
}

void SnapshotScopeEdit::set_close_btn(juce::Component* owner, int code)
{
    if (closeButton->name.isVisible()) closeButton->name.setText("CLOSE", juce::dontSendNotification);
    closeButton->icon = gui_modules::Pictures::get("doneButtonX16Y16_png");
    closeButton->repaint();
    closeOwner = owner;
    closeCode = code;
}

void SnapshotScopeEdit::configure(ce::Cscopes* set, EditMode editMode)
{
    scopes = set;
    mode = editMode;

    ce::Cscopes* safes = CCE == nullptr ? nullptr : CCE->safes;
    ce::Cscopes* compare = nullptr;
    if (set != nullptr && (mode == 1 || (mode == 2 && set->noglob->getPos() == 0))) compare = safes;

    for (int i = 0; i < dotCount; ++i)
    {
        const Binding& b = bindings[i];
        ncl::Cpar* par = stringOf(set, b);
        ncl::Cpar* cmp = stringOf(compare, b);
        if (b.row == rowSource || b.row == rowOutput)
            dots[i]->configure(par != nullptr && par->name != nullptr ? par->name : "", par, cmp, false);
        else
            dots[i]->configure(par, cmp, b.bit, b.contents);
    }

    dots[firstSetupDot + safesBit]->setVisible(mode == 3);
    dots[firstAreaDot + veditArea]->setVisible(mode != 3);

    showContents = mode != 1;
    for (int i = firstContentsDot; i < dotCount; ++i) dots[i]->setVisible(showContents);
    contentsNoneButton->setVisible(showContents);
    contentsAllButton->setVisible(showContents);

    noGlobButton->setParam(set == nullptr ? nullptr : set->noglob);
    noGlobButton->setVisible(set != nullptr && mode == 2);
    actionButton->setTopLeftPosition(actionX(), getHeight() - 80);

    noGlobListener.reassign(set == nullptr ? nullptr : set->noglob);
    if (set == nullptr)
    {
        // Nothing may stay bound to a set that is going away.
        popup->configure(0, 0, nullptr, nullptr, 0, nullptr);
        popup->setVisible(false);
    }
    repaint();
}

void SnapshotScopeEdit::listener_callback(int, ncl::Cnode*)
{
    configure(scopes, mode);
}

int SnapshotScopeEdit::actionX() const
{
    return getWidth() - (mode == 2 ? 252 : 212);
}

void SnapshotScopeEdit::resized()
{
    for (int i = 0; i < dotCount; ++i) dots[i]->setTopLeftPosition(places[i]);
    noneButton->setTopLeftPosition(994, 20);
    allButton->setTopLeftPosition(1054, 20);
    contentsNoneButton->setTopLeftPosition(1122, 344);
    contentsAllButton->setTopLeftPosition(1178, 344);
    closeButton->setTopLeftPosition(getWidth() - 141, 30);
    actionButton->setTopLeftPosition(actionX(), getHeight() - 80);
    noGlobButton->setTopLeftPosition(getWidth() - 80, getHeight() - 80);
    popup->setBounds(getLocalBounds());
}

void SnapshotScopeEdit::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(990, 16, 270, 64);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRect(0, 0, 11, h);
    g.fillRect(w - 11, 0, 11, h);
    g.fillRect(1110, 16, 4, 64);

    for (const Panel& p : panels) paintPanel(g, p);
    if (showContents) paintPanel(g, contentsPanel);
    for (const Panel& s : subHeadings)
    {
        g.setColour(juce::Colour(barGrey));
        g.fillRect(s.x, s.y, s.w, s.h);
        drawTitle(g, s.title, {s.x + 1, s.y, 454, 24});
    }
}

SnapshotScopeDot* SnapshotScopeEdit::dotAt(juce::Point<int> p) const
{
    for (int i = 0; i < dotCount; ++i)
        if (dots[i]->isVisible() && dots[i]->getBounds().contains(p)) return dots[i].get();
    return nullptr;
}

int SnapshotScopeEdit::popupKind(int i) const
{
    if (i == customDot) return 1;
    if (i == mainSendDot) return 2;
    if (i == busSendDot) return 3;
    if (i >= firstAreaDot && i < firstAreaDot + ce::Cscopes::numAreas) return 8 + i - firstAreaDot;
    if (i >= firstSourceDot && i < firstSourceDot + ce::Cscopes::numSources) return 100 + i - firstSourceDot;
    if (i >= firstOutputDot && i < firstOutputDot + ce::Cscopes::numOutputs) return 200 + i - firstOutputDot;
    return 0;
}

void SnapshotScopeEdit::mouseDown(const juce::MouseEvent& e)
{
    SnapshotScopeDot* d = dotAt(e.getPosition());
    if (d == nullptr) return;
    if (d->isGroup())
    {
        int i = 0;
        while (dots[i].get() != d) ++i;
        popup->configure(d->getX() - 36, d->getY(), d->getPar(), d->getCompare(), popupKind(i), nullptr);
        popup->setVisible(true);
        return;
    }
    dragValue = !d->is_on();
    d->set_state(dragValue);
    dragging = true;
}

void SnapshotScopeEdit::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    for (int i = 0; i < dotCount; ++i)
        if (dots[i]->isVisible() && dots[i]->getBounds().contains(e.getPosition()))
            dots[i]->set_state(dragValue);
}

void SnapshotScopeEdit::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void SnapshotScopeEdit::setAll(int from, bool on)
{
    for (int i = from; i < dotCount; ++i)
        if (dots[i]->isVisible()) dots[i]->set_state(on);
}

void SnapshotScopeEdit::endModal()
{
    if (auto* parent = getParentComponent()) parent->exitModalState(0);
}

void SnapshotScopeEdit::buttonClicked(juce::Button* button)
{
    if (button == noneButton.get() || button == allButton.get())
        setAll(0, button == allButton.get());
    else if (button == contentsNoneButton.get() || button == contentsAllButton.get())
        setAll(firstContentsDot, button == contentsAllButton.get());
    else if (button == closeButton.get())
        endModal();
    else if (button == actionButton.get())
    {
        if (opener != nullptr) opener->triggerClick();
        if (editType == 1 || editType == 2)
            if (auto* owner = dynamic_cast<juce::MessageListener*>(actionOwner.getComponent()))
                owner->postMessage(new CallbackEvent(0, actionCode, this));
        endModal();
    }
}
