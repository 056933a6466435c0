// Filter designs and response curves: the time of one design of each kind (plain bilinear, matched
// closed form, table-corrected), and of a whole curve as the graphs draw it: 500 points over the ten
// sections of a bus EQ, and 300 points over four.
#include "model/audio/aedrv_dummy.h"
#include "model/dynamics_eq/dspmath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Corners swept over the band so that the table-corrected designs take their corrections too.
float corner(int i)
{
    return 20.0f * std::pow(1000.0f, static_cast<float>(i % 64) / 63.0f);
}

template <class F> void design(benchmark::State& state, F f)
{
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    Cbiquad s{};
    int i = 0;
    for (auto _ : state)
    {
        f(s, corner(i++));
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DesignPlainPeq(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.peq(f, 6.0f, 1.4f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignPlainPeq);

void BM_DesignPlainShelf(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.hs12(f, -4.5f, 0.7f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignPlainShelf);

void BM_DesignMatchedPeq(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.hqpeq(f, 6.0f, 1.4f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignMatchedPeq);

void BM_DesignMatchedLowPass(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.hqlp12(f, 0.70710677f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignMatchedLowPass);

void BM_DesignCorrectedShelf(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.hqhs12(f, 7.0f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignCorrectedShelf);

void BM_DesignCorrectedHighPass(benchmark::State& state)
{
    design(state, [](Cbiquad& s, float f) { s.hqhp12(f * 10.0f, BQ_LAYOUT); });
}
BENCHMARK(BM_DesignCorrectedHighPass);

// A bus EQ: low cut and high cut of 24 dB/oct and six bands.
void busEq(Cbiquad* s)
{
    const Cxover48 low(Cxover48::BW24, false, 40.0f, BQ_LAYOUT);
    const Cxover48 high(Cxover48::LR24, true, 16000.0f, BQ_LAYOUT);
    s[0] = low.bq[0];
    s[1] = low.bq[1];
    s[2] = high.bq[0];
    s[3] = high.bq[1];
    s[4].ls12(90.0f, 3.0f, 0.7f, BQ_LAYOUT);
    s[5].hqpeq(250.0f, -4.0f, 2.0f, BQ_LAYOUT);
    s[6].hqpeq(1200.0f, 2.5f, 1.0f, BQ_LAYOUT);
    s[7].hqpeq(3500.0f, -3.0f, 4.0f, BQ_LAYOUT);
    s[8].hqpeq(8000.0f, 2.0f, 0.7f, BQ_LAYOUT);
    s[9].hqhs12(12000.0f, 4.0f, BQ_LAYOUT);
}

// A curve of `points` frequencies spread logarithmically from 20 Hz to 20 kHz.
void curve(benchmark::State& state, int sections, int points, bool parallel)
{
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    Cbiquad s[10];
    busEq(s);
    float out[500];
    for (auto _ : state)
    {
        for (int i = 0; i < points; ++i)
        {
            const float f = 20.0f * std::pow(1000.0f, static_cast<float>(i) / static_cast<float>(points - 1));
            out[i] = parallel ? bq_par_response(f, s, sections, BQ_LAYOUT)
                              : bq_ser_response(f, s, sections, BQ_LAYOUT);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_Curve500Over10(benchmark::State& state)
{
    curve(state, 10, 500, false);
}
BENCHMARK(BM_Curve500Over10)->Unit(benchmark::kMicrosecond);

void BM_Curve300Over4(benchmark::State& state)
{
    curve(state, 4, 300, false);
}
BENCHMARK(BM_Curve300Over4)->Unit(benchmark::kMicrosecond);

void BM_CurveParallel500Over6(benchmark::State& state)
{
    curve(state, 6, 500, true);
}
BENCHMARK(BM_CurveParallel500Over6)->Unit(benchmark::kMicrosecond);

} // namespace
