// The toolkit's own texts in German, as the program's: the buttons of message boxes,
// the file dialog, and the key names shown beside the menu entries ("Strg+S").
#pragma once

class QCoreApplication;

// Loads the toolkit's German texts for the whole run, whatever the desktop's language:
// the program speaks German throughout. Where they are not installed the toolkit keeps
// its English texts; returns whether they were loaded.
bool QtTexteAufDeutsch(QCoreApplication& anwendung);
