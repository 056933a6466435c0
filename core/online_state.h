#pragma once

// The control engine's online byte as the tree reads it: non-zero while the editor is connected to
// a console. The control engine, built later, sets it when going online and clears it when going
// offline; until then the editor is offline.
namespace ncl
{
bool isOnline();
void setOnline(bool on);
} // namespace ncl
