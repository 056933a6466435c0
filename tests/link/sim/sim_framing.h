#pragma once

#include <functional>
#include <vector>

// The console's side of the channel framing, written apart from the editor's so that each checks
// the other: DF D0+n selects channel n, DF DE is a literal DF.
namespace vexosim
{

class Deframer
{
public:
    using Sink = std::function<void(int channel, unsigned char byte)>;
    explicit Deframer(Sink s) : sink(std::move(s)) {}

    void feed(const unsigned char* data, int size);
    void reset();

private:
    void put(unsigned char b)
    {
        if (channel >= 0) sink(channel, b);
    }

    Sink sink;
    int channel = -1;
    bool escaped = false;
};

class Framer
{
public:
    // Appends the framed bytes of one block to out.
    void encode(int channel, const unsigned char* data, int size, std::vector<unsigned char>& out);
    void reset() { channel = -1; }

private:
    int channel = -1;
};

} // namespace vexosim
