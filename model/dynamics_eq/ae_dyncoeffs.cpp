/*
 * Sends coefficient words to the processor and gives each dynamics model its starting image. The
 * post functions choose the input, bus or aux channel by usage and do nothing while AE is null. An
 * alginit function writes its image into the block from word 0 but posts it from word 5, or 6 for
 * the warmth, so the lowest words stay in the block. The corvanline models load constants; the
 * others go through loadImage as zeros, some with table addresses.
 */
#include "model/dynamics_eq/ae_dyncoeffs.h"

#include "model/audio/ae.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/ae_dynalgo.h"

#include <algorithm>
#include <initializer_list>

namespace ae::dync
{

// The pointer moves on by first, and first is also sent as the offset, so word 7 of the block goes
// out as word 7 of the coefficient area. No length is checked: the caller keeps first + count
// within the block.
void post(int usage, int index, const float* block, int first, int count, bool flag)
{
    if (AE == nullptr) return;
    if (usage == 0 || usage == 1)
        AE->dspInput->ch[index]->dyn_coeffs(usage, block + first, false, first, count, flag);
    else if (usage == 2)
        AE->dspBus->bus[index]->dyn_coeffs(block + first, false, first, count, flag);
    else if (usage == 3)
        AE->dspBus->aux[index]->dyn_coeffs(block + first, first, count, flag);
}

// Passes true where post passes false, which selects the filter area. Unlike post it reads words
// from their start; offset applies to the destination alone.
void postFilter(int usage, int index, const void* words, int offset, int count)
{
    if (AE == nullptr) return;
    if (usage == 0 || usage == 1)
        AE->dspInput->ch[index]->dyn_coeffs(usage, words, true, offset, count, false);
    else if (usage == 2)
        AE->dspBus->bus[index]->dyn_coeffs(words, true, offset, count, false);
}

void postWarmth(int usage, int index, const float* words)
{
    if (AE == nullptr) return;
    if (usage == 0 || usage == 1)
        AE->dspInput->ch[index]->warmth_coeffs(usage, words);
    else if (usage == 2)
        AE->dspBus->bus[index]->warmth_coeffs(words);
}

} // namespace ae::dync

namespace ae
{
namespace
{

// A processor table address, which differs between the input-channel processor and the bus one.
struct Ctableword
{
    int word;
    int32_t input;
    int32_t bus;
};

// Loads words 0..n-1 of the image (zeros past cf's end) and posts first..n-1 with the initial flag.
void loadImage(int usage, int index, float* block, int n, int first, std::initializer_list<float> cf,
               std::initializer_list<Ctableword> tables = {})
{
    // Clears all n words, so a list shorter than n leaves zeros behind it, and the min below cuts
    // a longer list at n. The caller must keep n within the 64 words of the block.
    std::fill(block, block + n, 0.0f);
    std::copy_n(cf.begin(), std::min<size_t>(cf.size(), static_cast<size_t>(n)), block);
    // Follows the fill, which would otherwise wipe the addresses. Usages 0 and 1 take the input
    // address, 2 and 3 the bus one: word 14 of the dbx160 becomes 0xb36fa on a channel and 0xb4c02
    // on a bus.
    for (const Ctableword& t : tables) dync::putInt(block, t.word, usage <= 1 ? t.input : t.bus);
    dync::post(usage, index, block, first, n - first, true);
}

// Shared by the gate and the ducker, which both post words 5 to 20 of it.
constexpr float gateImage[21] = {0, 0, 0, 1, 0,       1e-16f, 1,           0.01f, 0.0625f, 0,     0,
                                 0, 0, 0, 1, 0.0004f, 0.84f,  0.99477768f, 0,     0,       0.125f};

// Words 35..42 of the compressor image are integers.
constexpr int32_t compImageInts[8] = {
    static_cast<int32_t>(0xffffffe1u), 20,        788, 1291, static_cast<int32_t>(0xfaf1038cu), 0x1d866a45,
    static_cast<int32_t>(0xa788c585u), 0x7ffd10c0};

// Lays the integer words over the float image before posting: the zeros at 35 to 42 only hold
// their place, and word 12 becomes -1. putInt copies the bits, whereas a plain assignment would
// turn the integer 20 into the float 20.0. Words 5 to 44 go out, 40 in all.
void loadCompImage(int usage, int index, float* block)
{
    const float image[45] = {0,
                             0,
                             0,
                             1,
                             0,
                             0.99542701f,
                             0.004573f,
                             0,
                             1,
                             1,
                             1e-8f,
                             0,
                             0,
                             1.27144122f,
                             -5.04934978f,
                             8.34938812f,
                             -8.07109833f,
                             3.49974155f,
                             1,
                             5,
                             0,
                             1,
                             0,
                             -0.5f,
                             20,
                             1,
                             0,
                             1,
                             0.00125998f,
                             0,
                             0,
                             0,
                             0,
                             0.01190476f,
                             0.08333333f,
                             0,
                             0,
                             0,
                             0,
                             0,
                             0,
                             0,
                             0,
                             1,
                             0.125f};
    std::copy_n(image, 45, block);
    dync::putInt(block, 12, -1);
    for (int i = 0; i < 8; ++i) dync::putInt(block, 35 + i, compImageInts[i]);
    dync::post(usage, index, block, 5, 40, true);
}

} // namespace

void gate_alginit_corvanline_gate(int usage, int index, float* block)
{
    std::copy_n(gateImage, 21, block);
    dync::post(usage, index, block, 5, 16, true);
}

void gate_alginit_corvanline_ducker(int usage, int index, float* block)
{
    std::copy_n(gateImage, 21, block);
    // The ducker differs from the gate image in two words: 12 goes from 0 to 1 and 14 from 1 to 0.
    // Both are changed before the post, which sends the words as they stand in the block.
    block[12] = 1.0f;
    block[14] = 0.0f;
    dync::post(usage, index, block, 5, 16, true);
}

void comp_alginit_corvanline_comp(int usage, int index, float* block)
{
    loadCompImage(usage, index, block);
}

void comp_alginit_corvanline_exp(int usage, int index, float* block)
{
    loadCompImage(usage, index, block);
}

// The emulations' images are processor constants that mean nothing outside the processor: they load
// as zeros of the model's length, with the processor table addresses where the model has them.

void gate_alginit_neve88rs(int usage, int index, float* block)
{
    loadImage(usage, index, block, 38, 5, {});
}

void gate_alginit_drawmer241(int usage, int index, float* block)
{
    loadImage(usage, index, block, 35, 5, {});
}

void gate_alginit_ssl9000j(int usage, int index, float* block)
{
    loadImage(usage, index, block, 29, 5, {});
}

void dyn_alginit_dyneq(int usage, int index, float* block)
{
    loadImage(usage, index, block, 34, 5, {});
}

void dyn_alginit_dyneq2(int usage, int index, float* block)
{
    // 48 words are fewer than twice the 34 of dyneq, so the second band cannot be a full copy of
    // that model's image placed 34 words further on.
    loadImage(usage, index, block, 48, 5, {});
}

void dyn_alginit_warmth(int usage, int index, float* block)
{
    // Posts from word 6 where the other models start at 5, which makes 13 words, 6 to 18.
    loadImage(usage, index, block, 19, 6, {});
}

void dyn_alginit_dbx902(int usage, int index, float* block)
{
    loadImage(usage, index, block, 20, 5, {});
}

void dyn_alginit_combo(int usage, int index, float* block)
{
    loadImage(usage, index, block, 49, 5, {});
}

void dyn_alginit_pse545(int usage, int index, float* block)
{
    loadImage(usage, index, block, 27, 5, {});
}

void dyn_alginit_transient(int usage, int index, float* block)
{
    loadImage(usage, index, block, 39, 5, {});
}

void dyn_alginit_autogain(int usage, int index, float* block)
{
    loadImage(usage, index, block, 36, 5, {});
}

void comp_alginit_dbx160(int usage, int index, float* block)
{
    loadImage(usage, index, block, 36, 5, {}, {{14, 0xb36fa, 0xb4c02}});
}

void comp_alginit_dbx560(int usage, int index, float* block)
{
    loadImage(usage, index, block, 35, 5, {});
}

void comp_alginit_d241c(int usage, int index, float* block)
{
    loadImage(usage, index, block, 44, 5, {});
}

void comp_alginit_n33609(int usage, int index, float* block)
{
    // Words 5 and 6, the first two posted, hold the addresses. In the entries of this file the bus
    // address is the input one plus 0x1508, here 0xb38fa + 0x1508 = 0xb4e02.
    loadImage(usage, index, block, 43, 5, {}, {{5, 0xb38fa, 0xb4e02}, {6, 0xb396e, 0xb4e76}});
}

void comp_alginit_ssl9000(int usage, int index, float* block)
{
    // The longest image: 64 words fill Cdynamics::buffer exactly, so a single word more would be
    // written past its end. Words 5 to 63 are posted, 59 in all.
    loadImage(usage, index, block, 64, 5, {});
}

void comp_alginit_sslgbus(int usage, int index, float* block)
{
    loadImage(usage, index, block, 33, 5, {});
}

void comp_alginit_d3(int usage, int index, float* block)
{
    loadImage(usage, index, block, 30, 5, {});
}

void comp_alginit_u1176(int usage, int index, float* block)
{
    loadImage(usage, index, block, 24, 5, {});
}

void comp_alginit_la2a(int usage, int index, float* block)
{
    loadImage(usage, index, block, 30, 5, {});
}

void comp_alginit_f670(int usage, int index, float* block)
{
    loadImage(usage, index, block, 34, 5, {});
}

void comp_alginit_mpress(int usage, int index, float* block)
{
    loadImage(usage, index, block, 42, 5, {});
}

void comp_alginit_distress(int usage, int index, float* block)
{
    loadImage(usage, index, block, 23, 5, {}, {{11, 0xb38f4, 0xb4dfc}});
}

void comp_alginit_api225l(int usage, int index, float* block)
{
    loadImage(usage, index, block, 49, 5, {}, {{5, 0xb3a40, 0xb4f48}, {6, 0xb3aa6, 0xb4fae}});
}

void comp_alginit_tla100a(int usage, int index, float* block)
{
    loadImage(usage, index, block, 51, 5, {});
}

void comp_alginit_neve88rs(int usage, int index, float* block)
{
    loadImage(usage, index, block, 57, 5, {});
}

void comp_alginit_lmcplus(int usage, int index, float* block)
{
    loadImage(usage, index, block, 35, 5, {});
}

void comp_alginit_oneknob(int usage, int index, float* block)
{
    loadImage(usage, index, block, 37, 5, {});
}

void comp_alginit_triband(int usage, int index, float* block)
{
    // Ends at word 56, so words 57 to 63 of the block keep the zeros from the model switch.
    loadImage(usage, index, block, 57, 5, {});
}

} // namespace ae
