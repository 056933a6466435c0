#pragma once

// Start-up measurement: with VEXO_STARTUP_BENCH set to the launch time (ms since the epoch), the
// first paint of the main window prints the time since launch and the resident memory, then asks
// the application to quit. With VEXO_STARTUP_BENCH_WALK set too, it first walks every page and
// every dynamics, gate and EQ model page and prints the message thread's longest first show, the
// resident memory before and after the model pages and the time of one state save; the moment of
// the quit request is printed, so that the time to the process's end can be taken.
void noteFirstPaint();
