#pragma once

namespace ae
{
class Cchannel;
}

// The control engine's channel selection. Channel pages follow it through their base (ChannelPage),
// which resolves it once per change; this is for code that acts on the selection when it is used.
namespace selection
{

// The strip the selection names now, or null where it names none.
ae::Cchannel* strip();

} // namespace selection
