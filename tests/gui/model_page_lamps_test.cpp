// The lamps of the dynamics, gate and EQ model pages tell the truth: each is lit exactly while its
// function is on, whatever frame order its picture has.
#include "dyn_model_test_env.h"
#include "eqpage_test_env.h"
#include "gui/models/EqModel.h"
#include "lamp_frames.h"

#include <string>
#include <vector>

namespace modelpagelampstest
{
using dynmodeltest::DynModelTest;

// Copies JUCE's own child array into the vector type the lamp helper is given. It holds bare
// pointers, so the list is good only while the page keeps these children.
std::vector<juce::Component*> childrenOf(juce::Component& page)
{
    const auto& children = page.getChildren();
    return {children.begin(), children.end()};
}

TEST_F(DynModelTest, EveryLampOfADynamicsOrGatePageIsLitExactlyWhileItsFunctionIsOn)
{
    // Sums what the helper returns for each page. The floor at the end fails the test if the loop
    // skipped its pages or found hardly any lamps to check.
    int checked = 0;
    for (int code = 1; code < DynModel::numCodes; ++code)
    {
        // Codes without a page factory have nothing to show and are passed over.
        if (DynModel::pageFactory(code) == nullptr) continue;
        Shown shown(code);
        ASSERT_NE(shown.page, nullptr) << code;
        guitest::settle();
        checked += lampframes::expectLampsFollowTheirFunctions(childrenOf(*shown.page),
                                                               "dynamics model " + std::to_string(code));
    }
    EXPECT_GE(checked, 20);
}

class EqModelLamps : public eqpagetest::PageTest<EqModel>
{
};

TEST_F(EqModelLamps, EveryLampOfAnEqPageIsLitExactlyWhileItsFunctionIsOn)
{
    int checked = 0;
    for (int code = 1; code < EqModel::numCodes; ++code)
    {
        if (EqModel::pageFactory(code) == nullptr) continue;
        select(eqpagetest::inputStrip);
        ae::Cequalizer* eq = eqpagetest::eqOf(eqpagetest::inputStrip);
        // A selector position is not a model code, so the positions are searched for the one that
        // carries this code.
        for (int i = 0; i < eq->mdl->steps(); ++i)
            if (eq->getModelCode(i) == code) eq->mdl->setPos(i);
        // The page is fetched only after the switch has settled and the view has been given its
        // parameters again, so the lamps checked belong to this model.
        settle();
        view->setParams();
        guitest::settle();
        auto* page = view->shownPage();
        ASSERT_NE(page, nullptr) << code;
        checked += lampframes::expectLampsFollowTheirFunctions(childrenOf(*page),
                                                               "EQ model " + std::to_string(code));
    }
    EXPECT_GE(checked, 7);
}

} // namespace modelpagelampstest
