#include "KurvenIntern.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Fehlertext.h"
#include "Formelsatz.h"
#include "Funktionen.h"
#include "Pruefung.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

using namespace kurven;

namespace {

// The legend's school form of the term at `stufe` (0: f, 1: f ', 2: f ''): where the
// layout sets the term, its school form, else its text; with the message of an error of
// a command that ended the school form, and the text in its place.
TGraphTerme::TSchulform LegendenSchulform(TBefehl& befehl, std::size_t stufe,
                                          const std::string& text) {
    TGraphTerme::TSchulform form{text, {}};
    const TWurzel* term = stufe == 0 ? befehl.Term() : befehl.Ableitung(stufe - 1);
    if (text.size() > 64 * SatzGrenze || Knotenzahl(term, SatzGrenze) > SatzGrenze) return form;
    if (const TWurzel* schulform = befehl.Schulform(stufe, &form.Fehler)) {
        form.Text = TermAlsText(schulform);
        form.Baum = schulform;
    }
    return form;
}

} // namespace

TGraphTerme GraphTermeBilden(const TBefehl& befehl, const TAbbruch* schulformen) {
    TGraphTerme terme;
    // f '' goes on from the command's road, so that it ends where a road to f '' in one
    // go would end.
    auto weiter = std::make_shared<TBefehl>(befehl.Weiter(TBefehlsweg::ZweimalAbleiten));
    if (std::optional<std::string> fehler = BefehlsfehlerText([&] { weiter->FehlerWerfen(); })) {
        // Where only f '' outgrew the bounds, f and f ' are drawn without it.
        if (!weiter->ZuGross() || befehl.AnzahlAbleitungen() < 1 || befehl.Fehler()) {
            terme.Fehler = std::move(*fehler);
            terme.Gelesen = true;
            return terme;
        }
        terme.F2Fehler = std::move(*fehler);
        weiter = std::make_shared<TBefehl>(befehl.Weiter(TBefehlsweg::Ableiten));
    }
    if (weiter->AnzahlAbleitungen() < (terme.F2Fehler.empty() ? 2u : 1u)) return terme;
    terme.Gelesen = true;
    // The values come from the term as typed: a few simplifier rules change values by
    // design, and the legend shows the simplified texts only.
    if (const TWurzel* gelesen = weiter->TermGelesen())
        terme.Programm = WertProgramm(gelesen, befehl.Variable());
    terme.F = TermAlsText(weiter->Term());
    terme.F1 = TermAlsText(weiter->Ableitung(0));
    if (terme.F2Fehler.empty()) terme.F2 = TermAlsText(weiter->Ableitung(1));
    if (schulformen) {
        const std::pair<const std::string*, TGraphTerme::TSchulform*> formen[] = {
            {&terme.F, &terme.SchulF}, {&terme.F1, &terme.SchulF1}, {&terme.F2, &terme.SchulF2}};
        for (std::size_t stufe = 0; stufe < (terme.F2Fehler.empty() ? 3u : 2u); ++stufe)
            if (!(*schulformen && (*schulformen)()))
                *formen[stufe].second = LegendenSchulform(*weiter, stufe, *formen[stufe].first);
    }
    terme.Befehl = std::move(weiter);
    return terme;
}

TGraphTerme GraphTermeBilden(std::string text, const std::string& variable) {
    return GraphTermeBilden(TBefehl(std::move(text), variable, TBefehlsweg::Ableiten, {},
                                    TBefehlswunsch().MitGelesen()));
}

namespace {

TKurve KurveZeichnen(const TWertProgramm& programm, const TParameter& parameter,
                     const TAbtastung& abtastung, double TWerte::*komponente,
                     const TGraphErgebnis& ergebnis, const TGraphAnfrage& anfrage,
                     const TAbbruch& abbruch) {
    const std::vector<double> werte = Reihe(abtastung, komponente);
    const std::vector<char> brueche = PolBrueche(programm, parameter, komponente, abtastung.X,
                                                 werte, ergebnis.Y, anfrage.Spalten, abbruch);
    return KurveBrechen(abtastung.X, werte, brueche, ergebnis.X, ergebnis.Y, anfrage.Spalten,
                        anfrage.Zeilen);
}

// A mark left at its bracket, narrowed by bisection; nothing when a pole lies there.
std::optional<TMarke> MarkeVerfeinern(const TWertProgramm& programm, const TParameter& parameter,
                                      const TMarke& marke, const TAbbruch& abbruch) {
    TAbbruchFrage frage{abbruch};
    double TWerte::*komponente = marke.Art == TMarkenArt::Nullstelle   ? &TWerte::f
                                 : marke.Art == TMarkenArt::Wendepunkt ? &TWerte::f2
                                                                       : &TWerte::f1;
    auto wert = [&](double x) {
        frage();
        const TWerte w = Werte(programm, x, parameter);
        return std::isfinite(w.f) ? w.*komponente : std::nan("");
    };
    const double va = wert(marke.Links), vb = wert(marke.Rechts);
    if (!std::isfinite(va) || !std::isfinite(vb) || Positiv(va) == Positiv(vb)) return marke;
    const std::optional<double> x = Wechselstelle(wert, marke.Links, va, marke.Rechts, vb);
    if (!x) return std::nullopt;
    TMarke genau{marke.Art, *x,
                 marke.Art == TMarkenArt::Nullstelle ? 0.0 : Werte(programm, *x, parameter).f};
    return genau;
}

// The user's derivative compiled, read on its own: for an answer beyond what the check
// reads, which the command's bound may still allow. A text beyond that bound draws no
// curve; the check's verdict tells why.
std::shared_ptr<const TWertProgramm> IhrProgramm(std::string text, const std::string& variable) {
    std::shared_ptr<const TWertProgramm> programm;
    const TBefehl ihre(
        std::move(text), variable, TBefehlsweg::Lesen,
        [&](TBefehlsstufe, const TWurzel* term) {
            programm = std::make_shared<const TWertProgramm>(WertProgramm(term, variable));
        },
        TBefehlswunsch().WieImHeft());
    return programm;
}

} // namespace

TPruefung TUrteilSpeicher::Urteil(const TSchluessel& schluessel,
                                  const std::function<TPruefung()>& urteilen) {
    {
        const std::lock_guard<std::mutex> gesperrt(schloss_);
        if (letztes_ && letztes_->first == schluessel) return letztes_->second;
    }
    // Judged unlocked: the window's thread asks for the count meanwhile.
    TPruefung urteil = urteilen();
    const std::lock_guard<std::mutex> gesperrt(schloss_);
    letztes_.emplace(schluessel, urteil);
    ++geurteilt_;
    return urteil;
}

int TUrteilSpeicher::Geurteilt() const {
    const std::lock_guard<std::mutex> gesperrt(schloss_);
    return geurteilt_;
}

std::optional<TGraphErgebnis> GraphBerechnen(const TGraphAnfrage& anfrage,
                                             const TAbbruch& abbruch) {
    TGraphErgebnis ergebnis;
    // Without a program (a text the reader rejected) there is nothing to draw.
    if (!anfrage.Terme || anfrage.Terme->Programm.Schritte.empty()) return ergebnis;
    try {
        const TWertProgramm& programm = anfrage.Terme->Programm;
        const TParameter& parameter = anfrage.Parameter;
        ergebnis.X = anfrage.X;
        ergebnis.Y = anfrage.Y;
        if (anfrage.ErsteAnsicht) {
            const TAnsicht ansicht =
                ErsteAnsichtWaehlen(programm, parameter, abbruch, anfrage.Kurven);
            ergebnis.X = ansicht.X;
            ergebnis.Y = ansicht.Y;
        }
        const TAbtastung abtastung = Abtasten(programm, parameter, ergebnis.X, ergebnis.Y,
                                              anfrage.Spalten, anfrage.Zeilen, abbruch);
        ergebnis.F =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f, ergebnis, anfrage, abbruch);
        ergebnis.F1 =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f1, ergebnis, anfrage, abbruch);
        if (anfrage.Terme->F2Fehler.empty())
            ergebnis.F2 = KurveZeichnen(programm, parameter, abtastung, &TWerte::f2, ergebnis,
                                        anfrage, abbruch);
        ergebnis.Marken = MarkenSuchen(programm, parameter, abtastung, abbruch);
        // Up to 20 marks of each kind are listed; a dear term's are narrowed down only
        // as far as its budget goes, the others listed as the search left them.
        std::size_t verfeinerbar = Boden(Aufwand(programm), 100);
        ergebnis.MarkenZeilen = MarkenZeilen(
            ergebnis.Marken, ergebnis.X, ergebnis.Y, 20,
            [&](const TMarke& marke) -> std::optional<TMarke> {
                if (verfeinerbar == 0) return marke;
                --verfeinerbar;
                return MarkeVerfeinern(programm, parameter, marke, abbruch);
            },
            anfrage.Spalten);
        if (anfrage.Ableitung) {
            TAbbruchFrage{abbruch}.Jetzt();
            auto urteilen = [&] {
                // The user's derivative as pupils write it.
                return AbleitungPruefenMitProgramm(
                    anfrage.TermText, *anfrage.Ableitung, anfrage.Variable, parameter,
                    anfrage.PruefBereich.von, anfrage.PruefBereich.bis, {.AntwortWieImHeft = true});
            };
            TPruefung pruefung =
                anfrage.Urteile
                    ? anfrage.Urteile->Urteil({anfrage.TermText, *anfrage.Ableitung,
                                               anfrage.Variable, parameter,
                                               anfrage.PruefBereich.von, anfrage.PruefBereich.bis},
                                              urteilen)
                    : urteilen();
            ergebnis.Urteil = std::move(pruefung.Urteil);
            std::shared_ptr<const TWertProgramm> ihr = std::move(pruefung.IhrProgramm);
            if (pruefung.AntwortZuGross) ihr = IhrProgramm(*anfrage.Ableitung, anfrage.Variable);
            // A symbol of the answer that the term lacks takes the value the verdict
            // names; without one the curve is not drawn, and the legend says why.
            TParameter ihreParameter = parameter;
            std::string fehlt;
            if (ihr)
                for (const std::string& name : ihr->Symbole) {
                    if (parameter.contains(name)) continue;
                    if (auto genannt = ergebnis.Urteil->Bei.find(name);
                        genannt != ergebnis.Urteil->Bei.end()) {
                        ihreParameter[name] = genannt->second;
                        ergebnis.IhreWerte[name] = genannt->second;
                    } else {
                        fehlt += (fehlt.empty() ? "„" : ", „") + name + "“";
                    }
                }
            if (ihr && !fehlt.empty()) {
                ergebnis.IhreWerte.clear();
                ergebnis.IhreNichtGezeichnet =
                    "nicht gezeichnet: " + fehlt + " kommt im Term nicht vor und hat keinen Wert";
            } else if (ihr) {
                TAbtastung ihre{abtastung.X, std::vector<TWerte>(abtastung.X.size())};
                WerteReihe(*ihr, ihre.X, ihreParameter, ihre.Werte);
                ergebnis.Ihre = KurveZeichnen(*ihr, ihreParameter, ihre, &TWerte::f, ergebnis,
                                              anfrage, abbruch);
                ergebnis.IhreGelesen = true;
            }
        }
    } catch (const TAbbruchFrage::Abgebrochen&) {
        return std::nullopt;
    }
    return ergebnis;
}
