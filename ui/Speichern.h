// Saving a user's file whole or not at all. The content goes into a temporary file in
// the same folder, which takes the file's name only once every write, the last flush
// and the sync to disk have succeeded; after any failure the earlier file under the
// name is as it was, and the reason is told in German.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

class QIODevice;
class QWidget;

// Why a save failed: the reason in words a user can act on, and the system's own
// message where there is one.
struct TSpeicherFehler {
    QString Grund;
    QString Systemmeldung;
};

// Writes a file's content into `ziel`. Returns the null text when it wrote everything,
// else why it gave up; a failed write of `ziel` gives its own reason, which goes first.
using TSchreiben = std::function<QString(QIODevice& ziel)>;

// Saves under `name` what `schreiben` writes; nothing when the file is saved.
std::optional<TSpeicherFehler> DateiSpeichern(const QString& name, const TSchreiben& schreiben);

// The message box over `fenster` for a failed save of `was` ("Das Protokoll") under
// `name`, with `nachsatz` at its end.
void SpeicherfehlerZeigen(QWidget* fenster, const QString& was, const QString& name,
                          const TSpeicherFehler& fehler, const QString& nachsatz = {});

// Where a save dialog proposes the file `name`: in the folder last chosen in any of
// Tirak's save dialogs (remembered between runs) while it exists, else in the documents
// folder, else in the home folder; the working directory of a program started from the
// desktop is seldom where people keep files.
QString SpeicherVorschlag(const QString& name);
// Remembers the folder of `datei`, chosen just now in a save dialog.
void SpeicherOrdnerMerken(const QString& datei);

// The calls by which a save reaches the disk, write(2) and fsync(2); tests put failing
// ones in their place.
struct TSchreibAufrufe {
    ssize_t (*Schreiben)(int datei, const void* daten, size_t laenge);
    int (*Sichern)(int datei);
};
TSchreibAufrufe& SchreibAufrufe();
