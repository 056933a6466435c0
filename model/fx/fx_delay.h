#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// Delays: "ST-DL", "TAP-DL", and "TAPE-DL", "OILCAN" and "BBD-DL", the last three on one DSP program.
void fx_pardef_stereo_delay(ncl::Cpar** slots, int& n);
void fx_init_stereo_delay(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_stereo_delay(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_stereo_delay(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_ultratap_delay(ncl::Cpar** slots, int& n);
void fx_init_ultratap_delay(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_ultratap_delay(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_ultratap_delay(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd,
                              unsigned* tbl);

void fx_pardef_tape_delay(ncl::Cpar** slots, int& n);
void fx_init_tape_delay(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_tape_delay(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_tape_delay(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_telray_delay(ncl::Cpar** slots, int& n);
void fx_init_telray_delay(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_telray_delay(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_telray_delay(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_bbd_delay(ncl::Cpar** slots, int& n);
void fx_init_bbd_delay(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_bbd_delay(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_bbd_delay(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// The default settings as the init callbacks run them.
extern const char* const fx_defaults_stereo_delay;
extern const char* const fx_defaults_ultratap_delay;
extern const char* const fx_defaults_tape_delay;
extern const char* const fx_defaults_telray_delay;
extern const char* const fx_defaults_bbd_delay;

// The initial load of the program the tape, oil-can and bucket-brigade delays and the dimension
// chorus share: constants 0-173, coefficients 0-207, the write table and the unit's read table.
void fx_alginit_algo40(int unit, float* cf, float* cd, unsigned* tbl, const unsigned* tblwr);

} // namespace ae
