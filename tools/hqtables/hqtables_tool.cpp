// Writes the correction tables of the table-corrected hq filter designs as C++ source:
//     vexo_hqtables_tool model/dynamics_eq/dspmath_hqtables.cpp
#include "hqfit.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    const std::string text = hqfit::source(hqfit::fitAll());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
