#pragma once

// The editor's version: shown to the user and written into library files, where the console and
// other editors read it. The build's project version, so that the installed editor and the one
// that runs name the same.
extern const char editorVersion[];
