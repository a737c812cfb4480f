#include "AblForm.h"

#include "Eingabefeld.h"
#include "Fehlertext.h"
#include "Fensterfaden.h"
#include "FormelForm.h"
#include "Formelbild.h"
#include "Formeltext.h"
#include "GraphForm.h"
#include "Hinweise.h"
#include "InfoForm.h"
#include "KurvendiskussionForm.h"
#include "Platzieren.h"
#include "RechenwegForm.h"
#include "Schrift.h"
#include "Speichern.h"
#include "UebenForm.h"
#include "Zeilenanzeige.h"
#include "Zeilenbefehle.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyledItemDelegate>

#include <algorithm>
#include <exception>
#include <random>
#include <utility>

namespace {

// The status line below the protocol, which tells what the reader read otherwise than
// the input seems to say. The window is taller by it, so that everything above keeps
// its designed place and size.
constexpr int HinweisHoehe = 17;

// Where the switch "Schreibweise wie im Heft" is remembered.
constexpr const char* HeftSchluessel = "Eingabe/SchreibweiseWieImHeft";
QSettings Einstellungen() {
    return QSettings(QStringLiteral("Tirak"), QStringLiteral("Tirak"));
}

// Whether the reader read something as pupils would not mean it, which reading the
// text as in an exercise book would read otherwise: 2x, 0.5, x², sqrt(x).
bool HeftLaegeNahe(const TLesung& lesung) {
    return std::any_of(lesung.Protokoll.Lesarten.begin(), lesung.Protokoll.Lesarten.end(),
                       [](const TLesart& l) {
                           return l.Art == TLesartArt::Symbol || l.Art == TLesartArt::Dezimalzahl ||
                                  l.Art == TLesartArt::Ueberlesen;
                       });
}

// A shortened line holds its note of the full length under this role, at the end of
// its text.
constexpr int NotizRolle = Qt::UserRole + 1;

// Protocol lines are 13 pixels high and as wide as the list: no line's width is ever
// measured, and a long line ends at the list's right edge. Painting lays out no more
// of a line than can be seen, and a shortened line keeps its note in view.
class TZeilenDelegat : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, 13);
    }
    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem zeile = option;
        initStyleOption(&zeile, index);
        const QString notiz = index.data(NotizRolle).toString();
        zeile.text.chop(notiz.size());
        // No character is narrower than a pixel.
        const qsizetype sichtbar = std::max(zeile.rect.width(), 0) + 1;
        if (zeile.text.size() > sichtbar) zeile.text.truncate(sichtbar);
        const QWidget* liste = zeile.widget;
        QStyle* stil = liste ? liste->style() : QApplication::style();
        if (!notiz.isEmpty()) {
            const int rand =
                2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
            const int platz =
                stil->subElementRect(QStyle::SE_ItemViewItemText, &zeile, liste).width() - rand -
                zeile.fontMetrics.horizontalAdvance(notiz);
            QString kopf = zeile.fontMetrics.elidedText(zeile.text, Qt::ElideRight, platz);
            // The note begins with the ellipsis itself.
            if (kopf.endsWith(QChar(0x2026))) kopf.chop(1);
            zeile.text = kopf + notiz;
        }
        stil->drawControl(QStyle::CE_ItemViewItem, &zeile, maler, liste);
    }
};

QString AlsQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* NeuerKnopf(QWidget* parent, const char* name, const QString& text, int links) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setGeometry(links, 40, 81, 17);
    return knopf;
}

} // namespace

TAbleitForm::TAbleitForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AbleitForm"));
    setWindowTitle(QStringLiteral("Symbolisches Differenzieren mit Tirak"));
    setFont(FensterSchrift());

    GroupBox1 = new QGroupBox(QStringLiteral(" Protokoll "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FunktionBox = new QGroupBox(QStringLiteral(" f (x) = "), this);
    FunktionBox->setObjectName(QStringLiteral("FunktionBox"));
    createKnoepfe();
    createFelder();
    createProtokoll();
    createTabfolge();
    createVerbindungen();
    createProtokollMenue();
    HinweisZeile = new QLabel(this);
    HinweisZeile->setObjectName(QStringLiteral("HinweisZeile"));
    HinweisZeile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    HinweisZeile->setIndent(4);

    setMinimumSize(400, 160 + HinweisHoehe);
    resize(604, 546 + HinweisHoehe);
    if (QScreen* bildschirm = screen()) {
        QRect frei = bildschirm->availableGeometry();
        move(frei.center() - QPoint(width() / 2, height() / 2));
    }
    EigenenPlatzMerken(this);
}

void TAbleitForm::createKnoepfe() {
    AbleitBut = NeuerKnopf(FunktionBox, "AbleitBut", QStringLiteral("Differenzieren"), 8);
    AbleitBut->setDefault(true);
    VereinfachenBut =
        NeuerKnopf(FunktionBox, "VereinfachenBut", QStringLiteral("Vereinfachen"), 96);
    InfoBut = NeuerKnopf(FunktionBox, "InfoBut", QStringLiteral("Information"), 184);
    GraphBut = NeuerKnopf(FunktionBox, "GraphBut", QStringLiteral("Graph"), 272);
    // In the row of the variable field, right of it, where no designed control lies.
    UebenBut = NeuerKnopf(FunktionBox, "UebenBut", QStringLiteral("Üben"), 96);
    UebenBut->move(96, 64);
}

void TAbleitForm::createFelder() {
    FunktionEdit = NeuesEingabefeld(FunktionBox, "FunktionEdit");
    FunktionEdit->setGeometry(8, 16, 345, 17);
    Label2 = new QLabel(QStringLiteral("nach"), FunktionBox);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Where the designed font is missing, the fallback may need a few more pixels; the
    // label may grow up to the variable field.
    Label2->setGeometry(
        8, 64, std::clamp(Label2->fontMetrics().horizontalAdvance(Label2->text()), 24, 31), 13);
    VarEdit = NeuesEingabefeld(FunktionBox, "VarEdit");
    VarEdit->setGeometry(40, 64, 49, 17);
    VarEdit->setText(QString::fromStdString(blatt_.VarEdit));
    Label2->setBuddy(VarEdit);
}

void TAbleitForm::createProtokoll() {
    ProtokollBox = new QListWidget(GroupBox1);
    ProtokollBox->setObjectName(QStringLiteral("ProtokollBox"));
    ProtokollBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtokollBox->setUniformItemSizes(true);
    ProtokollBox->setItemDelegate(new TZeilenDelegat(ProtokollBox));
    ProtokollBox->viewport()->installEventFilter(this);
    ProtokollBox->viewport()->setMouseTracking(true);
    ProtokollBox->installEventFilter(this);
    FormelTipp = new QLabel(this, Qt::ToolTip);
    FormelTipp->setObjectName(QStringLiteral("FormelTipp"));
    FormelTipp->setForegroundRole(QPalette::ToolTipText);
    FormelTipp->setBackgroundRole(QPalette::ToolTipBase);
    FormelTipp->setAutoFillBackground(true);
    FormelTipp->setFrameShape(QFrame::Box);
    FormelTipp->setMargin(2);
    blatt_.ProtokollBox.ZeileAngehaengt = [this](const std::string& zeile) {
        ZeileAnzeigen(zeile);
    };
}

// The worksheet keeps every line whole; the list shows a long one shortened.
void TAbleitForm::ZeileAnzeigen(const std::string& zeile) {
    const TZeilenanzeige anzeige = Zeilenanzeige(zeile);
    if (anzeige.Notiz.empty()) {
        ProtokollBox->addItem(QString::fromStdString(zeile));
        return;
    }
    const QString notiz = QString::fromStdString(anzeige.Notiz);
    auto* eintrag = new QListWidgetItem(AlsQString(anzeige.Kopf) + notiz);
    eintrag->setData(NotizRolle, notiz);
    ProtokollBox->addItem(eintrag);
}

void TAbleitForm::createTabfolge() {
    setTabOrder(FunktionEdit, AbleitBut);
    setTabOrder(AbleitBut, VereinfachenBut);
    setTabOrder(VereinfachenBut, InfoBut);
    setTabOrder(InfoBut, GraphBut);
    setTabOrder(GraphBut, VarEdit);
    setTabOrder(VarEdit, UebenBut);
    setTabOrder(UebenBut, ProtokollBox);
    FunktionEdit->setFocus();
}

void TAbleitForm::createVerbindungen() {
    connect(AbleitBut, &QPushButton::clicked, this, &TAbleitForm::Differenzieren);
    connect(VereinfachenBut, &QPushButton::clicked, this, &TAbleitForm::Vereinfachen);
    connect(InfoBut, &QPushButton::clicked, this, &TAbleitForm::InfoButClick);
    connect(GraphBut, &QPushButton::clicked, this, &TAbleitForm::GraphButClick);
    connect(UebenBut, &QPushButton::clicked, this, &TAbleitForm::UebenZeigen);
    auto* uebenTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this);
    connect(uebenTaste, &QShortcut::activated, this, &TAbleitForm::UebenZeigen);
    GraphTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(GraphTaste, &QShortcut::activated, this, &TAbleitForm::GraphButClick);
    connect(this, &TAbleitForm::GraphGewuenscht, this, &TAbleitForm::GraphZeigen);
    // In the protocol the same keys belong to its line entries; two shortcuts for one key
    // would block each other.
    // Focus also moves while the window is being destroyed: the connection holds the
    // pointers it needs and only compares them.
    connect(qApp, &QApplication::focusChanged, GraphTaste,
            [taste = GraphTaste, liste = ProtokollBox](QWidget*, QWidget* jetzt) {
                taste->setEnabled(jetzt != liste);
            });
    connect(VarEdit, &QLineEdit::textChanged, this, &TAbleitForm::VarEditChange);
    connect(ProtokollBox, &QListWidget::itemSelectionChanged, this, &TAbleitForm::AktionenAnpassen);
    RechenwegTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(RechenwegTaste, &QShortcut::activated, this, &TAbleitForm::LetztenRechenwegZeigen);
    connect(qApp, &QApplication::focusChanged, RechenwegTaste,
            [taste = RechenwegTaste, liste = ProtokollBox](QWidget*, QWidget* jetzt) {
                taste->setEnabled(jetzt != liste);
            });
    connect(this, &TAbleitForm::RechenwegGewuenscht, this, &TAbleitForm::RechenwegZeigen);
    KurvenTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    connect(KurvenTaste, &QShortcut::activated, this, &TAbleitForm::KurvendiskussionTaste);
    connect(qApp, &QApplication::focusChanged, KurvenTaste,
            [taste = KurvenTaste, liste = ProtokollBox](QWidget*, QWidget* jetzt) {
                taste->setEnabled(jetzt != liste);
            });
}

// The line entries act on the selected line (else the last), and their keys only while
// the protocol has the focus: elsewhere Ctrl+C copies from the field. Saving and
// copying the whole protocol work anywhere in the window.
void TAbleitForm::createProtokollMenue() {
    ProtokollMenue = new QMenu(this);
    ProtokollMenue->setObjectName(QStringLiteral("ProtokollMenue"));
    UebernehmenAktion =
        NeueAktion(QStringLiteral("Übernehmen"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Return),
                    QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter)},
                   Qt::WidgetShortcut, &TAbleitForm::UebernehmenClick);
    ProtokollMenue->addSeparator();
    TermKopierenAktion =
        NeueAktion(QStringLiteral("Term kopieren"), QKeySequence::keyBindings(QKeySequence::Copy),
                   Qt::WidgetShortcut, &TAbleitForm::TermKopieren);
    SchulformKopierenAktion = NeueAktion(QStringLiteral("Schulform kopieren"),
                                         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
                                         Qt::WidgetShortcut, &TAbleitForm::SchulformKopieren);
    ZeileKopierenAktion = NeueAktion(QStringLiteral("Zeile kopieren"),
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                                     Qt::WidgetShortcut, &TAbleitForm::ZeileKopieren);
    LatexKopierenAktion = NeueAktion(QStringLiteral("Als LaTeX kopieren"),
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
                                     Qt::WidgetShortcut, &TAbleitForm::LatexKopieren);
    ProtokollKopierenAktion = NeueAktion(QStringLiteral("Protokoll kopieren"),
                                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
                                         Qt::WindowShortcut, &TAbleitForm::ProtokollKopieren);
    ProtokollMenue->addSeparator();
    ProtokollSpeichernAktion = NeueAktion(
        QStringLiteral("Protokoll speichern…"), QKeySequence::keyBindings(QKeySequence::Save),
        Qt::WindowShortcut, &TAbleitForm::ProtokollSpeichernUnter);
    ProtokollMenue->addSeparator();
    GraphAktion = NeueAktion(QStringLiteral("Graph zeichnen"), {QKeySequence(Qt::CTRL | Qt::Key_G)},
                             Qt::WidgetShortcut, &TAbleitForm::GraphZeichnen);
    RechenwegAktion =
        NeueAktion(QStringLiteral("Rechenweg anzeigen"), {QKeySequence(Qt::CTRL | Qt::Key_R)},
                   Qt::WidgetShortcut, &TAbleitForm::RechenwegAnzeigen);
    KurvendiskussionAktion =
        NeueAktion(QStringLiteral("Kurvendiskussion"), {QKeySequence(Qt::CTRL | Qt::Key_K)},
                   Qt::WidgetShortcut, &TAbleitForm::KurvendiskussionAnzeigen);
    FormelAktion =
        NeueAktion(QStringLiteral("Formel anzeigen"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                   Qt::WidgetShortcut, &TAbleitForm::FormelAnzeigen);
    ProtokollMenue->addSeparator();
    HeftAktion = NeueAktion(QStringLiteral("Schreibweise wie im Heft"),
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)}, Qt::WindowShortcut,
                            &TAbleitForm::HeftUmschalten);
    HeftAktion->setCheckable(true);
    HeftAktion->setChecked(Einstellungen().value(HeftSchluessel, false).toBool());
    AktionenAnpassen();
}

QAction* TAbleitForm::NeueAktion(const QString& text, const QList<QKeySequence>& tasten,
                                 Qt::ShortcutContext bereich, void (TAbleitForm::*handler)()) {
    auto* aktion = new QAction(text, this);
    aktion->setShortcuts(tasten);
    aktion->setShortcutContext(bereich);
    aktion->setShortcutVisibleInContextMenu(true);
    connect(aktion, &QAction::triggered, this, handler);
    if (bereich == Qt::WindowShortcut)
        addAction(aktion);
    else
        ProtokollBox->addAction(aktion);
    ProtokollMenue->addAction(aktion);
    return aktion;
}

void TAbleitForm::Differenzieren() {
    const QString term = FunktionEdit->text(), variable = VarEdit->text();
    const bool graphOffen = Graph && Graph->isVisible();
    Ausfuehren([this, graphOffen] { blatt_.Differenzieren(graphOffen); });
    HinweiseZeigen(term);
    // The open graph and Rechenweg windows show what the user just did, going on from
    // the command's terms.
    const std::shared_ptr<const TBefehl>& befehl = blatt_.LetzterBefehl();
    // A term read as in an exercise book goes on in Tirak's notation, as the protocol
    // shows it.
    const QString gelesen = befehl && befehl->Lesung().WieImHeft && befehl->Gelesen()
                                ? QString::fromStdString(befehl->Text())
                                : term;
    if (graphOffen) Graph->Uebernehmen(gelesen, variable, befehl);
    if (Rechenweg && Rechenweg->isVisible()) RechenwegFolgen(gelesen, variable, befehl);
}

// The Rechenweg of the new command in the open window, without a message box of its
// own (the command has told its error already): a term that has none closes the window
// rather than leave another term's steps in it.
void TAbleitForm::RechenwegFolgen(const QString& term, const QString& variable,
                                  std::shared_ptr<const TBefehl> befehl) {
    RechenwegBeauftragen(term, variable, true, std::move(befehl));
}

void TAbleitForm::VarEditChange() {
    Ausfuehren([this] { blatt_.VarEditChange(); });
}

void TAbleitForm::Vereinfachen() {
    const QString term = FunktionEdit->text();
    Ausfuehren([this] { blatt_.Vereinfachen(); });
    HinweiseZeigen(term);
}

void TAbleitForm::HeftUmschalten() {
    Einstellungen().setValue(HeftSchluessel, HeftAktion->isChecked());
    HinweiseZeigen(FunktionEdit->text());
}

void TAbleitForm::HinweiseZeigen(const QString& term) {
    // From the command's own reading; read again only where the command ended before it
    // had one (memory running out).
    const std::string text = term.toStdString();
    const bool heft = HeftAktion->isChecked();
    const std::optional<TLesung>& lesung = blatt_.LetzteLesung();
    const bool eigene = lesung && lesung->Eingabe == text && lesung->WieImHeft == heft;
    std::vector<std::string> hinweise = HinweisTexte(eigene ? Lesehinweise(*lesung)
                                                     : heft ? std::vector<THinweis>{}
                                                            : Lesehinweise(text));
    // A text the reader rejects: why, where the text shows it.
    if (!heft && eigene && !lesung->Gelesen)
        if (std::optional<THinweis> grund = Ablehnungshinweis(text))
            hinweise.push_back(grund->Text);
    // Where the exercise book's way would read the text as it looks, the switch is offered.
    if (!heft && eigene && !hinweise.empty() && HeftLaegeNahe(*lesung))
        hinweise.push_back("Mit „Schreibweise wie im Heft“ (Strg+Umschalt+H) liest Tirak 2x als "
                           "2*x, 0,5 als 1/2 und sqrt(x) als x^(1/2).");
    hinweis_ = QString::fromStdString(MitHinweisen({}, hinweise)).trimmed();
    // While the switch is on, the line says so.
    if (heft)
        hinweis_ = QStringLiteral("Schreibweise wie im Heft (Strg+Umschalt+H)") +
                   (hinweis_.isEmpty() ? QString() : QStringLiteral(" – ") + hinweis_);
    HinweisKuerzen();
    // The line may be too short for them all: the tip shows each on a line of its own.
    QStringList zeilen;
    for (const std::string& h : hinweise)
        zeilen << QStringLiteral("Hinweis: ") + QString::fromStdString(h);
    HinweisZeile->setToolTip(zeilen.join(QLatin1Char('\n')));
}

// The whole hint where the line has room, else its start and "…".
void TAbleitForm::HinweisKuerzen() {
    const int platz = HinweisZeile->contentsRect().width() - 2 * HinweisZeile->indent() - 2;
    HinweisZeile->setText(
        HinweisZeile->fontMetrics().elidedText(hinweis_, Qt::ElideRight, std::max(0, platz)));
}

void TAbleitForm::UebernehmenClick() {
    Ausfuehren([this] { blatt_.UebernehmenClick(); });
}

void TAbleitForm::GraphZeigen(const QString& term, const QString& variable) {
    if (!Graph) {
        Graph = new TGraphForm(this);
        connect(Graph, &TGraphForm::KurvendiskussionGewuenscht, this,
                &TAbleitForm::KurvendiskussionZeigen);
    }
    Graph->Uebernehmen(term, variable);
    FensterOeffnen(this, Graph, Fenster());
    // Opened for a term, the window waits for the pupil's derivative of it.
    Graph->AbleitungEdit->setFocus();
}

std::vector<QWidget*> TAbleitForm::Fenster() const {
    return {Graph, Rechenweg, Ueben, Formel, Kurven};
}

void TAbleitForm::KurvendiskussionZeigen(const QString& term, const QString& variable) {
    if (!Kurven) {
        Kurven = new TKurvendiskussionForm(this);
        connect(Kurven, &TKurvendiskussionForm::RechenwegGewuenscht, this,
                &TAbleitForm::RechenwegZeigen);
    }
    Kurven->Zeigen(term, variable);
    FensterOeffnen(this, Kurven, Fenster());
}

void TAbleitForm::KurvendiskussionTaste() {
    QString term = FunktionEdit->text();
    if (term.trimmed().isEmpty()) return;
    if (HeftAktion->isChecked())
        if (std::optional<std::string> gelesen =
                HeftLesen(term.toStdString(), VarEdit->text().toStdString()).Text)
            term = QString::fromStdString(*gelesen);
    KurvendiskussionZeigen(term, VarEdit->text());
}

void TAbleitForm::UebenZeigen() {
    // Each run of the program practises other exercises.
    if (!Ueben) Ueben = new TUebenForm(this, std::random_device{}());
    FensterOeffnen(this, Ueben, Fenster());
    Ueben->Oeffnen();
}

void TAbleitForm::GraphButClick() {
    QString term = FunktionEdit->text();
    // The graph window reads Tirak's notation: a term in school notation goes there as
    // it reads.
    if (HeftAktion->isChecked())
        if (std::optional<std::string> gelesen =
                HeftLesen(term.toStdString(), VarEdit->text().toStdString()).Text)
            term = QString::fromStdString(*gelesen);
    GraphZeigen(term, VarEdit->text());
}

void TAbleitForm::InfoButClick() {
    if (Info) Info->exec();
}

void TAbleitForm::RechenwegZeigen(QString term, QString variable) {
    RechenwegBeauftragen(term, variable, false, blatt_.LetzterBefehl());
}

void TAbleitForm::RechenwegBeauftragen(const QString& term, const QString& variable, bool folgen,
                                       std::shared_ptr<const TBefehl> befehl) {
    std::string text = term.toStdString(), name = variable.toStdString();
    // A command's value on this text goes on from its terms; without one the text is read.
    if (befehl && (!befehl->AufText(text) || befehl->Variable() != name)) befehl.reset();
    rechenwegAuftrag_ = rechenwegArbeiter_.Beauftragen(
        [this, text = std::move(text), name = std::move(name), folgen,
         befehl = std::move(befehl)](std::uint64_t nummer) mutable {
            // The derivation's trees are made here; the window's copy is released here too.
            std::shared_ptr<const TRechenweg> weg;
            std::optional<std::string> fehler = BefehlsfehlerText([&] {
                std::optional<TRechenweg> gebildet =
                    befehl ? RechenwegBilden(*befehl) : RechenwegBilden(text, name);
                befehl.reset();
                if (gebildet) weg = rechenwegArbeiter_.Teilen(std::move(*gebildet));
            });
            if (!weg && !fehler) fehler = FehlerZeile;
            if (rechenwegArbeiter_.Veraltet(nummer)) return;
            ImFensterfaden(this, [this, nummer, weg, folgen,
                                  fehler = QString::fromStdString(fehler.value_or(""))] {
                RechenwegFertig(nummer, weg, fehler, folgen);
            });
        });
    ArbeitAnzeigen();
}

// Following a new command, the open window tells no error of its own (the command has
// told it already): a term that has no derivation closes the window rather than leave
// another term's steps in it.
void TAbleitForm::RechenwegFertig(std::uint64_t nummer, std::shared_ptr<const TRechenweg> weg,
                                  const QString& fehler, bool folgen) {
    if (nummer != rechenwegAuftrag_) return;
    rechenwegAuftrag_ = 0;
    ArbeitAnzeigen();
    if (!weg) {
        if (folgen && Rechenweg) Rechenweg->hide();
        if (!folgen) QMessageBox::critical(this, QStringLiteral("Tirak"), fehler);
        return;
    }
    if (folgen && !(Rechenweg && Rechenweg->isVisible())) return;
    if (!Rechenweg) Rechenweg = new TRechenwegForm(this);
    Rechenweg->Zeigen(std::move(weg));
    if (folgen) return;
    FensterOeffnen(this, Rechenweg, Fenster());
}

void TAbleitForm::ArbeitAnzeigen() {
    if (Rechnet())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TAbleitForm::KopieBeauftragen(
    std::function<std::optional<std::string>(const TProtokoll&)> bilden, std::size_t zeile) {
    kopieAuftrag_ = kopieArbeiter_.Beauftragen(
        [this, bilden = std::move(bilden),
         allein = std::make_shared<const TProtokoll>(ZeileAllein(blatt_.ProtokollBox, zeile))](
            std::uint64_t nummer) {
            std::optional<std::string> text;
            const std::optional<std::string> fehler =
                BefehlsfehlerText([&] { text = bilden(*allein); });
            if (kopieArbeiter_.Veraltet(nummer)) return;
            ImFensterfaden(
                this, [this, nummer, text, fehler = QString::fromStdString(fehler.value_or(""))] {
                    KopieFertig(nummer, text, fehler);
                });
        });
    ArbeitAnzeigen();
}

void TAbleitForm::KopieFertig(std::uint64_t nummer, const std::optional<std::string>& text,
                              const QString& fehler) {
    if (nummer != kopieAuftrag_) return;
    kopieAuftrag_ = 0;
    ArbeitAnzeigen();
    if (!fehler.isEmpty())
        QMessageBox::critical(this, QStringLiteral("Tirak"), fehler);
    else if (text)
        QApplication::clipboard()->setText(QString::fromStdString(*text));
}

void TAbleitForm::LetztenRechenwegZeigen() {
    if (std::optional<TDifferenzierBlock> block = blatt_.LetzterDifferenzierBlock())
        RechenwegZeigen(QString::fromStdString(block->Term),
                        QString::fromStdString(block->Variable));
}

void TAbleitForm::TermKopieren() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::TermKopieren))
        QApplication::clipboard()->setText(AlsQString(blatt_.ProtokollBox.Eintrag(*zeile)->Term));
}

void TAbleitForm::SchulformKopieren() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::SchulformKopieren))
        KopieBeauftragen([](const TProtokoll& allein) { return ZeilenSchulform(allein, 0); },
                         *zeile);
}

void TAbleitForm::ZeileKopieren() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::ZeileKopieren))
        QApplication::clipboard()->setText(AlsQString(blatt_.ProtokollBox.Eintrag(*zeile)->Text));
}

void TAbleitForm::LatexKopieren() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::LatexKopieren))
        KopieBeauftragen(
            [](const TProtokoll& allein) -> std::optional<std::string> {
                return ZeileAlsLatex(*allein.Eintrag(0));
            },
            *zeile);
}

void TAbleitForm::FormelAnzeigen() {
    std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::FormelAnzeigen);
    if (!zeile) return;
    if (!Formel) Formel = new TFormelForm(this);
    Formel->Zeigen(blatt_.ProtokollBox, *zeile);
    FensterOeffnen(this, Formel, Fenster());
}

// Like a tooltip: shown where the mouse rests on a line with a term, gone when it
// moves to another line, leaves the list or a key or button is pressed.
void TAbleitForm::FormelTippZeigen(const QPoint& stelle) {
    QWidget* flaeche = ProtokollBox->viewport();
    QListWidgetItem* item = ProtokollBox->itemAt(flaeche->mapFromGlobal(stelle));
    const int zeile = item ? ProtokollBox->row(item) : -1;
    std::optional<TProtokollZeile> eintrag;
    if (zeile >= 0) eintrag = blatt_.ProtokollBox.Eintrag(static_cast<std::size_t>(zeile));
    if (!eintrag || eintrag->Term.empty()) {
        FormelTipp->hide();
        tippZeile_ = -1;
        return;
    }
    if (zeile != tippZeile_ || !FormelTipp->isVisible()) {
        tippZeile_ = zeile;
        // Lines never change: a line's tip, finished or on its way, is not set again.
        if (zeile == tippStandZeile_ && (tippFertig_ || tippAuftrag_ != 0))
            TippAnzeigen(tippBild_, tippText_);
        else
            TippSetzen(zeile);
    }
    TippStellen(stelle);
    FormelTipp->show();
}

// Below right of the pointer, moved left and up where the screen ends.
void TAbleitForm::TippStellen(const QPoint& stelle) {
    QPoint ort = stelle + QPoint(12, 18);
    if (const QScreen* bildschirm = screen()) {
        const QRect frei = bildschirm->availableGeometry();
        ort.setX(std::max(frei.left(), std::min(ort.x(), frei.right() + 1 - FormelTipp->width())));
        if (ort.y() + FormelTipp->height() > frei.bottom() + 1)
            ort.setY(std::max(frei.top(), stelle.y() - 6 - FormelTipp->height()));
    }
    FormelTipp->move(ort);
    tippStelle_ = stelle;
}

void TAbleitForm::TippSetzen(int zeile) {
    tippStandZeile_ = zeile;
    tippBild_ = {};
    tippText_ = QStringLiteral("Die Formel wird gesetzt …");
    tippFertig_ = false;
    TippAnzeigen(tippBild_, tippText_);
    const QColor farbe = FormelTipp->palette().color(QPalette::ToolTipText);
    const double verhaeltnis = devicePixelRatio();
    // A formula taller or wider than most of the screen is shown smaller, whole.
    QSizeF platz(1600, 1000);
    if (const QScreen* bildschirm = screen()) platz = bildschirm->availableGeometry().size() * 0.8;
    tippAuftrag_ = tippArbeiter_.Beauftragen(
        [this, zeile, farbe, verhaeltnis, platz,
         allein = std::make_shared<const TProtokoll>(ZeileAllein(
             blatt_.ProtokollBox, static_cast<std::size_t>(zeile)))](std::uint64_t nummer) {
            constexpr double Groesse = 20;
            const TFormelSchrift& schrift = FormelSchrift();
            const auto Melden = [&](const QImage& bild, const QString& text, bool fertig) {
                ImFensterfaden(this, [this, nummer, zeile, bild, text, fertig] {
                    TippAngekommen(nummer, zeile, bild, text, fertig);
                });
            };
            // A formula too large to read even smaller is told, with the window that
            // shows it whole.
            const auto Passend = [&](const TKasten& kasten, bool fertig) {
                const double rand = 0.25 * Groesse;
                const double mass =
                    std::min({1.0, platz.width() / (kasten.Breite + 2 * rand),
                              platz.height() / (kasten.Hoehe + kasten.Tiefe + 2 * rand)});
                QImage bild;
                if (mass >= 0.25)
                    bild = FormelBild(kasten, rand, farbe, Qt::transparent, mass * verhaeltnis);
                if (bild.isNull())
                    return Melden({},
                                  QStringLiteral("Die Formel ist zu groß für den Tooltip; "
                                                 "„Formel anzeigen“ (Strg+F) zeigt sie ganz."),
                                  fertig);
                bild.setDevicePixelRatio(verhaeltnis);
                Melden(bild, {}, fertig);
            };
            std::optional<TZeilensatz> zeilensatz;
            TKasten satz;
            bool setzbar = false, schulform = false;
            std::optional<std::string> fehler = BefehlsfehlerText([&] {
                zeilensatz.emplace(*allein->Eintrag(0), TSatzlesung::Setzbare);
                setzbar = zeilensatz->Setzbar();
                if (!setzbar) return;
                satz = zeilensatz->Satz(schrift, Groesse);
                schulform = zeilensatz->SchulformDarunter();
            });
            if (fehler) return Melden({}, QString::fromStdString(*fehler), true);
            if (!setzbar) return Melden({}, QString::fromUtf8(SatzHinweis), true);
            if (!schulform) return Passend(satz, true);
            // The line at once, its school form, which may take long, below it after.
            Passend(Untereinander({satz, TextSetzen("Schulform wird berechnet …",
                                                    TSchnitt::Aufrecht, schrift, 0.8 * Groesse)},
                                  0.6 * Groesse),
                    false);
            if (tippArbeiter_.Veraltet(nummer)) return;
            fehler = BefehlsfehlerText([&] {
                satz = zeilensatz->SchulformDarunterSetzen(std::move(satz), schrift, Groesse);
            });
            if (fehler) return Melden({}, QString::fromStdString(*fehler), true);
            Passend(satz, true);
        });
}

void TAbleitForm::TippAngekommen(std::uint64_t nummer, int zeile, const QImage& bild,
                                 const QString& text, bool fertig) {
    if (nummer != tippAuftrag_) return;
    tippBild_ = bild;
    tippText_ = text;
    tippFertig_ = fertig;
    if (fertig) tippAuftrag_ = 0;
    if (zeile == tippZeile_ && FormelTipp->isVisible()) TippAnzeigen(bild, text);
}

void TAbleitForm::TippAnzeigen(const QImage& bild, const QString& text) {
    if (bild.isNull())
        FormelTipp->setText(text);
    else
        FormelTipp->setPixmap(QPixmap::fromImage(bild));
    FormelTipp->adjustSize();
    if (FormelTipp->isVisible()) TippStellen(tippStelle_);
}

void TAbleitForm::ProtokollKopieren() {
    if (ZeileFuer(TZeilenBefehl::ProtokollKopieren))
        QApplication::clipboard()->setText(
            QString::fromStdString(ProtokollText(blatt_.ProtokollBox)));
}

// A name typed without an ending gets ".txt".
void TAbleitForm::ProtokollSpeichernUnter() {
    if (!ZeileFuer(TZeilenBefehl::ProtokollSpeichern)) return;
    QFileDialog dialog(this, QStringLiteral("Protokoll speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The name saved to last, in the folder chosen last in any save dialog.
    dialog.selectFile(SpeicherVorschlag(speicherName_.isEmpty()
                                            ? QStringLiteral("Protokoll.txt")
                                            : QFileInfo(speicherName_).fileName()));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString name = dialog.selectedFiles().value(0);
    SpeicherOrdnerMerken(name);
    if (!name.isEmpty() && ProtokollSpeichern(name)) speicherName_ = name;
}

bool TAbleitForm::ProtokollSpeichern(const QString& name) {
    const std::optional<TSpeicherFehler> fehler = DateiSpeichern(name, [this](QIODevice& ziel) {
        const bool geschrieben =
            ProtokollSchreiben(blatt_.ProtokollBox, [&ziel](std::string_view stueck) {
                const auto laenge = static_cast<qint64>(stueck.size());
                return ziel.write(stueck.data(), laenge) == laenge;
            });
        return geschrieben ? QString() : QStringLiteral("Die Datei ließ sich nicht schreiben.");
    });
    if (!fehler) return true;
    SpeicherfehlerZeigen(this, QStringLiteral("Das Protokoll"), name, *fehler,
                         QStringLiteral("Das Protokoll im Fenster bleibt vollständig erhalten."));
    return false;
}

void TAbleitForm::GraphZeichnen() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::GraphZeichnen))
        if (std::optional<TTermMitVariable> term = GraphTerm(blatt_.ProtokollBox, *zeile))
            emit GraphGewuenscht(AlsQString(term->Term), AlsQString(term->Variable));
}

void TAbleitForm::KurvendiskussionAnzeigen() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::GraphZeichnen))
        if (std::optional<TTermMitVariable> term = GraphTerm(blatt_.ProtokollBox, *zeile))
            KurvendiskussionZeigen(AlsQString(term->Term), AlsQString(term->Variable));
}

// The block's text as typed: the input line's term can read back in another order
// (a*x is written x*a), and the derivation would then end in another text than the
// block's derivative line.
void TAbleitForm::RechenwegAnzeigen() {
    if (std::optional<std::size_t> zeile = ZeileFuer(TZeilenBefehl::RechenwegAnzeigen))
        if (std::optional<TDifferenzierBlock> block = blatt_.DifferenzierBlock(*zeile))
            emit RechenwegGewuenscht(QString::fromStdString(block->Term),
                                     QString::fromStdString(block->Variable));
}

std::optional<std::size_t> TAbleitForm::ZeileFuer(TZeilenBefehl befehl) {
    AuswahlMelden();
    const std::optional<std::size_t> zeile = BetroffeneZeile(blatt_.ProtokollBox);
    if (!zeile || !Anwendbar(blatt_.ProtokollBox, *zeile, befehl)) return std::nullopt;
    return zeile;
}

void TAbleitForm::AuswahlMelden() {
    const QList<QListWidgetItem*> auswahl = ProtokollBox->selectedItems();
    if (auswahl.isEmpty())
        blatt_.ProtokollBox.Auswahl.reset();
    else
        blatt_.ProtokollBox.Auswahl = static_cast<std::size_t>(ProtokollBox->row(auswahl.front()));
}

void TAbleitForm::AktionenAnpassen() {
    AuswahlMelden();
    const std::pair<QAction*, TZeilenBefehl> aktionen[] = {
        {UebernehmenAktion, TZeilenBefehl::Uebernehmen},
        {TermKopierenAktion, TZeilenBefehl::TermKopieren},
        {SchulformKopierenAktion, TZeilenBefehl::SchulformKopieren},
        {ZeileKopierenAktion, TZeilenBefehl::ZeileKopieren},
        {ProtokollKopierenAktion, TZeilenBefehl::ProtokollKopieren},
        {ProtokollSpeichernAktion, TZeilenBefehl::ProtokollSpeichern},
        {GraphAktion, TZeilenBefehl::GraphZeichnen},
        {KurvendiskussionAktion, TZeilenBefehl::GraphZeichnen},
        {RechenwegAktion, TZeilenBefehl::RechenwegAnzeigen},
        {FormelAktion, TZeilenBefehl::FormelAnzeigen},
        {LatexKopierenAktion, TZeilenBefehl::LatexKopieren},
    };
    const std::optional<std::size_t> zeile = BetroffeneZeile(blatt_.ProtokollBox);
    for (const auto& [aktion, befehl] : aktionen)
        aktion->setEnabled(zeile && Anwendbar(blatt_.ProtokollBox, *zeile, befehl));
}

template <class Befehl> void TAbleitForm::Ausfuehren(Befehl befehl) {
    blatt_.FunktionEdit = FunktionEdit->text().toStdString();
    blatt_.VarEdit = VarEdit->text().toStdString();
    blatt_.WieImHeft = HeftAktion->isChecked();
    AuswahlMelden();
    const int vorher = ProtokollBox->count();
    QString fehler;
    if (std::optional<std::string> text = BefehlsfehlerText(befehl))
        fehler = QString::fromStdString(*text);
    Anzeigen();
    if (ProtokollBox->count() != vorher) ProtokollBox->scrollToBottom();
    if (!fehler.isNull()) QMessageBox::critical(this, QStringLiteral("Tirak"), fehler);
}

void TAbleitForm::Anzeigen() {
    const QString funktion = QString::fromStdString(blatt_.FunktionEdit);
    if (FunktionEdit->text() != funktion) FunktionEdit->setText(funktion);
    AbleitBut->setEnabled(blatt_.AbleitButEnabled);
    if (!blatt_.ProtokollBox.Auswahl) ProtokollBox->clearSelection();
    AktionenAnpassen();
}

void TAbleitForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeForm();
}

void TAbleitForm::ResizeForm() {
    const int hoehe = 160 + HinweisHoehe;
    if (width() < 400 || height() < hoehe)
        resize(std::max(width(), 400), std::max(height(), hoehe));
    FunktionBox->setGeometry(0, 0, width(), 89);
    GroupBox1->setGeometry(0, 89, width(), height() - 89 - HinweisHoehe);
    HinweisZeile->setGeometry(0, height() - HinweisHoehe, width(), HinweisHoehe);
    HinweisKuerzen();
    ProtokollBox->setGeometry(2, 15, GroupBox1->width() - 4, GroupBox1->height() - 17);
    FunktionEdit->resize(FunktionBox->width() - 16, FunktionEdit->height());
}

// The differentiate button is the window's default: Enter that no control takes for
// itself presses it, also in the protocol, and a disabled button ignores the click. A
// focused push button takes Enter for itself.
void TAbleitForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    auto* knopf = qobject_cast<QPushButton*>(focusWidget());
    (knopf ? knopf : AbleitBut)->click();
    event->accept();
}

// A double-click anywhere in the protocol, on a line or below the last one, takes a
// line over. A right-click selects the line under it, or none below the last line,
// where the entries work on the last line as a double-click there does.
bool TAbleitForm::eventFilter(QObject* objekt, QEvent* event) {
    QWidget* flaeche = ProtokollBox->viewport();
    if (objekt == flaeche) {
        switch (event->type()) {
        case QEvent::ToolTip:
            FormelTippZeigen(static_cast<QHelpEvent*>(event)->globalPos());
            return true;
        case QEvent::MouseMove:
            if (FormelTipp->isVisible() &&
                ProtokollBox->row(ProtokollBox->itemAt(
                    static_cast<QMouseEvent*>(event)->position().toPoint())) != tippZeile_)
                FormelTipp->hide();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel: FormelTipp->hide(); break;
        default: break;
        }
    }
    if (objekt == ProtokollBox && event->type() == QEvent::KeyPress) FormelTipp->hide();
    if (objekt == flaeche && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        UebernehmenClick();
        return true;
    }
    if (objekt == ProtokollBox && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        // Copying is the term entry's: the list's own copy would take the shortened text
        // of a long line, or an empty separator.
        if (taste->matches(QKeySequence::Copy)) return true;
        // The desktop's other key for the menu, beside the menu key itself.
        if (taste->key() == Qt::Key_F10 && taste->modifiers() == Qt::ShiftModifier) {
            ProtokollMenueOeffnen(MenueStelleAnDerAuswahl());
            return true;
        }
    }
    if ((objekt == flaeche || objekt == ProtokollBox) && event->type() == QEvent::ContextMenu) {
        const auto* anfrage = static_cast<QContextMenuEvent*>(event);
        QPoint stelle = anfrage->globalPos();
        if (anfrage->reason() == QContextMenuEvent::Mouse) {
            if (QListWidgetItem* zeile = ProtokollBox->itemAt(flaeche->mapFromGlobal(stelle)))
                ProtokollBox->setCurrentItem(zeile);
            else
                ProtokollBox->clearSelection();
        } else {
            stelle = MenueStelleAnDerAuswahl();
        }
        ProtokollMenueOeffnen(stelle);
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

// Opened by a key, the menu stands below the current line, or at the list's corner.
QPoint TAbleitForm::MenueStelleAnDerAuswahl() const {
    QWidget* flaeche = ProtokollBox->viewport();
    QListWidgetItem* zeile = ProtokollBox->currentItem();
    if (!zeile) return flaeche->mapToGlobal(QPoint(0, 0));
    return flaeche->mapToGlobal(ProtokollBox->visualItemRect(zeile).bottomLeft());
}

void TAbleitForm::ProtokollMenueOeffnen(const QPoint& stelle) {
    AktionenAnpassen();
    ProtokollMenue->popup(stelle);
}
