#pragma once

// Paints every window's waiting areas now, in the current message-thread turn, instead of leaving
// them to the window's repaint timer. A window whose last paint the display still holds keeps its
// areas for the timer.
void paintPendingAreasNow();

// Paints them as above once the messages already queued have been handled: a change announced
// through the model reaches its widgets in a message of its own, and this paints what they changed
// in the same wake of the message thread.
void paintPendingAreasAfterQueuedMessages();
