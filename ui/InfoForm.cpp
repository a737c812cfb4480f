/*
 * Builds the modal information dialog by hand: the labels, the text area and the button get fixed
 * pixel coordinates in a window 353 wide and 332 high, with no layout to adjust them. The
 * constructor does this once, taking the long text from a constant and the labels from one helper.
 * The show handler then chooses a position at the first opening and leaves it alone afterwards. A
 * change to the height of one row means recomputing the rows below it by hand.
 */
#include "InfoForm.h"

#include "Schrift.h"

#include <algorithm>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// Enters both the button's rectangle and the height of the window, so the two grow together.
constexpr int KnopfHoehe = 23;

// Decoded as UTF-8 when it is put into Memo, so the umlauts and quotation marks depend on this
// source being stored and compiled as UTF-8. The pieces are joined without a separator: each one
// that ends inside a paragraph needs its own trailing space. The key names are plain text and must
// be kept in step with the real shortcuts by hand.
const char* const Hinweis =
    "Tirak bildet die Ableitung eines Terms in einer Variablen nach den Regeln der "
    "Differentialrechnung und vereinfacht Terme. Geben Sie den Term in das obere Feld ein, "
    "tragen Sie hinter „nach“ die Variable ein und klicken Sie auf „Differenzieren“ "
    "oder „Vereinfachen“. Ein Doppelklick auf eine Zeile des Protokolls holt den Term "
    "hinter ihrem Gleichheitszeichen zurück in das Eingabefeld.\n"
    "\n"
    "Ein Rechtsklick auf eine Zeile des Protokolls, die Menütaste oder Umschalt+F10 öffnet "
    "ein Menü für diese Zeile. Seine Einträge gehen auch mit Tasten, solange das Protokoll "
    "den Fokus hat: Übernehmen (Strg+Return), Term kopieren (Strg+C), Schulform kopieren "
    "(Strg+Alt+C) für den Term, wie ihn ein Schulbuch schreibt, Zeile kopieren "
    "(Strg+Umschalt+C), Als LaTeX kopieren (Strg+Umschalt+L), Graph zeichnen (Strg+G), "
    "Rechenweg anzeigen (Strg+R) und Formel anzeigen (Strg+F), das die Zeile in einem "
    "eigenen Fenster groß gesetzt zeigt, als Bild oder LaTeX zu kopieren; überall "
    "im Fenster Protokoll kopieren (Strg+Umschalt+A) und Protokoll speichern (Strg+S). "
    "Ruht die Maus auf einer Zeile, zeigt ein Hinweis ihren Term als Formel. "
    "Außerhalb des Protokolls zeigt Strg+R den Rechenweg der letzten Ableitung in einem "
    "eigenen Fenster, Schritt für Schritt mit den Namen der Regeln. Die "
    "Eingabetaste differenziert überall im Fenster; nur ein Knopf, der den Fokus hat, nimmt "
    "sie für sich. Die Tabulatortaste führt durch alle Felder, Knöpfe und das Protokoll. "
    "Esc schließt dieses Fenster.\n"
    "\n"
    "Nutzungsbedingungen: Tirak darf für Unterricht, Studium und eigene Arbeit frei benutzt "
    "werden. Das Programm wird ohne jede Gewähr bereitgestellt: Für die Richtigkeit der "
    "Ergebnisse und für Folgen ihrer Verwendung wird keine Haftung übernommen. Prüfen Sie "
    "wichtige Ergebnisse nach, bevor Sie sich auf sie verlassen. Was für die Weitergabe des "
    "Programms gilt, steht in den Unterlagen des Projekts (README).\n"
    "\n"
    "Lizenz: Tirak ist freie Software. Sie dürfen es unter den Bedingungen der GNU General "
    "Public License, wie von der Free Software Foundation veröffentlicht, weitergeben und "
    "verändern, entweder gemäß Version 3 der Lizenz oder (nach Ihrer Wahl) jeder späteren "
    "Version. Den Wortlaut der Lizenz enthält die Datei LICENSE.\n"
    "\n"
    "Weitere Vereinfachungen sind geplant, damit die Ergebnisse noch kürzer und "
    "übersichtlicher werden.";

// The parent owns the label. The caller still has to set its geometry, and the name must stay
// within Latin-1.
QLabel* NeuesEtikett(QWidget* parent, const char* name, const QString& text, const QFont& schrift) {
    auto* etikett = new QLabel(text, parent);
    etikett->setObjectName(QString::fromLatin1(name));
    etikett->setFont(schrift);
    return etikett;
}

} // namespace

// CustomizeWindowHint switches off the default title bar decorations; the title and the close
// button are then added back one by one, which leaves no maximise button on a window of fixed
// size.
TInfo::TInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Infos zu Tirak"));
    setModal(true);
    const QFont schrift = FensterSchrift();
    setFont(schrift);
    QFont fett = schrift;
    fett.setBold(true);

    // The style hint picks another serif face where Times New Roman is not installed. The size is
    // in pixels, not points, so that the title fits its row of 49 pixels at any screen resolution.
    QFont titel(QStringLiteral("Times New Roman"));
    titel.setStyleHint(QFont::Serif);
    titel.setPixelSize(43);
    titel.setBold(true);
    Name = NeuesEtikett(this, "Name", QStringLiteral("Tirak"), titel);
    Name->setAlignment(Qt::AlignCenter);
    QPalette farben = Name->palette();
    farben.setColor(QPalette::WindowText, Qt::red);
    // A label does not paint its background by default; this colour shows because
    // autoFillBackground is switched on below.
    farben.setColor(QPalette::Window, farben.color(QPalette::Button));
    Name->setPalette(farben);
    Name->setAutoFillBackground(true);
    Name->setGeometry(0, 0, 353, 49);

    // The labels keep a margin from the dialog's edges.
    constexpr int Rand = 8;
    Label1 = NeuesEtikett(this, "Label1", QStringLiteral("Tirak, 2026"), fett);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(Rand, 49, 353 - 2 * Rand, 24);
    // TIRAK_VERSION has to be a string literal, since the preprocessor only places it next to
    // "Version " and the compiler joins the two.
    Label2 = NeuesEtikett(this, "Label2", QStringLiteral("Version " TIRAK_VERSION), fett);
    Label2->setGeometry(Rand, 73, 149 - Rand, 23);
    Label3 = NeuesEtikett(this, "Label3", QStringLiteral("Lizenz: GPL 3 oder später"), fett);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setGeometry(353 - Rand - 167, 73, 167, 23);

    Memo = new QPlainTextEdit(QString::fromUtf8(Hinweis), this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // Selectable with the mouse, scrolled with the keys, and no caret in text that
    // cannot be changed.
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The top edge is 297 - 201 = 96, exactly where the row of Label2 and Label3 ends (73 + 23).
    Memo->setGeometry(0, 297 - 201, 353, 201);
    // With the focus here the scrolling keys work as soon as the dialog opens.
    Memo->setFocus();

    // Below the text, right-aligned as in every dialog; Enter and Esc close it too.
    SchliessenBut = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBut->setObjectName(QStringLiteral("SchliessenBut"));
    SchliessenBut->setDefault(true);
    SchliessenBut->setGeometry(353 - Rand - 90, 297 + 6, 90, KnopfHoehe);
    connect(SchliessenBut, &QPushButton::clicked, this, &QDialog::accept);

    // 297 + 23 + 12 = 332: the button runs from 303 to 326, with 6 pixels free above and below it.
    setFixedSize(353, 297 + KnopfHoehe + 12);
}

// The first opening centres the dialog over the window it belongs to (else on the
// screen); after that it opens where the user left it.
void TInfo::showEvent(QShowEvent* event) {
    if (!platziert_) {
        platziert_ = true;
        QRect ueber;
        if (const QWidget* fenster = parentWidget() ? parentWidget()->window() : nullptr)
            ueber = fenster->frameGeometry();
        else if (const QScreen* bildschirm = screen())
            ueber = bildschirm->availableGeometry();
        if (ueber.isValid()) {
            // size() leaves out the window frame, so the centring and the limits below refer to
            // the content area.
            QRect rahmen(QPoint(0, 0), size());
            rahmen.moveCenter(ueber.center());
            if (const QScreen* bildschirm = screen()) {
                const QRect frei = bildschirm->availableGeometry();
                // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 the
                // largest left edge is 1920 - 353 = 1567. The max keeps the upper limit from
                // falling below the lower one, which std::clamp does not allow; on a screen
                // narrower than the dialog the left edge wins.
                rahmen.moveLeft(std::clamp(rahmen.left(), frei.left(),
                                           std::max(frei.left(), frei.right() + 1 - width())));
                rahmen.moveTop(std::clamp(rahmen.top(), frei.top(),
                                          std::max(frei.top(), frei.bottom() + 1 - height())));
            }
            move(rahmen.topLeft());
        }
    }
    // Comes after the move, because QDialog chooses a position of its own for a dialog that has
    // not been moved explicitly.
    QDialog::showEvent(event);
}
