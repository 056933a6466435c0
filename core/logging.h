#pragma once

// Diagnostic categories: code that writes a diagnostic to cns first tests its category's byte.
enum ClogFlag
{
    CLOG_DSPWR,
    CLOG_AECFG,
    CLOG_PNLCDATA,
    CLOG_SFCDATA,
    CLOG_IPCFG,
    CLOG_NRPCON,
    CLOG_NCLCHG,
    CLOG_USBCTL,
    CLOG_USBDRV,
    CLOG_AES50RX,
    CLOG_AES50TX,
    CLOG_A2B,
    CLOG_FAT,
    CLOG_FILEIO,
    CLOG_CARDIO,
    CLOG_CARDDRV,
    CLOG_PLAY,
    CLOG_REC,
    CLOG_MIDI,
    CLOG_COUNT
};

extern unsigned char clog_flags[CLOG_COUNT];
extern const char* const cl_names[CLOG_COUNT];

void log_initialize();
void log_showclogflags();
void log_setclogflags(const char* text);
void log_readlogflags();
