#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The compression of the pictures' stored form: runs of literal bytes and copies of bytes already
// written, or of a dictionary that comes before them. It packs the flat drawings a little less tightly than
// deflate, but unpacks several times faster: a copy is a memcpy, with no bit stream and no Huffman tables,
// and a page's first paint waits for its pictures to unpack.
//
// A block is a run of sequences. Each starts with a byte whose high four bits give the count of
// literal bytes and whose low four bits give the length of the copy less 4; 15 in either means that
// bytes follow to add to it, each up to 255, the last one below 255. Then come the literal bytes, then
// the copy's distance (three bytes, little-endian) and its length's further bytes. The last sequence
// holds literals only and ends the block.
namespace lz_block
{

// The bytes at `in` after its first `dictionary` bytes, packed; copies may reach back into the
// dictionary.
std::string pack(const uint8_t* in, size_t size, size_t dictionary = 0);

// Unpacks the block of `size` bytes at `in` into exactly `outSize` bytes at `out`, whose `dictionary`
// bytes before `out` hold the dictionary it was packed with; false when the block is malformed, reaches
// before the dictionary or does not make exactly that many bytes.
bool unpack(const char* in, size_t size, uint8_t* out, size_t outSize, size_t dictionary = 0);

} // namespace lz_block
