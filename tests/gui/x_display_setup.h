#pragma once

#include "x11_library.h"

namespace guitest
{

// A bare virtual display has no window manager, so the window-manager atoms that the framework
// writes without checking do not exist yet; create them on a connection kept open for the whole
// run (the server forgets atoms when its last client leaves).
inline void createWindowManagerAtoms()
{
    using OpenDisplay = void* (*)(const char*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    auto openDisplay = x11Function<OpenDisplay>("XOpenDisplay");
    auto internAtom = x11Function<InternAtom>("XInternAtom");
    if (openDisplay == nullptr || internAtom == nullptr) return;
    void* display = openDisplay(nullptr);
    if (display == nullptr) return;
    for (const char* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
          "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
          "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS",
          "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL"})
        internAtom(display, name, 0);
}

// The framework installs its lenient X error handler only in a real application; without it Xlib's
// default handler ends the process on the first harmless error (for example a query about a window
// that has just been destroyed). Do what the application does.
inline void tolerateXErrors()
{
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    static const bool done = []
    {
        auto set = x11Function<SetHandler>("XSetErrorHandler");
        if (set != nullptr) set([](void*, void*) { return 0; });
        return true;
    }();
    (void)done;
}

} // namespace guitest
