#pragma once

#include "model/audio/ae_nodeowner.h"

#include <vector>

namespace ae
{
class Ciooutnode;
class Csource;

// The "io" node: every source and output of the console and the router between them.
class Cio : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numOutputGroups = 11;
    static constexpr int numOutputs = 374;
    // Index of the expansion-card output group, whose long name follows the fitted card.
    static constexpr int outputGroupCard = 7;
    static constexpr int outputGroupAux = 1;
    // Node table: sources by id, the AES50 sources again, outputs by number, the AES50 outputs again.
    static constexpr int aes50Count = 144;
    static constexpr int tableOutputs = 541 + aes50Count;
    static constexpr int tableSize = tableOutputs + numOutputs + aes50Count;

    // The 11 short output-group names, then the 11 long ones.
    static const char* outpgrpstrings[2 * numOutputGroups];
    static const int outpcmax[numOutputGroups];
    static int outpcreal[numOutputGroups];
    static const int outpoffs[numOutputGroups];

    Cio();

    Csource* source(int id) const;
    Ciooutnode* output(int number) const;
    // The router input that carries no signal on the current console model.
    int offIndex() const;

    // Applies the console model: real counts and available flags, then the router inputs of the
    // off, local and aux sources.
    void setAllAvailFlags(bool full);
    void setAllRtrIdxs(bool full);

    // Meter tables in 1/256 dB, filled from the console's meter packets; offline they hold -120 dB
    // and let the clip holds run out.
    void setRouterInLevel(int input, int level);
    void setRouterOutLevel(int output, int level);
    void getRouterInLevel(int input, int* level, bool* clip, int meterGroup);
    void getRouterOutLevel(int output, int* level, bool* clip, int meterGroup);

    ncl::CparBool* altsw = nullptr;
    ncl::CparBool* autoaltovr = nullptr;
    ncl::Cnode* in = nullptr;
    ncl::Cnode* out = nullptr;
    ncl::Cnode* table[tableSize] = {};
    std::vector<int> inLevels = std::vector<int>(512, -30720);
    std::vector<int> outLevels = std::vector<int>(512, -30720);
    std::vector<int> inClipHold = std::vector<int>(512, 0);
    std::vector<int> outClipHold = std::vector<int>(512, 0);

private:
    Csource* offSource = nullptr;
    bool fullModel = true;
};

} // namespace ae
