// Every save of the windows on a disk that fills up or fails: the protocol, the
// exercise sheet and the graph's picture in its three formats. Each says why in German,
// and the earlier file under the name stays byte for byte as it was.
#include "Speichern.h"
#include "AblForm.h"
#include "BlattAbwarten.h"
#include "GraphForm.h"
#include "ModalAbwarten.h"
#include "UebenForm.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QByteArray FruehererInhalt = QByteArray("Die Datei von gestern.\n").repeated(100);

// The failing disk of the seam: writes take `Rest` bytes more, then fail with
// `SchreibFehler`; the sync fails with `SyncFehler` where it is not 0.
size_t Rest = std::numeric_limits<size_t>::max();
int SchreibFehler = 0;
int SyncFehler = 0;

ssize_t KnappSchreiben(int datei, const void* daten, size_t laenge) {
    if (Rest == 0) {
        errno = SchreibFehler;
        return -1;
    }
    const ssize_t geschrieben = ::write(datei, daten, std::min(laenge, Rest));
    if (geschrieben > 0) Rest -= static_cast<size_t>(geschrieben);
    return geschrieben;
}

int KnappSichern(int datei) {
    if (SyncFehler == 0) return ::fsync(datei);
    errno = SyncFehler;
    return -1;
}

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Schreiben(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.flush();
}

QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

class SpeichernTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;
    std::unique_ptr<TUebenForm> ueben;
    TGraphForm* graph = nullptr;

    // Saves by the path named in the table and hands over the message box's text, or
    // a null text when none showed.
    QString Speichern(const QString& weg, const QString& datei, bool& gespeichert) {
        QString meldung;
        ModalAbwarten box([&](QWidget* modal) {
            if (auto* nachricht = qobject_cast<QMessageBox*>(modal)) meldung = nachricht->text();
        });
        if (weg == QStringLiteral("Protokoll"))
            gespeichert = form->ProtokollSpeichern(datei);
        else if (weg == QStringLiteral("Arbeitsblatt")) {
            ueben->ArbeitsblattSpeichern(datei, 20);
            gespeichert = BlattAbwarten(*ueben);
        } else
            gespeichert = graph->BildSpeichern(datei);
        return meldung;
    }
    static QString Was(const QString& weg) {
        return weg == QStringLiteral("Protokoll")      ? QStringLiteral("Das Protokoll")
               : weg == QStringLiteral("Arbeitsblatt") ? QStringLiteral("Das Arbeitsblatt")
                                                       : QStringLiteral("Das Bild");
    }
    static void Wege() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("name");
        QTest::newRow("Protokoll") << "Protokoll"
                                   << "Protokoll.txt";
        QTest::newRow("Arbeitsblatt") << "Arbeitsblatt"
                                      << "blatt.pdf";
        QTest::newRow("PNG") << "Bild"
                             << "graph.png";
        QTest::newRow("PDF") << "Bild"
                             << "graph.pdf";
        QTest::newRow("SVG") << "Bild"
                             << "graph.svg";
    }
    // The failed save's message and what it left: the earlier file whole, and no
    // temporary file beside it.
    void Gescheitert(const QString& weg, const QString& datei, const QString& grund,
                     const QStringList& eintraege) {
        bool gespeichert = true;
        const QString meldung = Speichern(weg, datei, gespeichert);
        QVERIFY(!gespeichert);
        QVERIFY2(meldung.startsWith(Was(weg) + QStringLiteral(" wurde nicht gespeichert.")),
                 qPrintable(meldung));
        QVERIFY2(meldung.contains(grund), qPrintable(meldung));
        QVERIFY2(meldung.contains(QStringLiteral("ist unverändert")), qPrintable(meldung));
        QCOMPARE(Inhalt(datei), FruehererInhalt);
        QCOMPARE(Eintraege(QFileInfo(datei).path()), eintraege);
    }
    // The size of what the path writes, saved into a folder with room.
    qint64 Groesse(const QString& weg, const QString& name) {
        QTemporaryDir ordner;
        bool gespeichert = false;
        const QString datei = ordner.filePath(name);
        if (!Speichern(weg, datei, gespeichert).isNull() || !gespeichert) return -1;
        return QFileInfo(datei).size();
    }

    // The file that the save dialog opened by `oeffnen` proposes; the dialog is cancelled.
    // The sheet's dialog follows the question for the number of exercises.
    static QString Vorschlag(const std::function<void()>& oeffnen) {
        QString vorschlag;
        std::unique_ptr<ModalAbwarten> dialog;
        const auto Lesen = [&](QWidget* modal) {
            if (auto* auswahl = qobject_cast<QFileDialog*>(modal))
                vorschlag = auswahl->selectedFiles().value(0);
        };
        ModalAbwarten erstes([&](QWidget* modal) {
            if (auto* anzahl = qobject_cast<QDialog*>(modal);
                anzahl && !qobject_cast<QFileDialog*>(modal)) {
                dialog = std::make_unique<ModalAbwarten>(Lesen);
                anzahl->accept();
            }
            Lesen(modal);
        });
        oeffnen();
        return vorschlag;
    }

  private slots:
    // Every save dialog opens in the folder chosen last in any of them, else in the
    // documents folder (or the home folder where there is none), never in the working
    // directory.
    void dialogeImLetztenOrdner() {
        QTemporaryDir ordner;
        const auto Alle = [&] {
            return QStringList{Vorschlag([&] { form->ProtokollSpeichernUnter(); }),
                               Vorschlag([&] { ueben->ArbeitsblattClick(); }),
                               Vorschlag([&] { graph->BildSpeichernClick(); })};
        };
        const QStringList namen{"Protokoll.txt", "arbeitsblatt.pdf", "graph.png"};
        SpeicherOrdnerMerken(ordner.filePath(QStringLiteral("blatt.pdf")));
        QStringList erwartet;
        for (const QString& name : namen)
            erwartet << ordner.filePath(name);
        QCOMPARE(Alle(), erwartet);
        // The folder is gone: the documents folder.
        QVERIFY(ordner.remove());
        QDir dokumente(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!dokumente.exists()) dokumente = QDir::home();
        erwartet.clear();
        for (const QString& name : namen)
            erwartet << dokumente.filePath(name);
        QCOMPARE(Alle(), erwartet);
        QVERIFY(QDir::current() != dokumente);
    }

    void init() {
        form = std::make_unique<TAbleitForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Two protocol lines of some 20 KB each, so that a part of them fits.
        QString summe = QStringLiteral("x");
        for (int i = 2; i <= 2500; ++i)
            summe += QStringLiteral("+x^%1").arg(i);
        form->FunktionEdit->setText(summe);
        form->VereinfachenBut->click();
        form->GraphZeigen(QStringLiteral("x^3-3*x"), QStringLiteral("x"));
        graph = form->GraphFenster();
        QVERIFY(graph);
        QVERIFY(QTest::qWaitFor([this] { return !graph->Rechnet(); }, 30000));
        ueben = std::make_unique<TUebenForm>(nullptr, 42);
    }
    void cleanup() {
        SchreibAufrufe() = {::write, ::fsync};
        Rest = std::numeric_limits<size_t>::max();
        SchreibFehler = SyncFehler = 0;
        ueben.reset();
        graph = nullptr;
        form.reset();
    }

    // A tmpfs of 512 KB, filled up to less room than the save needs.
    void volleDisk_data() { Wege(); }
    void volleDisk() {
        QFETCH(QString, weg);
        QFETCH(QString, name);
        const qint64 groesse = Groesse(weg, name);
        QVERIFY2(groesse > 0, qPrintable(QString::number(groesse)));
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QByteArray pfad = QFile::encodeName(ordner.path());
        if (::mount("tmpfs", pfad.constData(), "tmpfs", 0, "size=512k") != 0)
            QSKIP(qPrintable(QStringLiteral("Kein tmpfs einzuhängen: ") +
                             QString::fromLocal8Bit(std::strerror(errno))));
        const auto aushaengen = qScopeGuard([&] { ::umount2(pfad.constData(), MNT_DETACH); });
        const QString datei = ordner.filePath(name);
        QVERIFY(Schreiben(datei, FruehererInhalt));

        // Filled to the last page, then half the save's size given back.
        const QByteArray fuellung = QFile::encodeName(ordner.filePath(QStringLiteral("fuellung")));
        const int fd = ::open(fuellung.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        const QByteArray seite(4096, 'f');
        off_t voll = 0;
        for (ssize_t n; (n = ::write(fd, seite.constData(), seite.size())) > 0;)
            voll += n;
        QCOMPARE(errno, ENOSPC);
        QVERIFY(voll > groesse);
        QVERIFY(::ftruncate(fd, voll - groesse / 2) == 0);
        ::close(fd);
        struct statvfs platz {};
        QVERIFY(::statvfs(pfad.constData(), &platz) == 0);
        const qint64 frei = qint64(platz.f_bavail) * qint64(platz.f_frsize);
        QVERIFY2(frei < groesse, qPrintable(QStringLiteral("%1 < %2").arg(frei).arg(groesse)));

        QStringList eintraege{QStringLiteral("fuellung"), name};
        eintraege.sort();
        Gescheitert(weg, datei, QStringLiteral("kein Platz mehr frei"), eintraege);
        // With room again the same save goes through.
        QVERIFY(QFile::remove(QFile::decodeName(fuellung)));
        bool gespeichert = false;
        QVERIFY(Speichern(weg, datei, gespeichert).isNull());
        QVERIFY(gespeichert);
        QCOMPARE(QFileInfo(datei).size(), groesse);
    }

    // A disk that fails its writes or its sync, for where no tmpfs may be mounted.
    void schreibfehler_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("name");
        QTest::addColumn<size_t>("rest");
        QTest::addColumn<int>("schreibFehler");
        QTest::addColumn<int>("syncFehler");
        QTest::addColumn<QString>("grund");
        struct TFehler {
            const char* Name;
            size_t Rest;
            int Schreiben, Sync;
            const char* Grund;
        };
        const TFehler fehler[] = {
            {"voll nach 1000 Bytes", 1000, ENOSPC, 0, "kein Platz mehr frei"},
            {"Quota beim ersten Schreiben", 0, EDQUOT, 0, "(Quota) ist ausgeschöpft"},
            {"EIO beim Sichern", std::numeric_limits<size_t>::max(), 0, EIO,
             "ließ sich nicht schreiben"},
        };
        const std::pair<const char*, const char*> wege[] = {{"Protokoll", "Protokoll.txt"},
                                                            {"Arbeitsblatt", "blatt.pdf"},
                                                            {"Bild", "graph.png"},
                                                            {"Bild", "graph.pdf"},
                                                            {"Bild", "graph.svg"}};
        for (const auto& [weg, name] : wege)
            for (const TFehler& f : fehler)
                QTest::addRow("%s, %s", name, f.Name)
                    << weg << name << f.Rest << f.Schreiben << f.Sync << QString::fromUtf8(f.Grund);
    }
    void schreibfehler() {
        QFETCH(QString, weg);
        QFETCH(QString, name);
        QFETCH(size_t, rest);
        QFETCH(int, schreibFehler);
        QFETCH(int, syncFehler);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(name);
        QVERIFY(Schreiben(datei, FruehererInhalt));
        Rest = rest;
        SchreibFehler = schreibFehler;
        SyncFehler = syncFehler;
        SchreibAufrufe() = {KnappSchreiben, KnappSichern};
        Gescheitert(weg, datei, grund, {name});
        QVERIFY(Rest == 0 || syncFehler != 0);
    }
};

QTEST_MAIN(SpeichernTest)
#include "SpeichernTest.moc"
