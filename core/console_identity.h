#pragma once

// Who this program says it is: the console model name, the serial number and the build's
// version texts. Shared by the start-up routine, the library file headers and the surfaces.
extern char console_model[32];
extern char console_serial_number[32];

struct GitTag
{
    const char* shortText;
    const char* fullText;
};
extern const GitTag git_tag;
