#include "gui/assign/AssignSelection.h"

ncl::CparInt& assignBlock()
{
    // Never destroyed: a listener released late at exit still finds its parameter.
    static auto* const block = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 3);
    return *block;
}

ncl::CparInt& assignParam()
{
    static auto* const element = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 2);
    return *element;
}
