#pragma once

// Files of the application-data folder's "VexoEdit" folder, loaded by name and kept in a small
// cache of the last 64 names. A returned pointer stays valid until 64 further names that were
// not cached have been loaded; keep it no longer. Not safe for concurrent use.

// The file's bytes, or null when the file cannot be read.
const void* locate_resource(const char* name);
// As above; *size receives the byte count (0 when the result is null).
const void* locate_resource(const char* name, unsigned* size);
// The file's block: a 32-bit word with the byte count followed by the bytes.
const void* locate_resource_including_length(const char* name);
