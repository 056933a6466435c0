/*
 * Flushes the pending repaints of every JUCE window peer, either immediately or from a callback
 * queued on the message thread.
 */
#include "app/PaintNow.h"

#include <juce_gui_basics/juce_gui_basics.h>

void paintPendingAreasNow()
{
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        juce::ComponentPeer::getPeer(i)->performAnyPendingRepaintsNow();
}

void paintPendingAreasAfterQueuedMessages()
{
    juce::MessageManager::callAsync(&paintPendingAreasNow);
}
