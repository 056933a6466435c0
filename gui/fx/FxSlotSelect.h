#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The effect-slot picker overlay. So far only what an insert page needs of it: which insert it
// serves and the owner it answers with a CallbackEvent of type 16 (value 1..3: a unit was chosen,
// readable with chosenUnit; 4: remove the effect).
class FxSlotSelect : public juce::Component
{
public:
    using EditType = int;
    static constexpr int answerType = 16;
    static constexpr int removeAnswer = 4;

    FxSlotSelect() { setName("FxSlotSelect"); }

    void configure(int insertIndex, EditType type, juce::Component* owner, bool);
    void setInsert(ncl::Cpar* ins);
    // Posts the answer `kind` about 0-based `unit` to the owner.
    void answer(int kind, int unit);

    int chosenUnit() const { return chosen; }
    ncl::Cpar* getInsert() const { return insert; }
    juce::Component* getOwner() const { return owner.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> owner;
    ncl::Cpar* insert = nullptr;
    int chosen = 0;
};

// The one picker of the main window, made by the channel section.
extern FxSlotSelect* fxslotselect;
