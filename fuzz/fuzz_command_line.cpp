// Command lines as a user or a launcher types them: the bytes split at NUL into arguments, checked
// the way the editor checks its own before it starts.
#include "app/VEXOEditApplication.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    juce::StringArray args;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == 0)
        {
            args.add(juce::String::fromUTF8(text + start, static_cast<int>(i - start)));
            start = i + 1;
        }
    VEXOEditApplication::performCommandLine(args);
    return 0;
}
