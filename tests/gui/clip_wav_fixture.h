#pragma once

// WAV files written here for the clip page's tests and measurements: a 440 Hz tone at half scale in
// plain PCM, at any rate, channel count and sample size, or cut anywhere.

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace cliptest
{

struct WavShape
{
    int rate = 48000;
    int channels = 2;
    int bits = 16;
    juce::int64 frames = 4800;
};

// The tone's sample `i` as a PCM word of `bits` bits (8-bit words are unsigned).
inline int32_t toneWord(juce::int64 i, int rate, int bits)
{
    const double v = 0.5 * std::sin(2.0 * 3.141592653589793 * 440.0 * static_cast<double>(i) / rate);
    const int32_t full = static_cast<int32_t>(v * static_cast<double>((1 << (bits - 1)) - 1));
    return bits == 8 ? full + 128 : full;
}

// Writes the file; `cutAt` >= 0 keeps only that many bytes of it.
inline bool writeWav(const juce::File& file, const WavShape& s, juce::int64 cutAt = -1)
{
    const int bytes = s.bits / 8;
    const juce::int64 dataSize = s.frames * s.channels * bytes;
    juce::MemoryOutputStream header;
    header.write("RIFF", 4);
    header.writeInt(static_cast<int>(36 + dataSize));
    header.write("WAVEfmt ", 8);
    header.writeInt(16);
    header.writeShort(1);
    header.writeShort(static_cast<short>(s.channels));
    header.writeInt(s.rate);
    header.writeInt(s.rate * s.channels * bytes);
    header.writeShort(static_cast<short>(s.channels * bytes));
    header.writeShort(static_cast<short>(s.bits));
    header.write("data", 4);
    header.writeInt(static_cast<int>(dataSize));

    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk()) return false;
    juce::int64 left = cutAt >= 0 ? cutAt : static_cast<juce::int64>(header.getDataSize()) + dataSize;
    const auto headBytes = std::min<juce::int64>(left, static_cast<juce::int64>(header.getDataSize()));
    out.write(header.getData(), static_cast<size_t>(headBytes));
    left -= headBytes;
    std::vector<char> block;
    for (juce::int64 f = 0; f < s.frames && left > 0; ++f)
    {
        const int32_t w = toneWord(f, s.rate, s.bits);
        for (int c = 0; c < s.channels; ++c)
            for (int b = 0; b < bytes; ++b) block.push_back(static_cast<char>((w >> (8 * b)) & 0xFF));
        if (block.size() >= 1 << 16 || f + 1 == s.frames)
        {
            const auto n = std::min<juce::int64>(left, static_cast<juce::int64>(block.size()));
            out.write(block.data(), static_cast<size_t>(n));
            left -= n;
            block.clear();
        }
    }
    out.flush();
    return out.getStatus().wasOk();
}

} // namespace cliptest
