/*
 * Defines the identity texts; without a build-supplied version, git_tag holds "0.0.0" and
 * "V0.0.0".
 */
#include "core/console_identity.h"

char console_model[32] = "vexo";
char console_serial_number[32] = "";

#ifndef JUCE_APPLICATION_VERSION_STRING
#define JUCE_APPLICATION_VERSION_STRING "0.0.0"
#endif
const GitTag git_tag{JUCE_APPLICATION_VERSION_STRING, "V" JUCE_APPLICATION_VERSION_STRING};
