/*
 * Shows one protocol line as a typeset formula and copies it as a picture or as LaTeX. Zeigen puts
 * up a placeholder and hands the typesetting to the worker; each result travels through
 * ImFensterfaden back to the window's thread, where Angekommen shows it and fits the window to it.
 * The job's number ties the two ends together: a result whose number is not the one in auftrag_ is
 * dropped. The copy commands work on what the window holds at that moment, the box in FormelFeld
 * and the text in latex_.
 */
#include "FormelForm.h"

#include "Fehlertext.h"
#include "Fensterfaden.h"
#include "Formelbild.h"
#include "Formeltext.h"
#include "Platzieren.h"
#include "Schrift.h"
#include "Zeilenbefehle.h"

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QPushButton* NeuerKnopf(QWidget* parent, const char* name, const QString& text) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    return knopf;
}

} // namespace

TFormelForm::TFormelForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormelForm"));
    setWindowTitle(QStringLiteral("Formel – Tirak"));
    setFont(FensterSchrift());

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. The area does not resize its widget by itself, so each KastenSetzen in this window is
    // followed by a resize to the new sizeHint.
    FormelFeld = new TFormelFeld(nullptr, Groesse);
    FormelFeld->setObjectName(QStringLiteral("FormelFeld"));
    FormelFeld->setAutoFillBackground(true);
    FormelFeld->setBackgroundRole(QPalette::Base);
    Flaeche = new QScrollArea(this);
    Flaeche->setObjectName(QStringLiteral("Flaeche"));
    Flaeche->setBackgroundRole(QPalette::Base);
    Flaeche->setWidget(FormelFeld);
    Flaeche->setAlignment(Qt::AlignCenter);
    HinweisLabel = new QLabel(QString::fromUtf8(SatzHinweis), this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->hide();

    BildKopierenBut = NeuerKnopf(this, "BildKopierenBut", QStringLiteral("Als Bild kopieren"));
    LatexKopierenBut = NeuerKnopf(this, "LatexKopierenBut", QStringLiteral("Als LaTeX kopieren"));
    SchliessenBut = NeuerKnopf(this, "SchliessenBut", QStringLiteral("Schließen"));
    connect(BildKopierenBut, &QPushButton::clicked, this, &TFormelForm::BildKopieren);
    connect(LatexKopierenBut, &QPushButton::clicked, this, &TFormelForm::LatexKopieren);
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BildKopierenBut);
    knoepfe->addWidget(LatexKopierenBut);
    knoepfe->addStretch();
    knoepfe->addWidget(SchliessenBut);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Flaeche, 1);
    spalte->addWidget(HinweisLabel);
    spalte->addLayout(knoepfe);
    resize(AnfangsBreite, AnfangsHoehe);
}

// Replaces whatever is awaited: once auftrag_ holds the new number, results still on their way
// from an earlier call no longer match it.
void TFormelForm::Zeigen(const TProtokoll& protokoll, std::size_t position) {
    FormelFeld->KastenSetzen(
        TextSetzen("Die Formel wird gesetzt …", TSchnitt::Aufrecht, FormelSchrift(), 0.6 * Groesse),
        true);
    FormelFeld->resize(FormelFeld->sizeHint());
    HinweisLabel->hide();
    // Emptied here because Angekommen overwrites it only with a non-empty text; otherwise the
    // LaTeX of the line shown before could still be copied.
    latex_.clear();
    BildKopierenBut->setEnabled(false);
    LatexKopierenBut->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The job owns a protocol made from this one line before it is handed over, so lines appended
    // meanwhile do not touch it. In that protocol the line stands at position 0, whatever its
    // position was in the full one.
    auftrag_ = arbeiter_.Beauftragen([this, allein = std::make_shared<const TProtokoll>(ZeileAllein(
                                                protokoll, position))](std::uint64_t nummer) {
        // Fetched inside the job, since FormelSchrift gives each thread its own instance with
        // unlocked caches; the window's instance must not be used here.
        const TFormelSchrift& schrift = FormelSchrift();
        std::optional<TZeilensatz> zeile;
        TKasten satz;
        bool zuGross = false, schulform = false;
        std::string latex;
        // Copies zuGross and latex as they stand at the moment of the call, so both must be set
        // before it. The posted function then depends on nothing that lives on the worker's stack.
        const auto Melden = [&](TKasten kasten, const std::string& fehler, bool fertig) {
            ImFensterfaden(this, [this, nummer, kasten = std::move(kasten), zuGross,
                                  latex = QString::fromStdString(latex),
                                  fehler = QString::fromStdString(fehler), fertig] {
                Angekommen(nummer, kasten, zuGross, latex, fehler, fertig);
            });
        };
        std::optional<std::string> fehler = BefehlsfehlerText([&] {
            zeile.emplace(*allein->Eintrag(0), TSatzlesung::Jede);
            if (zeile->Fehler()) return;
            TFormel formel = zeile->Formel(schrift, Groesse);
            // Read before the formula is moved into Satz.
            zuGross = formel.AlsZeile;
            satz = zeile->Satz(std::move(formel), schrift, Groesse);
            schulform = zeile->SchulformDarunter();
            latex = zeile->Latex();
        });
        // An error that ended the reading stands in place of the line, as it would
        // have ended its LaTeX.
        if (!fehler && zeile) fehler = zeile->Fehler();
        if (fehler) return Melden({}, *fehler, true);
        if (!schulform) return Melden(std::move(satz), {}, true);
        // The line at once, its school form, which may take long, below it after.
        Melden(Untereinander({satz, TextSetzen("Schulform wird berechnet …", TSchnitt::Aufrecht,
                                               schrift, 0.8 * Groesse)},
                             0.6 * Groesse),
               {}, false);
        // A newer job makes the school form pointless, so its long computation is skipped;
        // Angekommen would drop the result anyway.
        if (arbeiter_.Veraltet(nummer)) return;
        fehler = BefehlsfehlerText(
            [&] { satz = zeile->SchulformDarunterSetzen(std::move(satz), schrift, Groesse); });
        // The error takes the place of the line already shown, but latex is sent along again and
        // can still be copied.
        if (fehler) return Melden({}, *fehler, true);
        Melden(std::move(satz), {}, true);
    });
}

// An error of a command stands in place of the formula.
void TFormelForm::Angekommen(std::uint64_t nummer, TKasten kasten, bool zuGross,
                             const QString& latex, const QString& fehler, bool fertig) {
    // If job 1 reports after Zeigen has begun to wait for job 2, its result ends here. After a
    // final result auftrag_ is 0, and Rechnet turns false.
    if (nummer != auftrag_) return;
    if (fertig) {
        auftrag_ = 0;
        unsetCursor();
    }
    if (!fehler.isEmpty()) {
        kasten =
            TextSetzen(fehler.toStdString(), TSchnitt::Aufrecht, FormelSchrift(), 0.6 * Groesse);
        // The hint speaks of a formula, so it stays hidden beneath an error text.
        zuGross = false;
    }
    FormelFeld->KastenSetzen(std::move(kasten), zuGross || !fehler.isEmpty());
    FormelFeld->resize(FormelFeld->sizeHint());
    HinweisLabel->setVisible(zuGross);
    if (!latex.isEmpty()) latex_ = latex;
    BildKopierenBut->setEnabled(fehler.isEmpty());
    LatexKopierenBut->setEnabled(!latex_.isEmpty());
    GroesseAnpassen();
}

// Large enough to show the whole formula without scrolling, as far as the screen
// allows, and never smaller than the window first opens (or than it was placed, where
// the screen had less room).
void TFormelForm::GroesseAnpassen() {
    const QMargins rand = layout()->contentsMargins();
    const int abstand = std::max(0, layout()->spacing());
    const int rahmen = 2 * Flaeche->frameWidth();
    const QSize formel = FormelFeld->sizeHint();
    int hoehe = rand.top() + formel.height() + rahmen + abstand +
                BildKopierenBut->sizeHint().height() + rand.bottom();
    // Asks whether the label would show once the window does; isVisible would be false for as long
    // as the window itself is hidden.
    if (HinweisLabel->isVisibleTo(this)) hoehe += HinweisLabel->sizeHint().height() + abstand;
    QSize gewuenscht(rand.left() + formel.width() + rahmen + rand.right(), hoehe);
    // Laid out, the window knows what surrounds the formula to the pixel.
    if (isVisible()) {
        layout()->activate();
        // Window size less viewport size is what the surroundings take up; added to the formula's
        // size, it gives a viewport that just fits. The layout is activated first, so that a hint
        // just shown or hidden is already counted.
        gewuenscht = formel + (size() - Flaeche->viewport()->size());
    }
    const QSize anfang(AnfangsBreite, AnfangsHoehe);
    // A window placed at 400 by 240 keeps 400 as its least width, not 560; one not yet shown
    // starts from 560 by 240.
    gewuenscht = gewuenscht.expandedTo(isVisible() ? size().boundedTo(anfang) : anfang);
    const QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen();
    if (bildschirm) {
        const QSize fensterrahmen = frameGeometry().size() - size();
        // The frame comes off because resize sets the inner size: of 1000 available pixels and a
        // frame of 30, 870 remain.
        gewuenscht =
            gewuenscht.boundedTo(bildschirm->availableGeometry().size() * 0.9 - fensterrahmen);
    }
    // Without a change of size GroesseGeaendert is not called either.
    if (gewuenscht == size()) return;
    resize(gewuenscht);
    GroesseGeaendert(this);
}

QImage TFormelForm::Bild() const {
    return FormelBild(FormelFeld->Kasten(), 0.3 * Groesse, Qt::black, Qt::white, 2);
}

// Offers the picture twice, as image data and as PNG bytes, for programs that read just one of
// them. The clipboard takes ownership of the data, so it is not deleted here.
void TFormelForm::BildKopieren() {
    auto* daten = new QMimeData;
    const QImage bild = Bild();
    daten->setImageData(bild);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    daten->setData(QStringLiteral("image/png"), png);
    QApplication::clipboard()->setMimeData(daten);
}

void TFormelForm::LatexKopieren() {
    QApplication::clipboard()->setText(latex_);
}
