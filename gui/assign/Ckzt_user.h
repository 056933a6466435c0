#pragma once

#include "link/user_control_set.h"

class MainComponent;

namespace sfc
{

// The user-control set of one custom-control window (index 0-3) or of the Tavix surface (4).
class Ckzt_user : public CuserControlSet
{
public:
    Ckzt_user(MainComponent* m, int k) : CuserControlSet(k), main(m) {}

    MainComponent* const main;
};

} // namespace sfc
