/*
 * Shows one group of widgets at a time, chosen by a row of tabs. The tabs share a parameter owned
 * by the page; its listener leads to showSection, which sets the visibility of every widget
 * registered through inSection.
 */
#include "gui/fx/FxSectionPage.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/Pictures.h"

FxSectionPage::FxSectionPage(std::initializer_list<const char*> tabPictures, bool metered)
    : FxSectionPage(std::span<const char* const>(tabPictures.begin(), tabPictures.size()), metered)
{
}

FxSectionPage::FxSectionPage(std::span<const char* const> tabPictures, bool metered)
    : FxModelBase(tallPageHeight, metered),
      sectionPar(
          std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 1, static_cast<int>(tabPictures.size())))
{
    sectionPar->setPos(1);
    int pos = 0;
    for (const char* picture : tabPictures)
    {
        // Each tab takes its place in the list as its key, so the third picture selects section 2.
        auto t = std::make_unique<gui_modules::FxRadioButton>(
            tabWidth, tabHeight, pos++, gui_modules::Pictures::get(picture), gui_modules::litSecond,
            gui_modules::FxRadioButton::Role::key);
        t->setParam(sectionPar.get());
        addAndMakeVisible(*t);
        tabs.push_back(std::move(t));
    }
    placeTabs();
    // Attached last, so the initial setPos above does not call back into a half-built page.
    sectionListener.reassign(sectionPar.get());
}

FxSectionPage::~FxSectionPage()
{
    sectionListener.reassign(nullptr);
    for (auto& t : tabs) t->setParam(nullptr);
}

int FxSectionPage::section() const
{
    return sectionPar->getPos();
}

void FxSectionPage::placeTabs()
{
    for (size_t i = 0; i < tabs.size(); ++i)
        layout::apply({{"section tab", *tabs[i], {static_cast<int>(i) * tabWidth, 0}}});
}

void FxSectionPage::inSection(juce::Component& c, int s)
{
    // Only a plain pointer is kept: the caller owns the widget, which must outlive any later
    // section change.
    members.emplace_back(&c, s);
    c.setVisible(s == section());
}

void FxSectionPage::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // Binding leaves the section parameter alone; the visibility is applied again after the base
    // class has bound its widgets.
    showSection();
}

void FxSectionPage::showSection()
{
    for (auto& [c, s] : members) c->setVisible(s == section());
    repaint();
}

void FxSectionPage::listener_callback(int id, ncl::Cnode* node)
{
    if (id == sectionId)
        showSection();
    else
        FxModelBase::listener_callback(id, node);
}
