# JUCE's modules are compiled once into one static library that every other target links.
# Without the GUI only the modules below the GUI layers are built, which keeps sanitizer
# builds small.
find_package(JUCE CONFIG REQUIRED)

set(VEXO_JUCE_MODULES juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
if(VEXO_BUILD_GUI)
    list(APPEND VEXO_JUCE_MODULES juce_graphics juce_gui_basics juce_gui_extra
         juce_audio_formats juce_audio_utils)
endif()

add_library(vexo_juce STATIC)
foreach(module IN LISTS VEXO_JUCE_MODULES)
    target_link_libraries(vexo_juce PRIVATE juce::${module})
endforeach()
if(VEXO_BUILD_GUI)
    target_link_libraries(vexo_juce PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

target_compile_definitions(vexo_juce
    PUBLIC
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_JACK=0
        JUCE_CHECK_MEMORY_LEAKS=0
        JUCE_APPLICATION_NAME_STRING="VEXO Edit")
target_compile_options(vexo_juce PRIVATE -w)
# Each module is one source that includes the rest of the module already.
set_target_properties(vexo_juce PROPERTIES UNITY_BUILD OFF)

# Consumers see the modules' headers and definitions, not their sources.
target_include_directories(vexo_juce SYSTEM INTERFACE $<TARGET_PROPERTY:vexo_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vexo_juce INTERFACE $<TARGET_PROPERTY:vexo_juce,COMPILE_DEFINITIONS>)

# The editor runs on the framework as the distribution ships it. Where the framework's sources are
# those of JUCE 7.0.5, it is built from copies of some of them edited below, which make an idle editor
# sleep and meters cheaper; each edit replaces the one place where its anchor stands. Where any source
# differs, no edit is made, configuration says so in one line and goes on with the framework
# unchanged. VEXO_JUCE_EDITED tells whether the edits were made.
# All edits together, measured with scripts/live-bench in one run on and off (whole process, wake-ups
# a second and processor time): idle offline 4 and 0.00 % against 534 and 2.2 %; online, the mix
# view 102 and 2.9 % against 460 and 8.7 %, the meter page 145 and 4.9 % against 452 and 11.7 %, a
# dynamics page 101 and 3.5 % against 485 and 9.3 %.
option(VEXO_JUCE_EDITS "Edit the framework's sources where they are those of JUCE 7.0.5" ON)
# Edits named here are left out, to measure what each buys: timer, event-zero-wait, sibling-clip,
# repaint-timer, opaque-clear, paint-alone, blit. The display-event fix is always made.
set(VEXO_JUCE_EDITS_SKIP "" CACHE STRING "Edits of the framework left out (see cmake/VexoJuce.cmake)")
set(VEXO_JUCE_EDITS_MADE_FOR 7.0.5)
include(${CMAKE_CURRENT_LIST_DIR}/juce/EditOnce.cmake)
set_property(GLOBAL PROPERTY VEXO_JUCE_UNMATCHED "")

# Reads source `relative` of `module` into `out_var`, with the shipped text in `<out_var>_shipped`
# and its name in `<out_var>_file` for the edits (see juce/EditOnce.cmake).
function(vexo_module_source module relative out_var)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    list(FILTER sources INCLUDE REGEX "/${module}\\.cpp$")
    get_filename_component(module_dir "${sources}" DIRECTORY)
    file(READ "${module_dir}/${relative}" text)
    set(${out_var} "${text}" PARENT_SCOPE)
    set(${out_var}_shipped "${text}" PARENT_SCOPE)
    set(${out_var}_file "${relative}" PARENT_SCOPE)
endfunction()

# Compiles a module from a copy in the build tree in which each source `relative` holds the text of
# the variable named after it (written only when it changed, so that the module is not recompiled at
# every configuration). Pairs: relative path, variable name.
function(vexo_use_patched_module module)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    set(module_cpp ${sources})
    list(FILTER module_cpp INCLUDE REGEX "/${module}\\.cpp$")
    get_filename_component(module_dir "${module_cpp}" DIRECTORY)
    set(patched "${CMAKE_BINARY_DIR}/juce_patched")
    set(excluded)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs relative text_var)
        get_filename_component(name "${relative}" NAME)
        list(APPEND excluded PATTERN "${name}" EXCLUDE)
    endwhile()
    file(COPY "${module_dir}" DESTINATION "${patched}" ${excluded})
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs relative text_var)
        get_filename_component(name "${relative}" NAME)
        file(WRITE "${patched}/${name}.new" "${${text_var}}")
        file(COPY_FILE "${patched}/${name}.new" "${patched}/${module}/${relative}" ONLY_IF_DIFFERENT)
    endwhile()
    list(TRANSFORM sources REPLACE "^${module_dir}/${module}\\.cpp$" "${patched}/${module}/${module}.cpp")
    set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()

vexo_module_source(juce_events timers/juce_Timer.cpp vexo_timer)
vexo_module_source(juce_core time/juce_Time.cpp vexo_time)
vexo_module_source(juce_core threads/juce_WaitableEvent.cpp vexo_event)
if(NOT timer IN_LIST VEXO_JUCE_EDITS_SKIP)
    # The framework's timer thread woke at least every 100 ms, whether a timer was due or not: most of
    # what an idle editor still woke for. It counted every countdown from its own last wake, so a timer
    # started while it slept lost the time slept so far, and the short cap kept that loss small. The
    # copy keeps the time of the last wake with the queue, credits it to a timer started or restarted
    # since, and sleeps until the next timer is due. The approximate millisecond counter (button
    # repeats, tooltips, text undo grouping, the image cache) was refreshed by those wakes; it reads the
    # clock instead, which costs no more than a call on this system.
    vexo_replace_once(vexo_timer
        "        auto lastTime = Time::getMillisecondCounter();\n"
        "")
    vexo_replace_once(vexo_timer
        "            auto now = Time::getMillisecondCounter();\n            auto elapsed = (int) (now >= lastTime ? (now - lastTime)\n                                                  : (std::numeric_limits<uint32>::max() - (lastTime - now)));\n            lastTime = now;\n\n"
        "")
    vexo_replace_once(vexo_timer
        "            // don't wait for too long because running this loop also helps keep the\n            // Time::getApproximateMillisecondTimer value stay up-to-date\n            wait (jlimit (1, 100, timeUntilFirstTimer));\n"
        "            wait (jmax (1, timeUntilFirstTimer));\n")
    vexo_replace_once(vexo_timer
        "        timers.push_back ({ t, t->timerPeriodMs });\n"
        "        timers.push_back ({ t, t->timerPeriodMs + sinceLastWake() });\n")
    vexo_replace_once(vexo_timer
        "        auto newCountdown = t->timerPeriodMs;\n"
        "        auto newCountdown = t->timerPeriodMs + sinceLastWake();\n")
    vexo_replace_once(vexo_timer
        "    std::vector<TimerCountdown> timers;\n"
        "    std::vector<TimerCountdown> timers;\n\n    // The countdowns count from here; under the lock.\n    uint32 lastWake = Time::getMillisecondCounter();\n\n    int sinceLastWake() const noexcept  { return (int) (Time::getMillisecondCounter() - lastWake); }\n")
    vexo_replace_once(vexo_timer
        "    int getTimeUntilFirstTimer (int numMillisecsElapsed)\n    {\n        const LockType::ScopedLockType sl (lock);\n"
        "    int getTimeUntilFirstTimer()\n    {\n        const LockType::ScopedLockType sl (lock);\n        const auto now = Time::getMillisecondCounter();\n        const auto numMillisecsElapsed = (int) (now - lastWake);\n        lastWake = now;\n")

    # The thread woke twice for each round of callbacks: when the first timer fell due, and when the
    # message thread answered that the round had run, to learn when the next falls due. It knows that
    # when it posts the round (each timer due starts its period again), so it sleeps until then at once,
    # and looks whether the round answered when it next wakes; a round still out is waited for, so that
    # only one is ever in flight. A timer started later than the thread expects wakes it no sooner; one
    # that falls due sooner, or is added, still does. The message thread's round no longer tells the
    # thread each time it takes a timer, which woke it again for nothing.
    vexo_replace_once(vexo_timer
        "        ReferenceCountedObjectPtr<CallTimersMessage> messageToSend (new CallTimersMessage());\n"
        "        ReferenceCountedObjectPtr<CallTimersMessage> messageToSend (new CallTimersMessage());\n        bool roundOut = false;\n")
    vexo_replace_once(vexo_timer
        "            auto timeUntilFirstTimer = getTimeUntilFirstTimer (elapsed);\n\n            if (timeUntilFirstTimer <= 0)\n            {\n                if (callbackArrived.wait (0))\n                {\n                    // already a message in flight - do nothing..\n                }\n                else\n                {\n                    messageToSend->post();\n\n                    if (! callbackArrived.wait (300))\n                    {\n                        // Sometimes our message can get discarded by the OS (e.g. when running as an RTAS\n                        // when the app has a modal loop), so this is how long to wait before assuming the\n                        // message has been lost and trying again.\n                        messageToSend->post();\n                    }\n\n                    continue;\n                }\n            }\n\n"
        "            if (roundOut && callbackArrived.wait (0))\n                roundOut = false;\n\n            auto timeUntilFirstTimer = getTimeUntilFirstTimer();\n\n            if (timeUntilFirstTimer <= 0)\n            {\n                if (roundOut)\n                {\n                    // Sometimes our message can get discarded by the OS (e.g. when running as an RTAS\n                    // when the app has a modal loop), so this is how long to wait before assuming the\n                    // message has been lost and trying again.\n                    if (callbackArrived.wait (300))\n                        roundOut = false;\n                    else\n                        messageToSend->post();\n\n                    continue;\n                }\n\n                messageToSend->post();\n                roundOut = true;\n                timeUntilFirstTimer = getTimeUntilFirstTimerAfterRound();\n            }\n\n")
    vexo_replace_once(vexo_timer
        "            shuffleTimerBackInQueue (0);\n            notify();\n"
        "            shuffleTimerBackInQueue (0);\n")
    vexo_replace_once(vexo_timer
        "            if (newCountdown > lastCountdown)\n                shuffleTimerBackInQueue (pos);\n            else\n                shuffleTimerForwardInQueue (pos);\n\n            notify();\n"
        "            if (newCountdown > lastCountdown)\n            {\n                shuffleTimerBackInQueue (pos);\n            }\n            else\n            {\n                shuffleTimerForwardInQueue (pos);\n                notify();\n            }\n")
    vexo_replace_once(vexo_timer
        "    void handleAsyncUpdate() override\n"
        "    // When the first timer falls due once the round just posted has run: each timer due now runs\n    // and starts its period again from this wake.\n    int getTimeUntilFirstTimerAfterRound()\n    {\n        const LockType::ScopedLockType sl (lock);\n        auto soonest = 1000;\n\n        for (auto& t : timers)\n            soonest = jmin (soonest, t.countdownMs > 0 ? t.countdownMs : t.timer->timerPeriodMs);\n\n        return soonest;\n    }\n\n    void handleAsyncUpdate() override\n")

    vexo_replace_once(vexo_time
        "    auto t = TimeHelpers::lastMSCounterValue.get();\n    return t == 0 ? getMillisecondCounter() : t;\n"
        "    return getMillisecondCounter();\n")
endif()

# The display connection's library reads every event already waiting whenever it waits for a reply
# of its own, and the framework's queries wait for many. An event read that way sits in the
# library's queue while the connection has no new data, so the loop's poll never sees it: a key
# pressed just before a query waited until the display next sent anything, which with the pointer
# beside the window could be never. The loop now lets the window system handle such queued input at
# each of its turns, before it sleeps.
vexo_module_source(juce_events native/juce_linux_Messaging.cpp vexo_messaging)
vexo_replace_once(vexo_messaging
    "// this function expects that it will NEVER be called simultaneously for two concurrent threads\n"
    "void setQueuedInputHandler (std::function<bool()> handler);\n\nstatic std::function<bool()> queuedInputHandler;\n\nvoid setQueuedInputHandler (std::function<bool()> handler)\n{\n    queuedInputHandler = std::move (handler);\n}\n\n// Handles input that a connection read before the poll could see it; true if there was any.\nstatic bool handleQueuedInput()\n{\n    return queuedInputHandler != nullptr && queuedInputHandler();\n}\n\n// this function expects that it will NEVER be called simultaneously for two concurrent threads\n")
vexo_replace_once(vexo_messaging
    "            if (runLoop->dispatchPendingEvents())\n                break;\n"
    "            const auto queuedInputHandled = handleQueuedInput();\n\n            if (runLoop->dispatchPendingEvents() || queuedInputHandled)\n                break;\n")
if(NOT event-zero-wait IN_LIST VEXO_JUCE_EDITS_SKIP)
    # An event waited for with no time to wait still went to sleep in the kernel until its deadline,
    # which had already passed: a wake of the thread for nothing. The framework's timer thread looks
    # that way, before each round of callbacks, whether the last one has answered.
    vexo_replace_once(vexo_event
        "    if (! triggered)\n    {\n        if (timeOutMilliseconds < 0)\n"
        "    if (! triggered)\n    {\n        if (timeOutMilliseconds == 0)\n            return false;\n\n        if (timeOutMilliseconds < 0)\n")
endif()

if(VEXO_BUILD_GUI AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    vexo_module_source(juce_gui_basics components/juce_Component.cpp vexo_component)
    if(NOT sibling-clip IN_LIST VEXO_JUCE_EDITS_SKIP)
        # A component paints its children each with the parent's clip less every opaque sibling above it:
        # one clip operation per sibling, for each child with something to paint. A meter packet leaves
        # something to paint in every column of the fader section, and with opaque columns that made
        # thousands of clip operations per packet; siblings that lie outside the child's clip change
        # nothing and are passed over.
        vexo_replace_once(vexo_component
            "                    bool nothingClipped = true;\n\n                    for (int j = i + 1; j < childComponentList.size(); ++j)\n                    {\n                        auto& sibling = *childComponentList.getUnchecked (j);\n\n                        if (sibling.flags.opaqueFlag && sibling.isVisible() && sibling.affineTransform == nullptr)\n"
            "                    bool nothingClipped = true;\n                    const auto childClip = g.getClipBounds();\n\n                    for (int j = i + 1; j < childComponentList.size(); ++j)\n                    {\n                        auto& sibling = *childComponentList.getUnchecked (j);\n\n                        if (sibling.flags.opaqueFlag && sibling.isVisible() && sibling.affineTransform == nullptr\n                             && sibling.getBounds().intersects (childClip))\n")
    endif()

    vexo_module_source(juce_gui_basics native/juce_linux_Windowing.cpp vexo_text)
    vexo_module_source(juce_gui_basics native/x11/juce_linux_XWindowSystem.cpp vexo_xws)
    if(NOT repaint-timer IN_LIST VEXO_JUCE_EDITS_SKIP)
        # The framework's Linux windows repaint from a timer at the display's refresh rate (100 Hz where
        # the display reports none, as virtual displays do), and keep it running for as long as the
        # window exists: an idle editor woke 200 times a second for it, and with meters moving it ticked
        # twice per meter packet. The copy runs that timer only while areas wait to be painted: a paint
        # pass that leaves none slows it to a check once a second until the framework lets go of its
        # paint buffer (3 s unused), and then stops it. A repaint request starts it again at the end of
        # the message that asked, unless that message painted the window itself (as a meter packet
        # does), so a window painted in the turn of its change costs the timer thread nothing. A window
        # painted at once first takes in the X server's finished shared-memory paints (while one is
        # still out the paint waits for the timer, as before). The copy also compares the timer's
        # period in milliseconds, where the original compared it with a rate and restarted the timer on
        # every window move.
        vexo_replace_once(vexo_text
            "            regionsNeedingRepaint.add (area * peer.currentScaleFactor);\n        }\n"
            "            regionsNeedingRepaint.add (area * peer.currentScaleFactor);\n            peer.repaintRequested();\n        }\n")
        vexo_replace_once(vexo_text
            "        if (repainter != nullptr)\n            repainter->dispatchDeferredRepaints();\n    }"
            "        if (repainter != nullptr)\n            repainter->dispatchDeferredRepaints();\n\n        settleRepaintTimer();\n    }")
        vexo_replace_once(vexo_text
            "    private:\n        LinuxComponentPeer& peer;\n"
            "        bool hasPendingAreas() const  { return ! regionsNeedingRepaint.isEmpty(); }\n\n        bool isIdle() const\n        {\n            return regionsNeedingRepaint.isEmpty() && image.isNull()\n                && XWindowSystem::getInstance()->getNumPaintsPendingForWindow (peer.windowH) == 0;\n        }\n\n    private:\n        LinuxComponentPeer& peer;\n")
        vexo_replace_once(vexo_text
            "    void performAnyPendingRepaintsNow() override\n    {\n        if (repainter != nullptr)\n            repainter->performAnyPendingRepaintsNow();\n    }\n"
            "    void performAnyPendingRepaintsNow() override\n    {\n        if (repainter == nullptr || ! repainter->hasPendingAreas())\n            return;\n\n        XWindowSystem::getInstance()->processPendingPaintsForWindow (windowH);\n        repainter->performAnyPendingRepaintsNow();\n        settleRepaintTimer();\n    }\n")
        vexo_replace_once(vexo_text
            "    void updateVBlankTimer()\n"
            "    static constexpr int bufferReleaseCheckMs = 1000;\n\n    bool repaintTimerRunsAtDisplayRate() const\n    {\n        const auto interval = vBlankManager.getTimerInterval();\n        return interval != 0 && interval != bufferReleaseCheckMs;\n    }\n\n    void repaintRequested()\n    {\n        if (! repaintTimerRunsAtDisplayRate())\n            repaintTimerStarter.triggerAsyncUpdate();\n    }\n\n    void startRepaintTimerIfPending()\n    {\n        if (repainter != nullptr && repainter->hasPendingAreas())\n            updateVBlankTimer();\n    }\n\n    void settleRepaintTimer()\n    {\n        if (repainter == nullptr || repainter->hasPendingAreas() || ! vBlankListeners.isEmpty())\n            return;\n\n        if (repainter->isIdle())\n            vBlankManager.stopTimer();\n        else if (vBlankManager.getTimerInterval() != bufferReleaseCheckMs)\n            vBlankManager.startTimer (bufferReleaseCheckMs);\n    }\n\n    void updateVBlankTimer()\n")
        vexo_replace_once(vexo_text
            "    LinuxVBlankManager vBlankManager { [this]() { onVBlank(); } };\n"
            "    LinuxVBlankManager vBlankManager { [this]() { onVBlank(); } };\n\n    struct RepaintTimerStarter  : public AsyncUpdater\n    {\n        explicit RepaintTimerStarter (LinuxComponentPeer& p)  : peer (p) {}\n        void handleAsyncUpdate() override  { peer.startRepaintTimerIfPending(); }\n        LinuxComponentPeer& peer;\n    };\n\n    RepaintTimerStarter repaintTimerStarter { *this };\n")
        vexo_replace_once(vexo_text
            "            if (vBlankManager.getTimerInterval() != frequencyToUse)"
            "            if (vBlankManager.getTimerInterval() != 1000 / frequencyToUse)")
    endif()
    if(NOT opaque-clear IN_LIST VEXO_JUCE_EDITS_SKIP)
        # The paint buffer is cleared under each dirty area only for windows that are not opaque: an
        # opaque window paints every pixel, and the clears, one drawing context each, were a third of
        # the cost of a meter packet with every strip on screen.
        vexo_replace_once(vexo_text
            "                if (XWindowSystem::getInstance()->canUseARGBImages())\n                    for (auto& i : originalRepaintRegion)"
            "                if (isSemiTransparentWindow && XWindowSystem::getInstance()->canUseARGBImages())\n                    for (auto& i : originalRepaintRegion)")
    endif()
    if(NOT paint-alone IN_LIST VEXO_JUCE_EDITS_SKIP)
        # The window paints an area that lies inside one component that paints alone (a meter) with
        # that component only, instead of walking down to it from the window (see juce/WindowPaintAreas.h).
        vexo_replace_once(vexo_text
            "static int numAlwaysOnTopPeers = 0;\n"
            "static int numAlwaysOnTopPeers = 0;\n\n#include \"${CMAKE_CURRENT_LIST_DIR}/juce/WindowPaintAreas.h\"\n")
        # Every change that can alter which part of a component shows, how it is drawn into the window
        # or how its repaints reach it (a move or resize, a transform, showing or hiding, opacity, alpha,
        # an effect, a cached image, adding, removing or reordering children, a window made or removed)
        # counts one generation, so that what a meter or the window found holds until the next.
        vexo_replace_once(vexo_component
            "void Component::setVisible (bool shouldBeVisible)\n{\n"
            "uint64 componentLayoutGeneration = 0;\n\nvoid Component::setVisible (bool shouldBeVisible)\n{\n")
        vexo_replace_once(vexo_component
            "        flags.visibleFlag = shouldBeVisible;\n"
            "        flags.visibleFlag = shouldBeVisible;\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "            flags.hasHeavyweightPeerFlag = true;\n"
            "            flags.hasHeavyweightPeerFlag = true;\n            ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "            flags.hasHeavyweightPeerFlag = false;\n            Desktop::getInstance().removeDesktopComponent (this);\n"
            "            flags.hasHeavyweightPeerFlag = false;\n            ++componentLayoutGeneration;\n            Desktop::getInstance().removeDesktopComponent (this);\n")
        vexo_replace_once(vexo_component
            "        flags.hasHeavyweightPeerFlag = false;\n        delete peer;\n"
            "        flags.hasHeavyweightPeerFlag = false;\n        ++componentLayoutGeneration;\n        delete peer;\n")
        vexo_replace_once(vexo_component
            "        flags.opaqueFlag = shouldBeOpaque;\n"
            "        flags.opaqueFlag = shouldBeOpaque;\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        childComponentList.move (sourceIndex, destIndex);\n"
            "        childComponentList.move (sourceIndex, destIndex);\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        childComponentList.insert (zOrder, &child);\n"
            "        childComponentList.insert (zOrder, &child);\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        childComponentList.remove (index);\n"
            "        childComponentList.remove (index);\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        componentTransparency = newIntAlpha;\n"
            "        componentTransparency = newIntAlpha;\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        effect = newEffect;\n"
            "        effect = newEffect;\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        cachedImage.reset (newCachedImage);\n"
            "        cachedImage.reset (newCachedImage);\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "            cachedImage.reset (new StandardCachedComponentImage (*this));\n"
            "            cachedImage.reset (new StandardCachedComponentImage (*this));\n            ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "        cachedImage.reset();\n"
            "        cachedImage.reset();\n        ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_component
            "void Component::sendMovedResizedMessages (bool wasMoved, bool wasResized)\n{\n"
            "void Component::sendMovedResizedMessages (bool wasMoved, bool wasResized)\n{\n    ++componentLayoutGeneration;\n")
        vexo_replace_once(vexo_text
            "                RectangleList<int> adjustedList (originalRepaintRegion);\n                adjustedList.offsetAll (-totalArea.getX(), -totalArea.getY());\n\n"
            "")
        vexo_replace_once(vexo_text
            "                {\n                    auto context = peer.getComponent().getLookAndFeel()\n                                     .createGraphicsContext (image, -totalArea.getPosition(), adjustedList);\n\n                    context->addTransform (AffineTransform::scale ((float) peer.currentScaleFactor));\n                    peer.handlePaint (*context);\n                }\n"
            "                paintWindowAreas (peer, image, originalRepaintRegion, totalArea, peer.currentScaleFactor, paintedAlone);\n")
        # The areas asked for wait in storage kept between paints (see juce/WindowPaintAreas.h).
        vexo_replace_once(vexo_text
            "            auto originalRepaintRegion = regionsNeedingRepaint;\n            regionsNeedingRepaint.clear();\n"
            "            paintingAreas.swapWith (regionsNeedingRepaint);\n            regionsNeedingRepaint.clear();\n            const auto& originalRepaintRegion = paintingAreas;\n")
        vexo_replace_once(vexo_text
            "        RectangleList<int> regionsNeedingRepaint;\n"
            "        PendingAreas regionsNeedingRepaint, paintingAreas;\n        std::vector<AreaPaintedAlone> paintedAlone;\n")
    endif()
    if(NOT blit IN_LIST VEXO_JUCE_EDITS_SKIP)
        # A paint's areas are blitted from one shared image, each with its own request. The framework
        # asked the server for a completion event after every one of them (about 30 per meter packet on
        # the mix view, each waking the message thread) and counted one outstanding paint per area. A
        # client's requests are carried out in order, so the server is done with the whole image once it
        # has read the last area: the copy asks a completion for that blit only, and counts one per paint.
        # The image is still never drawn into while the server may read it. A small paint (up to
        # 16384 pixels, 64 KiB at 32 bits) goes in the requests themselves, as the framework sends it
        # where shared memory is missing: its image is free as soon as it is sent, and no completion
        # comes back to wake the editor, which is what a meter packet's few LED bands cost otherwise.
        # Every paint is sent to the server as soon as it is drawn: the original left it in the
        # connection's buffer until something else flushed it, usually the next repaint timer tick, so
        # a paint reached the screen late and its shared image was still out when the next change came.
        vexo_replace_once(vexo_text
            "                for (auto& i : originalRepaintRegion)\n                   XWindowSystem::getInstance()->blitToWindow (peer.windowH, image, i, totalArea);\n"
            "                blitPaintToWindow (peer.windowH, image, originalRepaintRegion.begin(), originalRepaintRegion.end(), totalArea);\n")
        vexo_replace_once(vexo_text
            "static int numAlwaysOnTopPeers = 0;\n"
            "static int numAlwaysOnTopPeers = 0;\n\nstatic void blitPaintToWindow (::Window, Image, const Rectangle<int>* areas, const Rectangle<int>* areasEnd, Rectangle<int> totalArea);\n")
        vexo_replace_once(vexo_xws
            "    void blitToWindow (::Window window, int dx, int dy, unsigned int dw, unsigned int dh, int sx, int sy)\n    {\n        XWindowSystemUtilities::ScopedXLock xLock;\n\n       #if JUCE_USE_XSHM\n        if (isUsingXShm())\n"
            "    void blitToWindow (::Window window, int dx, int dy, unsigned int dw, unsigned int dh, int sx, int sy,\n                       bool shared, bool askForCompletion)\n    {\n        XWindowSystemUtilities::ScopedXLock xLock;\n\n       #if JUCE_USE_XSHM\n        if (isUsingXShm() && shared && askForCompletion)\n")
        vexo_replace_once(vexo_xws
            "        if (isUsingXShm())\n            X11Symbols::getInstance()->xShmPutImage (display, (::Drawable) window, gc, xImage.get(), sx, sy, dx, dy, dw, dh, True);\n"
            "        if (isUsingXShm() && shared)\n            X11Symbols::getInstance()->xShmPutImage (display, (::Drawable) window, gc, xImage.get(), sx, sy, dx, dy, dw, dh,\n                                                     askForCompletion ? True : False);\n")
        vexo_replace_once(vexo_xws
            "                           destinationRect.getX() - totalRect.getX(), destinationRect.getY() - totalRect.getY());\n}\n"
            "                           destinationRect.getX() - totalRect.getX(), destinationRect.getY() - totalRect.getY(),\n                           true, true);\n}\n\nstatic constexpr int inlinePaintMaxPixels = 16384;\n\nstatic void blitPaintToWindow (::Window windowH, Image image, const Rectangle<int>* areas, const Rectangle<int>* areasEnd, Rectangle<int> totalArea)\n{\n    auto* xbitmap = static_cast<XBitmapImage*> (image.getPixelData());\n    const auto* last = areasEnd - 1;\n\n    int pixels = 0;\n    for (const auto* area = areas; area != areasEnd; ++area)\n        pixels += area->getWidth() * area->getHeight();\n\n    const auto shared = pixels > inlinePaintMaxPixels;\n\n    for (const auto* area = areas; area != areasEnd; ++area)\n        xbitmap->blitToWindow (windowH, area->getX(), area->getY(), (unsigned int) area->getWidth(), (unsigned int) area->getHeight(),\n                               area->getX() - totalArea.getX(), area->getY() - totalArea.getY(), shared, area == last);\n\n    XWindowSystemUtilities::ScopedXLock xLock;\n    X11Symbols::getInstance()->xFlush (XWindowSystem::getInstance()->getDisplay());\n}\n")
    endif()
    # The display's events are read where the connection has new data and also, through the event
    # loop's handler, where a query of the framework's own has already read them (see the loop's
    # copy above).
    vexo_replace_once(vexo_xws
        "    // Setup input event handler\n    LinuxEventLoop::registerFdCallback (X11Symbols::getInstance()->xConnectionNumber (display),\n                                        [this] (int)\n                                        {\n"
        "    // Setup input event handler\n    const auto readEvents = [this] (int)\n                                        {\n")
    vexo_replace_once(vexo_xws
        "                                            } while (display != nullptr);\n                                        });\n\n    return true;\n}\n"
        "                                            } while (display != nullptr);\n                                        };\n\n    const auto connection = X11Symbols::getInstance()->xConnectionNumber (display);\n    LinuxEventLoop::registerFdCallback (connection, readEvents);\n\n    setQueuedInputHandler ([this, readEvents, connection]\n    {\n        {\n            XWindowSystemUtilities::ScopedXLock xLock;\n\n            if (display == nullptr || X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)\n                return false;\n        }\n\n        readEvents (connection);\n        return true;\n    });\n\n    return true;\n}\n")
    vexo_replace_once(vexo_xws
        "        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));\n"
        "        setQueuedInputHandler (nullptr);\n        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));\n")
    vexo_replace_once(vexo_xws
        "bool XWindowSystem::initialiseXDisplay()\n"
        "void setQueuedInputHandler (std::function<bool()>);\n\nbool XWindowSystem::initialiseXDisplay()\n")
endif()

get_property(vexo_unmatched GLOBAL PROPERTY VEXO_JUCE_UNMATCHED)
list(REMOVE_DUPLICATES vexo_unmatched)
set(VEXO_JUCE_EDITED OFF)
if(VEXO_JUCE_EDITS AND vexo_unmatched)
    list(JOIN vexo_unmatched ", " vexo_unmatched)
    message(NOTICE "The framework (JUCE ${JUCE_VERSION}) is not JUCE ${VEXO_JUCE_EDITS_MADE_FOR}, for which the editor's edits of it were made (${vexo_unmatched} differ): building on it unchanged")
elseif(VEXO_JUCE_EDITS)
    vexo_use_patched_module(juce_events timers/juce_Timer.cpp vexo_timer native/juce_linux_Messaging.cpp vexo_messaging)
    vexo_use_patched_module(juce_core time/juce_Time.cpp vexo_time threads/juce_WaitableEvent.cpp vexo_event)
    if(VEXO_BUILD_GUI AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
        vexo_use_patched_module(juce_gui_basics components/juce_Component.cpp vexo_component
                                native/juce_linux_Windowing.cpp vexo_text
                                native/x11/juce_linux_XWindowSystem.cpp vexo_xws)
    endif()
    set(VEXO_JUCE_EDITED ON)
endif()
