/*
 * Defines the version text from VEXO_VERSION; the header's extern declaration gives this const
 * array external linkage.
 */
#include "core/version.h"

const char editorVersion[] = VEXO_VERSION;
