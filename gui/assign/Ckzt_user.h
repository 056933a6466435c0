#pragma once

class MainComponent;

namespace sfc
{

// The user section of one custom-control panel; empty until the surface logic is built.
class Ckzt_user
{
public:
    Ckzt_user(MainComponent*, int k) : index(k) {}

    const int index;
};

} // namespace sfc
