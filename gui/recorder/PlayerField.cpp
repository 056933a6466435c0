/*
 * Shows the state of one card, or of a linked pair, in labels laid over boxes that paint draws at
 * matching coordinates. Each listener carries an id that stands for a group of labels, and
 * listener_callback reads the nodes afresh for that group, so the constructor and setSdSlot can
 * call it directly to fill the display. The listeners in kept move to another card with the slot,
 * while those in fixed stay on the console's clock and the second card. The tape and transport
 * components are given the same slot.
 */
#include "gui/recorder/PlayerField.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/recorder/BandControl.h"
#include "gui/recorder/BandMaschine.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_recorder_texts.h"
#include "model/audio/ae_sdrecorder.h"

using namespace recorder;

namespace
{
using Label = gui_modules::TextLabel;
using J = juce::Justification;

// Creates a label, places it and shows it in owner. The returned pointer owns the label, so the
// caller must keep it for as long as the label is to be seen.
std::unique_ptr<Label> label(juce::Component& owner, const char* name, int w, int h, float size,
                             uint32_t colour, const char* text, J justification, int x, int y)
{
    auto l = std::make_unique<Label>(w, h, size, colour, text, justification);
    layout::apply({{name, *l, {x, y}}});
    owner.addAndMakeVisible(*l);
    return l;
}

juce::String remainingText(const Card& c)
{
    char text[12];
    // A negative time is raised to 0 first, since converting it to unsigned would turn it into a
    // huge one.
    ae::getRemainingTime(static_cast<unsigned>(std::max<int64_t>(0, ms(c.stat->sdfree))), text);
    return text;
}

juce::String tracksOf(const Card& c)
{
    // Without an open session this gives the number of tracks set for recording, otherwise the
    // open session's own count.
    return c.stat->sessionpos->getPos() < 1 ? c.cfg->rectracks->getString(true)
                                            : c.stat->tracks->getString(true);
}
} // namespace

PlayerField::PlayerField(int width, int height, int s, bool l) : slot(s == 1 ? 1 : 0), linked(l)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    // The session's name follows its lists too: the console sends them after the open session's
    // number, so that a name read at the number alone would stay stale or empty.
    const std::pair<ncl::Cnode*, int> nodes[] = {
        {c.stat->sessionpos, sessionId},  {c.stat->sdsize, sizeId},      {c.stat->sdfree, freeId},
        {c.stat->tracks, sessionId},      {c.stat->rate, sessionId},     {c.cfg->rectracks, sessionId},
        {c.stat->sessionlist, sessionId}, {c.stat->snamelist, sessionId}};
    // retarget reassigns these listeners by position, so the node order here must stay the same as
    // in its array. A node added to one list needs the same place in the other.
    for (const auto& [node, id] : nodes) kept.push_back(std::make_unique<ncl::Clistener>(this, node, id));
    // The clock shares the session's id because the rate box depends on it in both cases: it
    // supplies the shown rate without a session and the comparison with one.
    fixed.push_back(std::make_unique<ncl::Clistener>(this, AE->globals->clkrate, sessionId));
    // These positions belong to the boxes in paint: the 40 by 24 label at (20, 22) sits 4 pixels
    // inside the 48 by 32 box at (16, 18). Move the two together.
    tracks = label(*this, "tracks", 40, 24, 16.0f, col_greyscale[8], "", J::centred, 20, 22);
    name = label(*this, "name", 284, 32, 18.0f, col_greyscale[8], "", J::centredLeft, 76, 18);
    rate = label(*this, "rate", 56, 24, 16.0f, col_greyscale[8], "", J::centred, width - 72, 22);
    size = label(*this, "size", 64, 32, 18.0f, col_greyscale[6], "", J::centred, 10, 349);
    recTimeCaption = label(*this, "rec time caption", 136, 32, 18.0f, col_greyscale[8],
                           "REC TIME LEFT:", J::centredLeft, 118, 349);
    timeLeft = label(*this, "time left", 116, 32, 18.0f, col_greyscale[8], "", J::centredLeft, 256, 349);
    // The second card's labels exist just for a linked player. Their pointers are null otherwise,
    // so the second card's ids may be raised only when linked is true.
    if (linked)
    {
        const int half = width / 2;
        tracks2 =
            label(*this, "second tracks", 40, 24, 16.0f, col_greyscale[8], "", J::centred, half + 24, 22);
        size2 = label(*this, "second size", 64, 32, 18.0f, col_greyscale[6], "", J::centred, half + 14, 349);
        recTimeCaption2 = label(*this, "second rec time caption", 136, 32, 18.0f, col_greyscale[8],
                                "REC TIME LEFT:", J::centredLeft, half + 122, 349);
        timeLeft2 = label(*this, "second time left", 116, 32, 18.0f, col_greyscale[8], "", J::centredLeft,
                          half + 260, 349);
        const Card second = card(1);
        // These stay bound to card 1 whatever slot the field shows, which is why they are in fixed
        // and not in kept.
        fixed.push_back(std::make_unique<ncl::Clistener>(this, second.cfg->rectracks, secondTracksId));
        fixed.push_back(std::make_unique<ncl::Clistener>(this, second.stat->tracks, secondTracksId));
        fixed.push_back(std::make_unique<ncl::Clistener>(this, second.stat->sdsize, secondSizeId));
        fixed.push_back(std::make_unique<ncl::Clistener>(this, second.stat->sdfree, secondFreeId));
    }
    band = std::make_unique<BandMaschine>(width - 20, 204, slot, linked);
    addAndMakeVisible(*band);
    control = std::make_unique<BandControl>(width - 20, 64, slot, 0);
    layout::apply({{"band", *band, {10, 58}}, {"control", *control, {10, 270}}});
    addAndMakeVisible(*control);
    // Runs the handlers once by hand so that the labels show the present values before any node
    // changes.
    for (int id : {sessionId, sizeId, freeId}) listener_callback(id, nullptr);
    if (linked)
        for (int id : {secondTracksId, secondSizeId, secondFreeId}) listener_callback(id, nullptr);
    setSize(width, height);
}

PlayerField::~PlayerField() = default;

void PlayerField::setSdSlot(int s)
{
    // The slot must change before the handlers below run, because listener_callback picks its card
    // from it. Any value other than 1 means slot 0.
    slot = s == 1 ? 1 : 0;
    band->setSdSlot(slot);
    control->setSdSlot(slot);
    retarget();
    // Refills the labels from the new card at once instead of waiting for one of its nodes to
    // change.
    for (int id : {sessionId, sizeId, freeId}) listener_callback(id, nullptr);
    repaint();
}

void PlayerField::retarget()
{
    const Card c = card(slot);
    ncl::Cnode* nodes[] = {c.stat->sessionpos, c.stat->sdsize,   c.stat->sdfree,      c.stat->tracks,
                           c.stat->rate,       c.cfg->rectracks, c.stat->sessionlist, c.stat->snamelist};
    // The listeners keep their ids and just watch another node, so listener_callback needs no
    // knowledge of the change.
    for (size_t i = 0; i < kept.size(); ++i) kept[i]->reassign(nodes[i]);
}

void PlayerField::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    switch (id)
    {
    case sessionId:
    {
        // sessionpos counts from one, and 0 means that no session is open: position 3 reads entry
        // 2 of both lists.
        const int open = c.stat->sessionpos->getPos();
        tracks->setText(tracksOf(c), juce::dontSendNotification);
        if (open < 1)
        {
            name->setText("", juce::dontSendNotification);
            // With no session open the box shows the console's own rate, so there is nothing it
            // could differ from.
            rate->setText(consoleAt48k() ? "48 kHz" : "44.1 kHz", juce::dontSendNotification);
            mismatch = false;
        }
        else
        {
            const auto i = static_cast<unsigned>(open - 1);
            const std::string entry = c.stat->sessionlist->entry(i);
            const std::string title = c.stat->snamelist->entry(i);
            name->setText(ae::sessionTitle(title.c_str(), title.size(), entry.c_str(), entry.size()),
                          juce::dontSendNotification);
            const bool at48 = c.stat->rate->getPos() == 1;
            rate->setText(at48 ? "48 kHz" : "44.1 kHz", juce::dontSendNotification);
            // Both sides are reduced to "48 kHz or not" before comparing: a 48 kHz session on a
            // console at 44.1 kHz gives true against false, a mismatch.
            mismatch = at48 != consoleAt48k();
        }
        break;
    }
    case sizeId:
        size->setText(juce::String(c.stat->sdsize->getPos()) + " GB", juce::dontSendNotification);
        break;
    case freeId:
        timeLeft->setText(remainingText(c), juce::dontSendNotification);
        break;
    case secondTracksId:
        // Reads card 1 directly, not the card of the current slot.
        tracks2->setText(tracksOf(card(1)), juce::dontSendNotification);
        break;
    case secondSizeId:
        size2->setText(juce::String(card(1).stat->sdsize->getPos()) + " GB", juce::dontSendNotification);
        break;
    case secondFreeId:
        timeLeft2->setText(remainingText(card(1)), juce::dontSendNotification);
        break;
    default:
        break;
    }
    // The rate box's warning colour is drawn by this component and not by the label, so a new
    // label text alone would not update it.
    repaint();
}

void PlayerField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(col_greyscale[2]));
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRoundedRectangle(10.0f, 9.0f, static_cast<float>(w - 20), 50.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(16.0f, 18.0f, 48.0f, 32.0f, 3.0f);
    if (linked)
    {
        g.fillRoundedRectangle(static_cast<float>(w / 2 + 20), 18.0f, 48.0f, 32.0f, 3.0f);
        g.setColour(juce::Colour(col_greyscale[1]));
        g.fillRect(382, 18, 4, 32);
    }
    // Drawn at the rate label's own x and width, so the red area lies exactly behind its text.
    g.setColour(juce::Colour(mismatch ? colours::crimson : col_greyscale[2]));
    g.fillRoundedRectangle(static_cast<float>(w - 72), 18.0f, 56.0f, 32.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRect(10, 349, 64, 32, 2);
    // A rectangle 4 pixels wide with a 2 pixel line has no inside left, so this is a solid
    // divider.
    g.drawRect(94, 349, 4, 32, 2);
    if (linked)
    {
        // The first card's box and divider again, moved right by w / 2 + 4: 10 becomes w / 2 + 14
        // and 94 becomes w / 2 + 98.
        g.drawRect(w / 2 + 14, 349, 64, 32, 2);
        g.drawRect(w / 2 + 98, 349, 4, 32, 2);
    }
}

juce::String PlayerField::tracksText() const
{
    return tracks->getText();
}
juce::String PlayerField::nameText() const
{
    return name->getText();
}
juce::String PlayerField::rateText() const
{
    return rate->getText();
}
juce::String PlayerField::sizeText() const
{
    return size->getText();
}
juce::String PlayerField::timeLeftText() const
{
    return timeLeft->getText();
}
