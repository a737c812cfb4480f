/*
 * Builds the graph window and keeps its curves in step with the fields, sliders and view through a
 * background calculator. Zeichnen hands term and variable to rechner_, TermeFertig takes the
 * formed terms and asks for a first view, and Fertig sets that view and lets Anzeigen fill the
 * graphs, marks, verdict and legend. After that a change of view, size, parameter or derivative
 * needs just a replot: the plot's afterLayout signal reaches NachLayout, which sends a new request
 * if the state differs from gesendet_. wartet_ holds the newest job's number, and an answer with
 * another number is dropped. Pictures are painted from the same plot and legend widget, which are
 * put back to the window's state afterwards.
 */
#include "GraphForm.h"

#include "Formelbild.h"
#include "Formeltext.h"
#include "GraphFormeln.h"

#include "Ableit.h"
#include "Eingabefeld.h"
#include "Protokoll.h"
#include "Pruefung.h"
#include "Schrift.h"
#include "Speichern.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Colours that stay apart for every common colour vision deficiency.
const QColor FarbeF(0x00, 0x72, 0xB2);    // blue
const QColor FarbeF1(0xD5, 0x5E, 0x00);   // vermilion
const QColor FarbeF2(0x00, 0x9E, 0x73);   // bluish green
const QColor FarbeIhre(0xCC, 0x79, 0xA7); // reddish purple

// The view while there is no term: set when the plot is built and again by Leeren. With a term the
// calculator's answer brings the first view.
constexpr TBereich ErsteAnsicht{-10, 10};
constexpr int LegendenLaenge = 60; // characters of a term in a saved picture's legend
constexpr int Zehntel = 10;        // slider steps per unit

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Long terms would push the plot aside in a saved picture's legend.
QString Legende(const QString& vorsatz, const std::string& term) {
    // Counted on the term alone, without the prefix: 60 characters stay whole, while 61 become the
    // first 57 and one ellipsis, 58 in all.
    QString text = Text(term);
    if (text.size() > LegendenLaenge) text = text.left(LegendenLaenge - 3) + QStringLiteral("…");
    return vorsatz + text;
}

QVector<double> Vektor(const std::vector<double>& werte) {
    return QVector<double>(werte.begin(), werte.end());
}

TBereich Bereich(const QCPRange& bereich) {
    return {bereich.lower, bereich.upper};
}

// The graph belongs to the plot, so the pointer returned is for use and must not be deleted.
QCPGraph* NeueKurve(QCustomPlot* plot, const QColor& farbe, Qt::PenStyle stil) {
    QCPGraph* kurve = plot->addGraph();
    QPen stift(farbe, 2);
    stift.setStyle(stil);
    kurve->setPen(stift);
    return kurve;
}

// Extremes as black dots, inflection points as white ones with a black ring, zeros as
// white squares, the crossing of the y axis as a white diamond. Each kind a size of its
// own, the larger drawn first, so that marks at one point nest and all stay visible.
QCPGraph* NeuePunkte(QCustomPlot* plot, const QColor& fuellung, double groesse,
                     QCPScatterStyle::ScatterShape form = QCPScatterStyle::ssCircle) {
    QCPGraph* punkte = plot->addGraph();
    punkte->setLineStyle(QCPGraph::lsNone);
    punkte->setScatterStyle(QCPScatterStyle(form, QPen(Qt::black, 1.5), QBrush(fuellung), groesse));
    return punkte;
}

// The switch has no default: an undecided verdict, and a kind that is not listed, end at the last
// line with the text colour of the palette passed in.
QColor UrteilFarbe(TUrteilArt art, const QPalette& fenster) {
    switch (art) {
    case TUrteilArt::Richtig:
    case TUrteilArt::Gleichwertig: return QColor(0x00, 0x70, 0x30);
    case TUrteilArt::Falsch:
    case TUrteilArt::Fehlerhaft: return QColor(0xB0, 0x00, 0x00);
    case TUrteilArt::NichtEntscheidbar: break;
    }
    return fenster.color(QPalette::WindowText);
}

QPushButton* NeuerKnopf(QWidget* parent, const char* name, const QString& text) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    return knopf;
}

// A frame in the highlight colour while the plot has the focus, else invisible.
void RahmenFaerben(QFrame* rahmen, bool fokus) {
    // A plain QFrame box is drawn in its palette's WindowText colour. The frame keeps its width
    // and changes just this colour, so the layout does not jump when the focus comes or goes.
    QPalette farben = rahmen->palette();
    farben.setColor(QPalette::WindowText,
                    fokus ? farben.color(QPalette::Highlight) : farben.color(QPalette::Window));
    rahmen->setPalette(farben);
}

// The label in the window's text colour, which reads on every background; the curve's
// colour as a line sample before it, as in the legend.
QCheckBox* NeuerSchalter(QWidget* parent, const char* name, const QString& text,
                         const QColor& farbe, bool an) {
    auto* schalter = new QCheckBox(text, parent);
    schalter->setObjectName(QString::fromLatin1(name));
    schalter->setChecked(an);
    // The sample follows the font: at a text height of 16 it is 32 by 16 pixels, with the line
    // from x = 1 to x = 31 at half height.
    const int hoehe = schalter->fontMetrics().height();
    QPixmap probe(2 * hoehe, hoehe);
    probe.fill(Qt::transparent);
    QPainter maler(&probe);
    maler.setPen(QPen(farbe, 3));
    maler.drawLine(QPointF(1, hoehe / 2.0), QPointF(2 * hoehe - 1, hoehe / 2.0));
    // The painter is closed before the pixmap goes into the icon, so the icon takes a finished
    // picture.
    maler.end();
    schalter->setIcon(QIcon(probe));
    schalter->setIconSize(probe.size());
    return schalter;
}

} // namespace

// The order of the steps matters. The font is set first because createUnterteil measures with it;
// the layout must exist before the create methods, which cast layout() to QVBoxLayout and append
// to it; createFormeln looks up widgets the earlier ones made, and createVerbindungen needs the
// graphs and boxes. rechner_ comes last, so nothing in the create methods may call Zeichnen or
// Leeren, which use it.
TGraphForm::TGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Graph – Tirak"));
    setFont(FensterSchrift());
    new QVBoxLayout(this);
    createKopf();
    createPlot();
    createSchalter();
    createUnterteil();
    createFormeln();
    createVerbindungen();
    resize(820, 760);
    // Esc closes the window from every field, as it does the other windows.
    auto* schliessen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(schliessen, &QShortcut::activated, this, &QWidget::close);
    // The worker's answers are handed over to the window's thread and dropped there if
    // the window has gone.
    rechner_ = std::make_unique<TGraphRechner>(
        [this](std::uint64_t nummer, TGraphErgebnis e) {
            // The lambda is mutable so that the queued call, which runs once, can move the answer
            // out of its capture instead of copying it.
            QMetaObject::invokeMethod(
                this, [this, nummer, e = std::move(e)]() mutable { Fertig(nummer, std::move(e)); },
                Qt::QueuedConnection);
        },
        [this](std::uint64_t nummer, std::shared_ptr<const TGraphTerme> terme) {
            QMetaObject::invokeMethod(
                this, [this, nummer, terme = std::move(terme)] { TermeFertig(nummer, terme); },
                Qt::QueuedConnection);
        });
}

TGraphForm::~TGraphForm() = default;

void TGraphForm::createKopf() {
    auto* zeile = new QHBoxLayout;
    TermLabel = new QLabel(QStringLiteral("f (x) ="), this);
    TermLabel->setObjectName(QStringLiteral("TermLabel"));
    TermEdit = NeuesEingabefeld(this, "TermEdit");
    TermLabel->setBuddy(TermEdit);
    auto* nach = new QLabel(QStringLiteral("nach"), this);
    VarEdit = NeuesEingabefeld(this, "VarEdit");
    VarEdit->setFixedWidth(60);
    nach->setBuddy(VarEdit);
    ZeichnenBut = NeuerKnopf(this, "ZeichnenBut", QStringLiteral("Zeichnen"));
    zeile->addWidget(TermLabel);
    zeile->addWidget(TermEdit, 1);
    zeile->addWidget(nach);
    zeile->addWidget(VarEdit);
    zeile->addWidget(ZeichnenBut);
    KurvenBut = NeuerKnopf(this, "KurvenBut", QStringLiteral("Kurvendiskussion"));
    KurvenBut->setToolTip(QStringLiteral("Die Funktion vollständig untersuchen (Strg+K)"));
    zeile->addWidget(KurvenBut);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->addLayout(zeile);
    // Hidden it takes no room in the column. Leeren, TermeFertig and Fertig show it with a
    // message, and TermeFertig hides it once new terms have been formed without error.
    MeldungLabel = new QLabel(this);
    MeldungLabel->setObjectName(QStringLiteral("MeldungLabel"));
    QPalette rot = MeldungLabel->palette();
    rot.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    MeldungLabel->setPalette(rot);
    MeldungLabel->hide();
    spalte->addWidget(MeldungLabel);
}

void TGraphForm::createPlot() {
    PlotRahmen = new QFrame(this);
    PlotRahmen->setObjectName(QStringLiteral("PlotRahmen"));
    PlotRahmen->setFrameShape(QFrame::Box);
    PlotRahmen->setLineWidth(2);
    auto* rahmenInhalt = new QVBoxLayout(PlotRahmen);
    rahmenInhalt->setContentsMargins(0, 0, 0, 0);
    Plot = new QCustomPlot(PlotRahmen);
    Plot->setObjectName(QStringLiteral("Plot"));
    Plot->setMinimumSize(260, 240);
    rahmenInhalt->addWidget(Plot);
    // + and - zoom, the arrow keys pan while the plot has the focus; a click gives it.
    Plot->setFocusPolicy(Qt::StrongFocus);
    // The filter lets eventFilter see the plot's focus changes and key presses before the plot
    // itself handles them.
    Plot->installEventFilter(this);
    RahmenFaerben(PlotRahmen, false);
    // Axis numbers as the window's German texts write them, with a decimal comma.
    Plot->setLocale(QLocale(QLocale::German, QLocale::Germany));
    Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // The wheel zooms both axes; with Shift only x, with Ctrl only y.
    connect(Plot, &QCustomPlot::mouseWheel, this, [this](QWheelEvent* event) {
        // QCustomPlot emits this signal before its axis rect handles the wheel, so the directions
        // set here already hold for the same turn. With Shift and Ctrl pressed together Shift
        // wins.
        const Qt::KeyboardModifiers tasten = event->modifiers();
        Plot->axisRect()->setRangeZoom(tasten & Qt::ShiftModifier ? Qt::Horizontal
                                       : tasten & Qt::ControlModifier
                                           ? Qt::Vertical
                                           : Qt::Horizontal | Qt::Vertical);
    });
    // The readout follows the pointer without a button pressed.
    Plot->setMouseTracking(true);
    for (QCPAxis* achse : {Plot->xAxis, Plot->yAxis}) {
        achse->grid()->setPen(QPen(QColor(225, 225, 225), 1));
        achse->grid()->setZeroLinePen(QPen(QColor(150, 150, 150), 1));
    }
    Plot->xAxis->setLabel(QStringLiteral("x"));
    Plot->yAxis->setLabel(QStringLiteral("y"));
    // Graphs on one layer are painted in the order they were added, so the curves come first and
    // the marks added after them lie on top.
    FKurve = NeueKurve(Plot, FarbeF, Qt::SolidLine);
    F1Kurve = NeueKurve(Plot, FarbeF1, Qt::SolidLine);
    F2Kurve = NeueKurve(Plot, FarbeF2, Qt::SolidLine);
    IhreKurve = NeueKurve(Plot, FarbeIhre, Qt::DashLine);
    NullPunkte = NeuePunkte(Plot, Qt::white, 15, QCPScatterStyle::ssSquare);
    AchsenPunkt = NeuePunkte(Plot, Qt::white, 12, QCPScatterStyle::ssDiamond);
    WendePunkte = NeuePunkte(Plot, Qt::white, 8);
    ExtremPunkte = NeuePunkte(Plot, Qt::black, 6);
    // Matches F2Box, which createSchalter makes unticked. The boxes' signals are connected later
    // and report changes only, so the two starting states have to agree by hand.
    F2Kurve->setVisible(false);
    // On screen the typeset list below the plot is the legend; the plot's own, empty and
    // hidden there, serves saved pictures only.
    Plot->legend->clearItems();
    Plot->legend->setVisible(false);
    Plot->xAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    Plot->yAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->addWidget(PlotRahmen, 3);
    AblesungLabel = new QLabel(this);
    AblesungLabel->setObjectName(QStringLiteral("AblesungLabel"));
    AblesungLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spalte->addWidget(AblesungLabel);
}

void TGraphForm::createSchalter() {
    auto* zeile = new QHBoxLayout;
    FBox = NeuerSchalter(this, "FBox", QStringLiteral("f"), FarbeF, true);
    F1Box = NeuerSchalter(this, "F1Box", QStringLiteral("f '"), FarbeF1, true);
    F2Box = NeuerSchalter(this, "F2Box", QStringLiteral("f ''"), FarbeF2, false);
    ZuruecksetzenBut = NeuerKnopf(this, "ZuruecksetzenBut", QStringLiteral("Ansicht zurücksetzen"));
    SpeichernBut = NeuerKnopf(this, "SpeichernBut", QStringLiteral("Bild speichern…"));
    zeile->addWidget(FBox);
    zeile->addWidget(F1Box);
    zeile->addWidget(F2Box);
    zeile->addStretch(1);
    zeile->addWidget(ZuruecksetzenBut);
    zeile->addWidget(SpeichernBut);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->addLayout(zeile);
    ParameterBox = new QWidget(this);
    ParameterBox->setObjectName(QStringLiteral("ParameterBox"));
    // ReglerAufbauen fills this grid with the sliders of each new term and shows the box if there
    // are any.
    reglerRaster_ = new QGridLayout(ParameterBox);
    reglerRaster_->setContentsMargins(0, 0, 0, 0);
    ParameterBox->hide();
    spalte->addWidget(ParameterBox);
}

void TGraphForm::createUnterteil() {
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    MarkenListe = new QListWidget(this);
    MarkenListe->setObjectName(QStringLiteral("MarkenListe"));
    // At least 4 rows; of a taller window it takes a share beside the plot.
    MarkenListe->setMinimumHeight(4 * MarkenListe->fontMetrics().height() + 8);
    MarkenListe->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The stretch of 1 against the 3 of the plot's frame gives the list about a quarter of the
    // height the two share, once their minimum heights are met.
    spalte->addWidget(MarkenListe, 1);
    auto* zeile = new QHBoxLayout;
    AbleitungLabel = new QLabel(QStringLiteral("Ihre Ableitung f '(x) ="), this);
    AbleitungLabel->setObjectName(QStringLiteral("AbleitungLabel"));
    AbleitungEdit = NeuesEingabefeld(this, "AbleitungEdit");
    AbleitungLabel->setBuddy(AbleitungEdit);
    PruefenBut = NeuerKnopf(this, "PruefenBut", QStringLiteral("Prüfen"));
    zeile->addWidget(AbleitungLabel);
    zeile->addWidget(AbleitungEdit, 1);
    zeile->addWidget(PruefenBut);
    // The verdict stands above the answer row, which keeps its place at the window's
    // foot when a verdict appears or goes.
    UrteilLabel = new QLabel(this);
    UrteilLabel->setObjectName(QStringLiteral("UrteilLabel"));
    UrteilLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UrteilLabel->setWordWrap(true);
    spalte->addWidget(UrteilLabel);
    HinweisLabel = new QLabel(this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    HinweisLabel->setWordWrap(true);
    HinweisLabel->hide();
    spalte->addWidget(HinweisLabel);
    spalte->addLayout(zeile);
}

// The typeset preview under each field, the legend below the plot and the verdict's
// terms below the verdict.
void TGraphForm::createFormeln() {
    Formeln = new TGraphFormeln(this, TermEdit, AbleitungEdit);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    // Each place is looked up anew because an insertion shifts the indexes behind it. Inserting at
    // the message's own index puts the preview above the message.
    spalte->insertWidget(spalte->indexOf(MeldungLabel), Formeln->TermFlaeche);
    spalte->insertWidget(spalte->indexOf(AblesungLabel) + 1, Formeln->LegendenFlaeche);
    // Both areas land between the hint and the answer row, since that row was added to the column
    // last.
    spalte->insertWidget(spalte->indexOf(HinweisLabel) + 1, Formeln->UrteilFlaeche);
    spalte->insertWidget(spalte->indexOf(Formeln->UrteilFlaeche) + 1, Formeln->AbleitungFlaeche);
    Formeln->Leeren();
}

void TGraphForm::createVerbindungen() {
    connect(ZeichnenBut, &QPushButton::clicked, this, &TGraphForm::Zeichnen);
    connect(TermEdit, &QLineEdit::returnPressed, this, &TGraphForm::Zeichnen);
    connect(VarEdit, &QLineEdit::returnPressed, this, &TGraphForm::Zeichnen);
    connect(ZuruecksetzenBut, &QPushButton::clicked, this, &TGraphForm::AnsichtZuruecksetzen);
    connect(KurvenBut, &QPushButton::clicked, this,
            [this] { emit KurvendiskussionGewuenscht(TermEdit->text(), VarEdit->text()); });
    auto* kurvenTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    // The shortcut clicks the button rather than emitting the signal itself, so both ways share
    // one path and a disabled button would stop the key too.
    connect(kurvenTaste, &QShortcut::activated, KurvenBut, &QPushButton::click);
    connect(SpeichernBut, &QPushButton::clicked, this, &TGraphForm::BildSpeichernClick);
    connect(PruefenBut, &QPushButton::clicked, this, &TGraphForm::Pruefen);
    connect(AbleitungEdit, &QLineEdit::returnPressed, this, &TGraphForm::Pruefen);
    // The signal comes with every replot, after the layout and before the drawing. This is why
    // methods that change the view, a parameter or the derivative end in Plot->replot() and send
    // no request themselves.
    connect(Plot, &QCustomPlot::afterLayout, this, &TGraphForm::NachLayout);
    connect(Plot, &QCustomPlot::mouseMove, this, &TGraphForm::Ablesen);
    // The marks are those of f, so they come and go with its box. The lambda below copies the list
    // of graphs because this array ends with the method.
    const std::pair<QCheckBox*, std::vector<QCPGraph*>> schalter[] = {
        {FBox, {FKurve, ExtremPunkte, WendePunkte, NullPunkte, AchsenPunkt}},
        {F1Box, {F1Kurve}},
        {F2Box, {F2Kurve}}};
    for (const auto& [box, kurven] : schalter) {
        connect(box, &QCheckBox::toggled, this, [this, kurven](bool an) {
            for (QCPGraph* kurve : kurven)
                kurve->setVisible(an);
            // LegendeSetzen dereferences terme_, so it must be skipped while there is no term. The
            // replot after it has NachLayout ask again, as the boxes' states are part of the
            // request.
            if (terme_) LegendeSetzen();
            Plot->replot();
        });
    }
}

// Without a value behind the text, Zeichnen has the term formed from the text alone.
void TGraphForm::Uebernehmen(const QString& term, const QString& variable) {
    Uebernehmen(term, variable, nullptr);
}

void TGraphForm::Uebernehmen(const QString& term, const QString& variable,
                             std::shared_ptr<const TBefehl> befehl) {
    // The term's preview and the curves go on from the value.
    Formeln->VorschauVorgeben(befehl);
    TermEdit->setText(term);
    Formeln->VorschauVorgeben(nullptr);
    VarEdit->setText(variable);
    // Set right before Zeichnen, which moves it out again. The value serves this one drawing, and
    // a later click on the button goes by the text in the field.
    befehl_ = std::move(befehl);
    Zeichnen();
}

void TGraphForm::Zeichnen() {
    // Moving leaves befehl_ empty, so a value given with an earlier text cannot be used for a
    // later one, even if this call ends early.
    std::shared_ptr<const TBefehl> befehl = std::move(befehl_);
    const std::string variable = VarEdit->text().toStdString();
    const std::string termText = TermEdit->text().toStdString();
    // A new term or variable drops the user's derivative of the old one.
    if (termText != termText_ || variable != variable_) AbleitungEdit->clear();
    // Stored after the comparison above, which needs the previous pair. With the same term and
    // variable the text of the user's derivative stays in its field, but its verdict and curve are
    // still cleared below.
    variable_ = variable;
    termText_ = termText;
    Formeln->VariableSetzen(variable_);
    // The labels read f (x) while the field is empty, but an empty variable is still refused below
    // before a job is sent.
    const QString name = Text(variable_.empty() ? std::string("x") : variable_);
    TermLabel->setText(QStringLiteral("f (") + name + QStringLiteral(") ="));
    AbleitungLabel->setText(QStringLiteral("Ihre Ableitung f '(") + name + QStringLiteral(") ="));
    if (variable_.empty()) return Leeren(QStringLiteral("Bitte geben Sie eine Variable an."));
    ableitung_.reset();
    IhreKurve->data()->clear();
    ihreGezeigt_ = false;
    ihreFehlt_.clear();
    ihreWerte_.clear();
    // Takes the row of the user's derivative out of the legend, which goes on showing the old
    // terms until TermeFertig replaces them.
    if (terme_) LegendeSetzen();
    UrteilLabel->clear();
    HinweisLabel->hide();
    Formeln->UrteilLeeren();
    // The terms are formed beside the window; until they are there it shows the old
    // curves and computes no view for them.
    ersteAnsichtOffen_ = termeOffen_ = true;
    // The value is used only if it exists, belongs to exactly this text and variable, and its term
    // was read; otherwise the text is formed anew. The number returned replaces the one waited
    // for, so answers to earlier jobs are turned away.
    wartet_ = befehl && befehl->AufText(termText_) && befehl->Variable() == variable_ &&
                      befehl->TermGelesen()
                  ? rechner_->Bilden(std::move(befehl))
                  : rechner_->Bilden(termText_, variable_);
    Plot->setCursor(Qt::BusyCursor);
    Formeln->Rechnet(true, TermEdit->text());
}

// Takes the terms formed for Zeichnen. terme_ is replaced after both error checks, so it is either
// empty or holds readable terms. An error in f '' alone is no reason to stop: the message names it
// and the other curves are drawn.
void TGraphForm::TermeFertig(std::uint64_t nummer, std::shared_ptr<const TGraphTerme> terme) {
    if (nummer != wartet_) return; // overtaken by a newer job
    termeOffen_ = false;
    if (!terme->Gelesen) return Leeren(QString::fromLatin1(FehlerZeile));
    if (!terme->Fehler.empty()) return Leeren(Text(terme->Fehler));
    terme_ = std::move(terme);
    MeldungLabel->clear();
    MeldungLabel->hide();
    if (!terme_->F2Fehler.empty()) {
        MeldungLabel->setText(QStringLiteral("f '' wird nicht gezeichnet: ") +
                              Text(terme_->F2Fehler));
        MeldungLabel->show();
    }
    // With the variable t this gives "(t) = ", so the names read "f(t) = …" and "f '(t) = …".
    const QString stelle = QStringLiteral("(") + Text(variable_) + QStringLiteral(") = ");
    // The curves' names in school form, as the legend shows them.
    FKurve->setName(Legende(QStringLiteral("f") + stelle, terme_->SchulF.Text));
    F1Kurve->setName(Legende(QStringLiteral("f '") + stelle, terme_->SchulF1.Text));
    F2Kurve->setName(Legende(QStringLiteral("f ''") + stelle, terme_->SchulF2.Text));
    LegendeSetzen();
    Plot->xAxis->setLabel(Text(variable_));
    AblesungLabel->setText(QStringLiteral("Zeigen Sie auf den Graphen, um die Werte abzulesen."));
    // The sliders come before the view because the request carries parameter_, which
    // ReglerAufbauen fills for the new term's symbols. termeOffen_ must be false by now, or
    // AnsichtZuruecksetzen would return without sending.
    ReglerAufbauen();
    AnsichtZuruecksetzen();
}

// Needs terme_ to be set, which its callers see to. It builds the legend from the current members
// and box states, so it has to run again after any of them changes.
void TGraphForm::LegendeSetzen() {
    const TGraphFormeln::TKurve ihre{QStringLiteral("f '"),
                                     {ableitung_.value_or(""), {}},
                                     FarbeIhre,
                                     ihreGezeigt_ && ableitung_,
                                     Qt::DashLine,
                                     ihreFehlt_,
                                     ihreWerte_};
    // f '' that outgrew the bounds has a row saying so in place of its term.
    const QString f2Fehlt = terme_->F2Fehler.empty()
                                ? QString()
                                : QStringLiteral("nicht gezeichnet – ") + Text(terme_->F2Fehler);
    Formeln->LegendeSetzen(variable_,
                           {{QStringLiteral("f"), terme_->SchulF, FarbeF, FBox->isChecked()},
                            {QStringLiteral("f '"), terme_->SchulF1, FarbeF1, F1Box->isChecked()},
                            {QStringLiteral("f ''"), terme_->SchulF2, FarbeF2, F2Box->isChecked(),
                             Qt::SolidLine, f2Fehlt}},
                           &ihre);
}

// Returns the window to the state without a term and shows the message. terme_ goes first, so that
// the replot at the end finds NachLayout with nothing to ask for.
void TGraphForm::Leeren(const QString& meldung) {
    terme_.reset();
    gesendet_.reset();
    ersteAnsichtOffen_ = termeOffen_ = false;
    // Whatever is still computed for the old term is dropped.
    wartet_ = rechner_->Rechnen({});
    MeldungLabel->setText(meldung);
    MeldungLabel->show();
    for (QCPGraph* kurve :
         {FKurve, F1Kurve, F2Kurve, IhreKurve, ExtremPunkte, WendePunkte, NullPunkte, AchsenPunkt})
        kurve->data()->clear();
    ihreGezeigt_ = false;
    ihreFehlt_.clear();
    ihreWerte_.clear();
    Plot->xAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    Plot->yAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    ableitung_.reset();
    AbleitungEdit->clear();
    UrteilLabel->clear();
    HinweisLabel->hide();
    Formeln->Leeren();
    MarkenListe->clear();
    AblesungLabel->clear();
    // Emptied before the sliders are rebuilt, so values are not carried over an error: a parameter
    // of the next term starts at its default again.
    parameter_.clear();
    ReglerAufbauen();
    Plot->replot();
}

// One slider with a spin box for every parameter of the term. A parameter that the
// term had before keeps its value.
void TGraphForm::ReglerAufbauen() {
    // The list holds plain pointers to the widgets deleted next, so it is emptied first.
    regler_.clear();
    // takeAt hands the item over, and the widget remains a child of ParameterBox, so both are
    // deleted here. It returns null once the grid is empty, which ends the loop.
    while (QLayoutItem* eintrag = reglerRaster_->takeAt(0)) {
        delete eintrag->widget();
        delete eintrag;
    }
    // Without terms the list is empty, which leaves no sliders, clears parameter_ and hides the
    // box at the end.
    const std::vector<std::string> symbole =
        terme_ ? terme_->Programm.Symbole : std::vector<std::string>{};
    TParameter werte;
    for (const std::string& name : symbole) {
        auto alt = parameter_.find(name);
        // An old value wins, then pi starts at its own value and any other symbol at 1. Names the
        // new term no longer has are dropped with the old map.
        werte[name] = alt != parameter_.end() ? alt->second : name == "pi" ? std::numbers::pi : 1.0;
    }
    parameter_ = std::move(werte);
    int nummer = 0;
    // Tab reaches the sliders where they stand: after the buttons above them.
    QWidget* vorher = SpeichernBut;
    for (const std::string& name : symbole) {
        const QString kennung = Text(name);
        auto* etikett = new QLabel(kennung + QStringLiteral(" ="), ParameterBox);
        auto* schieber = new QSlider(Qt::Horizontal, ParameterBox);
        schieber->setObjectName(QStringLiteral("Regler_") + kennung);
        schieber->setRange(-10 * Zehntel, 10 * Zehntel);
        auto* feld = new QDoubleSpinBox(ParameterBox);
        feld->setObjectName(QStringLiteral("Wert_") + kennung);
        feld->setLocale(QLocale(QLocale::German, QLocale::Germany));
        feld->setRange(-10, 10);
        feld->setSingleStep(0.1);
        feld->setDecimals(2);
        const double wert = parameter_[name];
        // Both controls are set before their signals are connected, so rounding in them does not
        // reach parameter_. For pi the slider stands at 31 and the box shows 3,14, while the
        // curves use the full value until one of the two is moved.
        schieber->setValue(static_cast<int>(std::lround(wert * Zehntel)));
        feld->setValue(wert);
        etikett->setBuddy(feld);
        // Two parameters share a row with three cells each. Number 3, the fourth parameter, gets
        // row 1 and columns 3 to 5.
        const int zeile = nummer / 2, spalte = 3 * (nummer % 2);
        reglerRaster_->addWidget(etikett, zeile, spalte);
        reglerRaster_->addWidget(schieber, zeile, spalte + 1);
        reglerRaster_->addWidget(feld, zeile, spalte + 2);
        // The name is captured by value because the loop's variable is gone when the signal comes.
        // Step 15 becomes the value 1.5.
        connect(schieber, &QSlider::valueChanged, this, [this, name](int stufe) {
            ParameterSetzen(name, static_cast<double>(stufe) / Zehntel);
        });
        connect(feld, &QDoubleSpinBox::valueChanged, this,
                [this, name](double neu) { ParameterSetzen(name, neu); });
        setTabOrder(vorher, schieber);
        setTabOrder(schieber, feld);
        vorher = feld;
        regler_.push_back({name, schieber, feld});
        ++nummer;
    }
    ParameterBox->setVisible(!regler_.empty());
}

// Both controls of a parameter end here. The value is stored, the other control follows, and the
// replot leads to NachLayout, which finds the parameters changed and asks for new curves.
void TGraphForm::ParameterSetzen(const std::string& name, double wert) {
    parameter_[name] = wert;
    for (const TRegler& regler : regler_) {
        if (regler.Name != name) continue;
        // Without the blockers the controls would call back with rounded values. Typing 1,57 moves
        // the slider to step 16, whose signal would then overwrite the value with 1.6.
        const QSignalBlocker schieberStill(regler.Schieber), feldStill(regler.Feld);
        regler.Schieber->setValue(static_cast<int>(std::lround(wert * Zehntel)));
        // The box is written only if its value differs, so a number being typed into it is not
        // replaced under the cursor.
        if (std::abs(regler.Feld->value() - wert) > 1e-9) regler.Feld->setValue(wert);
    }
    Plot->replot();
}

void TGraphForm::AnsichtZuruecksetzen() {
    // Terms on their way bring their first view themselves.
    if (!terme_ || termeOffen_) return;
    TGraphAnfrage anfrage = Anfrage();
    anfrage.ErsteAnsicht = true;
    // Holds NachLayout back until Fertig has set the view from the answer. Otherwise a replot in
    // between would send an ordinary request and its number would displace this one.
    ersteAnsichtOffen_ = true;
    Senden(std::move(anfrage));
}

// Gathers everything the curves depend on. NachLayout compares this object with the last one sent,
// so a new setting that should bring new curves has to be included here.
TGraphAnfrage TGraphForm::Anfrage() const {
    TGraphAnfrage anfrage;
    anfrage.Terme = terme_;
    anfrage.TermText = termText_;
    anfrage.Variable = variable_;
    anfrage.Parameter = parameter_;
    anfrage.X = Bereich(Plot->xAxis->range());
    anfrage.Y = Bereich(Plot->yAxis->range());
    // The lower bounds keep the request usable while the plot is tiny or not laid out yet: a width
    // of 0 asks for 200 columns.
    anfrage.Spalten = std::max(Plot->axisRect()->width(), 200);
    anfrage.Zeilen = std::max(Plot->axisRect()->height(), 150);
    anfrage.Kurven = {FBox->isChecked(), F1Box->isChecked(), F2Box->isChecked()};
    anfrage.Ableitung = ableitung_;
    // The view at the time of Pruefen, unlike X and Y, which follow each pan and zoom.
    anfrage.PruefBereich = pruefBereich_;
    anfrage.Urteile = urteile_;
    return anfrage;
}

// Asks for the curves again when the view, the plot's size, a parameter or the user's
// derivative changed; a first view on its way is not overtaken.
void TGraphForm::NachLayout() {
    // Without terms there is nothing to draw, and while a first view is open Fertig will set the
    // ranges itself.
    if (!terme_ || ersteAnsichtOffen_) return;
    TGraphAnfrage anfrage = Anfrage();
    // This comparison ends the circle of request, answer and replot: the replot in Fertig comes
    // back here, finds the state already sent and stops.
    if (gesendet_ && *gesendet_ == anfrage) return;
    Senden(std::move(anfrage));
}

void TGraphForm::Senden(TGraphAnfrage anfrage) {
    // Copied before the request is moved away. NachLayout compares with it, and Fertig adjusts it
    // when a first view arrives.
    gesendet_ = anfrage;
    wartet_ = rechner_->Rechnen(std::move(anfrage));
    Plot->setCursor(Qt::BusyCursor);
}

void TGraphForm::Fertig(std::uint64_t nummer, TGraphErgebnis ergebnis) {
    if (nummer != wartet_) return; // overtaken by a newer request
    gezeigtNummer_ = nummer;
    Plot->unsetCursor();
    // An error does not end the method. The rest of the answer is still shown and an open first
    // view is still closed, or NachLayout would stay blocked.
    if (!ergebnis.Fehler.empty()) {
        MeldungLabel->setText(Text(ergebnis.Fehler));
        MeldungLabel->show();
    }
    if (ersteAnsichtOffen_) {
        ersteAnsichtOffen_ = false;
        Formeln->Rechnet(false);
        Plot->xAxis->setRange(ergebnis.X.von, ergebnis.X.bis);
        Plot->yAxis->setRange(ergebnis.Y.von, ergebnis.Y.bis);
        // The answer is that of the view now set.
        gesendet_->ErsteAnsicht = false;
        // Read back from the axes instead of taken from the answer, because Anfrage reads them
        // there too and the axis may adjust a range it is given. If the two differed, the replot
        // below would request the same view again.
        gesendet_->X = Bereich(Plot->xAxis->range());
        gesendet_->Y = Bereich(Plot->yAxis->range());
    }
    Anzeigen(ergebnis);
    Plot->replot();
}

void TGraphForm::Anzeigen(const TGraphErgebnis& ergebnis) {
    const std::pair<QCPGraph*, const TKurve*> kurven[] = {{FKurve, &ergebnis.F},
                                                          {F1Kurve, &ergebnis.F1},
                                                          {F2Kurve, &ergebnis.F2},
                                                          {IhreKurve, &ergebnis.Ihre}};
    for (auto [kurve, k] : kurven) {
        // The last argument promises that the x values are already ascending, and QCustomPlot then
        // skips sorting them. The calculator's curves have to keep to that.
        kurve->setData(Vektor(k->X), Vektor(k->Y), true);
        // A band of strokes is drawn thin: a wide pen would take the painter seconds.
        QPen stift = kurve->pen();
        stift.setWidthF(k->Dicht ? 1 : 2);
        kurve->setPen(stift);
    }
    for (QCPGraph* punkte : {ExtremPunkte, WendePunkte, NullPunkte, AchsenPunkt})
        punkte->data()->clear();
    for (const TMarke& marke : ergebnis.Marken) {
        // Kinds other than the three named here go to the black dots of the extremes.
        QCPGraph* punkte = marke.Art == TMarkenArt::Wendepunkt   ? WendePunkte
                           : marke.Art == TMarkenArt::Nullstelle ? NullPunkte
                           : marke.Art == TMarkenArt::YAchse     ? AchsenPunkt
                                                                 : ExtremPunkte;
        punkte->addData(marke.x, marke.y);
    }
    MarkenListe->clear();
    for (const std::string& zeile : ergebnis.MarkenZeilen)
        MarkenListe->addItem(Text(zeile));
    // The verdict is shown only while a derivative and terms are still there. An answer without a
    // verdict leaves the texts as they are; Zeichnen and Leeren clear them.
    if (ergebnis.Urteil && ableitung_ && terme_) {
        UrteilLabel->setText(Text(ZahlenDeutsch(ergebnis.Urteil->Text)));
        Formeln->UrteilSetzen(variable_, *ableitung_, terme_->SchulF1);
        QPalette farben = UrteilLabel->palette();
        // The window's palette is passed, not the label's, whose text colour may still be the
        // green or red of the verdict before. An undecided verdict thus gets the normal text
        // colour back.
        farben.setColor(QPalette::WindowText, UrteilFarbe(ergebnis.Urteil->Art, palette()));
        UrteilLabel->setPalette(farben);
        QStringList hinweise;
        for (const std::string& h : ergebnis.Urteil->Hinweise)
            hinweise << QStringLiteral("Hinweis: ") + Text(h);
        HinweisLabel->setText(hinweise.join(QLatin1Char('\n')));
        HinweisLabel->setVisible(!hinweise.isEmpty());
    }
    ihreGezeigt_ = ergebnis.IhreGelesen && ableitung_;
    ihreFehlt_ = ableitung_ ? Text(ergebnis.IhreNichtGezeichnet) : QString();
    ihreWerte_.clear();
    // Joins the values into one remark such as "(gezeichnet mit a = …, b = …)": the first entry
    // opens the bracket, later ones bring a comma. With no values the text stays empty and gets no
    // closing bracket.
    for (const auto& [name, wert] : ergebnis.IhreWerte)
        ihreWerte_ +=
            (ihreWerte_.isEmpty() ? QStringLiteral("  (gezeichnet mit ") : QStringLiteral(", ")) +
            Text(name + " = " + ZahlText(wert, 6));
    if (!ihreWerte_.isEmpty()) ihreWerte_ += QLatin1Char(')');
    if (ihreGezeigt_) IhreKurve->setName(Legende(QStringLiteral("Ihre Ableitung: "), *ableitung_));
    // Comes last because the legend reads ihreGezeigt_, ihreFehlt_ and ihreWerte_, which were set
    // just above.
    if (terme_) LegendeSetzen();
}

// The values at the x shown, which is the pointer's x rounded to the pixel.
void TGraphForm::Ablesen(QMouseEvent* event) {
    if (!terme_) return;
    // Units of x per pixel: a view from -10 to 10 on 800 pixels gives 0.025. The bound of 1
    // prevents a division by zero while the plot has no width.
    const double pixel = Plot->xAxis->range().size() / std::max(Plot->axisRect()->width(), 1);
    const double x = AblesungsStelle(Plot->xAxis->pixelToCoord(event->position().x()), pixel);
    // The values are computed here in the window's thread with the current parameters, so the
    // readout does not wait for the calculator.
    AblesungLabel->setText(
        Text(AblesungText(x, Werte(terme_->Programm, x, parameter_), pixel, variable_)));
}

// Scales both axes about their centres. The factors 0.8 and 1.25 used by eventFilter undo each
// other: -10 to 10 becomes -8 to 8 with plus and -10 to 10 again with minus.
void TGraphForm::TastenZoom(double faktor) {
    for (QCPAxis* achse : {Plot->xAxis, Plot->yAxis})
        achse->scaleRange(faktor, achse->range().center());
    Plot->replot();
}

// The shares refer to the visible range, so a step looks the same at any zoom: 0.1 moves a view
// from -10 to 10 by 2, to -8 to 12.
void TGraphForm::TastenVerschieben(double anteilX, double anteilY) {
    Plot->xAxis->moveRange(anteilX * Plot->xAxis->range().size());
    Plot->yAxis->moveRange(anteilY * Plot->yAxis->range().size());
    Plot->replot();
}

bool TGraphForm::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt != Plot) return QWidget::eventFilter(objekt, event);
    // Focus events are only observed: the method goes on to return false for them, so the plot
    // receives them as well.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        RahmenFaerben(PlotRahmen, event->type() == QEvent::FocusIn);
    if (event->type() != QEvent::KeyPress) return false;
    // Returning true keeps a handled key from the plot; other keys, among them Tab, go on to it.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Plus: TastenZoom(0.8); return true;
    case Qt::Key_Minus: TastenZoom(1.25); return true;
    case Qt::Key_Left: TastenVerschieben(-0.1, 0); return true;
    case Qt::Key_Right: TastenVerschieben(0.1, 0); return true;
    case Qt::Key_Up: TastenVerschieben(0, 0.1); return true;
    case Qt::Key_Down: TastenVerschieben(0, -0.1); return true;
    default: return false;
    }
}

// The verdict on the user's derivative over the current view and parameters, and its
// dashed curve where the reader accepts it.
void TGraphForm::Pruefen() {
    // While the terms are formed the check waits for them.
    if (!terme_ && !termeOffen_) return;
    // No request is sent here. The replot has NachLayout notice the new derivative or range; while
    // terms are being formed it returns early, and the first view's request takes the derivative
    // along. The same text over the same view changes nothing and so sends nothing.
    ableitung_ = AbleitungEdit->text().toStdString();
    pruefBereich_ = Bereich(Plot->xAxis->range());
    Plot->replot();
}

void TGraphForm::BildSpeichernClick() {
    QString filter;
    QString datei = QFileDialog::getSaveFileName(
        this, QStringLiteral("Bild speichern"), SpeicherVorschlag(QStringLiteral("graph.png")),
        QStringLiteral("PNG-Bild (*.png);;PDF-Dokument (*.pdf);;SVG-Grafik (*.svg)"), &filter);
    // An empty name means that the dialog was cancelled.
    if (datei.isEmpty()) return;
    SpeicherOrdnerMerken(datei);
    // A suffix other than the three is kept and the chosen filter's is added: "graph.v2" with the
    // PDF filter becomes "graph.v2.pdf". This has to happen before BildSpeichern, which chooses
    // the format by the suffix.
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung != QStringLiteral("png") && endung != QStringLiteral("pdf") &&
        endung != QStringLiteral("svg"))
        datei += filter.contains(QStringLiteral("pdf"))   ? QStringLiteral(".pdf")
                 : filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                          : QStringLiteral(".png");
    BildSpeichern(datei);
}

namespace {

// A saved picture at a printable size: the plot at BildBreite × BildPlotHoehe points,
// below it the typeset legend as the window shows it and the parameters' values. A PNG
// has BildSkala pixels per point, 200 dots per inch: 15 cm wide on paper.
constexpr int BildBreite = 1000, BildPlotHoehe = 680, BildSkala = 2;
// In points, used at the left and right of the legend and as the gap above each part below the
// plot.
constexpr int BildRand = 12;

// What goes below the plot, as a painter draws it at a place.
struct TBildUnterteil {
    // Borrowed from the window, not owned. It must be set whenever Werte is not empty, since the
    // values are measured and drawn with its font.
    QWidget* Legende;
    QString Werte; // "a = 1,5   b = -2", else empty
    // Has to agree with the steps in BildMalen. A legend 60 high and values in a font 16 high give
    // 60 + (16 + 12) + 12 = 100; BildMalen draws the legend from 692 to 752 and the values from
    // 764 to 780, which is just 680 + 100. With neither the height is 0.
    int Hoehe() const {
        const int legende = Legende && Legende->isVisible() ? Legende->sizeHint().height() : 0;
        const int werte = Werte.isEmpty() ? 0 : Legende->fontMetrics().height() + BildRand;
        return legende + werte + (legende + werte > 0 ? BildRand : 0);
    }
};

// Paints in points with the origin at the top left; each writer maps that to its own device. The
// legend is the live widget from the window, so its size and palette are changed for the drawing
// and put back afterwards.
void BildMalen(QCustomPlot& plot, const TBildUnterteil& unten, QCPPainter& maler) {
    maler.fillRect(QRect(0, 0, BildBreite, BildPlotHoehe + unten.Hoehe()), Qt::white);
    plot.toPainter(&maler, BildBreite, BildPlotHoehe);
    int y = BildPlotHoehe + BildRand;
    if (unten.Legende && unten.Legende->isVisible()) {
        // At most 976 points wide, the picture less both margins; a wider legend has to fit into
        // that.
        const QSize groesse(std::min(BildBreite - 2 * BildRand, unten.Legende->sizeHint().width()),
                            unten.Legende->sizeHint().height());
        // On the picture's white, not the window's grey.
        const QSize vorher = unten.Legende->size();
        const QPalette farben = unten.Legende->palette();
        QPalette weiss = farben;
        weiss.setColor(QPalette::Window, Qt::white);
        weiss.setColor(QPalette::Base, Qt::white);
        unten.Legende->setPalette(weiss);
        unten.Legende->resize(groesse);
        // With DrawChildren alone the widget's own window background is left out, and the white
        // filled in before shows through.
        unten.Legende->render(&maler, QPoint(BildRand, y), QRegion(), QWidget::DrawChildren);
        unten.Legende->resize(vorher);
        unten.Legende->setPalette(farben);
        y += groesse.height() + BildRand;
    }
    if (!unten.Werte.isEmpty()) {
        maler.setPen(Qt::black);
        maler.setFont(unten.Legende->font());
        maler.drawText(
            QRect(BildRand, y, BildBreite - 2 * BildRand, unten.Legende->fontMetrics().height()),
            Qt::AlignLeft | Qt::AlignVCenter, unten.Werte);
    }
}

// The picture's writers into the save's file. Not all of them tell a failed write: the
// file's checks decide.

QString PngSchreiben(QCustomPlot& plot, const TBildUnterteil& unten, QIODevice& ziel) {
    // Like the two writers below, returns an empty string on success and otherwise the message to
    // show. The image has 2 pixels per point, so it is 2000 wide.
    QImage bild(BildSkala * BildBreite, BildSkala * (BildPlotHoehe + unten.Hoehe()),
                QImage::Format_ARGB32);
    bild.fill(Qt::white);
    // QImage counts dots per metre: 200 per inch divided by 0.0254 metres per inch gives 7874.
    const int punkteJeMeter = static_cast<int>(200 / 0.0254);
    bild.setDotsPerMeterX(punkteJeMeter);
    bild.setDotsPerMeterY(punkteJeMeter);
    {
        // The block ends the painter before the image is encoded. The scale lets BildMalen keep
        // working in points.
        QCPPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.scale(BildSkala, BildSkala);
        BildMalen(plot, unten, maler);
    }
    // Encoded in memory first: the PNG encoder leaks its row buffers when the device
    // fails under it, and the device's error is told the same way either way.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    if (!schreiber.write(bild)) return schreiber.errorString();
    // A short write counts as a failure too, not only the -1 of an error.
    if (ziel.write(puffer.data()) != puffer.data().size()) return ziel.errorString();
    return QString();
}

// One page of the picture's size in points, without margins.
QString PdfSchreiben(QCustomPlot& plot, const TBildUnterteil& unten, const QString& titel,
                     QIODevice& ziel) {
    const QSize groesse(BildBreite, BildPlotHoehe + unten.Hoehe());
    QPdfWriter pdf(&ziel);
    // At 72 dots per inch one device unit is one point, the unit in which BildMalen draws.
    pdf.setResolution(72);
    // ExactMatch keeps the page at the picture's own size instead of snapping to a standard size
    // close to it. Portrait means that width and height are not swapped, even though the picture
    // may be wider than high.
    QPageLayout seite(
        QPageSize(QSizeF(groesse), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    seite.setMode(QPageLayout::FullPageMode);
    pdf.setPageLayout(seite);
    pdf.setTitle(titel);
    pdf.setCreator(QStringLiteral("Tirak"));
    QCPPainter maler;
    // begin is called separately because its result tells whether the output could be opened; the
    // painter's constructor would give no such answer.
    if (!maler.begin(&pdf)) return QStringLiteral("Die PDF-Ausgabe ließ sich nicht beginnen.");
    maler.setMode(QCPPainter::pmVectorized);
    maler.setWindow(QRect(QPoint(0, 0), groesse));
    BildMalen(plot, unten, maler);
    return maler.end() ? QString() : QStringLiteral("Die PDF-Ausgabe ließ sich nicht abschließen.");
}

QString SvgSchreiben(QCustomPlot& plot, const TBildUnterteil& unten, const QString& titel,
                     QIODevice& ziel) {
    const QSize groesse(BildBreite, BildPlotHoehe + unten.Hoehe());
    QSvgGenerator svg;
    svg.setOutputDevice(&ziel);
    svg.setSize(groesse);
    svg.setViewBox(QRect(QPoint(0, 0), groesse));
    svg.setTitle(titel);
    QCPPainter maler;
    if (!maler.begin(&svg)) return QStringLiteral("Die SVG-Ausgabe ließ sich nicht beginnen.");
    maler.setMode(QCPPainter::pmVectorized);
    // setMode adds this mode to the one before. Without it, texts such as the axis numbers could
    // come from cached pixmaps and stand in the drawing as raster images.
    maler.setMode(QCPPainter::pmNoCaching);
    BildMalen(plot, unten, maler);
    return maler.end() ? QString() : QStringLiteral("Die SVG-Ausgabe ließ sich nicht abschließen.");
}

} // namespace

// The suffix of the name decides the format, and anything but pdf or svg is written as PNG.
// Returns false after a failed save, once the user has been told.
bool TGraphForm::BildSpeichern(const QString& datei) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    QStringList werte;
    // The sliders' list gives the order of the values, parameter_ the numbers with two decimals.
    // Without parameters the text is empty and takes no room in the picture.
    for (const TRegler& regler : regler_)
        werte << Text(regler.Name + " = " + ZahlText(parameter_[regler.Name], 2));
    const TBildUnterteil unten{Formeln->Legende, werte.join(QStringLiteral("   "))};
    const std::optional<TSpeicherFehler> fehler = DateiSpeichern(datei, [&](QIODevice& ziel) {
        return endung == QStringLiteral("pdf")   ? PdfSchreiben(*Plot, unten, windowTitle(), ziel)
               : endung == QStringLiteral("svg") ? SvgSchreiben(*Plot, unten, windowTitle(), ziel)
                                                 : PngSchreiben(*Plot, unten, ziel);
    });
    // Painting the picture laid the plot out at 1000 by 680 points. The replot lays it out for the
    // window again, whether the save succeeded or not.
    Plot->replot();
    if (fehler) SpeicherfehlerZeigen(this, QStringLiteral("Das Bild"), datei, *fehler);
    return !fehler;
}
