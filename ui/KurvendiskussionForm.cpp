/*
 * Computes a function analysis on a worker and shows it as typeset lines beside a plot, with
 * export as text, LaTeX or PDF. Zeigen stores the request and hands it to the worker; Berechnen
 * fills a TKurvenBild there, and Fertig takes it over in the window's thread and has Anzeigen
 * rebuild the list and the plot. The number in auftrag_ ties a result to the latest request, so
 * that an overtaken one is dropped. Display and exports read the same bild_, which is replaced as
 * a whole in Fertig; the PDF also draws on the contents of Text and Plot.
 */
#include "KurvendiskussionForm.h"

#include "Fehlertext.h"
#include "Fensterfaden.h"
#include "Formelbild.h"
#include "Schrift.h"
#include "Speichern.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Number of steps across the view; the curve gets one sample more than this, for both ends.
constexpr int Spalten = 800;

// Decodes UTF-8, which the signs such as √ and ≈ in the strings handled here rely on.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The analysis and the sampled curve, on the worker: plain data, no term tree.
TKurvenBild Berechnen(const std::string& term, const std::string& variable) {
    // Filled step by step inside the lambda. Without an analysis nothing else is computed; when
    // the analysis exists but the graph terms could not be built, X and Y stay empty and the
    // window shows the text beside an empty plot.
    TKurvenBild bild;
    if (std::optional<std::string> fehler = BefehlsfehlerText([&] {
            bild.Analyse = Kurvendiskussion(term, variable);
            if (!bild.Analyse) return;
            const TGraphTerme terme = GraphTermeBilden(term, variable);
            if (!terme.Gelesen || !terme.Fehler.empty()) return;
            bild.Ansicht = ErsteAnsichtWaehlen(terme.Programm, {});
            // The points of the analysis in sight, as far as they lie in its range.
            for (const TKurvenpunkt& p : bild.Analyse->Punkte) {
                // Points further out than 10 on either side do not widen the view, as they would
                // squeeze the rest of the curve.
                if (!std::isfinite(p.X.Wert) || std::abs(p.X.Wert) > 10) continue;
                // The view only ever grows here, by half a unit beyond the point: with an upper
                // end of 10, a point at x = 9.8 moves it to 10.3. This has to happen before the
                // sampling, whose step and pole limit derive from the final view.
                bild.Ansicht.X.von = std::min(bild.Ansicht.X.von, p.X.Wert - 0.5);
                bild.Ansicht.X.bis = std::max(bild.Ansicht.X.bis, p.X.Wert + 0.5);
                if (std::isfinite(p.Y.Wert)) {
                    bild.Ansicht.Y.von = std::min(bild.Ansicht.Y.von, p.Y.Wert - 0.5);
                    bild.Ansicht.Y.bis = std::max(bild.Ansicht.Y.bis, p.Y.Wert + 0.5);
                }
            }
            // For a view 20 wide the step is 20 / 800 = 0.025, and the sample with i = 800 falls
            // on the right edge.
            const double schritt = bild.Ansicht.X.Breite() / Spalten;
            // The pole limit is five view heights beyond the edge. For y from -5 to 5 the height
            // is 10, so values above 55 or below -55 become gaps, while those in between are kept
            // and let the curve run out of the picture instead of ending short of its edge.
            const double hoehe = bild.Ansicht.Y.Breite();
            for (int i = 0; i <= Spalten; ++i) {
                const double x = bild.Ansicht.X.von + i * schritt;
                double y = Werte(terme.Programm, x, {}).f;
                // A pole breaks the curve instead of drawing its steep stroke.
                if (!std::isfinite(y) || y > bild.Ansicht.Y.bis + 5 * hoehe ||
                    y < bild.Ansicht.Y.von - 5 * hoehe)
                    y = NAN;
                bild.X.push_back(x);
                bild.Y.push_back(y);
            }
        }))
        bild.Fehler = *fehler;
    return bild;
}

// 3^(1/2) as √3, as a label on the graph reads best.
std::string WurzelZeichen(std::string text) {
    // Each pass removes one match. In "2*3^(1/2)" the match is at 3, the digits begin at 2, and
    // the result is "2*√3".
    for (std::size_t i; (i = text.find("^(1/2)")) != std::string::npos;) {
        std::size_t anfang = i;
        while (anfang > 0 && std::isdigit(static_cast<unsigned char>(text[anfang - 1])))
            --anfang;
        // No digit stands before the power, as in "x^(1/2)". The text would stay unchanged and
        // find would return the same place forever, so the loop ends here.
        if (anfang == i) break;
        // Cut first, then insert: the bytes of the root sign would otherwise shift the position i.
        text.replace(i, 6, "");
        text.insert(anfang, "√");
    }
    return text;
}

} // namespace

// Widgets created without a parent get one from the scroll area or the splitter they are put into.
// Anzeigen comes last because it touches the label, the buttons, the list and the plot; with no
// term yet it hides the label and disables the buttons that need an analysis.
TKurvendiskussionForm::TKurvendiskussionForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("KurvendiskussionForm"));
    setWindowTitle(QStringLiteral("Kurvendiskussion – Tirak"));
    setFont(FensterSchrift());

    ArbeitLabel = new QLabel(this);
    ArbeitLabel->setObjectName(QStringLiteral("ArbeitLabel"));
    TextFlaeche = new QScrollArea;
    TextFlaeche->setObjectName(QStringLiteral("TextFlaeche"));
    TextFlaeche->setBackgroundRole(QPalette::Base);
    Text = new TFormelListe(nullptr, Groesse);
    Text->setObjectName(QStringLiteral("Text"));
    TextFlaeche->setWidget(Text);
    Plot = new QCustomPlot;
    Plot->setObjectName(QStringLiteral("Plot"));
    Plot->setMinimumSize(320, 260);
    auto* teilung = new QSplitter(Qt::Horizontal, this);
    // Keeps the user from dragging either side down to nothing.
    teilung->setChildrenCollapsible(false);
    teilung->addWidget(TextFlaeche);
    teilung->addWidget(Plot);
    teilung->setStretchFactor(0, 3);
    teilung->setStretchFactor(1, 2);
    teilung->setSizes({580, 400});

    KopierenBut = new QPushButton(QStringLiteral("Kopieren"), this);
    KopierenBut->setObjectName(QStringLiteral("KopierenBut"));
    KopierenBut->setToolTip(
        QStringLiteral("Die Kurvendiskussion als Text oder als LaTeX kopieren"));
    auto* menue = new QMenu(KopierenBut);
    TextKopierenAktion = menue->addAction(QStringLiteral("Als Text kopieren"));
    LatexKopierenAktion = menue->addAction(QStringLiteral("Als LaTeX kopieren"));
    connect(TextKopierenAktion, &QAction::triggered, this, &TKurvendiskussionForm::KopierenClick);
    connect(LatexKopierenAktion, &QAction::triggered, this,
            &TKurvendiskussionForm::LatexKopierenClick);
    // With a menu set, a click on the button opens the menu; the copying itself hangs on the two
    // actions.
    KopierenBut->setMenu(menue);
    PdfBut = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    PdfBut->setObjectName(QStringLiteral("PdfBut"));
    connect(PdfBut, &QPushButton::clicked, this, &TKurvendiskussionForm::PdfSpeichernClick);
    RechenwegBut = new QPushButton(QStringLiteral("Rechenweg zu f '"), this);
    RechenwegBut->setObjectName(QStringLiteral("RechenwegBut"));
    RechenwegBut->setToolTip(QStringLiteral("Die Ableitung Schritt für Schritt zeigen"));
    connect(RechenwegBut, &QPushButton::clicked, this,
            [this] { emit RechenwegGewuenscht(term_, variable_); });
    SchliessenBut = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBut->setObjectName(QStringLiteral("SchliessenBut"));
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
    // Unlike a QDialog, a plain QWidget does not close on Esc by itself.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(KopierenBut);
    knoepfe->addWidget(PdfBut);
    knoepfe->addWidget(RechenwegBut);
    knoepfe->addStretch();
    knoepfe->addWidget(SchliessenBut);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ArbeitLabel);
    spalte->addWidget(teilung, 1);
    spalte->addLayout(knoepfe);
    resize(1000, 640);
    Anzeigen();
}

TKurvendiskussionForm::~TKurvendiskussionForm() = default;

// May be called again while an analysis is still running; the newer request then replaces the
// older one. The previous result stays in view until the new one arrives, because Anzeigen stops
// early while rechnet_ is set.
void TKurvendiskussionForm::Zeigen(const QString& term, const QString& variable) {
    term_ = term;
    variable_ = variable;
    rechnet_ = true;
    QString titel = term;
    // A term of 51 characters or more is cut to 47 and the ellipsis; one of 50 stays whole.
    if (titel.size() > 50) titel = titel.left(47) + QStringLiteral("…");
    // Both arguments go into one arg call, so that a percent sign with a digit in the first is not
    // taken for a placeholder by the second.
    setWindowTitle(QStringLiteral("Kurvendiskussion: f(%1) = %2 – Tirak").arg(variable, titel));
    Anzeigen();
    // The worker gets copies of its own, as term_ and variable_ can change with the next call
    // while it is still computing.
    const std::string text = term.toStdString(), name = variable.toStdString();
    auftrag_ = arbeiter_.Beauftragen([this, text, name](std::uint64_t nummer) {
        TKurvenBild bild = Berechnen(text, name);
        // An overtaken result is not even passed on to the window's thread.
        if (arbeiter_.Veraltet(nummer)) return;
        ImFensterfaden(this, [this, nummer, bild = std::move(bild)]() mutable {
            Fertig(nummer, std::move(bild));
        });
    });
}

void TKurvendiskussionForm::Fertig(std::uint64_t nummer, TKurvenBild bild) {
    // The check on the worker is not enough: a new request can come between handing over the
    // result and its arrival here. Leaving rechnet_ set is right then, since the newer analysis is
    // still due.
    if (nummer != auftrag_) return;
    rechnet_ = false;
    bild_ = std::move(bild);
    Anzeigen();
}

// Brings the window in line with rechnet_ and bild_. The message is chosen in order: working, then
// a reported error, then a term that gave no analysis; otherwise the label is empty and hidden.
void TKurvendiskussionForm::Anzeigen() {
    const bool fertig = !rechnet_ && bild_.Analyse;
    ArbeitLabel->setText(rechnet_ ? QStringLiteral("Die Kurvendiskussion wird berechnet …")
                         : !bild_.Fehler.empty() ? Q(bild_.Fehler)
                         : !bild_.Analyse && !term_.isEmpty()
                             ? QStringLiteral("Der Term kann nicht gelesen werden.")
                             : QString());
    ArbeitLabel->setVisible(!ArbeitLabel->text().isEmpty());
    if (rechnet_)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    for (QWidget* knopf : {static_cast<QWidget*>(KopierenBut), static_cast<QWidget*>(PdfBut),
                           static_cast<QWidget*>(RechenwegBut)})
        knopf->setEnabled(fertig);
    // Leaves the earlier list and plot standing during the computation instead of flashing an
    // empty window.
    if (rechnet_) return;
    // Without an analysis this stays empty, which clears the lines of the one before.
    std::vector<TFormelListe::TZeile> zeilen;
    if (bild_.Analyse) {
        const TSchriftmass& m = FormelSchrift();
        for (const std::string& z : KurvendiskussionZeilen(*bild_.Analyse))
            zeilen.push_back({{}, KurvenZeileSetzen(z, m, Groesse), {}, Q(z)});
    }
    Text->Setzen(std::move(zeilen));
    // The scroll area does not resize its widget by default, so the list must take its new size
    // itself for the scroll bars to fit.
    Text->adjustSize();
    PlotZeichnen();
}

// Rebuilds the plot from bild_ each time. The graphs are added as curve, points, gaps, and later
// ones are drawn over earlier ones, so the white disc of a gap covers the curve.
void TKurvendiskussionForm::PlotZeichnen() {
    Plot->clearGraphs();
    Plot->clearItems();
    if (!bild_.Analyse || bild_.X.empty()) {
        Plot->replot();
        return;
    }
    QCPGraph* kurve = Plot->addGraph();
    // The final true promises that the x values are already ascending, as Berechnen samples them
    // from left to right; QCustomPlot then skips the sorting.
    kurve->setData(QVector<double>(bild_.X.begin(), bild_.X.end()),
                   QVector<double>(bild_.Y.begin(), bild_.Y.end()), true);
    kurve->setPen(QPen(QColor(20, 80, 180), 2));
    QCPGraph* punkte = Plot->addGraph();
    punkte->setLineStyle(QCPGraph::lsNone);
    punkte->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(200, 40, 40), 7));
    // Points at one place share one label: "Sy, N₂, W(0 | 0)".
    std::vector<std::pair<const TKurvenpunkt*, QString>> schilder;
    for (const TKurvenpunkt& p : bild_.Analyse->Punkte) {
        if (!std::isfinite(p.X.Wert) || !std::isfinite(p.Y.Wert)) continue;
        if (p.X.Wert < bild_.Ansicht.X.von || p.X.Wert > bild_.Ansicht.X.bis) continue;
        const std::string text = PunktText(p);
        const std::size_t klammer = text.find('(');
        // The name is the last word before the first bracket: "Wendepunkt W(0 | 0)" gives "W".
        // Without a space rfind returns npos, and npos + 1 wraps to 0, the start of the text. A
        // bracket must be there, as substr throws for npos.
        const std::size_t name = text.rfind(' ', klammer) + 1;
        std::string koordinaten = text.substr(klammer);
        // Keeps the exact coordinates and drops the rounded ones: "(3^(1/2) | 1) ≈ (1.732 | 1)"
        // becomes "(3^(1/2) | 1)", with the + 1 saving the closing bracket. The label later reads
        // "(√3 | 1)".
        if (const std::size_t ungefaehr = koordinaten.find(") ≈ ("); ungefaehr != std::string::npos)
            koordinaten.resize(ungefaehr + 1);
        const QString kurz = Q(text.substr(name, klammer - name));
        // Compared with a tolerance, since the same place can come out of different calculations
        // with slightly different last digits.
        auto gleich = std::find_if(schilder.begin(), schilder.end(), [&](const auto& s) {
            return std::abs(s.first->X.Wert - p.X.Wert) < 1e-9 &&
                   std::abs(s.first->Y.Wert - p.Y.Wert) < 1e-9;
        });
        if (gleich != schilder.end()) {
            // The names go before the first bracket, which opens the coordinates because a short
            // name ends before any bracket: "Sy(0 | 0)" and "W" give "Sy, W(0 | 0)". The dot is
            // not added a second time.
            gleich->second.insert(gleich->second.indexOf(QLatin1Char('(')),
                                  QStringLiteral(", ") + kurz);
            continue;
        }
        punkte->addData(p.X.Wert, p.Y.Wert);
        // The pointer leads into bild_.Analyse, which must not change before the labels are placed
        // below.
        schilder.emplace_back(&p, kurz + Q(WurzelZeichen(koordinaten)));
    }
    // A removable gap is a hole in the curve, an open circle.
    QCPGraph* loecher = Plot->addGraph();
    loecher->setLineStyle(QCPGraph::lsNone);
    loecher->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(20, 80, 180), 2), Qt::white, 9));
    const std::vector<TKoordinate>& luecken = bild_.Analyse->Luecken;
    // The list is flat, x and y of each gap in turn; i + 1 in the condition keeps a single
    // leftover entry from being read as a pair.
    for (std::size_t i = 0; i + 1 < luecken.size(); i += 2) {
        loecher->addData(luecken[i].Wert, luecken[i + 1].Wert);
        auto* schild = new QCPItemText(Plot);
        schild->position->setCoords(luecken[i].Wert, luecken[i + 1].Wert);
        schild->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        schild->setText(QStringLiteral("Lücke (%1 | %2%3)")
                            .arg(Q(luecken[i].Text),
                                 luecken[i + 1].Exakt ? QString() : QStringLiteral("≈ "),
                                 Q(luecken[i + 1].Text)));
        schild->setPadding(QMargins(6, 2, 0, 0));
    }
    // Both ranges must be set before the labels are placed, because coordToPixel converts with the
    // current ranges.
    Plot->xAxis->setRange(bild_.Ansicht.X.von, bild_.Ansicht.X.bis);
    Plot->yAxis->setRange(bild_.Ansicht.Y.von, bild_.Ansicht.Y.bis);
    // Each label above its point, or below it where it would cover a label placed before.
    std::vector<QRectF> belegt;
    const QFontMetricsF mass(Plot->font());
    for (const auto& [punkt, text] : schilder) {
        auto* schild = new QCPItemText(Plot);
        schild->position->setCoords(punkt->X.Wert, punkt->Y.Wert);
        // Right of the middle a label stands left of its point, so that it stays in sight.
        const bool rechts = punkt->X.Wert > bild_.Ansicht.X.von + bild_.Ansicht.X.Breite() / 2;
        const QPointF ort(Plot->xAxis->coordToPixel(punkt->X.Wert),
                          Plot->yAxis->coordToPixel(punkt->Y.Wert));
        // The extra 4 and 2 pixels are the padding set on the label below; the two must be changed
        // together.
        const QSizeF groesse(mass.horizontalAdvance(text) + 4, mass.height() + 2);
        // The rectangle the label would fill above or below its point, in pixels, where y grows
        // downwards.
        auto flaeche = [&](bool oben) {
            return QRectF(QPointF(rechts ? ort.x() - groesse.width() : ort.x(),
                                  oben ? ort.y() - groesse.height() : ort.y()),
                          groesse);
        };
        auto frei = [&](const QRectF& r) {
            return std::none_of(belegt.begin(), belegt.end(),
                                [&](const QRectF& b) { return b.intersects(r); });
        };
        // Above if that is free, and also if neither place is: of three labels at nearly the same
        // spot the first goes above, the second below and the third above again.
        const bool oben = frei(flaeche(true)) || !frei(flaeche(false));
        belegt.push_back(flaeche(oben));
        // The alignment names the edge of the label that sits on the point, so a label above is
        // aligned by its bottom.
        schild->setPositionAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) |
                                     (oben ? Qt::AlignBottom : Qt::AlignTop));
        schild->setText(text);
        schild->setPadding(QMargins(rechts ? 0 : 4, oben ? 0 : 2, rechts ? 4 : 0, oben ? 2 : 0));
    }
    Plot->xAxis->setLabel(variable_);
    Plot->replot();
}

// Uses the same lines as the list in the window, each ended by a line break; without an analysis
// the clipboard keeps its content.
void TKurvendiskussionForm::KopierenClick() {
    if (!bild_.Analyse) return;
    QString text;
    for (const std::string& z : KurvendiskussionZeilen(*bild_.Analyse))
        text += Q(z) + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

void TKurvendiskussionForm::LatexKopierenClick() {
    if (bild_.Analyse) QApplication::clipboard()->setText(Q(KurvendiskussionLatex(*bild_.Analyse)));
}

void TKurvendiskussionForm::PdfSpeichernClick() {
    QString datei =
        QFileDialog::getSaveFileName(this, QStringLiteral("Kurvendiskussion speichern"),
                                     SpeicherVorschlag(QStringLiteral("kurvendiskussion.pdf")),
                                     QStringLiteral("PDF-Dokument (*.pdf)"));
    if (datei.isEmpty()) return;
    SpeicherOrdnerMerken(datei);
    // "kurve" becomes "kurve.pdf" and "kurve.txt" becomes "kurve.txt.pdf", while "kurve.PDF" is
    // left as it is.
    if (QFileInfo(datei).suffix().toLower() != QStringLiteral("pdf"))
        datei += QStringLiteral(".pdf");
    PdfSpeichern(datei);
}

// Writes the typeset lines first and the plot on a page of its own after them. Without an analysis
// it returns false before touching a file, and shows no message.
bool TKurvendiskussionForm::PdfSpeichern(const QString& datei) {
    if (!bild_.Analyse) return false;
    const std::optional<TSpeicherFehler> fehler = DateiSpeichern(datei, [&](QIODevice& ziel) {
        QPdfWriter pdf(&ziel);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Set before the page is measured: width() and height() then count in units of 1/96 inch,
        // the scale in which the formula sizes are used below.
        pdf.setResolution(96);
        pdf.setTitle(windowTitle());
        QPainter maler(&pdf);
        const double breite = pdf.width(), hoehe = pdf.height();
        double y = 0;
        for (const TFormelListe::TZeile& z : Text->Zeilen()) {
            // A line takes at least 15 * 1.2 = 18 units plus 4 of spacing, so one with height 12
            // and depth 5 takes 22, not 21.
            const double zeile = std::max(z.Formel.Hoehe + z.Formel.Tiefe, Groesse * 1.2) + 4;
            // A line is never split: if it does not fit in the rest of the page, it starts the
            // next one.
            if (y + zeile > hoehe) {
                pdf.newPage();
                y = 0;
            }
            FormelMalen(maler, z.Formel, QPointF(0, y + z.Formel.Hoehe + 2), Qt::black);
            y += zeile;
        }
        pdf.newPage();
        const QPixmap bild =
            Plot->toPixmap(static_cast<int>(breite), static_cast<int>(breite * 0.75));
        maler.drawPixmap(QPointF(0, 0), bild);
        // The painter has to be ended before the result is reported, as this completes the
        // document in the target; an empty string stands for success.
        return maler.end() ? QString() : QStringLiteral("Das PDF konnte nicht erzeugt werden.");
    });
    if (fehler) SpeicherfehlerZeigen(this, QStringLiteral("Die Kurvendiskussion"), datei, *fehler);
    return !fehler;
}
