/*
 * Drives the panel of fader strips against a live engine and checks both what it shows and what
 * its buttons write back. A case sets up the model, builds a panel for an area number, clicks a
 * button or changes a parameter, then reads panel and model again. The state is split: fader slots
 * and layer names are reached through CCE, while window offsets, the chosen layer, the page and
 * the selected channel are set in CE. The engine is shared by the whole suite, so values left by
 * one test are still there in the next.
 */
#include "gui/assign/VexoSurface.h"

#include "gui/dialogs/NameEditor.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VexoSurfaceTest : public widgettest::EngineTest
{
protected:
    // This area's panel has four strips and so just the narrow bank buttons, which keeps the
    // paging cases down to steps of 4.
    static constexpr int rack = 4;

    // Page 0 with the editor's own area selected means that no surface counts as being edited.
    // Both values would otherwise carry over from the paging and colour tests, which change them.
    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        CE->pageidx->setPos(0);
        CE->local->areaid->setPos(ce::CfaderAreas::veditArea);
    }

    // Chooses a layer of the area, clears it and puts the window at ofs.
    static void prepare(int area, int layer, int ofs)
    {
        // The surface preferences are shifted by one against the area numbers: area 0 keeps its
        // chosen layer in surface[1].
        CE->guiprefs->surface[area + 1]->layer->setPos(layer);
        ce::CfaderLayer* l = CCE->faderareas[area]->layer(layer);
        // A slot still assigned from an earlier case would count as more to show and change what
        // the right bank button does, so the layer is emptied first.
        for (int e = 0; e < l->count; ++e) l->fader(e)->assign(ce::Cfader::OFF, 0);
        CE->faderareas[area]->layer(layer)->ofs->setPos(ofs);
    }
    static ce::CfaderLayer* shown(int area, int layer) { return CCE->faderareas[area]->layer(layer); }
    // A panel without a given bank button returns null for it; the dash stands for that, so the
    // case tables can expect an absent button like a caption.
    static std::string caption(gui_modules::TxtButton* b)
    {
        return b != nullptr ? b->caption.toStdString() : "-";
    }
    static VexoSurface::ColourPair colours(gui_modules::TxtButton* b) { return {b->onColor, b->offColor}; }
};

TEST_F(VexoSurfaceTest, EachAreaHasItsLayersStripsAndBankButtons)
{
    struct Case
    {
        int area;
        int layers;
        int strips;
        const char* wideLeft;
        const char* wideRight;
    };
    // The wide buttons page by the full strip count, 12 or 8. With four strips that would equal
    // the narrow step, and those areas (2 and 4) have no wide pair.
    const Case cases[] = {{0, 7, 12, "< 12", "12 >"}, {1, 6, 8, "< 8", "8 >"}, {2, 7, 4, "-", "-"},
                          {3, 9, 12, "< 12", "12 >"}, {4, 5, 4, "-", "-"},     {5, 8, 8, "< 8", "8 >"},
                          {6, 8, 8, "< 8", "8 >"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        VexoSurface panel(c.area, nullptr);
        EXPECT_EQ(panel.layerButtonCount(), c.layers);
        EXPECT_EQ(panel.strips(), c.strips);
        EXPECT_EQ(caption(panel.wideLeft()), c.wideLeft);
        EXPECT_EQ(caption(panel.wideRight()), c.wideRight);
        EXPECT_EQ(caption(panel.narrowLeft()), "< 4");
        EXPECT_EQ(caption(panel.narrowRight()), "4 >");
        // Layer buttons stack 40 pixels apart from y = 64, so the last of area 0's seven sits at
        // 64 + 40 * 6 = 304.
        EXPECT_EQ(panel.layerButton(c.layers - 1).getPosition(),
                  juce::Point<int>(8, 64 + 40 * (c.layers - 1)));
        EXPECT_EQ(panel.strip(c.strips - 1).getX(), VexoSurface::stripX(c.strips - 1));
        EXPECT_EQ(panel.layerButton(0).caption, juce::String(shown(c.area, 0)->name->getStrRef()->c_str()));
        EXPECT_EQ(panel.onTopButton().getBounds(), juce::Rectangle<int>(8, 8, 44, 50));
        EXPECT_EQ(panel.editButton().getBounds(), juce::Rectangle<int>(52, 8, 44, 50));
    }
    // Strips 4 and 11 lie 499 pixels apart, which is no multiple of 7, so positions must come from
    // stripX and not from one fixed pitch.
    EXPECT_EQ(VexoSurface::stripX(4), 392);
    EXPECT_EQ(VexoSurface::stripX(11), 891);
}

// The expected offsets are one step of 4, rounded down to a multiple of 4: left from 13 gives 9,
// then 8; right from 6 gives 10, then 8. Outside editing, a right step also needs a slot assigned
// at or past the new offset. From 6 that is 8, so slot 8 allows the move although the window 6 to
// 9 already shows it, and slot 7 does not.
TEST_F(VexoSurfaceTest, BankButtonsPageByTheirStepWhileThereIsMoreToShow)
{
    struct Case
    {
        const char* what;
        int ofs;
        int assigned; // a slot assigned beyond the window, or -1
        bool editing;
        bool right;
        int after;
    };
    // RCK layer 0 holds 40 slots, shown 4 at a time.
    const Case cases[] = {
        {"left from 0 stays", 0, 20, false, false, 0},
        {"left from 6 goes to 0", 6, 20, false, false, 0},
        {"left from 13 goes to 8", 13, 20, false, false, 8},
        {"right from 6 goes to 8 with slot 8 assigned", 6, 8, false, true, 8},
        {"right from 6 goes to 8 with slot 30 assigned", 6, 30, false, true, 8},
        {"right with nothing beyond stays", 6, -1, false, true, 6},
        {"right with only slot 7 assigned stays", 6, 7, false, true, 6},
        {"right while the editor edits the area moves", 6, -1, true, true, 8},
        {"right never passes the layer", 36, -1, true, true, 36},
        {"right moves up to the last window", 32, -1, true, true, 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        prepare(rack, 0, c.ofs);
        if (c.assigned >= 0) shown(rack, 0)->fader(c.assigned)->assign(ce::Cfader::CH, 3);
        CE->local->areaid->setPos(c.editing ? rack : ce::CfaderAreas::veditArea);
        CE->pageidx->setPos(c.editing ? VexoSurface::editorPage : 0);
        // Built after the model is set, so the panel starts from this case's offset, slots and
        // editing state.
        VexoSurface panel(rack, nullptr);
        auto* b = c.right ? panel.narrowRight() : panel.narrowLeft();
        b->triggerClick();
        // triggerClick posts the click as a message, so the offset can change only once the
        // message loop has run.
        guitest::settle();
        EXPECT_EQ(panel.offset(), c.after);
        EXPECT_EQ(panel.strip(0).slotIndex, c.after);
    }
}

TEST_F(VexoSurfaceTest, BankColoursSayWhereThereIsMore)
{
    using P = VexoSurface::ColourPair;
    struct Case
    {
        const char* what;
        int ofs;
        int assigned;
        bool editing;
        P left;
        P right;
    };
    // Area 0 shows 12 strips, so slot 12 is the first one beyond offset 0 and slot 20 the first
    // beyond offset 8. Idle is expected when neither direction has more and the area is not
    // edited; editing turns the same state into closed.
    const Case cases[] = {
        {"nothing beyond, at the start", 0, -1, false, VexoSurface::idle(), VexoSurface::idle()},
        {"nothing beyond, at the start, edited", 0, -1, true, VexoSurface::closed(), VexoSurface::closed()},
        {"more beyond, at the start", 0, 12, false, VexoSurface::closed(), VexoSurface::open()},
        {"more beyond, moved on", 8, 20, false, VexoSurface::open(), VexoSurface::open()},
        {"nothing beyond, moved on", 8, -1, false, VexoSurface::open(), VexoSurface::closed()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        prepare(0, 0, c.ofs);
        if (c.assigned >= 0) shown(0, 0)->fader(c.assigned)->assign(ce::Cfader::CH, 3);
        CE->local->areaid->setPos(c.editing ? 0 : ce::CfaderAreas::veditArea);
        CE->pageidx->setPos(c.editing ? VexoSurface::editorPage : 0);
        VexoSurface panel(0, nullptr);
        EXPECT_EQ(colours(panel.narrowLeft()), c.left);
        EXPECT_EQ(colours(panel.wideLeft()), c.left);
        EXPECT_EQ(colours(panel.narrowRight()), c.right);
        EXPECT_EQ(colours(panel.wideRight()), c.right);
    }
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(VexoSurface::idle(), (P{col_fixcol[16], col_greyscale[4]}));
    EXPECT_EQ(VexoSurface::closed(), (P{col_fixcol[16], col_greyscale[7]}));
    EXPECT_EQ(VexoSurface::open(), (P{col_fixcol[16], col_fixcol[16]}));
}

TEST_F(VexoSurfaceTest, TheSelectedChannelFramesItsStrip)
{
    prepare(1, 0, 0);
    ce::CfaderLayer* layer = shown(1, 0);
    layer->fader(0)->assign(ce::Cfader::CH, 5);
    layer->fader(1)->assign(ce::Cfader::BUS, 2);
    layer->fader(2)->assign(ce::Cfader::DCA, 5);
    layer->fader(3)->assign(ce::Cfader::CH, 49);
    VexoSurface panel(1, nullptr);
    struct Case
    {
        int selected;
        const char* framed;
    };
    // The selection counts from 0 and the assigned numbers from 1: CH 5 is 4, CH 49 is 48, and BUS
    // 2 is 49. DCA 5 shares its number with CH 5 but must stay unframed, and 0 matches no strip
    // here.
    const Case cases[] = {{4, "x-------"}, {49, "-x------"}, {48, "---x----"}, {0, "--------"}};
    for (const Case& c : cases)
    {
        CE->selidx->setPos(c.selected);
        std::string frames;
        for (int j = 0; j < panel.strips(); ++j) frames += panel.framed(j) ? 'x' : '-';
        EXPECT_EQ(frames, c.framed) << "strip " << c.selected;
    }
}

TEST_F(VexoSurfaceTest, NoStripBindsASlotPastTheLayer)
{
    for (int area = 0; area < 7; ++area)
    {
        VexoSurface panel(area, nullptr);
        for (int layer = 0; layer < panel.layerButtonCount(); ++layer)
        {
            const int count = shown(area, layer)->count;
            CE->guiprefs->surface[area + 1]->layer->setPos(layer);
            ncl::Cpar* ofs = CE->faderareas[area]->layer(layer)->ofs;
            // steps() is itself a valid position, hence the inclusive bound: the last offset is
            // where a strip could run past the layer's end.
            for (int o = 0; o <= ofs->steps(); ++o)
            {
                ofs->setPos(o);
                // Calls the panel's callback directly, so the strips are rebound for this offset
                // without running the message loop for every step.
                panel.listener_callback(2, nullptr);
                for (int j = 0; j < panel.strips(); ++j)
                {
                    const SurfaceStrip& s = panel.strip(j);
                    ASSERT_LT(s.slotIndex, count) << "area " << area << " layer " << layer << " ofs " << o;
                    // A negative index is accepted as a strip without a slot; otherwise the
                    // pointer and the index must name the same fader.
                    if (s.slotIndex >= 0)
                    {
                        ASSERT_EQ(s.slot, shown(area, layer)->fader(s.slotIndex));
                    }
                }
            }
        }
    }
}

TEST_F(VexoSurfaceTest, LayerButtonsChooseTheLayer)
{
    prepare(0, 0, 0);
    VexoSurface panel(0, nullptr);
    panel.layerButton(3).triggerClick();
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->surface[1]->layer->getPos(), 3);
    EXPECT_TRUE(panel.layerButton(3).getToggleState());
    EXPECT_FALSE(panel.layerButton(0).getToggleState());
    // prepare reset the offset of layer 0 alone. Layer 3 has its own, which earlier tests may have
    // moved, so the expected slot is worked out from it.
    EXPECT_EQ(panel.strip(0).slot, shown(0, 3)->fader(CE->faderareas[0]->layer(3)->ofs->getPos()));
}

TEST_F(VexoSurfaceTest, OnTopPinsItsOwnWindow)
{
    for (int area = 0; area < 7; ++area)
    {
        SCOPED_TRACE(testing::Message() << "area " << area);
        ncl::Cpar* pref = CE->guiprefs->winontop[area + 2];
        pref->setPos(0);
        // Area n uses winontop[n + 2]. The neighbour is area 1's entry when testing area 0 and
        // area 0's entry otherwise, so a wrong index shows as a change there.
        const int neighbour = area == 0 ? 3 : 2;
        const int neighbourPos = CE->guiprefs->winontop[neighbour]->getPos();
        VexoSurface panel(area, nullptr);
        juce::DocumentWindow window("SURFACE", juce::Colours::black, 0);
        // The panel lives on the stack, so the window must not take ownership of it.
        window.setContentNonOwned(&panel, true);
        // Ends switched on, so that writing 0 to the preference below is a real change.
        for (const bool onTop : {true, false, true})
        {
            guitest::clickAndWait(panel.onTopButton());
            EXPECT_EQ(pref->getPos(), onTop ? 1 : 0);
            EXPECT_EQ(window.isAlwaysOnTop(), onTop);
            EXPECT_EQ(panel.onTopButton().getToggleState(), onTop);
        }
        EXPECT_EQ(CE->guiprefs->winontop[neighbour]->getPos(), neighbourPos);
        // A preference written elsewhere lights the button too.
        pref->setPos(0);
        guitest::settle();
        EXPECT_FALSE(panel.onTopButton().getToggleState());
        EXPECT_FALSE(window.isAlwaysOnTop());
        window.clearContentComponent();
    }
}

TEST_F(VexoSurfaceTest, EditRenamesTheShownLayer)
{
    struct Case
    {
        int area;
        int layer;
        const char* name;
    };
    const Case cases[] = {{0, 0, "LEFT A"}, {4, 4, "RACK 5"}, {6, 7, "VIRT 8"}};
    guitest::Host host;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " layer " << c.layer);
        prepare(c.area, c.layer, 0);
        // Copied into a string of its own, because the rename below changes the text that the
        // model's pointer leads to.
        const std::string before = shown(c.area, c.layer)->name->getStrRef()->c_str();
        VexoSurface panel(c.area, nullptr);
        panel.setSize(966, 536);
        host.add(panel);
        guitest::clickAndWait(panel.editButton());
        NameEditor* editor = panel.layerNameEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->titleLabel.getText(), "LAYER EDIT");
        EXPECT_EQ(editor->closeButton.name.getText(), "DONE");
        EXPECT_EQ(editor->editType, NameEditor::EditLayerName);
        EXPECT_EQ(editor->areaIndex, c.area);
        EXPECT_EQ(editor->layerIndex, c.layer);
        EXPECT_EQ(editor->boundParam, shown(c.area, c.layer)->name);
        EXPECT_EQ(editor->maxLength, 10);
        EXPECT_NE(editor->initButton, nullptr);
        EXPECT_NE(editor->loadButton, nullptr);
        EXPECT_EQ(editor->getWidth(), 520);
        EXPECT_EQ(editor->textField.getText().toStdString(), before);
        editor->textField.setText(c.name, false);
        // setText was told to send no change message, so the rename has to come from this Return
        // key call.
        editor->textEditorReturnKeyPressed(editor->textField);
        guitest::settle();
        EXPECT_STREQ(shown(c.area, c.layer)->name->getStrRef()->c_str(), c.name);
        EXPECT_EQ(panel.layerButton(c.layer).caption, c.name);
        // Other layers keep their names.
        const int other = c.layer == 0 ? 1 : 0;
        EXPECT_NE(panel.layerButton(other).caption, c.name);
        // The engine outlives this test, so the old name is put back for whatever reads it next.
        shown(c.area, c.layer)->name->setString(before.c_str(), -1, false, 0, false);
    }
}

} // namespace
