# The framework's edits: copies of some of its sources, edited as text. Each edit replaces the one
# place where its anchor stands in the source as shipped by JUCE 7.0.5. Where a source is missing or
# any anchor does not stand once, no edit is made, configuration says so in one line and goes on with
# the framework unchanged.
# Each edit's figure ("Buys") is measured with scripts/live-bench, in one run of builds that leave
# out that edit alone (VEXO_JUCE_EDITS_SKIP), of the whole process, online at 50 meter packets a
# second: with it against without it. All edits together buy, idle offline, 15 against 585 wake-ups
# a second and 0.15 against 1.7 % of a core; online, the mix view 2.9 against 7.8 %, the meter page
# 4.9 against 11.1 %, a dynamics page 2.3 against 4.9 %, every strip 5.9 against 13.5 %. Edits of
# the timer thread, of the waitable event and of the clip of a component's children were measured
# too and bought at most 10 wake-ups a second: the framework's own stay.
set(VEXO_JUCE_EDITS_MADE_FOR 7.0.5)
include(${CMAKE_CURRENT_LIST_DIR}/EditOnce.cmake)
set_property(GLOBAL PROPERTY VEXO_JUCE_UNMATCHED "")
set_property(GLOBAL PROPERTY VEXO_JUCE_MISSING "")

# Reads source `relative` of `module` into `out_var` (empty where the framework has no such source,
# which leaves every edit of it unmatched), with the shipped text in `<out_var>_shipped`
# and its name in `<out_var>_file` for the edits (see EditOnce.cmake).
function(vexo_module_source module relative out_var)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    list(FILTER sources INCLUDE REGEX "/${module}\\.cpp$")
    get_filename_component(module_dir "${sources}" DIRECTORY)
    set(text "")
    if(EXISTS "${module_dir}/${relative}" AND NOT IS_DIRECTORY "${module_dir}/${relative}")
        file(READ "${module_dir}/${relative}" text)
    else()
        set_property(GLOBAL APPEND PROPERTY VEXO_JUCE_MISSING "${relative}")
    endif()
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

# The display connection's library reads every event already waiting whenever it waits for a reply
# of its own, and the framework's queries wait for many. An event read that way sits in the
# library's queue while the connection has no new data, so the loop's poll never sees it: a key
# pressed just before a query waited until the display next sent anything, which with the pointer
# beside the window could be never. The loop now lets the window system handle such queued input at
# each of its turns, before it sleeps.
# Buys no figure: it mends a fault.
vexo_module_source(juce_events native/juce_linux_Messaging.cpp vexo_messaging)
vexo_replace_once(vexo_messaging
    "// this function expects that it will NEVER be called simultaneously for two concurrent threads\n"
    "void setQueuedInputHandler (std::function<bool()> handler);\n\nstatic std::function<bool()> queuedInputHandler;\n\nvoid setQueuedInputHandler (std::function<bool()> handler)\n{\n    queuedInputHandler = std::move (handler);\n}\n\n// Handles input that a connection read before the poll could see it; true if there was any.\nstatic bool handleQueuedInput()\n{\n    return queuedInputHandler != nullptr && queuedInputHandler();\n}\n\n// this function expects that it will NEVER be called simultaneously for two concurrent threads\n")
vexo_replace_once(vexo_messaging
    "            if (runLoop->dispatchPendingEvents())\n                break;\n"
    "            const auto queuedInputHandled = handleQueuedInput();\n\n            if (runLoop->dispatchPendingEvents() || queuedInputHandled)\n                break;\n")

if(VEXO_BUILD_GUI AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    vexo_module_source(juce_gui_basics components/juce_Component.cpp vexo_component)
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
        # Buys, idle offline, 15 against 594 wake-ups a second and 0.10 against 1.5 % of a core.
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
        # opaque window paints every pixel, and the clears took one drawing context each.
        # Buys 4.7 against 5.4 % of a core on the meter page and 5.8 against 6.5 % with every strip.
        vexo_replace_once(vexo_text
            "                if (XWindowSystem::getInstance()->canUseARGBImages())\n                    for (auto& i : originalRepaintRegion)"
            "                if (isSemiTransparentWindow && XWindowSystem::getInstance()->canUseARGBImages())\n                    for (auto& i : originalRepaintRegion)")
    endif()
    if(NOT paint-alone IN_LIST VEXO_JUCE_EDITS_SKIP)
        # The window paints an area that lies inside one component that paints alone (a meter) with
        # that component only, instead of walking down to it from the window (see WindowPaintAreas.h).
        # Buys 2.8 against 5.7 % of a core on the mix view, 4.7 against 7.2 % on the meter page.
        vexo_replace_once(vexo_text
            "static int numAlwaysOnTopPeers = 0;\n"
            "static int numAlwaysOnTopPeers = 0;\n\n#include \"${CMAKE_CURRENT_LIST_DIR}/WindowPaintAreas.h\"\n")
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
        # The areas asked for wait in storage kept between paints (see WindowPaintAreas.h).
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
        # Buys 102 against 334 wake-ups a second and 2.8 against 4.6 % of a core on the mix view.
        vexo_replace_once(vexo_text
            "                for (auto& i : originalRepaintRegion)\n                   XWindowSystem::getInstance()->blitToWindow (peer.windowH, image, i, totalArea);\n"
            "                blitPaintToWindow (peer.windowH, image, originalRepaintRegion.begin(), originalRepaintRegion.end(), totalArea);\n")
        vexo_replace_once(vexo_text
            "bool juce_areThereAnyAlwaysOnTopWindows()  { return numAlwaysOnTopPeers > 0; }\n"
            "bool juce_areThereAnyAlwaysOnTopWindows()  { return numAlwaysOnTopPeers > 0; }\n\nstatic void blitPaintToWindow (::Window, Image, const Rectangle<int>* areas, const Rectangle<int>* areasEnd, Rectangle<int> totalArea);\n")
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
get_property(vexo_missing GLOBAL PROPERTY VEXO_JUCE_MISSING)
list(REMOVE_DUPLICATES vexo_unmatched)
list(REMOVE_DUPLICATES vexo_missing)
if(vexo_unmatched)
    set(vexo_changed ${vexo_unmatched})
    if(vexo_missing)
        list(REMOVE_ITEM vexo_changed ${vexo_missing})
    endif()
    set(vexo_differences "")
    if(vexo_missing)
        list(JOIN vexo_missing ", " vexo_missing)
        list(APPEND vexo_differences "has no ${vexo_missing}")
    endif()
    if(vexo_changed)
        list(JOIN vexo_changed ", " vexo_changed)
        list(APPEND vexo_differences "has another ${vexo_changed}")
    endif()
    list(JOIN vexo_differences " and " vexo_differences)
    message(NOTICE "The editor's edits of the framework were made for JUCE ${VEXO_JUCE_EDITS_MADE_FOR}; the JUCE ${JUCE_VERSION} found ${vexo_differences}: building on it unchanged")
else()
    vexo_use_patched_module(juce_events native/juce_linux_Messaging.cpp vexo_messaging)
    if(VEXO_BUILD_GUI AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
        vexo_use_patched_module(juce_gui_basics components/juce_Component.cpp vexo_component
                                native/juce_linux_Windowing.cpp vexo_text
                                native/x11/juce_linux_XWindowSystem.cpp vexo_xws)
    endif()
    set(VEXO_JUCE_EDITED ON)
endif()
