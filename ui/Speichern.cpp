#include "Speichern.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <system_error>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString KeinPlatz = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
const QString KeinRecht =
    QStringLiteral("Für diese Datei oder ihren Ordner fehlt die Schreibberechtigung.");
const QString Schreibgeschuetzt = QStringLiteral("Der Datenträger ist schreibgeschützt.");
const QString Unbestimmt = QStringLiteral("Die Datei ließ sich nicht schreiben.");

// A failed write or sync, by the errno the system gave.
TSpeicherFehler SystemFehler(int fehler) {
    QString grund;
    switch (fehler) {
    case ENOSPC: grund = KeinPlatz; break;
    case EDQUOT:
        grund = KeinPlatz + QStringLiteral(" Der Ihnen zugeteilte Speicherplatz (Quota) ist "
                                           "ausgeschöpft.");
        break;
    case EFBIG: grund = QStringLiteral("Die Datei ist für diesen Datenträger zu groß."); break;
    case EROFS: grund = Schreibgeschuetzt; break;
    case EACCES:
    case EPERM: grund = KeinRecht; break;
    default: grund = Unbestimmt; break;
    }
    return {grund, QString::fromLocal8Bit(std::generic_category().message(fehler))};
}

// Why the temporary file could not be made or could not take the name, read from the
// file system as it is now: Qt keeps no errno of these steps.
TSpeicherFehler DateisystemFehler(const QString& name, const QSaveFile& datei) {
    const QFileInfo info(name);
    const QFileInfo ordner(info.absolutePath());
    struct statvfs platz {};
    const bool gemessen =
        ordner.isDir() && statvfs(QFile::encodeName(ordner.filePath()).constData(), &platz) == 0;
    QString grund;
    if (info.isDir())
        grund = QStringLiteral("Unter diesem Namen steht schon ein Ordner.");
    else if (ordner.exists() && !ordner.isDir())
        grund = QStringLiteral("„%1“ ist eine Datei, kein Ordner.")
                    .arg(QDir::toNativeSeparators(ordner.filePath()));
    else if (!ordner.exists())
        grund = QStringLiteral("Den Ordner „%1“ gibt es nicht.")
                    .arg(QDir::toNativeSeparators(ordner.filePath()));
    else if (gemessen && (platz.f_flag & ST_RDONLY) != 0)
        grund = Schreibgeschuetzt;
    else if (datei.error() == QFileDevice::PermissionsError || !ordner.isWritable() ||
             (info.exists() && !info.isWritable()))
        grund = KeinRecht;
    else if (gemessen && (platz.f_bavail == 0 || platz.f_favail == 0))
        grund = KeinPlatz;
    else
        grund = Unbestimmt;
    return {grund, datei.errorString()};
}

// The temporary file as the writers see it: their writes are gathered and handed to
// the system in large pieces, every call checked and the first failure's errno kept.
// After a failure every write fails, so that a writer that checks stops at once.
class TSpeicherZiel final : public QIODevice {
  public:
    explicit TSpeicherZiel(int datei) : datei_(datei) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    int Fehler() const { return fehler_; }

    // Hands the rest to the system and waits until it is on the disk.
    bool Sichern() {
        if (!Leeren()) return false;
        while (SchreibAufrufe().Sichern(datei_) != 0) {
            // A file system without a sync has all the data from the writes.
            if (errno == EINVAL || errno == ENOTSUP) return true;
            if (errno != EINTR) return Scheitern(errno);
        }
        return true;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override {
        if (fehler_ != 0) return -1;
        puffer_.append(daten, laenge);
        if (puffer_.size() >= Stueck && !Leeren()) return -1;
        return laenge;
    }

  private:
    static constexpr qsizetype Stueck = 64 * 1024;

    bool Leeren() {
        qsizetype fertig = 0;
        while (fertig < puffer_.size()) {
            const ssize_t geschrieben = SchreibAufrufe().Schreiben(
                datei_, puffer_.constData() + fertig, static_cast<size_t>(puffer_.size() - fertig));
            if (geschrieben > 0)
                fertig += geschrieben;
            else if (geschrieben == 0)
                return Scheitern(EIO); // a regular file takes at least a byte or says why
            else if (errno != EINTR)
                return Scheitern(errno);
        }
        puffer_.resize(0);
        return true;
    }
    bool Scheitern(int fehler) {
        fehler_ = fehler;
        setErrorString(QString::fromLocal8Bit(std::generic_category().message(fehler)));
        return false;
    }

    int datei_;
    int fehler_ = 0;
    QByteArray puffer_;
};

} // namespace

namespace {

constexpr const char* OrdnerSchluessel = "Dateien/LetzterOrdner";

QSettings Einstellungen() {
    return QSettings(QStringLiteral("Tirak"), QStringLiteral("Tirak"));
}

} // namespace

QString SpeicherVorschlag(const QString& name) {
    QDir ordner(Einstellungen().value(OrdnerSchluessel).toString());
    if (ordner.path().isEmpty() || ordner.path() == QStringLiteral(".") || !ordner.exists())
        ordner.setPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (ordner.path().isEmpty() || !ordner.exists()) ordner = QDir::home();
    return ordner.filePath(name);
}

void SpeicherOrdnerMerken(const QString& datei) {
    if (datei.isEmpty()) return;
    Einstellungen().setValue(OrdnerSchluessel, QFileInfo(datei).absolutePath());
}

TSchreibAufrufe& SchreibAufrufe() {
    static TSchreibAufrufe aufrufe{::write, ::fsync};
    return aufrufe;
}

std::optional<TSpeicherFehler> DateiSpeichern(const QString& name, const TSchreiben& schreiben) {
    // Where anything fails, cancelWriting() keeps commit() from renaming, and the
    // destructor removes the temporary file.
    QSaveFile datei(name);
    if (!datei.open(QIODevice::WriteOnly)) return DateisystemFehler(name, datei);
    std::optional<TSpeicherFehler> fehler;
    if (datei.handle() < 0) fehler = TSpeicherFehler{Unbestimmt, datei.errorString()};
    if (!fehler) {
        TSpeicherZiel ziel(datei.handle());
        const QString eigenerGrund = schreiben(ziel);
        if (ziel.Fehler() == 0 && eigenerGrund.isNull()) ziel.Sichern();
        if (ziel.Fehler() != 0)
            fehler = SystemFehler(ziel.Fehler());
        else if (!eigenerGrund.isNull())
            fehler = TSpeicherFehler{eigenerGrund, {}};
    }
    // Nothing went through the save file's own buffer; its flush in commit() would not
    // tell a failure, so it is checked here.
    if (!fehler && (!datei.flush() || datei.error() != QFileDevice::NoError))
        fehler = DateisystemFehler(name, datei);
    if (fehler) {
        datei.cancelWriting();
        return fehler;
    }
    if (!datei.commit()) return DateisystemFehler(name, datei);
    return std::nullopt;
}

void SpeicherfehlerZeigen(QWidget* fenster, const QString& was, const QString& name,
                          const TSpeicherFehler& fehler, const QString& nachsatz) {
    QString text = QStringLiteral("%1 wurde nicht gespeichert.\n\nDatei: %2\n%3")
                       .arg(was, QDir::toNativeSeparators(name), fehler.Grund);
    if (!fehler.Systemmeldung.isEmpty())
        text += QStringLiteral("\nMeldung des Systems: ") + fehler.Systemmeldung;
    QStringList schluss;
    if (!nachsatz.isEmpty()) schluss << nachsatz;
    if (QFileInfo(name).isFile())
        schluss << QStringLiteral(
            "Die Datei, die schon unter diesem Namen steht, ist unverändert.");
    if (!schluss.isEmpty()) text += QStringLiteral("\n\n") + schluss.join(QLatin1Char(' '));
    QMessageBox::critical(fenster, QStringLiteral("Tirak"), text);
}
