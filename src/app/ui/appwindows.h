#pragma once

#include <Qt>

// The main window's own screens and commands that live beside it: network operation, the upgrade
// items, the sign-in dialog and the maintenance chords. registerAppWindows() registers their
// commands ("menumultiuser", "CmdCancelNetwork", "mnuupdate", "Command1", "mnu3a", "mnucredentials")
// and answers the notifier's requests of network operation and of the manual upgrade chord.
void registerAppWindows();

// The system's modifier mask of Qt's modifiers: 1 Shift, 2 Ctrl, 4 Alt; Meta adds a bit that no
// chord matches.
int chordMaskOf(Qt::KeyboardModifiers modifiers);

// Runs the main window's key chord for a key press. A key of the numeric keypad is not the key of
// the main keyboard. Returns true when the key was consumed (F1).
bool runMainKeyChord(int key, Qt::KeyboardModifiers modifiers);

// Start-up's credentials step: when the stored alias, e-mail or password is missing, the sign-in
// dialog (FrmSignIn.Loader).
void startupSignIn();

// Answers the requests of start-up and of the meet catalogue: the upgrade check with its download
// notice (also the test-upgrade chord's), ReadCredentials and the sign-in dialog. The program calls it
// once, after creating the main window; tests of the main window leave them unanswered.
void installAppServices();
