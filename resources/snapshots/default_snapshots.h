#pragma once

#include <cstddef>

// The default snapshots of the three console models ("snapshot.11" texts), generated at build time
// from the model's own defaults. Each array ends with a zero byte that its size does not count.
extern const char initdata_vexo_full[];
extern const size_t initdata_vexo_full_size;
extern const char initdata_vexo_rack[];
extern const size_t initdata_vexo_rack_size;
extern const char initdata_vexo_compact[];
extern const size_t initdata_vexo_compact_size;
