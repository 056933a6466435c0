#include "app/StartupProbe.h"

#include "gui/pages/PageTable.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/control/state_storage.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Pages of memory the process has touched for the first time (minor faults).
long minorFaults()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the parenthesised name: state is the first, minor faults the eighth.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 0; i < 8 && fields >> field; ++i)
    {
    }
    return std::atol(field.c_str());
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void requestQuit()
{
    std::cout << "quit-requested-ms " << juce::Time::currentTimeMillis() << std::endl;
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

// The page walk: every page of the table shown once, then every dynamics, gate and EQ model of
// the first input channel with its page on show, then the mix view again. Each step changes what
// shows; the step after it, which the message loop runs once the change's messages have run,
// paints the window and takes the message thread's time of the change.
class PageWalk : private juce::Timer
{
public:
    PageWalk()
    {
        for (const pages::Row& row : pages::rows())
            steps.push_back({"page " + std::to_string(pages::number(row.page)), showPage(row.page)});
        ae::Cchannel* strip = AE->strips[0];
        addModels("dynamics", Page::dynamics, strip->dyn != nullptr ? strip->dyn->mdl : nullptr);
        addModels("gate", Page::gate, strip->gate != nullptr ? strip->gate->mdl : nullptr);
        addModels("eq", Page::eq, strip->eq != nullptr ? strip->eq->mdl : nullptr);
        steps.push_back({"mix view", showPage(Page::mixView)});
        startTimer(stepMs);
    }

private:
    struct Step
    {
        std::string name;
        std::function<void()> run;
    };

    static constexpr int stepMs = 60;
    // The framework's image cache lets go of a picture 5 s after its last user.
    static constexpr int settleMs = 7000;

    static std::function<void()> showPage(Page page)
    {
        return [page] { CE->pageidx->setPos(pages::number(page)); };
    }

    void addModels(const char* kind, Page page, ncl::CparEnum* mdl)
    {
        if (mdl == nullptr) return;
        steps.push_back({std::string(kind) + " page", showPage(page)});
        modelStepsFrom = modelStepsFrom < 0 ? static_cast<int>(steps.size()) - 1 : modelStepsFrom;
        for (int i = 0; i < mdl->steps(); ++i)
            steps.push_back(
                {std::string(kind) + " model " + std::to_string(i), [mdl, i] { mdl->setPos(i); }});
    }

    void timerCallback() override
    {
        if (next > 0) finishStep();
        if (next == modelStepsFrom) residentBeforeModels = residentKb();
        if (next < static_cast<int>(steps.size()))
        {
            started = threadCpuMs();
            steps[static_cast<size_t>(next++)].run();
            return;
        }
        stopTimer();
        juce::Timer::callAfterDelay(settleMs, &finish);
    }

    static void finish();

    void finishStep()
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            juce::ComponentPeer::getPeer(i)->performAnyPendingRepaintsNow();
        const double ms = threadCpuMs() - started;
        timed.emplace_back(ms, steps[static_cast<size_t>(next - 1)].name);
        if (ms > worstMs)
        {
            worstMs = ms;
            worstStep = timed.back().second;
        }
    }

    void report()
    {
        const double saveStart = juce::Time::getMillisecondCounterHiRes();
        ce::state_save_2file();
        std::cout << "walk-steps " << steps.size() << " worst-first-show-ms " << worstMs << " (" << worstStep
                  << ") rss-kb-before-models " << residentBeforeModels << " rss-kb-after-models "
                  << residentKb() << " state-save-ms " << juce::Time::getMillisecondCounterHiRes() - saveStart
                  << std::endl;
        std::sort(timed.begin(), timed.end(), std::greater<>());
        std::cout << "slowest-first-shows";
        for (size_t i = 0; i < std::min<size_t>(slowestShown, timed.size()); ++i)
            std::cout << " " << timed[i].second << " " << timed[i].first;
        std::cout << std::endl;
    }

    std::vector<Step> steps;
    int next = 0;
    int modelStepsFrom = -1;
    double started = 0;
    double worstMs = 0;
    std::string worstStep;
    // Each step's message-thread milliseconds, and how many of the slowest are reported.
    std::vector<std::pair<double, std::string>> timed;
    static constexpr size_t slowestShown = 8;
    long residentBeforeModels = -1;
};

std::unique_ptr<PageWalk> walk;

void PageWalk::finish()
{
    walk->report();
    walk.reset();
    requestQuit();
}
} // namespace

void noteFirstPaint()
{
    static bool painted = false;
    if (painted) return;
    painted = true;
    const char* launched = std::getenv("VEXO_STARTUP_BENCH");
    if (launched == nullptr) return;
    const double ms = static_cast<double>(juce::Time::currentTimeMillis()) - std::atof(launched);
    const long resident = residentKb();
    const long faults = minorFaults();
    // Pictures decode as the window's parts draw them: they are counted once this paint is done.
    juce::MessageManager::callAsync(
        [ms, resident, faults]
        {
            std::cout << "first-paint-ms " << ms << " rss-kb " << resident << " decoded-pictures "
                      << gui_modules::Pictures::decodeCount() << " minor-faults " << faults << std::endl;
            if (std::getenv("VEXO_STARTUP_BENCH_WALK") != nullptr)
            {
                walk = std::make_unique<PageWalk>();
                return;
            }
            requestQuit();
        });
}
