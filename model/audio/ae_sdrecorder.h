#pragma once

// The SD-card recorder's session and marker actions for one slot (0 or 1) of the card, and the time
// texts of the recorder pages. Each action writes commands to the slot's "$ctl" node, which the
// console carries out, and a few values of its "$stat" node so that the display follows at once.

namespace ae
{

// ms from a text HH:MM:SS.CC; 0 for a text of another length or with a field that is no number.
unsigned getTimeFromString(const char* text);
// The time of the slot's marker text i (0-based); 0 when i is 100 or more.
unsigned getMarkerTime(int slot, int i);

void openSession(int slot, int position);
// Opens the session at the lower position.
void nextSession(int slot);
// Opens the session at the higher position.
void prevSession(int slot);
void selectSession(int slot);
void prevMarker(int slot);
void nextMarker(int slot);
// Moves the current marker to the current position.
void editMarker(int slot);
void addMarker(int slot);
// Pressed: plays from the current marker. Released: pauses and, half a second later (the card needs
// the pause to settle), returns to that marker; the return runs on the message thread.
void playMarker(int slot, bool released);

// HH:MM:SS.CC into 12 bytes.
void getTimeString(unsigned ms, char* out);
// HH:MM:SS into 9 bytes.
void getTimeStringSeconds(unsigned s, char* out);
// "-" for 0, else HHh MMm SSs, into 12 bytes.
void getRemainingTime(unsigned ms, char* out);

} // namespace ae
