#include "model/audio/ae_config.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fx.h"

#include "core/ncl_par.h"

#include <algorithm>

namespace ae
{

namespace
{
constexpr int displayTop = 4096;
// Headroom of the band words over the display's 0 dB.
constexpr double bandOffset = 6.0;
// Frames the automatic gain waits after a cut before it rises again, and its limits in dB.
constexpr int autoHoldFrames = 41;
constexpr float autoGainMax = 50.0f;
constexpr float autoGainStep = 0.1f;
constexpr float autoGainHeadroom = 2.0f;
constexpr int detectorAvg = 2;
} // namespace

int16_t* Cfx::getRtaLevels()
{
    return analysis1->rtaWords;
}

// Cuts at once when a band would pass 0 dB, then rises slowly after a quiet spell.
float Cfx::autoGain(double scale)
{
    float m = -128.0f;
    for (const int16_t w : analysis1->rtaWords)
        m = std::max(m, static_cast<float>(w * scale + bandOffset + static_cast<double>(rtaGain)));
    if (m > 0.0f)
    {
        rtaHold = autoHoldFrames;
        rtaGain -= m;
    }
    else if (rtaHold > 0)
        --rtaHold;
    else if (rtaGain < autoGainMax)
        rtaGain += autoGainStep;
    return rtaGain - autoGainHeadroom;
}

void Cfx::rtaProcess()
{
    const int detector = rtacfg->rtadet->getPos();
    const double scale = detector == 0 ? 1.0 / 128.0 : 1.0 / 256.0;
    const float g = rtacfg->rtaauto->getPos() > 0 ? autoGain(scale) : rtacfg->rtagain->value.load();
    if (rtacfg->freeze->getPos() > 0) return;

    const float range = rtacfg->rtarange->value;
    for (int i = 0; i < fxRtaBands; ++i)
    {
        const auto v =
            static_cast<float>(analysis1->rtaWords[i] * scale + bandOffset + static_cast<double>(g));
        const float scaled = v / range * static_cast<float>(displayTop) + static_cast<float>(displayTop);
        const int y =
            std::clamp(static_cast<int>(std::clamp(scaled, -1.0f, displayTop + 1.0f)), 0, displayTop);
        rta[i] = static_cast<int16_t>(detector == detectorAvg ? (15 * rta[i] + y) / 16 : y);
    }
}

const uint8_t* Cfx::getScopeArray() const
{
    return analysis2->scope;
}

float Cfx::getCorrelation() const
{
    return analysis2->correlation;
}

void Cfx::getTruePeak(float* a, float* b) const
{
    *a = analysis2->truePeak[0];
    *b = analysis2->truePeak[1];
}

void Cfx::getLoudness(float* a, float* b) const
{
    *a = analysis2->loudness[0];
    *b = analysis2->loudness[1];
}

float Cfx::getSpl() const
{
    return analysis2->spl;
}

} // namespace ae
