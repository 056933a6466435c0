#pragma once

// Shared pieces of the library tests: a temporary library folder, a driver whose clock the test sets
// and a fresh audio-engine tree; the recording user interface is core/ui_recorder.h.

#include "core/ncl_par.h"
#include "core/ui_recorder.h"
#include "library/libaction.h"
#include "model/ae_instance.h"
#include "model/audio/aedrv_dummy.h"
#include "model/juce_shutdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libtest
{

// A driver whose real-time clock reads what the test stored.
class ClockDriver : public CdummyAudioEngine
{
public:
    void get_rtc_timedate(unsigned char* h, unsigned char* mi, unsigned char* s, unsigned char* d,
                          unsigned char* mo, unsigned char* y) override
    {
        if (h) *h = hours;
        if (mi) *mi = minutes;
        if (s) *s = seconds;
        if (d) *d = day;
        if (mo) *mo = month;
        if (y) *y = year;
    }
    unsigned char hours = 9, minutes = 7, seconds = 2, day = 5, month = 3, year = 26;
};

class ScopedClock
{
public:
    ScopedClock() : saved(AEDRV) { AEDRV = &driver; }
    ~ScopedClock() { AEDRV = saved; }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    ClockDriver driver;

private:
    CdummyAudioEngine* saved;
};

// A library folder of its own, removed afterwards.
class TempLibrary
{
public:
    TempLibrary()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo-lib-test-" +
                                   juce::String::toHexString(juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
        LibAction::setLibraryFolder(folder);
    }
    ~TempLibrary()
    {
        folder.setReadOnly(false, true);
        folder.deleteRecursively();
        LibAction::setLibraryFolder(juce::File());
    }
    TempLibrary(const TempLibrary&) = delete;
    TempLibrary& operator=(const TempLibrary&) = delete;

    juce::File file(const char* name) const { return folder.getChildFile(name); }
    juce::File folder;
};

inline std::string readText(const juce::File& f)
{
    juce::MemoryBlock mb;
    f.loadFileAsData(mb);
    return std::string(static_cast<const char*>(mb.getData()), mb.getSize());
}

} // namespace libtest
