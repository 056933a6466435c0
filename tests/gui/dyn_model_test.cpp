// The dynamics model page container: model code to page, the frame, pages built on first use and
// meters read only by the page on show.
#include "dyn_model_test_env.h"

#include <climits>

namespace
{
using namespace dynmodeltest;

TEST_F(DynModelTest, CodesOutsideTheTableHaveNoPage)
{
    for (int code : {INT_MIN, -1, 33, 34, 1000, INT_MAX})
        EXPECT_EQ(DynModel::pageFactory(code), nullptr) << code;
    DynModel container(1150, 400);
    container.modelCode = 40;
    EXPECT_EQ(container.page(40), nullptr);
    EXPECT_EQ(container.shownPage(), nullptr);
}

TEST_F(DynModelTest, NoNodeOrAModelWithoutPageShowsNothingAndNoFrame)
{
    DynModel container(1150, 400);
    container.setParams(nullptr);
    EXPECT_EQ(container.modelCode, 0);
    EXPECT_EQ(container.shownPage(), nullptr);
    EXPECT_EQ(container.getNumChildComponents(), 0);
    EXPECT_EQ(guitest::pixelAt(container, 100, 5).getAlpha(), 0);
    // No block offers code 32; its slot is empty all the same.
    EXPECT_EQ(DynModel::pageFactory(32), nullptr);
    for (int code : {0, 1, 13, 14})
    {
        EXPECT_EQ(DynModel::pageFactory(code), nullptr) << code;
        auto* d = code <= 1 ? gate() : dyn();
        useModel(d, code);
        container.setParams(d);
        EXPECT_EQ(container.modelCode, code);
        EXPECT_EQ(container.shownPage(), nullptr) << code;
        EXPECT_EQ(container.getNumChildComponents(), 0) << code;
        EXPECT_EQ(guitest::pixelAt(container, 100, 5).getAlpha(), 0) << code;
    }
}

} // namespace
