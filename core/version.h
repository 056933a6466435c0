#pragma once

// The editor's version: shown to the user and written into library files, where the console and
// other editors read it.
inline constexpr char editorVersion[] = "3.3.4";
