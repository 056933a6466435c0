#pragma once

// Start-up measurement: with VEXO_STARTUP_BENCH set to the launch time (ms since the epoch), the
// first paint of the main window prints the time since launch and the resident memory, then
// asks the application to quit.
void noteFirstPaint();
