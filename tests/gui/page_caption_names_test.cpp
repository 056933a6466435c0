// The captions of the effect pages read as names a user knows: a parameter that a page makes for
// itself (a switch of its own, a section selector) is never captioned with its internal name, which
// the captions take when a parameter has no name for the user, nor with a key of the model's own.
#include "fx_page_test_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/models/PageCaptions.h"

#include <set>
#include <string>

namespace pagecaptionnamestest
{
using namespace fxpagetest;

class PageCaptionNames : public FxPageTest
{
};

// The captions of `c` and of the panels in it that write their own, and the internal names of the
// parameters made by the page (none of the unit's) that its widgets on show edit.
void collect(juce::Component& c, std::set<std::string>& captions, std::set<std::string>& ownNames)
{
    if (auto* captioned = dynamic_cast<gui_models::CaptionedPage*>(&c))
        for (const auto& caption : captioned->pageCaptions().captions())
            captions.insert(caption.text.toStdString());
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        if (const ncl::Cpar* p = pageWidgetParam(*child); p != nullptr && p->parent == nullptr)
            ownNames.insert(p->name.load());
        collect(*child, captions, ownNames);
    }
}

TEST_F(PageCaptionNames, NoCaptionIsTheInternalNameOfAParameterThePageMakes)
{
    int ownParameters = 0;
    for (int code = 1; code < fxpages::numCodes; ++code)
        eachSection(code,
                    [&](FxModelBase& page, int s)
                    {
                        std::set<std::string> captions, ownNames;
                        collect(page, captions, ownNames);
                        for (const auto& name : ownNames)
                            EXPECT_EQ(captions.count(name), 0u)
                                << "model " << code << " section " << s << " captions " << name;
                        // A key with an underscore (the pitch keys' "sw_db") is the model's, not a name.
                        for (const auto& caption : captions)
                            EXPECT_EQ(caption.find('_'), std::string::npos)
                                << "model " << code << " section " << s << " captions " << caption;
                        ownParameters += int(ownNames.size());
                    });
    // DIMENSION's all-off button and the section selectors of the channel-strip and mastering pages.
    EXPECT_GE(ownParameters, 6);
}

} // namespace pagecaptionnamestest
