#pragma once

#include "library/libfile.h"

// Older library files are brought to the current layout in memory; the file is never rewritten.

// The layout version named by "type": the one or two digits after its first '.'; 99 when there is
// none.
int libFileVersion(const LibJson& doc);

// Runs the converters a file of `version` needs, in place.
void libConvertToCurrent(LibJson& doc, int version);

// Sets the live parameters an older file cannot mention to their defaults, before the file applies.
void libResetNewParameters(int version);

// Rules for one recalled strip (stripPos 0..75) of a file of `version`: "clink" off for version 4
// and older, the dynamics model "CMB" for an aux strip of version 10 and older.
void libStripRules(int version, int stripPos);

// The reduced path of a channel preset's "ch_data" for a target strip of `kind` (0 channel .. 4
// matrix) at stripPos.
void libConvertChannelPreset(LibJson& ch_data, int version, int kind, int stripPos);

// The single converters, in chain order. kind: -1 the whole "ae_data", or a strip kind.
void libConvertV2(LibJson& obj, int kind);
void libConvertV3(LibJson& obj);
void libConvertV5(LibJson& obj, int kind);
void libConvertV6(LibJson& doc);
void libConvertV6tags(const LibJson& doc, const std::string& in, std::string& out);
void libConvertV7(LibJson& doc);
void libConvertV8(LibJson& doc);
void libConvertV9(LibJson& doc);
void libConvertV10(LibJson& doc);
void libConvertV10dyn(LibJson& strip);
