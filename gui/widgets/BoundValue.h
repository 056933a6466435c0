#pragma once

namespace ncl
{
class Cpar;
}

namespace gui_modules
{

// A widget that shows and edits one parameter: every page binds its value widgets through this,
// whatever their kind. Binding null lets the parameter go (the widget stops listening and writes
// nothing), so a page can unbind without knowing the widget's insides.
class BoundValue
{
public:
    virtual ~BoundValue() = default;
    virtual void bindParam(ncl::Cpar* p) = 0;
    // The parameter bound now, or null.
    virtual ncl::Cpar* boundParam() const = 0;
};

} // namespace gui_modules
