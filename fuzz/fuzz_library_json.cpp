// Library files as they come from other people and other releases: the text is parsed within the
// snapshot budget, upgraded from the version the file names (or, by the first byte, from a forced
// one), and recalled into a live model with its stored scopes, once scoped and once whole.
#include "core/sdlconsole.h"
#include "library/libaction.h"
#include "library/libconvert.h"
#include "library/libfile.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
class NullStream : public Ctextstream
{
public:
    void putchr(char) override {}
};

struct Model
{
    Model()
    {
        cns = &quiet;
        juce::MessageManager::getInstance();
        CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        receiver = std::make_unique<ce::Cscopes>(nullptr, false, true);
    }
    NullStream quiet;
    std::unique_ptr<ce::Cscopes> receiver;
};

Model& model()
{
    static Model m;
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    Model& m = model();
    const uint8_t mode = data[0];
    LibJson doc;
    if (!libParseText(reinterpret_cast<const char*>(data + 1), size - 1, LibFileKind::SnapshotPage, doc))
        return 0;

    LibJson upgraded = doc;
    libConvertToCurrent(upgraded, (mode & 0x0f) == 0 ? libFileVersion(upgraded) : mode & 0x0f);
    LibJson preset = doc;
    if (LibJson* ch = preset.is_object() && preset.contains("ch_data") ? &preset["ch_data"] : nullptr)
        libConvertChannelPreset(*ch, mode & 0x0f, (mode >> 4) % 5, mode % 76);

    const bool routing = (mode & 0x10) != 0;
    LibJson scoped = doc;
    LibAction::load_snapshot(scoped, nullptr, m.receiver.get(), LibAction::LOAD_SCOPED, true, routing);
    if (mode & 0x20)
    {
        LibJson whole = doc;
        LibAction::load_snapshot(whole, nullptr, nullptr, LibAction::LOAD_RESTORE, true, routing);
    }
    return 0;
}
