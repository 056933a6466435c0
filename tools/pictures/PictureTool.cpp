// Draws a placeholder for every picture of the manifest and writes them as C++ sources that embed
// them in the editor's stored form (PixelForm.h), plus the table that finds them by name.
//
//   vexo_picture_tool --manifest FILE --header FILE --out DIR --chunks N
//                     --icon-font FILE --icon-names FILE                     (build: checks the header)
//   vexo_picture_tool --manifest FILE --write-header FILE                   (after editing the manifest)

#include "Encoder.h"
#include "IconFont.h"
#include "Manifest.h"
#include "SourceWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace
{

using picture_tool::PictureEntry;

// A file that cannot be opened reads as an empty string, not as an error. Binary mode keeps line
// ends as stored, which the exact comparison of the header in main relies on.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// Returns the exit code, so that main can report and leave in one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "vexo_picture_tool: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    std::map<std::string, std::string> args;
    // Arguments are taken in pairs: a last one without a value is ignored, and a repeated option
    // keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (args.count("--manifest") == 0 || (args.count("--write-header") == 0 && args.count("--out") == 0))
        return fail("usage: --manifest FILE (--write-header FILE | --header FILE --out DIR --chunks N "
                    "--icon-font FILE --icon-names FILE)");

    std::vector<PictureEntry> entries;
    std::string error;
    if (!picture_tool::readManifest(args["--manifest"], entries, error)) return fail(error);

    const auto header = picture_tool::headerText(entries);
    // Ends the run here, before any font is loaded or picture drawn, even if --out is given too.
    if (args.count("--write-header") != 0)
        return writeFile(args["--write-header"], header) ? 0 : fail("cannot write " + args["--write-header"]);
    // The build does not rewrite the header; it stops when the header differs from the manifest in
    // any byte, so that the generated sources cannot disagree with it. A header that is missing
    // ends here too.
    if (readFile(args["--header"]) != header)
        return fail(args["--header"] + " does not match the manifest; refresh it with --write-header");

    const int chunks = args.count("--chunks") != 0 ? std::stoi(args["--chunks"]) : 1;
    if (chunks < 1) return fail("--chunks must be at least 1");

    // Declared before the icon font so that it is destroyed after it: JUCE stays initialised for
    // as long as the font exists.
    juce::ScopedJuceInitialiser_GUI juce;
    picture_tool::IconFont icons;
    if (!icons.load(args["--icon-font"], args["--icon-names"], error)) return fail(error);
    if (auto missing = picture_tool::checkGlyphs(entries, icons); !missing.empty()) return fail(missing);
    const auto start = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the count is unknown; the bounds turn that into 1 and
    // stop at 16.
    const auto packed = picture_tool::encodeAll(
        entries, icons, std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
    if (packed.empty()) return fail("packing the pictures failed");

    const std::string dir = args["--out"];
    juce::File(dir).createDirectory();
    bool ok = writeFile(dir + "/pictures_table.cpp", picture_tool::tableText(entries, packed));
    // writeFile stands left of `ok`, so the remaining chunks are still written after one fails,
    // and the failure is kept for the check below.
    for (int c = 0; c < chunks; ++c)
        ok = writeFile(dir + "/pictures_data_" + std::to_string(c) + ".cpp",
                       picture_tool::chunkText(entries, packed, c, chunks)) &&
             ok;
    if (!ok) return fail("cannot write into " + dir);

    size_t bytes = 0;
    for (const auto& picture : packed) bytes += picture.size();
    // Covers packing and writing, but not reading the manifest or loading the font.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("vexo_picture_tool: %zu pictures, %zu stored bytes, %lld ms\n", entries.size(), bytes,
                (long long)ms);
    return 0;
}
