#include "GraphForm.h"

#include "Formelbild.h"
#include "GraphFormeln.h"

#include "Ableit.h"
#include "Eingabefeld.h"
#include "Protokoll.h"
#include "Pruefung.h"
#include "Schrift.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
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

constexpr TBereich ErsteAnsicht{-10, 10};
constexpr int Zehntel = 10; // slider steps per unit

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Long terms would push the plot aside in the legend.
QString Legende(const QString& vorsatz, const std::string& term) {
    QString text = Text(term);
    if (text.size() > 60) text = text.left(57) + QStringLiteral("…");
    return vorsatz + text;
}

QVector<double> Vektor(const std::vector<double>& werte) {
    return QVector<double>(werte.begin(), werte.end());
}

TBereich Bereich(const QCPRange& bereich) {
    return {bereich.lower, bereich.upper};
}

QCPGraph* NeueKurve(QCustomPlot* plot, const QColor& farbe, Qt::PenStyle stil) {
    QCPGraph* kurve = plot->addGraph();
    QPen stift(farbe, 2);
    stift.setStyle(stil);
    kurve->setPen(stift);
    return kurve;
}

// Extremes as black dots, inflection points as white ones with a black ring.
QCPGraph* NeuePunkte(QCustomPlot* plot, const QColor& fuellung) {
    QCPGraph* punkte = plot->addGraph();
    punkte->setLineStyle(QCPGraph::lsNone);
    punkte->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1.5), QBrush(fuellung), 8));
    punkte->removeFromLegend();
    return punkte;
}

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

QCheckBox* NeuerSchalter(QWidget* parent, const char* name, const QString& text,
                         const QColor& farbe, bool an) {
    auto* schalter = new QCheckBox(text, parent);
    schalter->setObjectName(QString::fromLatin1(name));
    schalter->setChecked(an);
    QPalette farben = schalter->palette();
    farben.setColor(QPalette::WindowText, farbe);
    schalter->setPalette(farben);
    return schalter;
}

} // namespace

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
}

void TGraphForm::createKopf() {
    auto* zeile = new QHBoxLayout;
    auto* vorsatz = new QLabel(QStringLiteral("f (x) ="), this);
    TermEdit = NeuesEingabefeld(this, "TermEdit");
    vorsatz->setBuddy(TermEdit);
    auto* nach = new QLabel(QStringLiteral("nach"), this);
    VarEdit = NeuesEingabefeld(this, "VarEdit");
    VarEdit->setFixedWidth(60);
    nach->setBuddy(VarEdit);
    ZeichnenBut = NeuerKnopf(this, "ZeichnenBut", QStringLiteral("Zeichnen"));
    zeile->addWidget(vorsatz);
    zeile->addWidget(TermEdit, 1);
    zeile->addWidget(nach);
    zeile->addWidget(VarEdit);
    zeile->addWidget(ZeichnenBut);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->addLayout(zeile);
    MeldungLabel = new QLabel(this);
    MeldungLabel->setObjectName(QStringLiteral("MeldungLabel"));
    QPalette rot = MeldungLabel->palette();
    rot.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    MeldungLabel->setPalette(rot);
    MeldungLabel->hide();
    spalte->addWidget(MeldungLabel);
}

void TGraphForm::createPlot() {
    Plot = new QCustomPlot(this);
    Plot->setObjectName(QStringLiteral("Plot"));
    Plot->setMinimumSize(400, 300);
    // Axis numbers as the terms write them, with a decimal point.
    Plot->setLocale(QLocale::c());
    Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // The readout follows the pointer without a button pressed.
    Plot->setMouseTracking(true);
    for (QCPAxis* achse : {Plot->xAxis, Plot->yAxis}) {
        achse->grid()->setPen(QPen(QColor(225, 225, 225), 1));
        achse->grid()->setZeroLinePen(QPen(QColor(150, 150, 150), 1));
    }
    Plot->xAxis->setLabel(QStringLiteral("x"));
    Plot->yAxis->setLabel(QStringLiteral("y"));
    FKurve = NeueKurve(Plot, FarbeF, Qt::SolidLine);
    F1Kurve = NeueKurve(Plot, FarbeF1, Qt::SolidLine);
    F2Kurve = NeueKurve(Plot, FarbeF2, Qt::SolidLine);
    IhreKurve = NeueKurve(Plot, FarbeIhre, Qt::DashLine);
    ExtremPunkte = NeuePunkte(Plot, Qt::black);
    WendePunkte = NeuePunkte(Plot, Qt::white);
    F2Kurve->setVisible(false);
    F2Kurve->removeFromLegend();
    IhreKurve->removeFromLegend();
    Plot->legend->setVisible(true);
    Plot->legend->setBrush(QColor(255, 255, 255, 220));
    Plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    Plot->xAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    Plot->yAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->addWidget(Plot, 1);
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
    reglerRaster_ = new QGridLayout(ParameterBox);
    reglerRaster_->setContentsMargins(0, 0, 0, 0);
    ParameterBox->hide();
    spalte->addWidget(ParameterBox);
}

void TGraphForm::createUnterteil() {
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    MarkenListe = new QListWidget(this);
    MarkenListe->setObjectName(QStringLiteral("MarkenListe"));
    MarkenListe->setFixedHeight(5 * MarkenListe->fontMetrics().height() + 8);
    spalte->addWidget(MarkenListe);
    auto* zeile = new QHBoxLayout;
    auto* vorsatz = new QLabel(QStringLiteral("Ihre Ableitung f '(x) ="), this);
    AbleitungEdit = NeuesEingabefeld(this, "AbleitungEdit");
    vorsatz->setBuddy(AbleitungEdit);
    PruefenBut = NeuerKnopf(this, "PruefenBut", QStringLiteral("Prüfen"));
    zeile->addWidget(vorsatz);
    zeile->addWidget(AbleitungEdit, 1);
    zeile->addWidget(PruefenBut);
    spalte->addLayout(zeile);
    UrteilLabel = new QLabel(this);
    UrteilLabel->setObjectName(QStringLiteral("UrteilLabel"));
    UrteilLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spalte->addWidget(UrteilLabel);
}

// The typeset preview under each field, the curves' terms below the plot and the
// verdict's terms below the verdict.
void TGraphForm::createFormeln() {
    Formeln = new TGraphFormeln(this, TermEdit, AbleitungEdit);
    auto* spalte = static_cast<QVBoxLayout*>(layout());
    spalte->insertWidget(spalte->indexOf(MeldungLabel), Formeln->TermVorschau);
    spalte->insertWidget(spalte->indexOf(AblesungLabel) + 1, Formeln->Legende);
    spalte->insertWidget(spalte->indexOf(UrteilLabel), Formeln->AbleitungVorschau);
    spalte->addWidget(Formeln->UrteilFormeln);
    Formeln->Leeren();
}

void TGraphForm::createVerbindungen() {
    connect(ZeichnenBut, &QPushButton::clicked, this, &TGraphForm::Zeichnen);
    connect(TermEdit, &QLineEdit::returnPressed, this, &TGraphForm::Zeichnen);
    connect(VarEdit, &QLineEdit::returnPressed, this, &TGraphForm::Zeichnen);
    connect(ZuruecksetzenBut, &QPushButton::clicked, this, &TGraphForm::AnsichtZuruecksetzen);
    connect(SpeichernBut, &QPushButton::clicked, this, &TGraphForm::BildSpeichernClick);
    connect(PruefenBut, &QPushButton::clicked, this, &TGraphForm::Pruefen);
    connect(AbleitungEdit, &QLineEdit::returnPressed, this, &TGraphForm::Pruefen);
    connect(Plot, &QCustomPlot::afterLayout, this, &TGraphForm::NachLayout);
    connect(Plot, &QCustomPlot::mouseMove, this, &TGraphForm::Ablesen);
    const std::pair<QCheckBox*, std::vector<QCPGraph*>> schalter[] = {
        {FBox, {FKurve, ExtremPunkte, WendePunkte}}, {F1Box, {F1Kurve}}, {F2Box, {F2Kurve}}};
    for (const auto& [box, kurven] : schalter) {
        connect(box, &QCheckBox::toggled, this, [this, kurven](bool an) {
            for (QCPGraph* kurve : kurven)
                kurve->setVisible(an);
            QCPGraph* linie = kurven.front();
            if (an && zeichenbar_)
                linie->addToLegend();
            else
                linie->removeFromLegend();
            if (zeichenbar_) LegendeSetzen();
            Plot->replot();
        });
    }
}

void TGraphForm::Uebernehmen(const QString& term, const QString& variable) {
    TermEdit->setText(term);
    VarEdit->setText(variable);
    Zeichnen();
}

void TGraphForm::Zeichnen() {
    variable_ = VarEdit->text().toStdString();
    termText_ = TermEdit->text().toStdString();
    if (variable_.empty()) return Leeren(QStringLiteral("Bitte geben Sie eine Variable an."));
    terme_ = GraphTermeBilden(termText_, variable_);
    if (!terme_.Gelesen) return Leeren(QString::fromLatin1(FehlerZeile));
    if (!terme_.Fehler.empty()) return Leeren(Text(terme_.Fehler));
    zeichenbar_ = true;
    MeldungLabel->clear();
    MeldungLabel->hide();
    const QString stelle = QStringLiteral("(") + Text(variable_) + QStringLiteral(") = ");
    FKurve->setName(Legende(QStringLiteral("f") + stelle, terme_.F));
    F1Kurve->setName(Legende(QStringLiteral("f '") + stelle, terme_.F1));
    F2Kurve->setName(Legende(QStringLiteral("f ''") + stelle, terme_.F2));
    for (auto [kurve, box] : {std::pair{FKurve, FBox}, {F1Kurve, F1Box}, {F2Kurve, F2Box}}) {
        kurve->removeFromLegend();
        if (box->isChecked()) kurve->addToLegend();
    }
    LegendeSetzen();
    Plot->xAxis->setLabel(Text(variable_));
    AblesungLabel->setText(QStringLiteral("Zeigen Sie auf den Graphen, um die Werte abzulesen."));
    ReglerAufbauen();
    IhreKurveSetzen(std::nullopt);
    UrteilLabel->clear();
    AnsichtZuruecksetzen();
}

void TGraphForm::LegendeSetzen() {
    Formeln->LegendeSetzen(variable_,
                           {{QStringLiteral("f"), terme_.F, FarbeF, FBox->isChecked()},
                            {QStringLiteral("f '"), terme_.F1, FarbeF1, F1Box->isChecked()},
                            {QStringLiteral("f ''"), terme_.F2, FarbeF2, F2Box->isChecked()}});
}

void TGraphForm::Leeren(const QString& meldung) {
    zeichenbar_ = false;
    terme_ = {};
    MeldungLabel->setText(meldung);
    MeldungLabel->show();
    for (QCPGraph* kurve : {FKurve, F1Kurve, F2Kurve, IhreKurve, ExtremPunkte, WendePunkte})
        kurve->data()->clear();
    for (QCPGraph* kurve : {FKurve, F1Kurve, F2Kurve, IhreKurve})
        kurve->removeFromLegend();
    ihre_.reset();
    UrteilLabel->clear();
    Formeln->Leeren();
    MarkenListe->clear();
    AblesungLabel->clear();
    parameter_.clear();
    ReglerAufbauen();
    Plot->replot();
}

// One slider with a spin box for every parameter of the term. A parameter that the
// term had before keeps its value.
void TGraphForm::ReglerAufbauen() {
    regler_.clear();
    while (QLayoutItem* eintrag = reglerRaster_->takeAt(0)) {
        delete eintrag->widget();
        delete eintrag;
    }
    TParameter werte;
    for (const std::string& name : terme_.Programm.Symbole) {
        auto alt = parameter_.find(name);
        werte[name] = alt != parameter_.end() ? alt->second : name == "pi" ? std::numbers::pi : 1.0;
    }
    parameter_ = std::move(werte);
    int nummer = 0;
    // Tab reaches the sliders where they stand: after the buttons above them.
    QWidget* vorher = SpeichernBut;
    for (const std::string& name : terme_.Programm.Symbole) {
        const QString kennung = Text(name);
        auto* etikett = new QLabel(kennung + QStringLiteral(" ="), ParameterBox);
        auto* schieber = new QSlider(Qt::Horizontal, ParameterBox);
        schieber->setObjectName(QStringLiteral("Regler_") + kennung);
        schieber->setRange(-10 * Zehntel, 10 * Zehntel);
        auto* feld = new QDoubleSpinBox(ParameterBox);
        feld->setObjectName(QStringLiteral("Wert_") + kennung);
        feld->setLocale(QLocale::c());
        feld->setRange(-10, 10);
        feld->setSingleStep(0.1);
        feld->setDecimals(2);
        const double wert = parameter_[name];
        schieber->setValue(static_cast<int>(std::lround(wert * Zehntel)));
        feld->setValue(wert);
        etikett->setBuddy(feld);
        const int zeile = nummer / 2, spalte = 3 * (nummer % 2);
        reglerRaster_->addWidget(etikett, zeile, spalte);
        reglerRaster_->addWidget(schieber, zeile, spalte + 1);
        reglerRaster_->addWidget(feld, zeile, spalte + 2);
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

void TGraphForm::ParameterSetzen(const std::string& name, double wert) {
    parameter_[name] = wert;
    for (const TRegler& regler : regler_) {
        if (regler.Name != name) continue;
        const QSignalBlocker schieberStill(regler.Schieber), feldStill(regler.Feld);
        regler.Schieber->setValue(static_cast<int>(std::lround(wert * Zehntel)));
        if (std::abs(regler.Feld->value() - wert) > 1e-9) regler.Feld->setValue(wert);
    }
    veraltet_ = true;
    if (ihre_) Urteilen();
    Plot->replot();
}

void TGraphForm::AnsichtZuruecksetzen() {
    Plot->xAxis->setRange(ErsteAnsicht.von, ErsteAnsicht.bis);
    if (zeichenbar_) {
        const int spalten = std::max(Plot->axisRect()->width(), 200);
        const TBereich y = ErsterYBereich(terme_.Programm, parameter_, ErsteAnsicht, spalten);
        Plot->yAxis->setRange(y.von, y.bis);
    }
    veraltet_ = true;
    Plot->replot();
}

void TGraphForm::NachLayout() {
    if (!zeichenbar_) return;
    const QCPRange x = Plot->xAxis->range(), y = Plot->yAxis->range();
    const QSize groesse = Plot->axisRect()->size();
    if (!veraltet_ && x == abgetastetX_ && y == abgetastetY_ && groesse == abgetastetGroesse_)
        return;
    veraltet_ = false;
    abgetastetX_ = x;
    abgetastetY_ = y;
    abgetastetGroesse_ = groesse;

    const TBereich sichtY = Bereich(y);
    const TAbtastung abtastung = Abtasten(terme_.Programm, parameter_, Bereich(x), sichtY,
                                          groesse.width(), groesse.height());
    const std::pair<QCPGraph*, double TWerte::*> kurven[] = {
        {FKurve, &TWerte::f}, {F1Kurve, &TWerte::f1}, {F2Kurve, &TWerte::f2}};
    for (auto [kurve, komponente] : kurven) {
        const TKurve k = KurveBrechen(abtastung.X, Reihe(abtastung, komponente), sichtY);
        kurve->setData(Vektor(k.X), Vektor(k.Y), true);
    }
    if (ihre_) {
        std::vector<TWerte> werte(abtastung.X.size());
        WerteReihe(*ihre_, abtastung.X, parameter_, werte);
        const TKurve k = KurveBrechen(abtastung.X, Reihe({abtastung.X, werte}, &TWerte::f), sichtY);
        IhreKurve->setData(Vektor(k.X), Vektor(k.Y), true);
    }

    ExtremPunkte->data()->clear();
    WendePunkte->data()->clear();
    MarkenListe->clear();
    for (const TMarke& marke : MarkenSuchen(terme_.Programm, parameter_, abtastung)) {
        (marke.Art == TMarkenArt::Wendepunkt ? WendePunkte : ExtremPunkte)
            ->addData(marke.x, marke.y);
        MarkenListe->addItem(Text(MarkenText(marke, Bereich(x), sichtY)));
    }
}

void TGraphForm::Ablesen(QMouseEvent* event) {
    if (!zeichenbar_) return;
    const double x = Plot->xAxis->pixelToCoord(event->position().x());
    const double pixel = Plot->xAxis->range().size() / std::max(Plot->axisRect()->width(), 1);
    AblesungLabel->setText(
        Text(AblesungText(x, Werte(terme_.Programm, x, parameter_), pixel, variable_)));
}

void TGraphForm::IhreKurveSetzen(std::optional<TWertProgramm> programm) {
    ihre_ = std::move(programm);
    if (ihre_) {
        IhreKurve->setName(
            Legende(QStringLiteral("Ihre Ableitung: "), AbleitungEdit->text().toStdString()));
        IhreKurve->addToLegend();
    } else {
        IhreKurve->data()->clear();
        IhreKurve->removeFromLegend();
    }
    veraltet_ = true;
}

void TGraphForm::Pruefen() {
    Urteilen();
    Plot->replot();
}

// The verdict on the user's derivative over the current view and parameters, and its
// dashed curve where the reader accepts it.
void TGraphForm::Urteilen() {
    if (!zeichenbar_) return;
    const std::string ableitung = AbleitungEdit->text().toStdString();
    const QCPRange x = Plot->xAxis->range();
    const TUrteil urteil =
        AbleitungPruefen(termText_, ableitung, variable_, parameter_, x.lower, x.upper);
    UrteilLabel->setText(Text(urteil.Text));
    Formeln->UrteilSetzen(variable_, ableitung, terme_.F1);
    QPalette farben = UrteilLabel->palette();
    farben.setColor(QPalette::WindowText, UrteilFarbe(urteil.Art, palette()));
    UrteilLabel->setPalette(farben);
    std::optional<TWertProgramm> programm;
    std::string text = ableitung;
    if (auto ihre = BefehlsTermeBilden(text, variable_, TBefehlsweg::Lesen))
        programm = WertProgramm(ihre->Term.get(), variable_);
    IhreKurveSetzen(std::move(programm));
}

void TGraphForm::BildSpeichernClick() {
    QString filter;
    QString datei = QFileDialog::getSaveFileName(
        this, QStringLiteral("Bild speichern"), QStringLiteral("graph.png"),
        QStringLiteral("PNG-Bild (*.png);;PDF-Dokument (*.pdf);;SVG-Grafik (*.svg)"), &filter);
    if (datei.isEmpty()) return;
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung != QStringLiteral("png") && endung != QStringLiteral("pdf") &&
        endung != QStringLiteral("svg"))
        datei += filter.contains(QStringLiteral("pdf"))   ? QStringLiteral(".pdf")
                 : filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                          : QStringLiteral(".png");
    BildSpeichern(datei);
}

bool TGraphForm::SvgSpeichern(const QString& datei) {
    QSvgGenerator svg;
    svg.setFileName(datei);
    svg.setSize(Plot->size());
    svg.setViewBox(QRect(QPoint(0, 0), Plot->size()));
    svg.setTitle(windowTitle());
    QCPPainter maler;
    // A folder that is missing or not writable leaves the painter inactive.
    if (!maler.begin(&svg)) return false;
    maler.setMode(QCPPainter::pmVectorized);
    maler.setMode(QCPPainter::pmNoCaching);
    Plot->toPainter(&maler, Plot->width(), Plot->height());
    return maler.end();
}

bool TGraphForm::BildSpeichern(const QString& datei) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    const bool geschrieben = endung == QStringLiteral("pdf")   ? Plot->savePdf(datei)
                             : endung == QStringLiteral("svg") ? SvgSpeichern(datei)
                                                               : Plot->savePng(datei);
    if (!geschrieben)
        QMessageBox::critical(
            this, QStringLiteral("Tirak"),
            QStringLiteral("Das Bild konnte nicht gespeichert werden:\n%1\n\nBitte prüfen Sie "
                           "den Ordner und die Schreibrechte.")
                .arg(QDir::toNativeSeparators(datei)));
    return geschrieben;
}
