// The console stream as the editor reads it: un-stuffing and channel selection, then channel 1
// into the handler's node decoder on the audio-engine tree. The first byte sets the size of the
// slices the rest arrives in, so escapes and selectors fall across reads. A data request dumps the
// node it names, the root included: all but two entries of every list are disabled, so that a dump
// leaves them out and a run answers in microseconds; their names and hashes still resolve.
#include "link/vexo_handler.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
// Disables every child of `node` after the second, and recurses into the two that stay.
void thin(ncl::Cnode* node)
{
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return;
    int index = 0;
    do
    {
        if (c->isNode())
        {
            if (index++ < 2)
                thin(c);
            else
                c->enable(false);
        }
        c = c->next;
    } while (c != node->firstChild);
}

// Writes go nowhere, at once.
class FuzzHandler : public ruv::VexoHandler
{
public:
    FuzzHandler() : ruv::VexoHandler(nullptr) {}
    ~FuzzHandler() override { stopSending(); }

protected:
    int writeSocket(const void*, int size) override { return size; }
};

FuzzHandler& handler()
{
    static FuzzHandler* h = []
    {
        juce::MessageManager::getInstance();
        CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        AE->start();
        AE->exec("@");
        AE->wait_idle();
        thin(AE);
        return new FuzzHandler();
    }();
    return *h;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHandler& h = handler();
    // A new connection: channel state and decoder start afresh, queued answers are dropped.
    h.connectionMade();
    if (size == 0) return 0;
    size_t slice = 1 + data[0] % 97;
    for (size_t pos = 1; pos < size;)
    {
        const size_t n = std::min(slice, size - pos);
        h.receive(data + pos, n);
        pos += n;
        slice = 1 + (slice * 7 + n) % 97;
    }
    return 0;
}
