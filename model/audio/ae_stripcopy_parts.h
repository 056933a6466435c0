#pragma once

#include "core/ncl_node.h"

#include <initializer_list>

namespace ae
{
class Cchannel;
class Cinsert;

namespace stripcopy
{
// Copies src onto dst as ncl::Cnode::copy does, except where the two are defined differently: an
// enumeration with another list goes by its text, a number with another range by its value. A
// model that dst does not offer ends the copy of its block, whose other parameters belong to that
// model. Children of src named in `except` are passed over.
void copyNode(ncl::Cnode* dst, ncl::Cnode* src, std::initializer_list<const ncl::Cnode*> except = {});

void copyEq(Cchannel& s, Cchannel& d);
void copyInsert(Cinsert* s, Cinsert* d);
} // namespace stripcopy

} // namespace ae
