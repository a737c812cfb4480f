/*
 * Drives a practice window for derivatives and extreme points, and writes worksheets of such
 * exercises as PDF. A set of exercises is formed on one worker, an answer is checked or a solution
 * set on a second, and a sheet is written on a third, so the window's thread only starts jobs and
 * shows results. Each job carries a number that the window keeps; a result is taken only while its
 * number is still the kept one, which is how outdated work is dropped. uebung_ decides what a
 * verdict leads to, and the window turns that into text, formulas and enabled buttons. For paper,
 * the drawing class places formulas on planned pages inside a save that replaces the file only on
 * success.
 */
#include "UebenForm.h"

#include "AufgabenKurven.h"
#include "AufgabenSeiten.h"
#include "Eingabefeld.h"
#include "Fehlertext.h"
#include "Fensterfaden.h"
#include "Formelbild.h"
#include "Formeltext.h"
#include "Kleinschreibung.h"
#include "Pruefung.h"
#include "Punktliste.h"
#include "Rechenweg.h"
#include "Speichern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>

namespace {

constexpr double AufgabenGroesse = 22;
constexpr double VorschauGroesse = 18;
constexpr double LoesungsGroesse = 17;
// A set of exercises in the window; the next set follows when it is done.
constexpr std::size_t SatzGroesse = 50;

// fromStdString reads the bytes as UTF-8, so umlauts and signs such as ≠ in the exercise texts
// come through whole.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// "f(x) = term", with its mark behind it where the term is not meant for every x:
// "für x > 0, x ≠ 7/2", the variable and the k of tan's poles italic, as in a formula.
TKasten AufgabeSetzen(const TAufgabe& a, double groesse) {
    TKasten k = GleichungSetzen("f(x)", a.Term, FormelSchrift(), groesse);
    if (a.Bereich.empty()) return k;
    const TSchriftmass& mass = FormelSchrift();
    // The formula, a gap of one and a half font sizes and "für " open the row; the pieces of the
    // condition are appended below and Nebeneinander joins them all. k is moved away here and must
    // not be read again.
    std::vector<TKasten> teile{std::move(k), Luecke(1.5 * groesse),
                               TextSetzen("für ", TSchnitt::Aufrecht, mass, groesse)};
    const std::string& b = a.Bereich;
    // Out of range counts as no letter, so a symbol at the very end of the text passes the test.
    // The cast matters: bytes of multi-byte characters may be negative as char, and isalpha is
    // undefined for those.
    auto buchstabe = [&](std::size_t i) {
        return i < b.size() && std::isalpha(static_cast<unsigned char>(b[i]));
    };
    // Upright text gathers here until a lone x or k interrupts it. "x > 0, x ≠ 7/2" becomes italic
    // x, upright " > 0, ", italic x, and upright " ≠ 7/2" from the flush after the loop. An x or k
    // with a letter on either side belongs to a word and stays upright.
    std::string aufrecht;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if ((b[i] == 'x' || b[i] == 'k') && !(i > 0 && buchstabe(i - 1)) && !buchstabe(i + 1)) {
            if (!aufrecht.empty())
                teile.push_back(TextSetzen(aufrecht, TSchnitt::Aufrecht, mass, groesse));
            aufrecht.clear();
            teile.push_back(TextSetzen(std::string(1, b[i]), TSchnitt::Kursiv, mass, groesse));
        } else {
            aufrecht += b[i];
        }
    }
    if (!aufrecht.empty()) teile.push_back(TextSetzen(aufrecht, TSchnitt::Aufrecht, mass, groesse));
    return Nebeneinander(std::move(teile));
}

// An empty field takes no room, so that nothing but empty space lies between the verdict
// and the solution.
void FeldSetzen(TFormelFeld* feld, TKasten kasten) {
    // The width has to be read before the box is moved into the field on the next line.
    feld->setVisible(kasten.Breite > 0);
    feld->KastenSetzen(std::move(kasten));
}

} // namespace

// The widgets come first, since the tab order and NeuerSatz use them without asking whether they
// exist. NeuerSatz only starts the first set: the window is built and can be shown while the
// worker still forms the exercises. The window flag keeps it a window of its own even with a
// parent.
TUebenForm::TUebenForm(QWidget* parent, std::uint64_t saat) : QWidget(parent), saat_(saat) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Üben – Tirak"));
    setObjectName(QStringLiteral("UebenForm"));
    auto* spalte = new QVBoxLayout(this);
    createAuswahl(spalte);
    createAufgabe(spalte);
    createAntwort(spalte);
    createKnoepfe(spalte);
    createTabfolge();
    resize(740, 600);
    NeuerSatz();
    StandZeigen();
}

// Each entry carries its topic or level as item data, and the rest of the code reads that data
// rather than the index; level 1 sits at index 0.
void TUebenForm::createAuswahl(QVBoxLayout* spalte) {
    auto* zeile = new QHBoxLayout;
    ThemaBox = new QComboBox(this);
    ThemaBox->setObjectName(QStringLiteral("ThemaBox"));
    for (TThema t : AlleThemen)
        ThemaBox->addItem(QString::fromUtf8(ThemaName(t)), static_cast<int>(t));
    auto* themaLabel = new QLabel(QStringLiteral("&Thema:"), this);
    themaLabel->setBuddy(ThemaBox);
    StufeBox = new QComboBox(this);
    StufeBox->setObjectName(QStringLiteral("StufeBox"));
    for (int s = 1; s <= HoechsteStufe; ++s)
        StufeBox->addItem(QString::number(s), s);
    auto* stufeLabel = new QLabel(QStringLiteral("St&ufe:"), this);
    stufeLabel->setBuddy(StufeBox);
    zeile->addWidget(themaLabel);
    zeile->addWidget(ThemaBox, 1);
    zeile->addSpacing(12);
    zeile->addWidget(stufeLabel);
    zeile->addWidget(StufeBox);
    spalte->addLayout(zeile);
    // Connected only after both boxes are filled: the first addItem moves the index from -1 to 0,
    // and that signal would run NeuerSatz before the other widgets exist.
    connect(ThemaBox, &QComboBox::currentIndexChanged, this, &TUebenForm::NeuerSatz);
    connect(StufeBox, &QComboBox::currentIndexChanged, this, &TUebenForm::NeuerSatz);
}

void TUebenForm::createAufgabe(QVBoxLayout* spalte) {
    AufgabeLabel = new QLabel(QStringLiteral("Bilden Sie die Ableitung von"), this);
    AufgabeLabel->setObjectName(QStringLiteral("AufgabeLabel"));
    AufgabeFeld = new TFormelFeld(this, AufgabenGroesse);
    AufgabeFeld->setObjectName(QStringLiteral("AufgabeFeld"));
    spalte->addSpacing(6);
    spalte->addWidget(AufgabeLabel);
    spalte->addWidget(AufgabeFeld);
}

// Builds all that belongs to one answer, from the entry field down to the scroll area for the
// solution. Verdict, tip and formula fields are filled by Geprueft, the solution rows by
// LoesungSetzen.
void TUebenForm::createAntwort(QVBoxLayout* spalte) {
    auto* zeile = new QHBoxLayout;
    AntwortLabel = new QLabel(QStringLiteral("&f '(x) ="), this);
    AntwortEdit = NeuesEingabefeld(this, "AntwortEdit");
    AntwortLabel->setBuddy(AntwortEdit);
    PruefenBut = new QPushButton(QStringLiteral("&Prüfen"), this);
    PruefenBut->setObjectName(QStringLiteral("PruefenBut"));
    zeile->addWidget(AntwortLabel);
    zeile->addWidget(AntwortEdit, 1);
    zeile->addWidget(PruefenBut);
    spalte->addLayout(zeile);

    // What the reader makes of the answer, as it is typed: "2x" shows as one symbol.
    VorschauFeld = new TFormelFeld(this, VorschauGroesse);
    VorschauFeld->setObjectName(QStringLiteral("VorschauFeld"));
    spalte->addWidget(VorschauFeld);

    UrteilLabel = new QLabel(this);
    UrteilLabel->setObjectName(QStringLiteral("UrteilLabel"));
    UrteilLabel->setWordWrap(true);
    UrteilLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TippLabel = new QLabel(this);
    TippLabel->setObjectName(QStringLiteral("TippLabel"));
    TippLabel->setWordWrap(true);
    TippLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TippFeld = new TFormelFeld(this, VorschauGroesse);
    TippFeld->setObjectName(QStringLiteral("TippFeld"));
    SchulformFeld = new TFormelFeld(this, VorschauGroesse);
    SchulformFeld->setObjectName(QStringLiteral("SchulformFeld"));
    spalte->addWidget(UrteilLabel);
    spalte->addWidget(TippLabel);
    spalte->addWidget(TippFeld);
    spalte->addWidget(SchulformFeld);

    LoesungsBereich = new QScrollArea(this);
    LoesungsBereich->setObjectName(QStringLiteral("LoesungsBereich"));
    LoesungsBereich->setWidgetResizable(true);
    LoesungsBereich->setFocusPolicy(Qt::NoFocus);
    // The rows' layout ends in a stretch that stays there for good. It pushes the rows to the top,
    // and LoesungSetzen relies on it being the last item when it inserts before it.
    LoesungsZeilen = new QWidget;
    auto* zeilen = new QVBoxLayout(LoesungsZeilen);
    zeilen->setSpacing(2);
    zeilen->addStretch(1);
    LoesungsBereich->setWidget(LoesungsZeilen);
    LoesungsBereich->hide();
    // Shown, the solution takes all the height between the tip and the buttons; hidden,
    // the stretch keeps the buttons at the bottom.
    LoesungsBereich->setMinimumHeight(8 * static_cast<int>(LoesungsGroesse * 1.6));
    spalte->addWidget(LoesungsBereich, 1);
    spalte->addStretch(0);

    // textChanged also comes when the code clears the field, so the preview empties along with the
    // answer. While a set is on its way aufgaben_ is empty and the text is taken as a term. The
    // kind of preview depends on the exercise on show, so index_ and aufgaben_ must be settled
    // before the text changes.
    connect(AntwortEdit, &QLineEdit::textChanged, VorschauFeld, [this](const QString& text) {
        if (!aufgaben_.empty() && Aufgabe().Thema == TThema::Kurvendiskussion)
            return VorschauFeld->KastenSetzen(PunkteVorschauSetzen(
                text.trimmed().toStdString(), FormelSchrift(), VorschauGroesse));
        // As pupils write it, as the check reads the answer.
        TFormel formel = HeftVorschauSetzen(text.trimmed().toStdString(), AufgabenVariable,
                                            FormelSchrift(), VorschauGroesse);
        VorschauFeld->KastenSetzen(std::move(formel.Kasten), formel.AlsZeile);
    });
    connect(AntwortEdit, &QLineEdit::returnPressed, this, &TUebenForm::Pruefen);
    connect(PruefenBut, &QPushButton::clicked, this, &TUebenForm::Pruefen);
}

// Builds the two rows at the bottom: the offer of a higher level with the state of the worksheet,
// then the score and the actions. StufeBut has no text yet; StandZeigen gives it one before
// showing it.
void TUebenForm::createKnoepfe(QVBoxLayout* spalte) {
    auto* stufe = new QHBoxLayout;
    StufenLabel = new QLabel(this);
    StufenLabel->setObjectName(QStringLiteral("StufenLabel"));
    StufeBut = new QPushButton(this);
    StufeBut->setObjectName(QStringLiteral("StufeBut"));
    StufeBut->hide();
    BlattLabel = new QLabel(this);
    BlattLabel->setObjectName(QStringLiteral("BlattLabel"));
    stufe->addWidget(StufenLabel, 1);
    stufe->addWidget(BlattLabel);
    stufe->addWidget(StufeBut);
    spalte->addLayout(stufe);

    auto* zeile = new QHBoxLayout;
    StandLabel = new QLabel(this);
    StandLabel->setObjectName(QStringLiteral("StandLabel"));
    LoesungBut = new QPushButton(QStringLiteral("&Lösung zeigen"), this);
    LoesungBut->setObjectName(QStringLiteral("LoesungBut"));
    NaechsteBut = new QPushButton(QStringLiteral("&Nächste Aufgabe"), this);
    NaechsteBut->setObjectName(QStringLiteral("NaechsteBut"));
    PdfBut = new QPushButton(QStringLiteral("&Arbeitsblatt als PDF…"), this);
    PdfBut->setObjectName(QStringLiteral("PdfBut"));
    SchliessenBut = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBut->setObjectName(QStringLiteral("SchliessenBut"));
    zeile->addWidget(StandLabel, 1);
    zeile->addWidget(LoesungBut);
    zeile->addWidget(NaechsteBut);
    zeile->addWidget(PdfBut);
    zeile->addWidget(SchliessenBut);
    spalte->addLayout(zeile);

    // Enter presses the button that has the focus, as in a dialog; the answer field's
    // Enter checks the answer and goes no further.
    for (QPushButton* knopf :
         {PruefenBut, StufeBut, LoesungBut, NaechsteBut, PdfBut, SchliessenBut})
        knopf->setAutoDefault(true);
    connect(StufeBut, &QPushButton::clicked, this, &TUebenForm::StufeErhoehen);
    connect(LoesungBut, &QPushButton::clicked, this, &TUebenForm::LoesungZeigen);
    connect(NaechsteBut, &QPushButton::clicked, this, &TUebenForm::NaechsteAufgabe);
    connect(PdfBut, &QPushButton::clicked, this, &TUebenForm::ArbeitsblattClick);
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
}

// setTabOrder puts its second widget right behind its first, so the chain has to run from front to
// back. StufeBut keeps its place while hidden, as Tab passes over hidden widgets.
void TUebenForm::createTabfolge() {
    setTabOrder(ThemaBox, StufeBox);
    setTabOrder(StufeBox, AntwortEdit);
    setTabOrder(AntwortEdit, PruefenBut);
    setTabOrder(PruefenBut, StufeBut);
    setTabOrder(StufeBut, LoesungBut);
    setTabOrder(LoesungBut, NaechsteBut);
    setTabOrder(NaechsteBut, PdfBut);
    setTabOrder(PdfBut, SchliessenBut);
}

// With no set, or an index beyond it, an empty exercise comes back instead of a dangling
// reference. The reference points into aufgaben_ and dies when the set is replaced, which is why
// jobs for a worker copy what they need from it.
const TAufgabe& TUebenForm::Aufgabe() const {
    static const TAufgabe keine{};
    return index_ < aufgaben_.size() ? aufgaben_[index_] : keine;
}

// Starts a fresh set for the chosen topic and level, and first brings the window into a waiting
// state. It runs on a change of either box, after the last exercise of a set, and when "Nächste
// Aufgabe" is pressed although no set could be formed.
void TUebenForm::NeuerSatz() {
    const TThema thema = static_cast<TThema>(ThemaBox->currentData().toInt());
    const int stufe = StufeBox->currentData().toInt();
    // The exercise on show goes at once; none takes answers until the set is there.
    PruefenVerwerfen();
    // Emptied before the answer field is cleared further down, because that clearing triggers the
    // preview, which asks for the current exercise.
    aufgaben_.clear();
    index_ = 0;
    AufgabeFeld->KastenSetzen({});
    AufgabeFeld->setAccessibleName({});
    // The answer field keeps the focus, so that no key typed meanwhile goes elsewhere,
    // but takes nothing until the set is there.
    AntwortEdit->clear();
    AntwortEdit->setEnabled(true);
    AntwortEdit->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{PruefenBut, LoesungBut, NaechsteBut})
        w->setEnabled(false);
    TippLabel->clear();
    TippLabel->hide();
    FeldSetzen(TippFeld, {});
    FeldSetzen(SchulformFeld, {});
    LoesungsZeilenLeeren();
    UrteilLabel->setText(QStringLiteral("Neue Aufgaben werden gebildet …"));
    // Each call takes its own starting seed, so choosing the same topic and level again does not
    // start from the same one. From 100 the worker tries 100 to 107 and stops at the first set
    // that is not empty. The topic, level and seed are copied into the job, since widgets and
    // members belong to the window's thread.
    const std::uint64_t saat = saat_++;
    satzAuftrag_ = satzArbeiter_.Beauftragen([this, thema, stufe, saat](std::uint64_t nummer) {
        std::vector<TAufgabe> satz;
        const std::optional<std::string> fehler = BefehlsfehlerText([&] {
            // A set never runs dry in practice; should one, the next seeds give another.
            for (std::uint64_t s = saat; satz.empty() && s < saat + 8; ++s)
                satz = AufgabenBilden(thema, stufe, SatzGroesse, s);
        });
        // Outdated work is dropped twice. This test spares the trip to the window's thread; the
        // comparison with satzAuftrag_ there catches a newer set requested after this result was
        // already on its way.
        if (satzArbeiter_.Veraltet(nummer)) return;
        ImFensterfaden(this, [this, nummer, satz = std::move(satz), fehler]() mutable {
            if (nummer != satzAuftrag_) return;
            satzAuftrag_ = 0;
            SatzAngekommen(std::move(satz), fehler);
        });
    });
    ZeigerSetzen();
}

// Receives the finished set on the window's thread and opens the window for answers again. On
// failure aufgaben_ stays empty and checking and solution stay disabled; with a set, AufgabeZeigen
// enables them.
void TUebenForm::SatzAngekommen(std::vector<TAufgabe> satz,
                                const std::optional<std::string>& fehler) {
    ZeigerSetzen();
    AntwortEdit->setReadOnly(false);
    // Without a set, "Nächste Aufgabe" tries the next seed.
    NaechsteBut->setEnabled(true);
    if (satz.empty()) {
        UrteilLabel->setText(fehler ? Q(*fehler)
                                    : QStringLiteral("Zu diesem Thema und dieser Stufe ließen "
                                                     "sich keine Aufgaben bilden."));
        return;
    }
    aufgaben_ = std::move(satz);
    index_ = 0;
    AufgabeZeigen();
}

// One pointer serves three kinds of work, so it is worked out from all of them each time. Were it
// simply reset when one job ends, it would look idle while a sheet is still being written.
void TUebenForm::ZeigerSetzen() {
    if (Rechnet() || SatzKommt() || BlattLaeuft())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// With 50 exercises, index 49 goes to 50 and a new set is requested. After a failed set the size
// is 0, so the first press leads to NeuerSatz as well.
void TUebenForm::NaechsteAufgabe() {
    if (++index_ >= aufgaben_.size()) {
        NeuerSatz();
        return;
    }
    AufgabeZeigen();
}

// Puts the exercise at index_ on show and wipes every trace of the one before. Running checks and
// solutions are dropped first, or a late verdict would land on the new exercise.
void TUebenForm::AufgabeZeigen() {
    PruefenVerwerfen();
    const TAufgabe& a = Aufgabe();
    AufgabeFeld->KastenSetzen(AufgabeSetzen(a, AufgabenGroesse));
    AufgabeFeld->setAccessibleName(Q("f(x) = " + a.Term));
    AufgabeLabel->setText(QString::fromUtf8(AufgabenFrage(a.Thema)));
    const bool punkte = a.Thema == TThema::Kurvendiskussion;
    AntwortLabel->setText(punkte ? QStringLiteral("&Extrempunkte:") : QStringLiteral("&f '(x) ="));
    AntwortEdit->setPlaceholderText(punkte ? QStringLiteral("etwa H(-1 | 2), T(1 | -2) oder keine")
                                           : QString());
    // Points keep their capitals (H, T); a term's field forces lower case.
    AntwortEdit->setValidator(punkte ? nullptr : AntwortEdit->findChild<const QValidator*>());
    // uebung_ has to hear of the new exercise before an answer can be checked, because Pruefen
    // turns answers away while uebung_ is not open.
    uebung_.NeueAufgabe();
    AntwortEdit->clear();
    AntwortEdit->setEnabled(true);
    PruefenBut->setEnabled(true);
    LoesungBut->setEnabled(true);
    UrteilLabel->clear();
    TippLabel->clear();
    TippLabel->hide();
    FeldSetzen(TippFeld, {});
    TippFeld->setAccessibleName({});
    FeldSetzen(SchulformFeld, {});
    LoesungsZeilenLeeren();
    // Comes last because a disabled widget does not take the focus; Abschliessen had disabled the
    // field when the previous exercise ended.
    AntwortEdit->setFocus();
}

// Shows the score and, where uebung_ offers it for the level now chosen, the button to the next
// one: at level 2 it reads "Weiter mit Stufe 3". Call it after every change to uebung_ or the
// level that should be seen.
void TUebenForm::StandZeigen() {
    StandLabel->setText(Q(uebung_.Stand()));
    const int stufe = StufeBox->currentData().toInt();
    StufenLabel->setText(Q(uebung_.Angebot(stufe)));
    if (uebung_.StufeAngeboten(stufe)) {
        StufeBut->setText(QStringLiteral("Weiter mit &Stufe %1").arg(stufe + 1));
        StufeBut->show();
    } else {
        StufeBut->hide();
    }
}

// Closes the exercise to further answers and moves the focus to "Nächste Aufgabe", so that Enter
// goes on. It discards whatever arbeiter_ has in hand, so a solution job must be started after
// this call and not before it.
void TUebenForm::Abschliessen() {
    PruefenVerwerfen();
    AntwortEdit->setEnabled(false);
    PruefenBut->setEnabled(false);
    LoesungBut->setEnabled(false);
    NaechsteBut->setFocus();
}

// Sends the answer to the worker and returns at once; the verdict arrives later through Geprueft.
// An empty answer gets a prompt and is not counted, since uebung_ hears nothing of it. The fields
// stay open meanwhile, so pressing again starts a newer check that takes the place of this one.
void TUebenForm::Pruefen() {
    if (!uebung_.Offen() || SatzKommt()) return;
    const bool punkte = Aufgabe().Thema == TThema::Kurvendiskussion;
    // Points keep their capitals: H and T name them.
    const std::string antwort = punkte
                                    ? AntwortEdit->text().trimmed().toStdString()
                                    : Kleinschreibung(AntwortEdit->text().trimmed().toStdString());
    if (antwort.empty()) {
        UrteilLabel->setText(punkte ? QStringLiteral("Geben Sie zuerst die Extrempunkte ein.")
                                    : QStringLiteral("Geben Sie zuerst Ihre Ableitung ein."));
        return;
    }
    // A long answer takes the check a while: it runs on the worker, and the window
    // answers meanwhile; a newer check or another exercise drops its verdict.
    UrteilLabel->setText(QStringLiteral("Wird geprüft …"));
    setCursor(Qt::BusyCursor);
    // Term, answer and expected points travel as copies: the exercise shown may change while the
    // worker still computes, and the worker must not read the window's fields.
    pruefAuftrag_ =
        arbeiter_.Beauftragen([this, term = Aufgabe().Term, antwort, punkte,
                               extrempunkte = Aufgabe().Extrempunkte](std::uint64_t nummer) {
            TUrteil urteil;
            const std::optional<std::string> fehler = BefehlsfehlerText([&] {
                if (punkte) {
                    urteil = ExtrempunktePruefen(antwort, extrempunkte);
                    return;
                }
                // The answer as pupils write it; the exercise is in Tirak's notation.
                urteil = AbleitungPruefen(term, antwort, AufgabenVariable, {}, -10, 10,
                                          {.AntwortWieImHeft = true});
            });
            if (arbeiter_.Veraltet(nummer)) return;
            ImFensterfaden(this, [this, nummer, urteil, antwort, fehler] {
                if (nummer != pruefAuftrag_) return;
                // The number is cleared before the pointer is set, because the pointer follows
                // from what is still running.
                pruefAuftrag_ = 0;
                ZeigerSetzen();
                // An answer too large or overflowing is no try; the learner may write it
                // again.
                if (fehler) return UrteilLabel->setText(Q(*fehler));
                Geprueft(urteil, antwort);
            });
        });
}

// Checks and solutions share one worker, so both numbers go together. Verwerfen deals with work
// still on the worker; zeroing the numbers also stops a result already sent to the window's
// thread, whose own number then no longer matches. Sets and worksheets run on other workers and
// carry on.
void TUebenForm::PruefenVerwerfen() {
    arbeiter_.Verwerfen();
    pruefAuftrag_ = loesungAuftrag_ = 0;
    ZeigerSetzen();
}

// Turns a verdict into what the learner sees. uebung_ judges the try first, and the flags it
// returns steer the rest, so this method holds no rules on tries or tips itself.
void TUebenForm::Geprueft(const TUrteil& urteil, const std::string& antwort) {
    const TAufgabe& a = Aufgabe();
    // The verdict, and below it where the reader read otherwise than the answer seems.
    QString text = Q(DeutscheZahlen(urteil.Text));
    for (const std::string& hinweis : urteil.Hinweise)
        text += QStringLiteral("\nHinweis: ") + Q(hinweis);
    UrteilLabel->setText(text);
    const TUebung::TFolge folge = uebung_.Geprueft(urteil.Art, antwort, a);
    // A try that does not count leaves the earlier tip in place. Otherwise the tip appears either
    // as text or as a formula, never both; for a formula its wording becomes the accessible name,
    // so that a screen reader still has something to say.
    if (folge.Gezaehlt) {
        TippLabel->setText(folge.TippFormel ? QString() : Q(folge.Tipp));
        TippLabel->setVisible(!TippLabel->text().isEmpty());
        FeldSetzen(TippFeld,
                   folge.TippFormel ? TippSetzen(a, FormelSchrift(), VorschauGroesse) : TKasten{});
        TippFeld->setAccessibleName(folge.TippFormel ? Q(folge.Tipp) : QString());
    }
    if (folge.Schulform)
        FeldSetzen(
            SchulformFeld,
            GleichungSetzen("f'(x)",
                            SchulformAusText(a.Ableitung, FormelSchrift(), VorschauGroesse).Kasten,
                            FormelSchrift(), VorschauGroesse));
    // Whether the exercise has ended is known only after uebung_ has judged the try. The solution
    // must come last: LoesungZeigen starts a job on arbeiter_, which a later Abschliessen would
    // discard.
    if (!uebung_.Offen()) Abschliessen();
    StandZeigen();
    if (folge.LoesungZeigen) LoesungZeigen();
}

// Deleting a field also takes it out of its parent and its layout. What remains in the layout is
// the closing stretch, which LoesungSetzen needs for its next insertion.
void TUebenForm::LoesungsZeilenLeeren() {
    for (TFormelFeld* feld : loesungsFormeln_)
        delete feld;
    loesungsFormeln_.clear();
    LoesungsBereich->hide();
}

// Ends the exercise at once and lets the rows of the solution follow. Both the button and Geprueft
// come here; after Geprueft the exercise may already be closed, and closing it again changes
// nothing. Abschliessen has to stand before the job is started, as it empties arbeiter_.
void TUebenForm::LoesungZeigen() {
    if (SatzKommt()) return;
    LoesungsZeilenLeeren();
    // Shown, the solution ends the exercise; a run of right answers ends with it.
    uebung_.LoesungGezeigt();
    StandZeigen();
    Abschliessen();
    // The Rechenweg is formed and set on the worker; the rows follow when it is done.
    setCursor(Qt::BusyCursor);
    loesungAuftrag_ = arbeiter_.Beauftragen([this, aufgabe = Aufgabe()](std::uint64_t nummer) {
        std::optional<TRechenweg> weg;
        std::vector<TKasten> zeilen;
        const bool punkte = aufgabe.Thema == TThema::Kurvendiskussion;
        const std::optional<std::string> fehler = BefehlsfehlerText([&] {
            if (punkte)
                zeilen = KurvenLoesungSetzen(aufgabe, FormelSchrift(), LoesungsGroesse);
            else
                weg = RechenwegBilden(aufgabe.Term, AufgabenVariable);
        });
        // If forming the derivation fails, weg is empty and the rows are set from the exercise
        // alone, through the null pointer. The same path serves extreme points when their own
        // solution gave no rows.
        if (!punkte || zeilen.empty())
            zeilen = LoesungsZeilenSetzen(weg ? &*weg : nullptr, aufgabe, FormelSchrift(),
                                          LoesungsGroesse);
        // The derivation's trees go back to this thread's pool here.
        weg.reset();
        if (arbeiter_.Veraltet(nummer)) return;
        ImFensterfaden(this, [this, nummer, zeilen = std::move(zeilen), fehler]() mutable {
            if (nummer != loesungAuftrag_) return;
            loesungAuftrag_ = 0;
            ZeigerSetzen();
            LoesungSetzen(std::move(zeilen), fehler);
        });
    });
}

// An error does not keep the rows back: its text replaces the verdict, and the rows that could be
// set appear below it.
void TUebenForm::LoesungSetzen(std::vector<TKasten> zeilen,
                               const std::optional<std::string>& fehler) {
    if (fehler) UrteilLabel->setText(Q(*fehler));
    auto* spalte = static_cast<QVBoxLayout*>(LoesungsZeilen->layout());
    for (TKasten& kasten : zeilen) {
        auto* feld = new TFormelFeld(LoesungsZeilen, LoesungsGroesse);
        feld->KastenSetzen(std::move(kasten));
        // Inserts just before the closing stretch. With the stretch alone the count is 1 and the
        // first row goes to 0; the count is then 2 and the second goes to 1, so the rows keep
        // their order.
        spalte->insertWidget(spalte->count() - 1, feld);
        loesungsFormeln_.push_back(feld);
    }
    LoesungsBereich->show();
}

// Changing the box calls NeuerSatz straight away through its signal, so the new set is already on
// order when uebung_ learns of the step. StandZeigen runs last and reads the new level. The level
// is looked up by its data, as level 3 stands at index 2.
void TUebenForm::StufeErhoehen() {
    const int stufe = StufeBox->currentData().toInt();
    if (stufe < HoechsteStufe) StufeBox->setCurrentIndex(StufeBox->findData(stufe + 1));
    uebung_.StufeErhoeht();
    StandZeigen();
}

// Serves a closed window as well as one lying behind others. A window that is already visible gets
// no show event, so the focus is set here too.
void TUebenForm::Oeffnen() {
    show();
    raise();
    activateWindow();
    AntwortFokussieren();
}

// The button used last keeps no focus over a closing: the window opens ready for an answer.
void TUebenForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    AntwortFokussieren();
}

// A finished exercise has its answer field disabled, and a disabled field refuses the focus;
// "Nächste Aufgabe" takes it then. While a set is being formed the field is read-only but enabled,
// so it still qualifies.
void TUebenForm::AntwortFokussieren() {
    (AntwortEdit->isEnabled() ? static_cast<QWidget*>(AntwortEdit) : NaechsteBut)->setFocus();
}

// Gets the keys that the focused widget left unused. Escape closes the window as it would a
// dialog, which a plain QWidget does not do by itself.
void TUebenForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The Enter of the answer field has checked the answer; it presses nothing else.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// The sheet's pages as AufgabenSeiten plans them: the first with the title, a line for
// name, class and date and the instruction; the others with the title and the page
// beside it; every one with its page number at the foot. A formula wider than the
// page, or higher than a third of it, is set smaller.
class TBlattSatz {
  public:
    // Both measures come from the resolution, so it must be set on the writer before this object
    // is made. At 300 dots per inch, 12 points are 300 * 12 / 72 = 50 device pixels, and a
    // millimetre is about 11.8.
    TBlattSatz(QPainter& maler, QPdfWriter& pdf, TThema thema)
        : maler_(maler), pdf_(pdf), thema_(thema), groesse_(pdf.resolution() * 12.0 / 72),
          mm_(pdf.resolution() / 25.4) {}

    double Groesse() const { return groesse_; }

    // The entries under `titel`, on pages after those drawn before; with room to work
    // below each exercise, and the name line, where `arbeit`.
    void Blatt(const QString& titel, const std::vector<TKasten>& formeln, bool arbeit) {
        // The indent leaves room for the exercise number at the left edge, so only the rest of the
        // width is there for formulas. The boxes passed in have to be set at Groesse(), or they
        // will not match the numbers beside them.
        const double einzug = 2.5 * groesse_;
        const double breite = pdf_.width() - einzug;
        std::vector<double> faktoren, hoehen;
        for (const TKasten& f : formeln) {
            const double hoch = f.Hoehe + f.Tiefe;
            // The smallest of the three factors wins, and 1.0 among them means nothing is ever
            // enlarged. With 1900 pixels of room, a formula 3800 wide gets 0.5, and its height of
            // 400 enters the page plan as 200. An empty box keeps 1.0 instead of dividing by zero.
            const double faktor = std::min({1.0, f.Breite > 0 ? breite / f.Breite : 1.0,
                                            hoch > 0 ? pdf_.height() / 3.0 / hoch : 1.0});
            faktoren.push_back(faktor);
            hoehen.push_back(faktor * hoch);
        }
        // Heads, foot and gaps are given in device pixels, like the heights. At a font size of 50
        // the exercise sheet keeps 360 free at the top of its first page and the solutions 170; 30
        // mm below an exercise are about 354.
        TSeitenmass mass;
        mass.Hoehe = pdf_.height();
        mass.ErsterKopf = (arbeit ? 7.2 : 3.4) * groesse_;
        mass.Folgekopf = 2.6 * groesse_;
        mass.Fuss = 2.0 * groesse_;
        mass.Luecke = arbeit ? 30 * mm_ : 0.7 * groesse_;
        mass.HoechsteLuecke = arbeit ? 80 * mm_ : 1.4 * groesse_;
        for (const TBlattseite& seite : SeitenAufteilen(hoehen, mass, titel.toStdString())) {
            // The writer already stands on its first page when painting begins, so a new page is
            // due only before later ones. begonnen_ outlives the call, which is why the solutions
            // start on a page of their own rather than over the last exercises.
            if (begonnen_) pdf_.newPage();
            begonnen_ = true;
            Kopf(seite, arbeit);
            for (const TSeiteneintrag& e : seite.Eintraege) {
                const double faktor = faktoren[e.Index];
                const TKasten& formel = formeln[e.Index];
                // Oben is the top edge of the entry, while formulas are painted from their
                // baseline. With Oben 360, a height of 40 above the baseline and a factor of 0.5,
                // the baseline lies at 380, and the number shares it.
                const double grundlinie = e.Oben + faktor * formel.Hoehe;
                maler_.setFont(Schrift(groesse_));
                maler_.drawText(QPointF(0, grundlinie), QString::number(e.Index + 1) + '.');
                // Shift and scale apply to this one formula. Without the restore they would pile
                // up from entry to entry; the number is drawn before them, so it keeps its size
                // even where the formula shrinks.
                maler_.save();
                maler_.translate(einzug, grundlinie);
                maler_.scale(faktor, faktor);
                FormelMalen(maler_, formel, QPointF(0, 0), Qt::black);
                maler_.restore();
            }
        }
    }

  private:
    static QFont Schrift(double groesse, bool fett = false) {
        QFont schrift = FormelSchrift().Schrift(TSchnitt::Aufrecht, groesse);
        schrift.setBold(fett);
        return schrift;
    }

    // Draws the head and foot into the room that Blatt has reserved in the page measures, so the
    // two must be changed together. At a font size of 50 the title's baseline is at 75, the name
    // line at 190, and the instruction 80 above the content, thus at 280 when the content starts
    // at 360.
    void Kopf(const TBlattseite& seite, bool arbeit) {
        const QString titel = QString::fromStdString(seite.Kopf);
        const QString seitenText = QString::fromStdString(seite.SeitenText);
        const double breite = pdf_.width();
        QPen linie(Qt::black, 0.25 * mm_);
        if (seite.Nummer == 1) {
            maler_.setFont(Schrift(1.5 * groesse_, true));
            maler_.drawText(QPointF(0, 1.5 * groesse_), titel);
            if (arbeit) {
                NamensZeile(3.8 * groesse_);
                maler_.setFont(Schrift(groesse_));
                maler_.drawText(QPointF(0, seite.InhaltOben - 1.6 * groesse_),
                                QString::fromUtf8(BlattFrage(thema_)));
            }
        } else {
            // On later pages the small font is 42.5 at a size of 50, and the rule lies at 68,
            // within the 130 kept free for this head.
            const double klein = 0.85 * groesse_;
            maler_.setFont(Schrift(klein));
            maler_.drawText(QPointF(0, klein), titel);
            maler_.drawText(QRectF(0, 0, breite, 1.4 * klein), Qt::AlignRight | Qt::AlignBottom,
                            seitenText);
            maler_.setPen(linie);
            maler_.drawLine(QPointF(0, 1.6 * klein), QPointF(breite, 1.6 * klein));
            maler_.setPen(Qt::black);
        }
        maler_.setFont(Schrift(0.85 * groesse_));
        // The number sits at the bottom of a strip 1.2 font sizes high, inside the 2.0 that Blatt
        // keeps free as the foot.
        maler_.drawText(QRectF(0, pdf_.height() - 1.2 * groesse_, breite, 1.2 * groesse_),
                        Qt::AlignHCenter | Qt::AlignBottom, seitenText);
    }

    // "Name: ____  Klasse: ____  Datum: ____", the lines to write on.
    void NamensZeile(double grundlinie) {
        maler_.setFont(Schrift(groesse_));
        // Measured against the PDF device: metrics for the screen would give widths at another
        // resolution, and the lines would start in the wrong place.
        const QFontMetricsF mass(maler_.font(), &pdf_);
        const double breite = pdf_.width();
        // The shares of the page width add up to 1. On a width of 2000 the fields end at 1040,
        // 1440 and 2000; at a font size of 50 each writing line stops 60 before its field's end,
        // which leaves the gap to the next label.
        const std::pair<QString, double> felder[] = {{QStringLiteral("Name:"), 0.52},
                                                     {QStringLiteral("Klasse:"), 0.2},
                                                     {QStringLiteral("Datum:"), 0.28}};
        double x = 0;
        for (const auto& feld : felder) {
            const double ende = x + feld.second * breite;
            maler_.drawText(QPointF(x, grundlinie), feld.first);
            const double anfang = x + mass.horizontalAdvance(feld.first) + 0.3 * groesse_;
            maler_.setPen(QPen(Qt::black, 0.2 * mm_));
            maler_.drawLine(QPointF(anfang, grundlinie + 0.15 * groesse_),
                            QPointF(ende - 1.2 * groesse_, grundlinie + 0.15 * groesse_));
            maler_.setPen(Qt::black);
            x = ende;
        }
    }

    QPainter& maler_;
    QPdfWriter& pdf_;
    TThema thema_;
    double groesse_;
    double mm_; // device pixels to the millimetre
    bool begonnen_ = false;
};

} // namespace

namespace {

// The sheet of `blatt` under `kopf` into `datei`, on the sheet's worker; nothing when
// written. Once `veraltet`, the earlier file stays.
std::optional<TSpeicherFehler> BlattSchreiben(const QString& datei, TThema thema,
                                              const std::vector<TAufgabe>& blatt,
                                              const QString& kopf, bool loesungen,
                                              const std::function<bool()>& veraltet) {
    // The PDF writer tells no failed write of its own: the file's checks decide.
    return DateiSpeichern(datei, [&](QIODevice& ziel) {
        // Page size, resolution and margins are all set before the painter begins, because the
        // first page and the measures of TBlattSatz depend on them.
        QPdfWriter pdf(&ziel);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("Übungsblatt: ") + kopf);
        pdf.setCreator(QStringLiteral("Tirak"));
        // Declared after the writer and therefore destroyed before it, so that on an early return
        // the painter lets go of a device that still exists.
        QPainter maler;
        if (!maler.begin(&pdf)) return QStringLiteral("Die PDF-Ausgabe ließ sich nicht beginnen.");
        TBlattSatz satz(maler, pdf, thema);
        std::vector<TKasten> formeln;
        for (const TAufgabe& a : blatt)
            formeln.push_back(AufgabeSetzen(a, satz.Groesse()));
        satz.Blatt(QStringLiteral("Übungsblatt: ") + kopf, formeln, true);
        if (loesungen) {
            formeln.clear();
            // The solutions follow the order of the exercises, one each, so that the numbers Blatt
            // gives them agree with those on the exercise pages.
            for (const TAufgabe& a : blatt)
                formeln.push_back(
                    thema == TThema::Kurvendiskussion
                        ? KurvenZeileSetzen(ExtrempunkteText(a.Extrempunkte), FormelSchrift(),
                                            satz.Groesse())
                        : GleichungSetzen(
                              "f'(x)",
                              SchulformAusText(a.Ableitung, FormelSchrift(), satz.Groesse()).Kasten,
                              FormelSchrift(), satz.Groesse()));
            satz.Blatt(QStringLiteral("Lösungen: ") + kopf, formeln, false);
        }
        // No one waits for this sheet any more: its temporary file goes.
        if (veraltet()) return QStringLiteral("Das Arbeitsblatt wurde abgebrochen.");
        // The painter has to end in here: ending it finishes the PDF, and once this function
        // returns the null text, the save takes the content as complete. Any text that is not null
        // makes the save fail and keeps the earlier file.
        return maler.end() ? QString()
                           : QStringLiteral("Die PDF-Ausgabe ließ sich nicht abschließen.");
    });
}

} // namespace

// Starts writing a sheet for the topic and level now chosen and returns at once; the outcome shows
// in BlattLabel or in a message box. The count is held between 1 and 50, so 0 gives one exercise
// and 80 gives 50.
void TUebenForm::ArbeitsblattSpeichern(const QString& datei, int anzahl, bool loesungen) {
    const TThema thema = static_cast<TThema>(ThemaBox->currentData().toInt());
    const int stufe = StufeBox->currentData().toInt();
    const std::size_t zahl = static_cast<std::size_t>(std::clamp(anzahl, 1, 50));
    // saat_ is read but not advanced, so a sheet does not shift the seeds of the window's own
    // sets. Two sheets of the same topic and level with no new set between them start from the
    // same seed.
    const std::uint64_t saat = saat_ + 0x5EED;
    const QString kopf =
        QStringLiteral("%1, Stufe %2").arg(QString::fromUtf8(ThemaName(thema))).arg(stufe);
    // Stays disabled until this job reports back, whether with success or with an error, so a
    // second click cannot replace a sheet still being written.
    PdfBut->setEnabled(false);
    BlattLabel->setText(QStringLiteral("Arbeitsblatt wird geschrieben …"));
    BlattLabel->setToolTip(QDir::toNativeSeparators(datei));
    // The set and its PDF are made on the sheet's worker, the file's fsync included.
    blattAuftrag_ = blattArbeiter_.Beauftragen(
        [this, datei, zahl, loesungen, thema, stufe, saat, kopf](std::uint64_t nummer) {
            // Asked between the steps and again just before the PDF is finished, so that an
            // abandoned sheet gives up without touching the file under its name.
            const auto veraltet = [this, nummer] { return blattArbeiter_.Veraltet(nummer); };
            std::optional<TSpeicherFehler> fehler;
            const std::optional<std::string> abbruch = BefehlsfehlerText([&] {
                const std::vector<TAufgabe> blatt = AufgabenBilden(thema, stufe, zahl, saat);
                if (!veraltet())
                    fehler = BlattSchreiben(datei, thema, blatt, kopf, loesungen, veraltet);
            });
            if (veraltet()) return;
            // A failure while forming the exercises or setting the formulas takes the same road as
            // a failed save, with no system message to go with it.
            if (abbruch) fehler = TSpeicherFehler{Q(*abbruch), {}};
            ImFensterfaden(this, [this, nummer, datei, fehler] {
                if (nummer != blattAuftrag_) return;
                blattAuftrag_ = 0;
                PdfBut->setEnabled(true);
                ZeigerSetzen();
                if (!fehler)
                    return BlattLabel->setText(QStringLiteral("Gespeichert: ") +
                                               QFileInfo(datei).fileName());
                BlattLabel->clear();
                BlattLabel->setToolTip({});
                // The message comes last: the button, the pointer and the label are already
                // settled when the box opens.
                SpeicherfehlerZeigen(this, QStringLiteral("Das Arbeitsblatt"), datei, *fehler);
            });
        });
    ZeigerSetzen();
}

// Asks for the number of exercises and whether solutions are wanted; the name of the file is asked
// for afterwards by ArbeitsblattClick, which reads the two fields itself.
TBlattDialog::TBlattDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Arbeitsblatt als PDF"));
    AnzahlBox = new QSpinBox(this);
    AnzahlBox->setObjectName(QStringLiteral("AnzahlBox"));
    // The same limits as the clamp in ArbeitsblattSpeichern; change both together, or the sheet
    // will hold fewer exercises than were asked for here.
    AnzahlBox->setRange(1, 50);
    AnzahlBox->setValue(10);
    LoesungenBox = new QCheckBox(QStringLiteral("&Lösungen auf eigenen Seiten anhängen"), this);
    LoesungenBox->setObjectName(QStringLiteral("LoesungenBox"));
    LoesungenBox->setChecked(true);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Weiter…"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* formular = new QFormLayout;
    auto* anzahlLabel = new QLabel(QStringLiteral("&Anzahl der Aufgaben:"), this);
    anzahlLabel->setBuddy(AnzahlBox);
    formular->addRow(anzahlLabel, AnzahlBox);
    formular->addRow(LoesungenBox);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addWidget(knoepfe);
    // A dialog as narrow as its field would clip its own title in the title bar.
    setMinimumWidth(
        std::max(sizeHint().width(), QFontMetrics(font()).horizontalAdvance(windowTitle()) +
                                         12 * fontMetrics().height()));
    // The count typed replaces the proposed one.
    AnzahlBox->selectAll();
    AnzahlBox->setFocus();
}

// Two questions in turn, and cancelling either ends it with nothing written. The folder is
// remembered only once a file has been chosen.
void TUebenForm::ArbeitsblattClick() {
    TBlattDialog frage(this);
    if (frage.exec() != QDialog::Accepted) return;
    QString datei =
        QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt als PDF speichern"),
                                     SpeicherVorschlag(QStringLiteral("arbeitsblatt.pdf")),
                                     QStringLiteral("PDF-Dateien (*.pdf)"));
    if (datei.isEmpty()) return;
    SpeicherOrdnerMerken(datei);
    if (!datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        datei += QStringLiteral(".pdf");
    // The dialog is closed by now but lives until this method ends, so its fields can still be
    // read.
    ArbeitsblattSpeichern(datei, frage.AnzahlBox->value(), frage.LoesungenBox->isChecked());
}
