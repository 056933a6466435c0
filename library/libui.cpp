/*
 * Holds the one registered interface and routes alerts and the busy overlay through it. The
 * pointer is tested at each use, so alerts and busy sections also work before a GUI has
 * registered.
 */
#include "library/libui.h"

#include "core/sdlconsole.h"
#include "core/thread_check.h"

namespace
{
LibraryUi* registeredUi = nullptr;

const char* const alertHeadings[7] = {"ALERT", "CONFIRM", "QUESTION", "QUESTION", "WARNING", "ERROR", "INFO"};
} // namespace

int BusySection::nesting = 0;

void setLibraryUi(LibraryUi* ui)
{
    VEXO_MESSAGE_THREAD_ONLY();
    registeredUi = ui;
}

LibraryUi* getLibraryUi()
{
    VEXO_MESSAGE_THREAD_ONLY();
    return registeredUi;
}

void libAlert(LibraryUi::AlertType type, const char* line1, const char* line2, const char* line3, bool quiet)
{
    if (line1 == nullptr) line1 = "";
    if (line2 == nullptr) line2 = "";
    if (line3 == nullptr) line3 = "";
    if (registeredUi != nullptr)
    {
        registeredUi->alert(type, line1, line2, line3, !quiet);
        return;
    }
    if (cns == nullptr) return;
    // A type outside 0..6 falls back to 0, which keeps the index inside the table; 9 prints as
    // "ALERT".
    const int t = type >= 0 && type <= 6 ? type : 0;
    cns->fmt("%s: %s %s %s\n", alertHeadings[t], line1, line2, line3);
}

BusySection::BusySection()
{
    nesting++;
    if (registeredUi != nullptr) registeredUi->setBusyVisible(true);
}

BusySection::~BusySection()
{
    if (nesting <= 0) return;
    // With two sections open, closing one takes nesting from 2 to 1 and the overlay stays up.
    if (--nesting == 0 && registeredUi != nullptr) registeredUi->setBusyVisible(false);
}
