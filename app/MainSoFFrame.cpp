/*
 * Watches the model for the states worth a warning and paints them as a frame, a badge and small
 * boxes. Listener callbacks end in one of two updates: updateFlags recomputes the stored flags,
 * updateScene the text of the scene label, and both ask for a repaint. The constructor runs each
 * once, so the first paint has valid state. paint() reads no flag directly but goes through
 * look(), which settles the order of precedence when several states hold at once.
 */
#include "app/MainSoFFrame.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "library/scenepath.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"

namespace
{
// The listener ids choose the update: 0 leads to updateFlags, the other two to updateScene. The
// last one differs by reporting that the console's active scene changed.
constexpr int flagsListener = 0;
constexpr int sceneListener = 1;
constexpr int consoleSceneListener = 2;
constexpr int noStrip = -1;

// The talkback destination of a strip: buses, then matrices, then mains.
int destination(int strip)
{
    // Strips run buses, mains, matrices, while destinations run buses, matrices, mains, so the
    // last two groups swap places: strip 66 becomes 26 and strip 70 becomes 18. Strips outside 48
    // to 75 have no destination.
    if (strip >= 48 && strip < 64) return strip - 48;
    if (strip >= 64 && strip < 68) return strip - 40;
    if (strip >= 68 && strip < 76) return strip - 52;
    return noStrip;
}

// dest is used as an index, so callers rule out noStrip first.
bool talksTo(const ae::Ctalkbackch& ch, int dest)
{
    return ch.on->getPos() > 0 && ch.dest[dest]->getPos() > 0;
}
} // namespace

MainSoFFrame::MainSoFFrame()
{
    scene =
        std::make_unique<shell::TextLabel>(156, 16, 16.0f, colours::black, " ",
                                           juce::Justification::centredLeft, shell::TextLabel::Weight::plain);
    // Added hidden; updateFlags decides whether the label shows.
    addChildComponent(*scene);

    ae::Ctalkback* talk = AE->cfg->talk;
    for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{
             CE->cfg->sofframe, CE->local->busmaster, CE->selidx, CE->pageidx, talk->assign,
             AE->cfg->solo->srcsolo, CE->cnslock, CE->globals->showscene, talk->ch[0]->on, talk->ch[1]->on})
        listeners.push_back(std::make_unique<ncl::Clistener>(this, node, flagsListener));
    // Both engines feed the scene name, but the console's active scene is registered separately
    // below, because its change alone may clear the editor's own scene.
    for (CcontrolEngine* engine : {CE, CCE})
    {
        ce::Clibrary* lib = engine->lib;
        if (engine == CE)
            for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{lib->active, lib->loaded})
                listeners.push_back(std::make_unique<ncl::Clistener>(this, node, sceneListener));
        for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{lib->actshow, lib->actidx, lib->scenes})
            listeners.push_back(std::make_unique<ncl::Clistener>(this, node, sceneListener));
    }
    listeners.push_back(std::make_unique<ncl::Clistener>(this, CCE->lib->active, consoleSceneListener));

    setInterceptsMouseClicks(false, false);
    updateFlags();
    updateScene(false);
}

MainSoFFrame::~MainSoFFrame()
{
    // Stops the callbacks before the label they write to is destroyed.
    listeners.clear();
}

void MainSoFFrame::listener_callback(int id, ncl::Cnode*)
{
    if (id == flagsListener)
        updateFlags();
    else
        updateScene(id == consoleSceneListener);
}

void MainSoFFrame::updateFlags()
{
    const int s = CE->selidx->getPos();
    const int p = CE->pageidx->getPos();
    // Pages that edit something other than the selected channel show no channel marks.
    const bool allowed = pages::has(p, pages::channelFlags);
    ae::Ctalkback* talk = AE->cfg->talk;
    const int assign = talk->assign->getPos();
    const int srcsolo = AE->cfg->solo->srcsolo->getPos();

    // Bus master positions 0 to 27 are send targets; anything above means the faders are back on
    // the mains, which needs no warning.
    sof = CE->cfg->sofframe->getPos() > 0 && CE->local->busmaster->getPos() <= 27;
    const int talkStrip = assign == 1 ? 39 : assign == 2 ? 47 : noStrip;
    talkbackChannel = allowed && talkStrip != noStrip && s == talkStrip;
    // Unlike the marks tied to the selected channel, this one and sof ignore the page, so they
    // stay visible on pages without channel marks.
    talking = (talk->ch[0]->on->getPos() > 0 || talk->ch[1]->on->getPos() > 0) && assign != 0;
    const int dest = destination(s);
    // The noStrip test must come before talksTo. With strip 50 selected, destination 2 is checked
    // on both talkback channels.
    busTalk = allowed && dest != noStrip && (talksTo(*talk->ch[0], dest) || talksTo(*talk->ch[1], dest));
    const int soloStrip = srcsolo == 1 ? 38 : srcsolo == 2 ? 46 : noStrip;
    sourceSolo = allowed && soloStrip != noStrip && s == soloStrip;
    // The library page leaves the scene box out even when the preference asks for it.
    sceneShown = p != pages::number(Page::library) && CE->globals->showscene->getPos() > 0;
    scene->setVisible(sceneShown != 0);
    repaint();
}

// consoleLoaded is true only for the listener on the console's active scene. The constructor and
// the other nodes pass false and so leave the editor's own scene alone.
void MainSoFFrame::updateScene(bool consoleLoaded)
{
    // A scene the console loads replaces the editor's own.
    if (consoleLoaded && !CCE->lib->active->textCopy().empty()) CE->lib->active->setString("");

    // Order of preference: a show on the console, then a show in the editor, then a single scene,
    // the editor's own before the console's. The console's show is read at actidx, the editor's at
    // loaded.
    std::string text;
    if (scenepath::hasShow(*CCE->lib))
        text = scenepath::sceneName(*CCE->lib, CCE->lib->actidx->getPos());
    else if (scenepath::hasShow(*CE->lib))
        text = scenepath::sceneName(*CE->lib, CE->lib->loaded->getPos());
    else
    {
        const std::string own = CE->lib->active->textCopy();
        const std::string path = !own.empty() ? own : CCE->lib->active->textCopy();
        text = path.empty() ? "NO SNAPSHOT LOADED" : scenepath::nameOrTail(path);
    }
    scene->setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    repaint();
}

// Frame and badge are settled separately. Talking to the selected bus during sends on faders gives
// a red frame around an amber SOF badge.
MainSoFFrame::Look MainSoFFrame::look() const
{
    Look l;
    if (talking && busTalk)
        l.frame = red;
    else if (sof)
        l.frame = amber;
    else if (talkbackChannel)
        l.frame = red;
    else if (sourceSolo)
        l.frame = yellow;
    if (sof)
        l = {l.frame, "SOF", amber};
    else if (talkbackChannel)
        l = {l.frame, "TALKBACK", red};
    else if (sourceSolo)
        l = {l.frame, "SRCSOLO", yellow};
    // Set after the badge, because the braces above rebuild the whole Look and put these two back
    // to false.
    l.talking = talking != 0;
    l.sceneBox = sceneShown != 0;
    return l;
}

void MainSoFFrame::paint(juce::Graphics& g)
{
    const Look l = look();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.setFont(fonts::plain(14.0f));
    if (l.badge[0] != 0)
    {
        // The colour stands in for the text length: amber belongs to the short SOF badge, the
        // longer words get 68 pixels.
        const float bw = l.badgeColour == amber ? 28.0f : 68.0f;
        g.setColour(juce::Colour(l.badgeColour));
        g.fillRoundedRectangle(w - bw - 2, h - 18, bw, 16, 2);
        g.setColour(juce::Colours::black);
        g.drawText(l.badge, juce::Rectangle<float>(w - bw - 2, h - 17, bw, 16), juce::Justification::centred);
    }
    if (l.talking)
    {
        // The scene box takes the top right corner, so the talking box then moves to the bottom.
        // There it ends at w - 72, just left of the widest badge, which starts at w - 70.
        const juce::Rectangle<float> box = l.sceneBox ? juce::Rectangle<float>(w - 130, h - 18, 58, 16)
                                                      : juce::Rectangle<float>(w - 60, 2, 58, 18);
        g.setColour(juce::Colour(red));
        g.fillRect(box);
        g.setColour(juce::Colours::black);
        g.drawText("TALKING", box.translated(0, 1), juce::Justification::centred);
    }
    if (l.frame != 0)
    {
        const juce::Rectangle<float> outline(1, 1, w - 2, h - 2);
        g.setColour(juce::Colours::black);
        // The black line is two pixels wider than the coloured one drawn over it, which leaves a
        // thin dark edge on both sides.
        g.drawRoundedRectangle(outline, 3, 4);
        g.setColour(juce::Colour(l.frame));
        g.drawRoundedRectangle(outline, 3, 2);
    }
    if (l.sceneBox)
    {
        // This is just the background. The scene label is a child component, so JUCE paints its
        // text on top afterwards.
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(w - 160, 1, 159, 18, 2, 1);
        const bool show = scenepath::hasShow(*CE->lib) || scenepath::hasShow(*CCE->lib);
        g.setColour(juce::Colour(show ? colours::brightBlue : colours::copper));
        g.fillRoundedRectangle(w - 159, 2, 157, 16, 2);
    }
}

void MainSoFFrame::resized()
{
    layout::apply({{"scene", *scene, {getWidth() - 156, 2}}});
}
