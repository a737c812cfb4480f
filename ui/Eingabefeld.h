// The line edits for terms and variable names that every window uses.
#pragma once

class QLineEdit;
class QWidget;

// A line edit that forces lower case on every way text enters it (typing, paste, drop,
// setText) and takes texts of any length.
QLineEdit* NeuesEingabefeld(QWidget* parent, const char* name);
