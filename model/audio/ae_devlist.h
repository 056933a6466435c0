#pragma once

// Decoders of the device lists that the console reports as comma-separated names: the chain on an
// AES50 port and the chain on the stage-box link. Both take text from the console, so they never
// write past `size` bytes of `out`, whatever the list holds.
namespace ae
{

// AES50 devices: one letter per known device, 'A' + row of the device table (codes 65..105).
constexpr int aesDevRows = 41;
// At most size - 1 letters and a terminating NUL (nothing at all for size 0); entries are compared
// without regard to case up to the first '_' or '-'; unknown names are dropped. A null list counts
// as empty. Returns the number of letters.
int dev_to_devc(const char* list, char* out, int size);
// The picture index (0..28) of a device letter; 0, the generic device, for any other code.
int aesDevPicture(char letter);

// Link devices: one letter per entry, '@' (code 64) for an entry that names no known device.
constexpr char lkUnknown = '@';
constexpr int lkDevcCapacity = 16;
// Entries are matched whole and byte for byte; at most size - 1 letters and a NUL (nothing for size
// 0). A null list counts as empty. Returns the number of letters.
int a2b_lkdevc(const char* list, char* out, int size);
// Whether a letter code has a link device picture (codes 64..83).
bool hasLkPicture(char letter);

} // namespace ae
