#pragma once

// The control engine's online byte as the tree reads it: non-zero while the editor is connected to
// a console. The control engine sets it when going online and clears it when going offline; before
// the control engine exists the editor is offline.
namespace ncl
{
bool isOnline();
void setOnline(bool on);
} // namespace ncl
