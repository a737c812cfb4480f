/*
 * Turns the texts and curves handed in by the graph window into typeset rows and previews, and
 * keeps the scroll areas around them fitted to their content. Two independent paths run through
 * it: a text change in either field goes straight to its preview, while the legend's rows are
 * stored first and then shown by one routine that also knows whether a computation is running.
 * Both LegendeSetzen and Rechnet end in that routine, so they may come in either order. The
 * verdict's rows are not stored here but go directly to their list. Whatever changes a formula or
 * a list must fit its area afterwards, because the areas have a fixed height.
 */
#include "GraphFormeln.h"

#include "Formelbild.h"
#include "Formeltext.h"

#include <QColor>
#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>

namespace {

// The area becomes the parent of `liste` through setWidget and from then on owns it, although the
// list was created with the window as parent. The fixed vertical policy leaves the height to
// Anpassen.
QScrollArea* Flaeche(QWidget* fenster, QWidget* liste, const char* name) {
    auto* flaeche = new QScrollArea(fenster);
    flaeche->setObjectName(QString::fromLatin1(name));
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are cut at the window's width, as without the area.
    flaeche->setWidgetResizable(true);
    flaeche->setWidget(liste);
    flaeche->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return flaeche;
}

} // namespace

TGraphFormeln::TGraphFormeln(QWidget* fenster, QLineEdit* termEdit, QLineEdit* ableitungEdit)
    : QObject(fenster) {
    TermVorschau = new TFormelFeld(fenster, Groesse);
    TermVorschau->setObjectName(QStringLiteral("TermVorschau"));
    AbleitungVorschau = new TFormelFeld(fenster, Groesse);
    AbleitungVorschau->setObjectName(QStringLiteral("AbleitungVorschau"));
    Legende = new TFormelListe(fenster, Groesse);
    Legende->setObjectName(QStringLiteral("Legende"));
    // The window may be made narrower than its terms: a row too long is cut short then,
    // and its tooltip gives it whole.
    Legende->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    UrteilFormeln = new TFormelListe(fenster, Groesse);
    UrteilFormeln->setObjectName(QStringLiteral("UrteilFormeln"));
    UrteilFormeln->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    TermFlaeche = Flaeche(fenster, TermVorschau, "TermFlaeche");
    AbleitungFlaeche = Flaeche(fenster, AbleitungVorschau, "AbleitungFlaeche");
    Anpassen(TermFlaeche, TermVorschau);
    Anpassen(AbleitungFlaeche, AbleitungVorschau);
    LegendenFlaeche = Flaeche(fenster, Legende, "LegendenFlaeche");
    UrteilFlaeche = Flaeche(fenster, UrteilFormeln, "UrteilFlaeche");
    // Passing `this` as context ends the connections with this object, even if a field outlives
    // it.
    for (auto [feld, vorschau] :
         {std::pair{termEdit, TermVorschau}, {ableitungEdit, AbleitungVorschau}}) {
        vorschau->setToolTip(QStringLiteral("So liest Tirak die Eingabe"));
        connect(feld, &QLineEdit::textChanged, this,
                [this, vorschau](const QString& text) { VorschauSetzen(vorschau, text); });
    }
}

void TGraphFormeln::VorschauSetzen(TFormelFeld* feld, const QString& text) {
    std::string eingabe = text.toStdString();
    // Moving the value out empties vorgabe_, so it serves one text change at most;
    // VorschauVorgeben therefore has to come before the field's text is set.
    std::shared_ptr<const TBefehl> vorgabe = std::move(vorgabe_);
    // The given value is used only if AufText accepts the text; otherwise the text is read anew.
    // The leading `::` is needed because the member of the same name hides the free functions.
    // variable_ is read at this moment, so a later VariableSetzen shows only with the next change
    // of the answer.
    TFormel formel = feld == TermVorschau && vorgabe && vorgabe->AufText(eingabe)
                         ? ::VorschauSetzen(*vorgabe, FormelSchrift(), Groesse)
                     : feld == AbleitungVorschau
                         ? HeftVorschauSetzen(eingabe, variable_, FormelSchrift(), Groesse)
                         : ::VorschauSetzen(std::move(eingabe), FormelSchrift(), Groesse);
    feld->KastenSetzen(std::move(formel.Kasten), formel.AlsZeile);
    Anpassen(feld == TermVorschau ? TermFlaeche : AbleitungFlaeche, feld);
}

void TGraphFormeln::Anpassen(QScrollArea* flaeche, const QWidget* formel) {
    // With HoechstHoehe at 100, a formula 60 high gets an area of 60, and one 180 high gets 100
    // and scrolls vertically.
    flaeche->setFixedHeight(std::min(formel->sizeHint().height(), HoechstHoehe));
}

void TGraphFormeln::LegendeSetzen(const std::string& variable, const std::vector<TKurve>& kurven,
                                  const TKurve* ihre) {
    std::vector<TFormelListe::TZeile> zeilen;
    for (const TKurve& k : kurven) {
        // A curve switched off gets no row, even if it has a reason in Fehlt; the user's
        // derivative below is treated differently.
        if (!k.Gezeigt) continue;
        const std::string name = k.Name.toStdString() + "(" + variable + ")";
        // Without a drawn curve the row is plain text with no line sample: name "f '", variable
        // "x" and Fehlt "zu groß" give "f '(x): zu groß".
        if (!k.Fehlt.isEmpty()) {
            const QString text = QString::fromStdString(name) + QStringLiteral(": ") + k.Fehlt;
            zeilen.push_back({text, {}, {}, text, k.Farbe, Qt::NoPen});
            continue;
        }
        const std::string& term = k.Term.Text;
        const std::string nachsatz =
            k.Term.Fehler.empty() ? "" : "  (Schulform: " + k.Term.Fehler + ")";
        zeilen.push_back(
            {{},
             GleichungSetzen(name, SchulformBaumSetzen(k.Term.Baum, term, FormelSchrift(), Groesse),
                             FormelSchrift(), Groesse),
             QString::fromStdString(nachsatz),
             QString::fromStdString(name + " = " + term + nachsatz),
             k.Farbe,
             k.Linie});
    }
    // A null `ihre` adds no row. One that is not drawn still gets its row if it has a reason,
    // which then stands in brackets behind the term, with Qt::NoPen in place of the line sample.
    if (ihre && (ihre->Gezeigt || !ihre->Fehlt.isEmpty())) {
        // As the reader reads it, as the preview and the verdict show it.
        const std::string name = ihre->Name.toStdString() + "(" + variable + ")";
        const QString vorsatz = QStringLiteral("Ihre Ableitung:  ");
        const QString nachsatz =
            ihre->Gezeigt ? ihre->Nachsatz : QStringLiteral("  (") + ihre->Fehlt + QLatin1Char(')');
        zeilen.push_back(
            {vorsatz,
             GleichungSetzen(
                 name,
                 HeftVorschauSetzen(ihre->Term.Text, variable, FormelSchrift(), Groesse).Kasten,
                 FormelSchrift(), Groesse),
             nachsatz, vorsatz + QString::fromStdString(name + " = " + ihre->Term.Text) + nachsatz,
             ihre->Farbe, ihre->Gezeigt ? ihre->Linie : Qt::NoPen});
    }
    // The rows are kept in their own colours, so that they can be shown again after a computation
    // without being typeset anew.
    zeilen_ = std::move(zeilen);
    ZeilenZeigen();
}

void TGraphFormeln::Rechnet(bool an, const QString& term) {
    // The text itself is the flag: an empty one means that nothing is being computed, so an empty
    // `term` shows no message even when `an` is true.
    rechnet_ = an ? term : QString();
    ZeilenZeigen();
}

void TGraphFormeln::ZeilenZeigen() {
    std::vector<TFormelListe::TZeile> zeilen;
    if (!rechnet_.isEmpty()) {
        const QString text =
            QStringLiteral("Die Kurven von „") + rechnet_ + QStringLiteral("“ werden berechnet …");
        zeilen.push_back({text, {}, {}, text});
        // The rows of the term before, greyed: they are not the new term's.
        for (TFormelListe::TZeile zeile : zeilen_) {
            // `zeile` is a copy, so the grey never reaches zeilen_ and the colours return with
            // Rechnet(false).
            zeile.Farbe = Legende->palette().color(QPalette::Disabled, QPalette::WindowText);
            zeilen.push_back(std::move(zeile));
        }
    } else {
        zeilen = zeilen_;
    }
    Legende->Setzen(std::move(zeilen));
    Zeigen(LegendenFlaeche, Legende);
}

// Call it after the list has been filled or cleared, since both the visibility and the height are
// taken from its present rows. The area is hidden along with the list so that an empty one takes
// no room in the layout.
void TGraphFormeln::Zeigen(QScrollArea* flaeche, TFormelListe* liste) {
    const bool zeilen = !liste->Zeilen().empty();
    liste->setVisible(zeilen);
    flaeche->setVisible(zeilen);
    Anpassen(flaeche, liste);
}

void TGraphFormeln::UrteilSetzen(const std::string& variable, const std::string& ihre,
                                 const TGraphTerme::TSchulform& richtige) {
    const std::string name = "f '(" + variable + ")";
    // Builds one row twice over: typeset for display, and as plain text with the same prefix and
    // suffix. For the variable "t" both begin their equation with "f '(t)".
    auto Zeile = [&](const char* vorsatz, const std::string& term, TKasten formel,
                     const std::string& nachsatz = {}) {
        return TFormelListe::TZeile{
            QString::fromUtf8(vorsatz),
            GleichungSetzen(name, std::move(formel), FormelSchrift(), Groesse),
            QString::fromStdString(nachsatz),
            QString::fromStdString(vorsatz + name + " = " + term + nachsatz)};
    };
    // The user's term as the reader reads it, as the preview shows it; the right one in
    // school form.
    const std::string& schulform = richtige.Text;
    const std::string& fehler = richtige.Fehler;
    UrteilFormeln->Setzen(
        {Zeile("Ihre Ableitung:  ", ihre,
               HeftVorschauSetzen(ihre, variable, FormelSchrift(), Groesse).Kasten),
         Zeile("Richtig ist:  ", schulform,
               SchulformBaumSetzen(richtige.Baum, schulform, FormelSchrift(), Groesse),
               fehler.empty() ? "" : "  (Schulform: " + fehler + ")")});
    Zeigen(UrteilFlaeche, UrteilFormeln);
}

void TGraphFormeln::Leeren() {
    // The stored rows and the pending term must go too, not just the list's content, or the next
    // ZeilenZeigen would bring them back.
    zeilen_.clear();
    rechnet_.clear();
    Legende->clear();
    Zeigen(LegendenFlaeche, Legende);
    UrteilLeeren();
}

void TGraphFormeln::UrteilLeeren() {
    UrteilFormeln->clear();
    Zeigen(UrteilFlaeche, UrteilFormeln);
}
