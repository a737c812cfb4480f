// The line edits for terms and variable names that every window uses.
#pragma once

class QLineEdit;
class QWidget;

// A line edit that forces lower case on every way text enters it (typing, paste, drop,
// setText) and takes texts of any length. A key that its window gives a command of its
// own (a shortcut or an action of window scope) is the window's, not the field's: the
// field's Ctrl+U, which would empty it, never hides the window's Ctrl+U.
QLineEdit* NeuesEingabefeld(QWidget* parent, const char* name);
