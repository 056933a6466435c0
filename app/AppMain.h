#pragma once

// Brings the whole model to life in its fixed order, before any window content is built: console
// stream, base path, driver, the audio-engine and control-engine trees with their threads, the
// default snapshots, the link objects, the persistent configuration and the last console state.
// Runs once, on the message thread.
void appmain();

// The counterpart at quit, on the message thread: saves the console state (unless told it was saved
// already), then releases the link objects (UDP reader and any console connection stopped) and the
// model, threads first. The do-nothing driver stays for the rest of the process.
void appshutdown(bool save = true);
