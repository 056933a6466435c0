#pragma once

#include "gui/fx/FxModelBase.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace gui_modules
{
class FxRadioButton;
}
namespace ncl
{
class CparInt;
}

// A tall effect page with a row of section tabs above its panel: only the widgets of the section
// chosen are shown. The section is the page's own: it survives binding to another unit and is
// neither sent nor stored.
class FxSectionPage : public FxModelBase
{
public:
    static constexpr int sectionId = 1;
    static constexpr int tabWidth = 76, tabHeight = 48;
    static constexpr int headerHeight = 44;

    // One tab per picture (two frames side by side: unlit, lit); the second section shows first.
    FxSectionPage(std::initializer_list<const char*> tabPictures, bool metered);
    FxSectionPage(std::span<const char* const> tabPictures, bool metered);
    ~FxSectionPage() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The section shown now, 0-based.
    int section() const;
    ncl::CparInt& sectionParam() const { return *sectionPar; }
    gui_modules::FxRadioButton& tab(int i) const { return *tabs[static_cast<size_t>(i)]; }
    int tabCount() const { return static_cast<int>(tabs.size()); }

protected:
    // Declares that `c` belongs to `section` (0-based): shown only while it is the current one.
    void inSection(juce::Component& c, int section);
    void placeTabs();

private:
    void showSection();

    const std::unique_ptr<ncl::CparInt> sectionPar;
    std::vector<std::unique_ptr<gui_modules::FxRadioButton>> tabs;
    std::vector<std::pair<juce::Component*, int>> members;
    ncl::Clistener sectionListener{this, nullptr, sectionId};
};
