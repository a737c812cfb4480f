// Opens the main window's windows where the rule of Fensterplatz.h puts them, from
// their frames and input fields on the screen.
#pragma once

#include <vector>

class QWidget;

// Shows `fenster` (a window of `haupt`) where it covers no input field of the open
// windows `andere`, moving the main window aside or the others Tirak placed where that
// makes room. A window the user has moved keeps its place while it is on the screen;
// one shown before keeps its place while that covers nothing. Raises and activates it.
void FensterOeffnen(QWidget* haupt, QWidget* fenster, const std::vector<QWidget*>& andere);

// After a window placed so has grown with its content: where it now covers an input
// field, it is placed anew (unless the user moved it).
void GroesseGeaendert(QWidget* fenster);

// Remembers the main window's place as Tirak's own, so that it may move aside.
void EigenenPlatzMerken(QWidget* fenster);
