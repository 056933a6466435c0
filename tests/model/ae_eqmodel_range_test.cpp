#include "core/ncl_node.h"
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/dynamics_eq/dspmath_biquad.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Right after a block switches model, its update can run the new model's design while the slots
// still hold the previous model's values (a frequency where the new model has a switch position,
// a cut where it has an index). Every model designs from any such values without reading outside
// its tables; the sanitizer build sees a read past a table even where it does not crash.
TEST(EqModelRanges, EveryModelDesignsFromAnotherModelsValues)
{
    ncl::Cnode holder;
    std::vector<std::unique_ptr<ncl::Cpar>> owned;
    std::vector<ncl::Cpar*> slots;
    for (int i = 0; i < 32; ++i)
    {
        owned.push_back(std::make_unique<ncl::Cpar>(&holder));
        owned.back()->defineLinFloat("s", nullptr, 0, -30000.0f, 30000.0f, 0.5f, "%.1f");
        slots.push_back(owned.back().get());
    }
    struct Table
    {
        const ae::Ceqmodel* rows;
        int count;
        int usage;
    };
    const Table tables[] = {{ae::f_table_ch, ae::nummodels_ch, ae::EQU_CHANNEL},
                            {ae::f_table_aux, ae::nummodels_aux, ae::EQU_AUX},
                            {ae::f_table_bus, ae::nummodels_bus, ae::EQU_BUS}};
    const float values[] = {-30000.0f, -20.0f, -1.0f, 0.0f, 2.5f, 9.0f, 16.0f, 20000.0f, 30000.0f};
    int designs = 0;
    for (const auto& t : tables)
        for (int r = 0; r < t.count; ++r)
            for (float v : values)
            {
                SCOPED_TRACE(testing::Message() << t.rows[r].code << " usage " << t.usage << " at " << v);
                for (auto* s : slots) s->set(v);
                Cbiquad sections[16];
                t.rows[r].parchg(0, slots.data(), 1.0f, 0xffffu, t.usage, sections);
                ++designs;
            }
    EXPECT_EQ(designs, 20 * 9);
}

} // namespace
