#include "KurvenIntern.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Fehlertext.h"
#include "Funktionen.h"
#include "Pruefung.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

using namespace kurven;

TGraphTerme GraphTermeBilden(std::string text, const std::string& variable) {
    TGraphTerme terme;
    // The values come from the term as typed: a few simplifier rules change values by
    // design, and the legend shows the simplified texts only.
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe == TBefehlsstufe::Gelesen) terme.Programm = WertProgramm(term, variable);
    };
    std::shared_ptr<TBefehl> befehl;
    if (std::optional<std::string> fehler = BefehlsfehlerText([&] {
            befehl = std::make_shared<TBefehl>(std::move(text), variable,
                                               TBefehlsweg::ZweimalAbleiten, blick);
            befehl->FehlerWerfen();
        })) {
        terme.Fehler = std::move(*fehler);
        terme.Gelesen = true;
        return terme;
    }
    if (befehl->AnzahlAbleitungen() < 2) return terme;
    terme.Gelesen = true;
    terme.F = TermAlsText(befehl->Term());
    terme.F1 = TermAlsText(befehl->Ableitung(0));
    terme.F2 = TermAlsText(befehl->Ableitung(1));
    terme.Befehl = std::move(befehl);
    return terme;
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
        std::move(text), variable, TBefehlsweg::Lesen, [&](TBefehlsstufe, const TWurzel* term) {
            programm = std::make_shared<const TWertProgramm>(WertProgramm(term, variable));
        });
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
            const TAnsicht ansicht = ErsteAnsichtWaehlen(programm, parameter, abbruch);
            ergebnis.X = ansicht.X;
            ergebnis.Y = ansicht.Y;
        }
        const TAbtastung abtastung = Abtasten(programm, parameter, ergebnis.X, ergebnis.Y,
                                              anfrage.Spalten, anfrage.Zeilen, abbruch);
        ergebnis.F =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f, ergebnis, anfrage, abbruch);
        ergebnis.F1 =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f1, ergebnis, anfrage, abbruch);
        ergebnis.F2 =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f2, ergebnis, anfrage, abbruch);
        ergebnis.Marken = MarkenSuchen(programm, parameter, abtastung, abbruch);
        // Up to 20 marks of each kind are listed; a dear term's are narrowed down only
        // as far as its budget goes, the others listed as the search left them.
        std::size_t verfeinerbar = Boden(Aufwand(programm), 100);
        ergebnis.MarkenZeilen =
            MarkenZeilen(ergebnis.Marken, ergebnis.X, ergebnis.Y, 20,
                         [&](const TMarke& marke) -> std::optional<TMarke> {
                             if (verfeinerbar == 0) return marke;
                             --verfeinerbar;
                             return MarkeVerfeinern(programm, parameter, marke, abbruch);
                         });
        if (anfrage.Ableitung) {
            TAbbruchFrage{abbruch}.Jetzt();
            auto urteilen = [&] {
                return AbleitungPruefenMitProgramm(
                    anfrage.TermText, *anfrage.Ableitung, anfrage.Variable, parameter,
                    anfrage.PruefBereich.von, anfrage.PruefBereich.bis);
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
            if (ihr) {
                TAbtastung ihre{abtastung.X, std::vector<TWerte>(abtastung.X.size())};
                WerteReihe(*ihr, ihre.X, parameter, ihre.Werte);
                ergebnis.Ihre =
                    KurveZeichnen(*ihr, parameter, ihre, &TWerte::f, ergebnis, anfrage, abbruch);
                ergebnis.IhreGelesen = true;
            }
        }
    } catch (const TAbbruchFrage::Abgebrochen&) {
        return std::nullopt;
    }
    return ergebnis;
}
