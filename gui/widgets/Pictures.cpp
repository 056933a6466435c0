#include "Pictures.h"

#include "resources/pictures/PictureTable.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gui_modules
{

namespace
{

struct DecodeLog
{
    juce::CriticalSection lock;
    std::map<std::string, int> counts;
    int total = 0;
};

DecodeLog& decodeLog()
{
    static DecodeLog log;
    return log;
}

juce::int64 cacheKey(const vexo_pictures::Entry& e)
{
    return static_cast<juce::int64>(reinterpret_cast<juce::pointer_sized_int>(e.data));
}

// A picture's pixels, unpacked from the stored form when something first reads or draws them, and
// then only the slices (a filmstrip's frames) that the read covers: pages build widgets whose pictures
// show only later or never (hidden parts, other states), a knob shows one frame of its strip at a
// time, and what is never drawn costs neither the time nor the memory of its pixels.
class StoredPixels : public juce::ImagePixelData
{
public:
    explicit StoredPixels(const vexo_pictures::Entry& e)
        : ImagePixelData(formatOf(e), e.width, e.height), entry(e), form(vexo_pictures::storedForm(e))
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return pixels(juce::Rectangle<int>(width, height)).createLowLevelContext();
    }
    Ptr clone() override { return pixels(juce::Rectangle<int>(width, height)).clone(); }
    std::unique_ptr<juce::ImageType> createType() const override
    {
        return std::make_unique<juce::SoftwareImageType>();
    }
    void initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override
    {
        pixels({x, y, bitmap.width, bitmap.height}).initialiseBitmapData(bitmap, x, y, mode);
    }

private:
    // The stored form's first byte is the bytes a pixel takes: 3 for RGB, else ARGB.
    static juce::Image::PixelFormat formatOf(const vexo_pictures::Entry& e)
    {
        return e.size > 0 && e.data[0] == 3 ? juce::Image::RGB : juce::Image::ARGB;
    }

    // The picture with every slice that `wanted` touches unpacked.
    juce::ImagePixelData& pixels(juce::Rectangle<int> wanted)
    {
        const std::scoped_lock sl(unpacking);
        if (decoded.isNull()) start();
        if (unpacked.size() > unpackedCount)
        {
            const juce::Image::BitmapData all(decoded, juce::Image::BitmapData::readWrite);
            for (int k = 0; k < form.slices(); ++k)
                if (form.area(k).intersects(wanted)) unpack(k, all);
        }
        return *decoded.getPixelData();
    }

    // Slice k, after the first slice, which later slices are packed against. Stored bytes that do not
    // hold a slice leave it blank.
    void unpack(int k, const juce::Image::BitmapData& all)
    {
        if (unpacked[static_cast<size_t>(k)]) return;
        if (k > 0) unpack(0, all);
        if (!form.unpackSlice(k, all)) decoded.clear(form.area(k));
        unpacked[static_cast<size_t>(k)] = true;
        ++unpackedCount;
    }

    // The first read: room for the pixels (not yet written, so not yet resident), logged as the
    // picture's decode. Stored bytes that do not hold the picture leave it blank, at its size.
    void start()
    {
        const bool readable = form.isValid() && form.format() == pixelFormat;
        decoded = juce::Image(pixelFormat, width, height, !readable, juce::SoftwareImageType());
        unpacked.assign(readable ? static_cast<size_t>(form.slices()) : 0, false);
        auto& log = decodeLog();
        const juce::ScopedLock sl(log.lock);
        ++log.counts[entry.name];
        ++log.total;
    }

    const vexo_pictures::Entry& entry;
    const pixel_form::Reader form;
    std::mutex unpacking;
    juce::Image decoded;
    std::vector<bool> unpacked;
    size_t unpackedCount = 0;
};

// Exact names first; the pages also name a few pictures without the "_png" ending.
const vexo_pictures::Entry* lookup(const char* name)
{
    if (name == nullptr) return nullptr;
    if (const auto* e = vexo_pictures::find(name)) return e;
    return vexo_pictures::find((std::string(name) + "_png").c_str());
}

} // namespace

juce::Image Pictures::get(const char* name)
{
    const auto* e = lookup(name);
    if (e == nullptr) return {};
    // The lock keeps two threads from making two images of one picture.
    const auto hash = cacheKey(*e);
    auto& log = decodeLog();
    const juce::ScopedLock sl(log.lock);
    auto image = juce::ImageCache::getFromHashCode(hash);
    if (image.isNull())
    {
        image = juce::Image(*new StoredPixels(*e));
        juce::ImageCache::addImageToCache(image, hash);
    }
    return image;
}

juce::Image Pictures::get(const juce::String& name)
{
    return get(name.toRawUTF8());
}

bool Pictures::exists(const char* name)
{
    return lookup(name) != nullptr;
}

int Pictures::frameCount(const char* name)
{
    const auto* e = lookup(name);
    return e != nullptr ? e->frames : 0;
}

bool Pictures::isVertical(const char* name)
{
    const auto* e = lookup(name);
    return e != nullptr && e->vertical;
}

juce::Rectangle<int> Pictures::frameRect(const juce::Image& strip, int frames, int k, bool vertical)
{
    if (frames < 2) return strip.getBounds();
    k = juce::jlimit(0, frames - 1, k);
    if (vertical)
    {
        const int h = strip.getHeight() / frames;
        return {0, k * h, strip.getWidth(), h};
    }
    const int w = strip.getWidth() / frames;
    return {k * w, 0, w, strip.getHeight()};
}

juce::Rectangle<int> Pictures::frameRect(const char* name, int k)
{
    const auto* e = lookup(name);
    if (e == nullptr) return {};
    if (e->frames < 2) return {0, 0, e->width, e->height};
    k = juce::jlimit(0, e->frames - 1, k);
    if (e->vertical)
    {
        const int h = e->height / e->frames;
        return {0, k * h, e->width, h};
    }
    const int w = e->width / e->frames;
    return {k * w, 0, w, e->height};
}

int Pictures::decodeCount()
{
    auto& log = decodeLog();
    const juce::ScopedLock sl(log.lock);
    return log.total;
}

int Pictures::decodeCount(const char* name)
{
    const auto* e = lookup(name);
    if (e == nullptr) return 0;
    auto& log = decodeLog();
    const juce::ScopedLock sl(log.lock);
    const auto it = log.counts.find(e->name);
    return it != log.counts.end() ? it->second : 0;
}

juce::StringArray Pictures::decodedNames()
{
    auto& log = decodeLog();
    const juce::ScopedLock sl(log.lock);
    juce::StringArray names;
    for (const auto& [name, count] : log.counts) names.add(name);
    return names;
}

juce::StringArray Pictures::cachedNames()
{
    juce::StringArray names;
    const auto* entries = vexo_pictures::entries();
    for (int i = 0; i < vexo_pictures::entryCount(); ++i)
        if (juce::ImageCache::getFromHashCode(cacheKey(entries[i])).isValid()) names.add(entries[i].name);
    return names;
}

void Pictures::resetDecodeCounts()
{
    auto& log = decodeLog();
    const juce::ScopedLock sl(log.lock);
    log.counts.clear();
    log.total = 0;
}

} // namespace gui_modules
