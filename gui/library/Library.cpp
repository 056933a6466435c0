#include "gui/library/Library.h"

#include "model/control/ce_library.h"
