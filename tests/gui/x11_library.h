#pragma once

#include <dlfcn.h>

namespace guitest
{

// A function of the X client library, looked up at run time: the tests talk to the display beside
// the framework without linking the library themselves. Null where it cannot be found.
template <typename Function> Function x11Function(const char* name)
{
    static void* const x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    return x11 != nullptr ? reinterpret_cast<Function>(dlsym(x11, name)) : nullptr;
}

} // namespace guitest
