#pragma once

#include "gui/models/DynLedPages.h"

// The pages of the gate emulations, one per model.

class GateEven88 : public Even88LedPage
{
public:
    GateEven88();
};

class GateDrawMore : public GrLedPage
{
public:
    GateDrawMore();
};

class GateSoul9k : public Soul9kLedPage
{
public:
    GateSoul9k();
};
