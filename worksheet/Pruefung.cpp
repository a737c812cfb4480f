#include "PruefungIntern.h"

#include "Befehl.h"
#include "Grenzen.h"
#include "Hinweise.h"
#include "Kleinschreibung.h"
#include "Protokoll.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

using namespace pruefung;

namespace {

constexpr int MindestStellen = 20;
// The verdict for a term or an answer too large to judge.
constexpr const char* ZuGrossUrteil = "Nicht entscheidbar: Term zu groß";
// For long programs, the most work in long double steps all points together may take,
// a point's balls counted at this many times its long double cost:
// beyond it the check ends, judged on the points done.
constexpr double GenauKosten = 250;
constexpr double HoechstArbeit = 3e7;

// One text of the check, read once by a command's value: what the check takes from the
// term as read, before the road simplifies it in place, and the value itself with the
// road's terms and the reader's records.
class TPruefText {
  public:
    // The reading runs under `lesegrenze` nodes; the form of the term as read goes into
    // `formen` when given, for a term small enough to be judged.
    TPruefText(const std::string& text, const std::string& variable, TBefehlsweg weg,
               std::ptrdiff_t lesegrenze, TFormen* formen, bool wieImHeft)
        : befehl_(
              Kleinschreibung(text), variable, weg,
              [&](TBefehlsstufe stufe, const TWurzel* term) {
                  if (stufe != TBefehlsstufe::Gelesen) return;
                  gelesen_ = true;
                  knoten_ = Knotenzahl(term);
                  programm_ = WertProgramm(term, variable);
                  if (formen && knoten_ <= PruefKnoten)
                      form_ = formen->Nummer(term, TFormlesart::Gelesen);
              },
              TBefehlswunsch().MitLesarten().MitLesegrenze(lesegrenze).WieImHeft(wieImHeft)) {}

    bool Gelesen() const { return gelesen_; }
    // The reading outgrew its bound.
    bool ZuGross() const { return !gelesen_ && befehl_.ZuGross(); }
    std::size_t Knoten() const { return knoten_; }
    TWertProgramm& Programm() { return programm_; }
    std::uint32_t Form() const { return *form_; }
    const TBefehl& Befehl() const { return befehl_; }

  private:
    // Filled while befehl_ is formed, so declared before it.
    bool gelesen_ = false;
    std::size_t knoten_ = 0;
    TWertProgramm programm_;
    std::optional<std::uint32_t> form_;
    TBefehl befehl_;
};

// ============================================================================
// The verdict line
// ============================================================================

// The shortest text that reads back as the double: the decimal of the point itself.
std::string Stellentext(const TDezimal& d) {
    const double v = d.Naeherung();
    if (v == 0) return "0";
    char puffer[32];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v);
    (void)fehler;
    return std::string(puffer, ende);
}

// The point names every parameter whose value the caller did not give, since the
// values shown hold for that value only: the varied ones, and those that start at 1.
// The values are the balls' midpoints with the digits their radii guarantee.
TUrteil Falsch(const TStelle& s, const TPunkturteil& punkt, const std::string& variable,
               const TParameter& gegeben) {
    std::string bei = variable + " = " + Stellentext(s.x);
    TParameter genannt;
    for (const auto& [name, wert] : s.parameter)
        if (s.variiert || !gegeben.contains(name)) {
            bei += " und " + name + " = " + ZahlKurz(wert.Naeherung);
            genannt[name] = wert.Naeherung;
        }
    // As many digits as it takes to tell the two values apart.
    int stellen = 6;
    while (stellen < 19 && punkt.Ihr.Text(stellen) == punkt.Richtig.Text(stellen))
        ++stellen;
    return {TUrteilArt::Falsch,
            "Falsch: bei " + bei + " ergibt Ihre Ableitung " + punkt.Ihr.Text(stellen) +
                ", richtig ist " + punkt.Richtig.Text(stellen) + ".",
            s.x.Naeherung(),
            punkt.Ihr.Mitte(),
            punkt.Richtig.Mitte(),
            std::move(genannt)};
}

// Adds the check's hints to its verdict. A text that holds a ";" (the line had more
// than one) is no term: the verdict becomes "Fehler im Term !" with SemikolonHinweis.
void HinweiseAnfuegen(TUrteil& urteil, std::string_view termText, std::string_view ableitungText,
                      TPruefText& term, TPruefText& ihre) {
    if (termText.find(';') != std::string_view::npos ||
        ableitungText.find(';') != std::string_view::npos) {
        urteil = {TUrteilArt::Fehlerhaft, FehlerZeile};
        urteil.Hinweise = {SemikolonHinweis};
        return;
    }
    urteil.Hinweise = HinweisTexte(PruefHinweise(term.Befehl().Lesung(), ihre.Befehl().Lesung(),
                                                 term.Programm().Symbole, ihre.Programm().Symbole));
}

} // namespace

static TUrteil Beurteilen(TPruefText& term, TPruefText& ihre, TFormen& formen,
                          const std::string& variable, const TParameter& parameter, double von,
                          double bis) {
    if (term.ZuGross() || ihre.ZuGross()) return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    if (!term.Gelesen() || !ihre.Gelesen()) return {TUrteilArt::Fehlerhaft, FehlerZeile};
    if (term.Knoten() + ihre.Knoten() > PruefKnoten)
        return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    if (!(std::isfinite(von) && std::isfinite(bis) && bis > von)) {
        von = -10;
        bis = 10;
    }

    // The exact derivative of the term as typed, by forward mode on the term as read.
    const TWertProgramm& richtig = term.Programm();
    const TWertProgramm& ihr = ihre.Programm();
    std::vector<std::string> symbole = richtig.Symbole;
    // Views into the programs' own lists, which stay as they are.
    std::unordered_set<std::string_view> bekannt(richtig.Symbole.begin(), richtig.Symbole.end());
    for (const std::string& name : ihr.Symbole)
        if (bekannt.insert(name).second) symbole.push_back(name);

    std::vector<TStelle> stellen = Stellen(richtig, ihr, symbole, parameter, von, bis);
    // In the order in which they would be shown, so that the first difference is the one;
    // a point drawn twice counts once.
    std::stable_sort(stellen.begin(), stellen.end(), Einfacher);
    // Every point has the same parameters, so their values in order tell points apart.
    std::set<std::tuple<long long, int, bool, std::vector<double>>> gesehen;
    std::erase_if(stellen, [&](const TStelle& s) {
        std::vector<double> werte;
        werte.reserve(s.inReihe.size());
        for (const TPunktwert& wert : s.inReihe)
            werte.push_back(wert.Naeherung);
        return !gesehen.emplace(s.x.m, s.x.k, s.variiert, std::move(werte)).second;
    });
    TBallWerte richtigeWerte(richtig, true, symbole), ihreWerte(ihr, false, symbole);
    double ballArbeit = BallArbeit;
    // Long programs: a point where double and long double find both values equal is
    // settled so; the others by balls, within the most work.
    const std::size_t laenge = richtig.Schritte.size() + ihr.Schritte.size();
    const bool lang = laenge > LangesProgramm;
    TSchnellWerte richtigSchnell(richtig, true, symbole), ihrSchnell(ihr, false, symbole);
    double arbeit = 0;
    int definiert = 0, gleich = 0;
    for (const TStelle& s : stellen) {
        if (lang) {
            arbeit += static_cast<double>(laenge);
            if (SchnellGleich(ihrSchnell.An(s), richtigSchnell.An(s))) {
                ++definiert;
                ++gleich;
                continue;
            }
            // A point left open may be the one where the two differ: without it nothing
            // can be judged.
            arbeit += GenauKosten * static_cast<double>(laenge);
            if (arbeit > HoechstArbeit) return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
        }
        TPunkturteil punkt = Vergleichen(ihreWerte, richtigeWerte, s, ballArbeit);
        switch (punkt.Art) {
        case TVergleich::Undefiniert: break;
        case TVergleich::Offen: ++definiert; break;
        case TVergleich::Gleich:
            ++definiert;
            ++gleich;
            break;
        case TVergleich::Verschieden:
            Nachgeschaerft(ihreWerte, richtigeWerte, s, punkt);
            return Falsch(s, punkt, variable, parameter);
        }
    }
    if (definiert < MindestStellen)
        return {TUrteilArt::NichtEntscheidbar,
                "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."};
    if (gleich < MindestStellen)
        return {TUrteilArt::NichtEntscheidbar,
                "Nicht entscheidbar: zu wenige Stellen, an denen sich die Werte genau genug "
                "berechnen lassen."};
    // The forms only now: the term's derivative and the answer simplified go on from their
    // readings, as if each had gone there in one go.
    const TBefehl ableitung = term.Befehl().Weiter(TBefehlsweg::Ableiten);
    const TBefehl vereinfacht = ihre.Befehl().Weiter(TBefehlsweg::Vereinfachen);
    if (WieDieEngine(formen, ihre.Form(), vereinfacht.Term(), ableitung.Ableitung(0)))
        return {TUrteilArt::Richtig, "Richtig."};
    return {TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."};
}

TPruefung AbleitungPruefenMitProgramm(const std::string& termText, const std::string& ableitungText,
                                      const std::string& variable, const TParameter& parameter,
                                      double von, double bis, TPruefLesart lesart) {
    // The term's nodes as read count against the answer's reading, as when both were read
    // under one bound.
    TFormen formen;
    TPruefText term(termText, variable, TBefehlsweg::Lesen, PruefLeseKnoten, nullptr,
                    lesart.TermWieImHeft);
    const auto termKnoten = static_cast<std::ptrdiff_t>(term.Knoten());
    TPruefText ihre(ableitungText, variable, TBefehlsweg::Lesen, PruefLeseKnoten - termKnoten,
                    &formen, lesart.AntwortWieImHeft);
    TPruefung pruefung{Beurteilen(term, ihre, formen, variable, parameter, von, bis), nullptr,
                       ihre.ZuGross()};
    HinweiseAnfuegen(pruefung.Urteil, termText, ableitungText, term, ihre);
    if (ihre.Gelesen())
        pruefung.IhrProgramm = std::make_shared<const TWertProgramm>(std::move(ihre.Programm()));
    return pruefung;
}

TUrteil AbleitungPruefen(const std::string& termText, const std::string& ableitungText,
                         const std::string& variable, const TParameter& parameter, double von,
                         double bis, TPruefLesart lesart) {
    return AbleitungPruefenMitProgramm(termText, ableitungText, variable, parameter, von, bis,
                                       lesart)
        .Urteil;
}
