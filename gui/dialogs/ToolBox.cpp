#include "gui/dialogs/ToolBox.h"

ncl::CparInt* const ToolBox::srcch = new ncl::CparInt(nullptr, "", nullptr, 0, 1, 76);
