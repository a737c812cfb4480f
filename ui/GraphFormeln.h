// The graph window's typeset formulas: a live preview under the term field and under
// the answer field, the legend of the curves below the plot (each row a line sample and
// the curve's term in its colour), and the verdict's terms.
#pragma once

#include "Formelbild.h"
#include "Kurven.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QLineEdit;
class QScrollArea;
class QWidget;
class TFormelFeld;
class TFormelListe;

class TGraphFormeln : public QObject {
    Q_OBJECT

  public:
    // The widgets are made here; the window places them.
    TGraphFormeln(QWidget* fenster, QLineEdit* termEdit, QLineEdit* ableitungEdit);

    static constexpr double Groesse = 15;

    TFormelFeld* TermVorschau;
    TFormelFeld* AbleitungVorschau;
    TFormelListe* Legende;
    TFormelListe* UrteilFormeln;
    // Around the previews, the legend and the verdict's terms, which the window places:
    // as tall as their formulas up to HoechstHoehe, then scrolled, so that tall formulas
    // never make the window taller than the screen.
    QScrollArea* TermFlaeche;
    QScrollArea* AbleitungFlaeche;
    QScrollArea* LegendenFlaeche;
    QScrollArea* UrteilFlaeche;
    static constexpr int HoechstHoehe = 100;

    struct TKurve {
        QString Name; // "f '"
        // The term in school form, with the error that ended its school form; for the
        // user's derivative its text.
        TGraphTerme::TSchulform Term;
        QColor Farbe;
        bool Gezeigt;
        Qt::PenStyle Linie = Qt::SolidLine;
        // Why the curve is not drawn ("zu groß"), shown in its row in place of a line;
        // else behind its term what it is drawn with ("gezeichnet mit a = 3").
        QString Fehlt = {}, Nachsatz = {};
    };
    // The legend: the terms of the curves shown, in school form and in their colours,
    // then the user's derivative as read when its curve is drawn or says why it is not
    // (ihre is then its text); none after an error. With `rechnet` the rows are greyed
    // and a first row says that the view of a new term is being computed.
    void LegendeSetzen(const std::string& variable, const std::vector<TKurve>& kurven,
                       const TKurve* ihre = nullptr);
    // Shows, above the rows, that the curves of `term` are being computed, and greys the
    // rows of the term before; false ends it.
    void Rechnet(bool an, const QString& term = {});
    // After "Prüfen": the user's derivative as read and the right one in school form,
    // each typeset.
    void UrteilSetzen(const std::string& variable, const std::string& ihre,
                      const TGraphTerme::TSchulform& richtige);
    void Leeren();
    void UrteilLeeren();
    // The term's preview for the next text the term field takes comes from this value
    // when the text is its own, instead of reading the text again.
    void VorschauVorgeben(std::shared_ptr<const TBefehl> befehl) { vorgabe_ = std::move(befehl); }
    // The variable the answer's preview keeps as one name.
    void VariableSetzen(std::string variable) { variable_ = std::move(variable); }

  private:
    std::shared_ptr<const TBefehl> vorgabe_;
    std::vector<TFormelListe::TZeile> zeilen_; // the rows of the curves, as last set
    QString rechnet_;                          // the term computed, else empty
    void ZeilenZeigen();
    std::string variable_ = "x";
    void VorschauSetzen(TFormelFeld* feld, const QString& text);
    // Shows the list in its area, as tall as its rows allow, or hides both when empty.
    void Zeigen(QScrollArea* flaeche, TFormelListe* liste);
    static void Anpassen(QScrollArea* flaeche, const QWidget* formel);
};
