// Byte-coded node protocol decoder: the input is fed byte by byte to one parser on a started tree,
// with a reply stream for requests and a payload receiver that reads every byte it is given.
#include "core/binarystream.h"
#include "core/ncl_nodeexec.h"
#include "core/sample_tree.h"

#include <cstddef>
#include <cstdint>

namespace
{
class CountingStream : public Cbinarystream
{
public:
    void putbyte(unsigned char b) override { sum += b; }
    unsigned sum = 0;
};

unsigned payloadSum = 0;

void receive(void*, ncl::Cnode*, unsigned count, const unsigned char* payload, int size)
{
    for (int i = 0; i < size; i++) payloadSum += payload[i];
    payloadSum += count;
}

sample::Tree& tree()
{
    static sample::Tree* t = []
    {
        auto* n = new sample::Tree;
        sample::buildConsole(*n, 2);
        n->root.start();
        ncl::Cnodeexec::setRecordReceiver(n->root.seek("cfg.title"), receive, nullptr);
        ncl::Cnodeexec::setRecordReceiver(n->root.seek("ch.1.config.name"), receive, nullptr);
        return n;
    }();
    return *t;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CountingStream out;
    ncl::Cnodeexec parser(&tree().root, 1, true, false, nullptr, &out);
    for (size_t i = 0; i < size; i++) parser.exec_bin(data[i]);
    parser.finish();
    return 0;
}
