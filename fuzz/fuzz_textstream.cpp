// Drives the text-stream readers over arbitrary bytes (a read-only view without terminator, as
// text arrives from files and the console link) and feeds what they read to the printf engine.
#include "core/strings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const auto* text = reinterpret_cast<const char*>(data);
    const int n = static_cast<int>(size);

    Cstrref in(text, n);
    Cstr<8> small;
    Cstr<64> line;
    char buf[16];
    int len = 0;
    int term = 0;
    const int limit = size > 0 ? data[0] % 12 : INT_MAX;

    // Every reader takes at least one character or ends at the end of the view.
    while (!in.eof())
    {
        const int before = in.getpos();
        const int choice = in.getpos() % 6;
        int i = 0;
        float f = 0;
        unsigned x = 0;
        switch (choice)
        {
        case 0:
            if (in.readi(&i, limit)) small.fmt("%d%+5d%x%b", i, i, i, i);
            break;
        case 1:
            if (in.readf(&f, limit))
            {
                small.clr();
                small.fmt("%.1f%kf", f, f);
                line.clr();
                line.fmt("%+08.3f|%k.2f|%6f|%T|%t", f, f, f, f, f);
            }
            break;
        case 2:
            if (in.readx(&x, limit)) line.fmt("%I %08X %B", x, x, 4, reinterpret_cast<unsigned char*>(&x));
            break;
        case 3:
            if (in.readstr(buf, &len, &term, sizeof buf, ",= ", term & 1))
            {
                line.clr();
                line.write(buf, len, true);
                line.fmt("%s|%5s|%.D", buf, buf, ':', len, reinterpret_cast<const unsigned char*>(buf));
            }
            break;
        case 4:
            in.skipspace();
            break;
        default:
            in.skip();
            break;
        }
        if (in.getpos() == before) in.skip();
    }

    // The input as a string: search, hash and sort it in a buffer of its own.
    Cstr<64> copy;
    copy.set(text, n);
    copy.hash(0, n, true, Cstrref::pathSeed);
    Cstrref::hashgen(text, n, true, Cstrref::tagSeed);
    copy.find(text, n > 3 ? 3 : n, true);
    copy.sort(size > 1 ? text[1] : ',');
    copy.trim(' ');
    return 0;
}
