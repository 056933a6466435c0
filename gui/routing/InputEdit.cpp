#include "gui/routing/InputEdit.h"

// Input channels 1..40, then aux inputs 1..8.
const std::unique_ptr<ncl::CparInt> InputEdit::inpidx =
    std::make_unique<ncl::CparInt>(nullptr, "inpidx", nullptr, 0, 1, 48);

ncl::Cpar* InputEdit::custcopy()
{
    static const char* const custCopy[3] = {"KEEP", "SRC->CH", "CH->SRC"};
    static const std::unique_ptr<ncl::CparEnum> par = []
    {
        auto p = std::make_unique<ncl::CparEnum>(nullptr);
        p->defineEnum("", nullptr, 0, 3, custCopy, false);
        return p;
    }();
    return par.get();
}
