/*
 * Turns blocks for numbered channels into one escaped byte stream and back; each side remembers
 * the selected channel between calls, so a new stream needs a reset on both.
 */
#include "sim_framing.h"

namespace vexosim
{

// An escape pair may be split across calls. In DF DF the first is delivered and the second stays
// pending.
void Deframer::feed(const unsigned char* data, int size)
{
    for (int i = 0; i < size; i++)
    {
        const unsigned char b = data[i];
        if (!escaped)
        {
            if (b == 0xDF)
                escaped = true;
            else
                put(b);
        }
        else if (b == 0xDF)
            put(0xDF);
        else
        {
            escaped = false;
            if (b == 0xDE)
                put(0xDF);
            else if (b >= 0xD0 && b <= 0xDD)
                channel = b - 0xD0;
            else
            {
                put(0xDF);
                put(b);
            }
        }
    }
}

void Deframer::reset()
{
    channel = -1;
    escaped = false;
}

void Framer::encode(int ch, const unsigned char* data, int size, std::vector<unsigned char>& out)
{
    if (ch != channel)
    {
        channel = ch;
        out.push_back(0xDF);
        out.push_back(static_cast<unsigned char>(0xD0 + ch));
    }
    for (int i = 0; i < size; i++)
    {
        out.push_back(data[i]);
        // Data DF D3 goes out as DF DE D3, else it would select channel 3. A final DF is stuffed
        // too, as the next block's first byte is unknown here.
        if (data[i] == 0xDF && (i + 1 == size || (data[i + 1] >= 0xD0 && data[i + 1] <= 0xDE)))
            out.push_back(0xDE);
    }
}

} // namespace vexosim
