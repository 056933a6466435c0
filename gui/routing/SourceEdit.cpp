#include "gui/routing/SourceEdit.h"

#include "model/audio/ae_source.h"

// The input groups after OFF, up to the user signals.
const std::unique_ptr<ncl::CparInt> SourceEdit::srcgrp =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, ae::Csource::groupUser - 1);
const std::unique_ptr<ncl::CparInt> SourceEdit::srcin =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 63);
