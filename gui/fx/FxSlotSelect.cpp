#include "gui/fx/FxSlotSelect.h"

#include "gui/widgets/CallbackEvent.h"

FxSlotSelect* fxslotselect = nullptr;

void FxSlotSelect::configure(int, EditType, juce::Component* answerTo, bool)
{
    owner = answerTo;
}

void FxSlotSelect::setInsert(ncl::Cpar* ins)
{
    insert = ins;
}

void FxSlotSelect::answer(int kind, int unit)
{
    chosen = unit;
    if (auto* target = dynamic_cast<juce::MessageListener*>(owner.getComponent()))
        target->postMessage(new CallbackEvent(answerType, kind, this));
}
