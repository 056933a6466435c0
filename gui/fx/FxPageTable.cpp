/*
 * Turns an effect's model code into a function that builds its page, the page's height, its
 * display name and its picture in the preview strip. The factories sit in an array indexed by
 * code, filled once during static initialisation and constant afterwards. The page and height
 * lookups go through that array, the name comes from a search of the effect unit's model table,
 * and the preview is cut out by arithmetic on the code. A code outside 0..64 gives null, 0 or an
 * empty result instead of an index past the array.
 */
#include "gui/fx/FxPageTable.h"

#include "gui/fx/FxAngel.h"
#include "gui/fx/FxBBD.h"
#include "gui/fx/FxChorus.h"
#include "gui/fx/FxCombinator.h"
#include "gui/fx/FxDeEsser.h"
#include "gui/fx/FxDelayReverb.h"
#include "gui/fx/FxDeluxe.h"
#include "gui/fx/FxDimension.h"
#include "gui/fx/FxDoubleVocal.h"
#include "gui/fx/FxDualPitch.h"
#include "gui/fx/FxEnhancer.h"
#include "gui/fx/FxEqPages.h"
#include "gui/fx/FxExciter.h"
#include "gui/fx/FxExternal.h"
#include "gui/fx/FxFlanger.h"
#include "gui/fx/FxGEQ.h"
#include "gui/fx/FxGatedReverb.h"
#include "gui/fx/FxJazzClean.h"
#include "gui/fx/FxLumbrix.h"
#include "gui/fx/FxMastering.h"
#include "gui/fx/FxMoodFilter.h"
#include "gui/fx/FxOilCan.h"
#include "gui/fx/FxPhaser.h"
#include "gui/fx/FxPitchFix.h"
#include "gui/fx/FxPlateReverb.h"
#include "gui/fx/FxPrecisionLimiter.h"
#include "gui/fx/FxPsychoBass.h"
#include "gui/fx/FxReverseReverb.h"
#include "gui/fx/FxRotarySpeaker.h"
#include "gui/fx/FxShimmer.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/fx/FxSpringReverb.h"
#include "gui/fx/FxStandardReverb.h"
#include "gui/fx/FxStereoDelay.h"
#include "gui/fx/FxStereoPitch.h"
#include "gui/fx/FxStripPages.h"
#include "gui/fx/FxSubMonster.h"
#include "gui/fx/FxSubOctaver.h"
#include "gui/fx/FxTapeDelay.h"
#include "gui/fx/FxTapeMachine.h"
#include "gui/fx/FxTremolo.h"
#include "gui/fx/FxTripleDeq.h"
#include "gui/fx/FxUkRock.h"
#include "gui/fx/FxUltraTapDelay.h"
#include "gui/fx/FxVelvetImg.h"
#include "gui/fx/FxVexoAmp.h"
#include "gui/fx/FxVintagePlate.h"
#include "gui/fx/FxVintageReverb.h"
#include "gui/fx/FxVintageRoom.h"
#include "gui/fx/FxZRV3Reverb.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"
#include "model/fx/ae_fxtable.h"

#include <array>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace pagetable_parts
{
// The strip EQ pages share the FxEqPage template, so the parameter here is the emulation it is
// instantiated with, not a page class. The unnamed flag is there only to match the Factory
// signature.
template <class EqPage> std::unique_ptr<FxModelBase> eqPage(bool)
{
    return std::make_unique<FxEqPage<EqPage>>();
}

template <class Page> std::unique_ptr<FxModelBase> page(bool)
{
    return std::make_unique<Page>();
}

// The type is a template argument because Factory is a plain function pointer and can't carry a
// captured value. Each code therefore needs its own instantiation.
template <int Type> std::unique_ptr<FxModelBase> standardReverb(bool)
{
    return std::make_unique<FxStandardReverb>(Type);
}

// Model code to page: NONE has none; 2..7 are the standard reverb page built with the code as its
// type, 53..59 are the strip EQ's emulation pages.
const std::array<fxpages::Factory, fxpages::numCodes> factories = []
{
    // Value-initialised, so an entry left unassigned is null. That is how NONE, code 0, comes to
    // have no page.
    std::array<fxpages::Factory, fxpages::numCodes> f{};
    // The one page that uses the framed flag. The lambda captures nothing, which lets it convert
    // to a Factory.
    f[1] = [](bool framed) -> std::unique_ptr<FxModelBase> { return std::make_unique<FxExternal>(framed); };
    f[2] = standardReverb<2>;
    f[3] = standardReverb<3>;
    f[4] = standardReverb<4>;
    f[5] = standardReverb<5>;
    f[6] = standardReverb<6>;
    f[7] = standardReverb<7>;
    f[8] = page<FxVintageRoom>;
    f[9] = page<FxVintageReverb>;
    f[10] = page<FxVintagePlate>;
    f[11] = page<FxGatedReverb>;
    f[12] = page<FxReverseReverb>;
    f[13] = page<FxShimmer>;
    f[14] = page<FxSpringReverb>;
    f[15] = page<FxChorus>;
    f[16] = page<FxFlanger>;
    f[17] = page<FxDimension>;
    f[18] = page<FxStereoDelay>;
    f[19] = page<FxUltraTapDelay>;
    f[20] = page<FxTapeDelay>;
    f[21] = page<FxOilCan>;
    f[22] = page<FxBBD>;
    f[23] = page<FxDelayReverb>;
    f[24] = page<FxStereoPitch>;
    f[25] = page<FxDualPitch>;
    f[26] = page<FxZRV3Reverb>;
    f[27] = page<FxPlateReverb>;
    f[28] = page<FxPrecisionLimiter>;
    f[29] = page<FxDeEsser>;
    f[30] = page<FxPsychoBass>;
    f[31] = page<FxEnhancer>;
    f[32] = page<FxExciter>;
    f[33] = page<FxRotarySpeaker>;
    f[34] = page<FxPhaser>;
    f[35] = page<FxTremolo>;
    f[36] = page<FxVexoAmp>;
    f[37] = page<FxGEQ>;
    f[38] = page<FxDoubleVocal>;
    f[39] = page<FxPitchFix>;
    f[40] = page<FxTapeMachine>;
    f[41] = page<FxUkRock>;
    f[42] = page<FxAngel>;
    f[43] = page<FxJazzClean>;
    f[44] = page<FxDeluxe>;
    f[45] = page<FxMoodFilter>;
    f[46] = page<FxSubOctaver>;
    f[47] = page<FxCombinator>;
    f[48] = page<FxLumbrix>;
    f[49] = page<FxSubMonster>;
    f[50] = page<FxVelvetImg>;
    f[51] = page<FxSpeakerPro>;
    f[52] = page<FxTripleDeq>;
    f[53] = eqPage<EqSoulAn>;
    f[54] = eqPage<EqEven88>;
    f[55] = eqPage<EqEven84>;
    f[56] = eqPage<EqFort110>;
    f[57] = eqPage<EqPulsar>;
    f[58] = eqPage<Eq4mach>;
    f[59] = eqPage<EqPia560>;
    f[60] = page<FxEvenChannel>;
    f[61] = page<FxSoulChannel>;
    f[62] = page<FxVintageChannel>;
    f[63] = page<FxBusChannel>;
    f[64] = page<FxMastering>;
    return f;
}();

// Accepts NONE as well, so passing this test doesn't mean that a page exists; the array entry may
// still be null.
bool inRange(int code)
{
    return code >= 0 && code < fxpages::numCodes;
}
} // namespace pagetable_parts
using namespace pagetable_parts;

namespace fxpages
{
// Callers must test the result before calling it: null stands both for NONE and for a code out of
// range.
Factory factory(int code)
{
    return inRange(code) ? factories[static_cast<size_t>(code)] : nullptr;
}

int height(int code)
{
    // Has to come before the comparison below, which alone would give 408 for code 65 and 336 for
    // code -1.
    if (factory(code) == nullptr) return 0;
    // Decided by code order alone: 59 gives 336 and 60 gives 408. A page of normal height added
    // after the tall ones would need a different test here.
    return code >= firstTall ? FxModelBase::tallPageHeight : FxModelBase::pageHeight;
}

juce::String displayName(int code)
{
    // Leaves before the model table is touched. NONE passes and is looked up like the other codes.
    if (!inRange(code)) return {};
    ae::Cfxunit::create_tables();
    // Compares modelCode row by row instead of indexing by code, so the table's order doesn't
    // matter. The first match wins, and a code without a row ends in the empty string below.
    for (int i = 0; i < ae::Cfxunit::nummodels_full; ++i)
        if (ae::Cfxunit::f_table_full[i].modelCode == code)
            return juce::String::fromUTF8(ae::Cfxunit::f_table_full[i].name);
    return {};
}
// NONE has a row here although it has no page. Code 37, for example, gives y = 37 x 48 = 1776, and
// the last code, 64, covers y 3072 up to 3120.
juce::Rectangle<int> previewSource(int code)
{
    constexpr int w = 158, row = 48;
    if (code < none || code >= numCodes) return {};
    return {0, code * row, w, row};
}

void drawPreview(juce::Graphics& g, int code, int x, int y)
{
    const juce::Rectangle<int> source = previewSource(code);
    // An empty rectangle means that the code has no row, so the strip isn't fetched for it.
    if (source.isEmpty()) return;
    const juce::Image strip = gui_modules::Pictures::get("fxpreviewV48RGB_png");
    // Destination and source have the same size, so the row is copied without scaling in the
    // context's own units.
    g.drawImage(strip, x, y, source.getWidth(), source.getHeight(), source.getX(), source.getY(),
                source.getWidth(), source.getHeight());
}
} // namespace fxpages
