// Preferences files as the disk hands them back: read through the file layer into the system
// configuration node, which applies a whole file or sets a damaged one aside.
#include "core/fileio.h"
#include "core/sdlconsole.h"
#include "model/audio/ae_sysconfig.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>

namespace
{
class NullStream : public Ctextstream
{
public:
    void putchr(char) override {}
};

struct Fixture
{
    Fixture()
    {
        cns = &quiet;
        juce::MessageManager::getInstance();
        fio::Cfileio::setBasepath((folder.getFullPathName() + "/").toRawUTF8());
        folder.getChildFile("VexoEdit").createDirectory();
    }
    NullStream quiet;
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                  .getChildFile("vexo_fuzz_config_" + juce::Uuid().toString());
    ae::Csysconfig syscfg;
};

Fixture& fixture()
{
    static Fixture* f = new Fixture();
    return *f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& f = fixture();
    const juce::File dir = f.folder.getChildFile("VexoEdit");
    const juce::File file = dir.getChildFile("persistent_data_file.txt");
    {
        file.deleteFile();
        juce::FileOutputStream out(file);
        if (size > 0) out.write(data, size);
    }
    f.syscfg.read_persistent_data();
    // What was set aside goes, so that every run starts from one file.
    for (const juce::File& bad : dir.findChildFiles(juce::File::findFiles, false, "*.bad")) bad.deleteFile();
    return 0;
}
