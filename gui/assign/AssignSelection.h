#pragma once

#include "core/ncl_par.h"

// The block (0..3) and the control of it (0 encoder, 1 upper, 2 lower button) that the
// custom-controls editor edits; the custom-control windows follow the control. Free-standing
// parameters that live for the whole run and keep their values while the editor is hidden.
ncl::CparInt& assignBlock();
ncl::CparInt& assignParam();
