/*
 * Paints and packs pictures on several threads that draw their work from one atomic counter, so a
 * thread that finishes early simply takes the next picture. Each result goes into the slot of its
 * own entry, which keeps the output in the order of the input. The glyph check runs on its own and
 * paints nothing.
 */
#include "Encoder.h"

#include "Shapes.h"

#include "Painter.h"
#include "PixelForm.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace picture_tool
{

std::vector<std::string> encodeAll(const std::vector<PictureEntry>& entries, const IconFont& icons,
                                   unsigned threads)
{
    std::vector<std::string> packed(entries.size());
    // Largest first, so that no big filmstrip is left alone at the end.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     { return entries[a].width * entries[a].height > entries[b].width * entries[b].height; });
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]
    {
        // The atomic increment hands each position to exactly one thread.
        for (size_t n; (n = next++) < order.size();)
        {
            const size_t i = order[n];
            packed[i] =
                pixel_form::pack(paintPicture(entries[i], icons), entries[i].frames, entries[i].vertical);
            if (packed[i].empty()) failed = true;
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so only threads - 1 are started; a count of 0 acts like 1.
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Read after the joins, when no worker can still set it.
    if (failed) packed.clear();
    return packed;
}

std::string checkGlyphs(const std::vector<PictureEntry>& entries, const IconFont& icons)
{
    for (const auto& entry : entries)
    {
        if (entry.glyph.empty()) continue;
        const auto parsed = parseGlyph(entry.glyph);
        if (parsed.drawn ? !isShape(parsed.name) : !icons.has(parsed.name))
            return entry.name + " names the glyph '" + entry.glyph + "', which " +
                   (parsed.drawn ? "the tool does not draw" : "the icon font lacks");
    }
    return {};
}

} // namespace picture_tool
