/*
 * Shows one card, or two linked cards, as turning reels or as meter boxes above a digital time
 * display. The constructor builds the child components, places them and attaches a listener for
 * each value, then runs the callback by hand to set the first picture. After that the callback
 * passes the values on to the children, while paint() draws the frame and the icons around them.
 * State and time come from the card in the current slot; the meter switch and the battery are
 * shared by both cards.
 */
#include "gui/recorder/BandMaschine.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/SDMeterBox.h"
#include "gui/recorder/Time7seg.h"
#include "gui/recorder/VirtuellMTR.h"
#include "gui/widgets/Pictures.h"

using namespace recorder;

// x0 moves the reels, the time and the state icon 194 px to the right in the linked layout. The
// meter boxes have positions of their own.
BandMaschine::BandMaschine(int width, int height, int s, bool l)
    : slot(s == 1 ? 1 : 0), linked(l), x0(l ? 194 : 0)
{
    VEXO_MESSAGE_THREAD_ONLY();
    mtr = std::make_unique<VirtuellMTR>(208, 114, slot);
    // The reels and meter boxes are added hidden; the metersId callback at the end of the
    // constructor decides which of them shows.
    addChildComponent(*mtr);
    boxA = std::make_unique<SDMeterBox>(180, 120, 0);
    addChildComponent(*boxA);
    if (linked)
    {
        boxB = std::make_unique<SDMeterBox>(180, 120, 0);
        layout::apply({{"second meter box", *boxB, {384, 16}}});
        addChildComponent(*boxB);
    }
    digits = std::make_unique<Time7seg>(247, 40, 8);
    layout::apply({
        {"tape machine", *mtr, {x0 + 76, 20}},
        {"meter box", *boxA, {linked ? 184 : 90, 16}},
        {"time", *digits, {x0 + 57, 150}},
    });
    addAndMakeVisible(*digits);
    const Card c = card(slot);
    stateListener = std::make_unique<ncl::Clistener>(this, c.stat->state, stateId);
    etimeListener = std::make_unique<ncl::Clistener>(this, c.stat->etime, etimeId);
    metersListener = std::make_unique<ncl::Clistener>(this, shared().meters, metersId);
    batteryListener = std::make_unique<ncl::Clistener>(this, shared().battstate, batteryId);
    // This must follow the creation of the children, since the callback uses them without checks
    // except for boxB. The battery needs no call because paint() reads it directly.
    for (int id : {stateId, etimeId, metersId}) listener_callback(id, nullptr);
    setSize(width, height);
}

BandMaschine::~BandMaschine() = default;

void BandMaschine::setSdSlot(int s)
{
    slot = s == 1 ? 1 : 0;
    mtr->setSdSlot(slot);
    const Card c = card(slot);
    // Only these two listeners move, as the meters and battery nodes do not belong to a card.
    stateListener->reassign(c.stat->state);
    etimeListener->reassign(c.stat->etime);
    listener_callback(stateId, nullptr);
    listener_callback(etimeId, nullptr);
}

void BandMaschine::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    switch (id)
    {
    case stateId:
    {
        const int state = c.stat->state->getPos();
        const bool playing = state == statePause || state == statePlay;
        // A linked pair ties its boxes to cards 0 and 1 whatever the slot is, and both follow the
        // state of the slot's card. A single box follows the slot itself.
        if (linked)
        {
            boxA->setSdSlot(0, playing);
            boxB->setSdSlot(1, playing);
        }
        else
            boxA->setSdSlot(slot, playing);
        break;
    }
    case etimeId:
        digits->setTime(ms(c.stat->etime));
        break;
    case metersId:
    {
        const bool meters = shared().meters->getPos() != 0;
        // Reels and meters take up the same space, so exactly one of the two is visible.
        mtr->setVisible(!meters);
        boxA->setVisible(meters);
        if (boxB != nullptr) boxB->setVisible(meters);
        break;
    }
    default:
        break;
    }
    repaint();
}

void BandMaschine::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 2.0f, 3.0f);
    // The frame lies 2 px outside the digits on each side: they start at x0 + 57 and 150 and
    // measure 247 by 40, the frame 251 by 44.
    g.drawRect(x0 + 55, 148, 251, 44, 2);
    const Card c = card(slot);
    const int state = c.stat->state->getPos();
    const char* icon = nullptr;
    if (c.stat->sessionpos->getPos() >= 1)
    {
        static const char* const icons[] = {"stopX24Y24_png", "pauseX24Y24_png", "playX24Y24_png",
                                            "recordX24Y24_png"};
        // The state number is the index, so the picture order must follow the state values. The
        // clamp keeps an unexpected number inside the table; 5 would show the record icon.
        icon = icons[std::clamp(state, 0, 3)];
    }
    else if (state == stateRec)
        icon = "recordX24Y24_png";
    // In the linked layout the icon stands at 194 + 304 = 498 beside the reels. With meters
    // showing, that would lie over the second box, which spans 384 to 564, so it moves to 690.
    if (icon != nullptr)
        g.drawImageAt(gui_modules::Pictures::get(icon),
                      x0 + (linked && shared().meters->getPos() != 0 ? 496 : 304), 10);
    const int battery = shared().battstate->getPos();
    if (battery == 1 || battery == 2)
        g.drawImageAt(gui_modules::Pictures::get(battery == 1 ? "batteryFull_png" : "batteryLow_png"), 13,
                      14);
}
