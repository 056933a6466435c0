#pragma once

// Shared set-up of the slider, fader and meter tests: an audio-engine root (for the local
// preferences and the meter trigger), gesture events with a press point, the call-out that the
// typed value entry opens, and a recorder of meter requests.

#include "core/colors.h"
#include "gui/widgets/Textbox.h"
#include "gui_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

namespace widgettest
{

// One engine per test suite: building the whole tree for every case would dominate the run.
class EngineTest : public guitest::GuiTest
{
protected:
    static void SetUpTestSuite()
    {
        guitest::startGui();
        engine = std::make_unique<vexotest::ScopedEngine>();
        // The palette is filled at start-up; the colour checks compare with it.
        color_setColors(1.0f);
    }
    static void TearDownTestSuite() { engine.reset(); }

    void SetUp() override { setPrefs(false, false); }
    void TearDown() override
    {
        setPrefs(false, false);
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }

    static void setPrefs(bool touchHold, bool mouseWheel)
    {
        CE->guiprefs->touchholdon->setPos(touchHold ? 1 : 0);
        CE->guiprefs->mousewheelon->setPos(mouseWheel ? 1 : 0);
    }

    static inline std::unique_ptr<vexotest::ScopedEngine> engine;
};

// As EngineTest, with the engine's update thread running: for pages whose model derives values
// (insert states, effect unit owners) there.
class RunningEngineTest : public EngineTest
{
protected:
    static void SetUpTestSuite()
    {
        guitest::startGui();
        engine = std::make_unique<vexotest::ScopedEngine>(true);
        color_setColors(1.0f);
    }
};

// An event at `to`, of a press that went down at `from` (component coordinates).
inline juce::MouseEvent dragEvent(juce::Component& c, juce::Point<int> from, juce::Point<int> to,
                                  juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), to.toFloat(), mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                            from.toFloat(), now, 1, false);
}

// Press at the centre, drag by (dx, dy), release there.
inline void dragBy(juce::Component& c, int dx, int dy,
                   juce::ModifierKeys dragMods = juce::ModifierKeys::leftButtonModifier)
{
    const juce::Point<int> from(c.getWidth() / 2, c.getHeight() / 2);
    const juce::Point<int> to = from + juce::Point<int>(dx, dy);
    c.mouseDown(dragEvent(c, from, from));
    c.mouseDrag(dragEvent(c, from, to, dragMods));
    c.mouseUp(dragEvent(c, from, to));
}

inline void wheel(juce::Component& c, float deltaY)
{
    juce::MouseWheelDetails w{};
    w.deltaY = deltaY;
    c.mouseWheelMove(guitest::mouseEvent(c, c.getWidth() / 2, c.getHeight() / 2, juce::ModifierKeys()), w);
}

const juce::ModifierKeys ctrlClick(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys ctrlShiftClick(juce::ModifierKeys::leftButtonModifier |
                                        juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys rightClick(juce::ModifierKeys::rightButtonModifier);

using guitest::callOuts;

// The text box inside the one open call-out, or null.
inline gui_modules::Textbox* valueEntry()
{
    const auto boxes = callOuts();
    if (boxes.size() != 1) return nullptr;
    for (auto* child : boxes[0]->getChildren())
        if (auto* t = dynamic_cast<gui_modules::Textbox*>(child)) return t;
    return nullptr;
}

// Records what the model's meter getters ask for, for the lifetime of the object.
class MeterRequests
{
public:
    using Request = std::tuple<int, int, bool>;

    MeterRequests()
    {
        clear();
        ruv::setMeterRequestHook(&record);
    }
    ~MeterRequests() { ruv::setMeterRequestHook(nullptr); }

    static void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        log().clear();
    }
    static std::set<Request> distinct()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return {log().begin(), log().end()};
    }
    static size_t count()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return log().size();
    }

private:
    static void record(int type, int index, bool flag)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        log().emplace_back(type, index, flag);
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<Request>& log()
    {
        static std::vector<Request> l;
        return l;
    }
};

} // namespace widgettest
