#include "Formeltext.h"

#include "Ausgabe.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Knotengrenze.h"
#include "Latex.h"
#include "Schulform.h"
#include "Zahlen.h"
#include "Zeilenbefehle.h"

#include <utility>

TermZeiger SatzTerm(std::string text) {
    const TBefehlsschutz schutz(text, "der Term");
    if (TermZeiger term{AusgabeLesen(text)}) return term;
    return TermZeiger(TermEinlesen(text));
}

namespace {

// The errors that end a command (Befehl.h), as the message a view shows in place of
// what could not be formed; every other error passes on.
template <class F> std::optional<std::string> Befehlsfehler(F&& f) {
    try {
        f();
    } catch (const TermZuGross& fehler) {
        return fehler.what();
    } catch (const Gleitkommaueberlauf& fehler) {
        return fehler.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LatexAusText(std::string text, std::string_view variable) {
    TermZeiger term = SatzTerm(std::move(text));
    if (!term) return std::nullopt;
    return TermAlsLatex(term.get(), variable);
}

namespace {

// "f '(x)" of "f '(x)=…", nothing of "    =".
std::string Name(const TProtokollZeile& zeile) {
    std::string name = zeile::Vorsatz(zeile.Art, zeile.Variable);
    while (!name.empty() && (name.back() == '=' || name.back() == ' '))
        name.pop_back();
    return name;
}

std::string VariableAlsLatex(std::string_view variable) {
    TermZeiger symbol(NeuerKnoten('K', variable, nullptr, nullptr));
    return TermAlsLatex(symbol.get(), variable);
}

// A text that the reader rejects cannot come from the writer; it is shown as text.
std::string TermOderText(std::string_view text, std::string_view variable) {
    if (std::optional<std::string> latex = LatexAusText(std::string(text), variable)) return *latex;
    std::string aus = "\\text{";
    for (char c : text)
        if (c != '{' && c != '}' && c != '\\') aus += c;
    return aus + '}';
}

} // namespace

std::string ZeileAlsLatex(const TProtokollZeile& zeile) {
    switch (zeile.Art) {
    case TZeilenArt::Trenner: return {};
    case TZeilenArt::Fehler: return "% " + std::string(zeile.Text);
    case TZeilenArt::Eingabe:
    case TZeilenArt::VereinfachenEingabe:
        return "f(" + VariableAlsLatex(zeile.Variable) +
               ") = " + TermOderText(zeile.Term, zeile.Variable);
    case TZeilenArt::Rohableitung:
    case TZeilenArt::Ableitung:
        return "f'(" + VariableAlsLatex(zeile.Variable) +
               ") = " + TermOderText(zeile.Term, zeile.Variable);
    case TZeilenArt::VereinfachenErgebnis: return "= " + TermOderText(zeile.Term, zeile.Variable);
    }
    return {};
}

std::optional<std::string> SchulformZeileAlsLatex(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag) return std::nullopt;
    std::string vorsatz;
    if (eintrag->Art == TZeilenArt::Ableitung)
        vorsatz = "f'(" + VariableAlsLatex(eintrag->Variable) + ") = ";
    else if (eintrag->Art == TZeilenArt::VereinfachenErgebnis)
        vorsatz = "= ";
    else
        return std::nullopt;
    std::optional<std::string> schulform = ZeilenSchulform(protokoll, zeile);
    if (!schulform) return std::nullopt;
    return vorsatz + TermOderText(*schulform, eintrag->Variable);
}

namespace {

// The LaTeX of the tree that the derivation keeps, else of its text.
std::string BaumOderText(const TWurzel* baum, std::string_view text, std::string_view variable) {
    return baum ? TermAlsLatex(baum, variable) : TermOderText(text, variable);
}

// "\left(x^{2} \sin x\right)' &= 2 x \sin x + x^{2} \cos x && \text{Produktregel}".
// The parts' steps are told by their rule's name, one \quad further in for each level:
// the names stand in align*'s last column, which is set flush left, where the
// indentation shows (the formulas' columns are aligned on their = signs).
void SchrittAnfuegen(const TRechenschritt& s, int stufe, std::string_view v, std::string& aus) {
    auto Name = [&](int tiefe, std::string_view name) {
        aus += " && ";
        for (int i = 0; i < tiefe; ++i)
            aus += "\\quad ";
        aus += "\\text{" + std::string(name) + "} \\\\\n";
    };
    // A rewrite shows itself: x^{x} = e^{x ln x}.
    if (IstUmformung(s.Regel))
        aus += BaumOderText(s.TermBaum.get(), s.Term, v) +
               " &= " + BaumOderText(SchrittFormel(s).Rechts, {}, v);
    else
        aus += "\\left(" + BaumOderText(s.TermBaum.get(), s.Term, v) +
               "\\right)' &= " + BaumOderText(s.ErgebnisBaum.get(), s.Ergebnis, v);
    Name(stufe, RegelName(s));
    for (const TRechenschritt& kind : s.Schritte)
        SchrittAnfuegen(kind, stufe + 1, v, aus);
    if (s.Gekuerzt) {
        aus += "&\\phantom{=}";
        Name(stufe + 1, GekuerztHinweis);
    }
}

} // namespace

std::string RechenwegAlsLatex(const TRechenweg& weg) {
    std::string aus = "\\begin{align*}\n";
    SchrittAnfuegen(weg.Anfang, 0, weg.Variable, aus);
    const std::string f = "f'(" + VariableAlsLatex(weg.Variable) + ") &= ";
    aus += f + TermOderText(weg.Schulform, weg.Variable) + " && \\text{Schulform} \\\\\n";
    aus += f + TermOderText(weg.Ableitung, weg.Variable) + "\n\\end{align*}";
    return aus;
}

TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse) {
    // A text this long holds more nodes than the layout sets: it is not even read.
    if (text.size() <= 64 * SatzGrenze) {
        TermZeiger term;
        if (std::optional<std::string> fehler =
                Befehlsfehler([&] { term = SatzTerm(std::string(text)); }))
            return {TextSetzen(*fehler, TSchnitt::Aufrecht, mass, groesse), true};
        if (term) return FormelSetzen(term.get(), mass, groesse);
    }
    return {TextSetzen(Zeilenkopf(text), TSchnitt::Aufrecht, mass, groesse), true};
}

namespace {

TKasten Gleichheitszeichen(const TSchriftmass& mass, double groesse) {
    return Nebeneinander({Luecke(0.28 * groesse),
                          TextSetzen("=", TSchnitt::Aufrecht, mass, groesse),
                          Luecke(0.28 * groesse)});
}

} // namespace

TKasten GleichungSetzen(std::string_view name, std::string_view term, const TSchriftmass& mass,
                        double groesse) {
    return GleichungSetzen(name, FormelAusText(term, mass, groesse).Kasten, mass, groesse);
}

TKasten GleichungSetzen(std::string_view name, TKasten term, const TSchriftmass& mass,
                        double groesse) {
    std::vector<TKasten> teile;
    std::string lauf;
    auto LaufSetzen = [&] {
        if (lauf.empty()) return;
        teile.push_back(TextSetzen(lauf, TSchnitt::Kursiv, mass, groesse));
        // Room for the slanted letter, so that f′ and a parenthesis keep clear of it.
        teile.push_back(Luecke(0.08 * groesse));
        lauf.clear();
    };
    for (char c : name) {
        if (c == ' ') continue;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            lauf += c;
            continue;
        }
        LaufSetzen();
        teile.push_back(TextSetzen(c == '\'' ? std::string("\u2032") : std::string(1, c),
                                   TSchnitt::Aufrecht, mass, groesse));
    }
    LaufSetzen();
    teile.push_back(Gleichheitszeichen(mass, groesse));
    teile.push_back(std::move(term));
    return Nebeneinander(std::move(teile));
}

TKasten AbleitungSetzen(std::string_view term, std::string_view ergebnis, const TSchriftmass& mass,
                        double groesse) {
    return Nebeneinander({InKlammern(FormelAusText(term, mass, groesse).Kasten, mass, groesse),
                          TextSetzen("\u2032", TSchnitt::Aufrecht, mass, groesse),
                          Gleichheitszeichen(mass, groesse),
                          FormelAusText(ergebnis, mass, groesse).Kasten});
}

TKasten ZeileSetzen(const TProtokollZeile& zeile, const TSchriftmass& mass, double groesse) {
    return GleichungSetzen(Name(zeile), zeile.Term, mass, groesse);
}

namespace {

// un, the last of u1, u2, …, is u with the index n, not a name of two letters.
void IndexSetzen(TWurzel* k) {
    if (k->Art == 'K' && (k->Wert == "un" || k->Wert == "un'"))
        k->Wert = "u\u2099" + std::string(k->Wert.Text()).substr(2);
    for (TWurzel* o = k->Sohn; o; o = o->Bruder)
        IndexSetzen(o);
}

TKasten SeiteSetzen(const TWurzel* seite, std::string_view text, const TSchriftmass& mass,
                    double groesse) {
    if (!seite) return TextSetzen(std::string(text), TSchnitt::Aufrecht, mass, groesse);
    TermZeiger term(KnotenKopieren(seite));
    IndexSetzen(term.get());
    return FormelSetzen(term.get(), mass, groesse).Kasten;
}

} // namespace

TKasten RegelSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse) {
    // A rewrite is its line: the term it rewrites stands as the learner typed it.
    if (IstUmformung(schritt.Regel))
        return TextSetzen(FormelText(schritt), TSchnitt::Aufrecht, mass, groesse);
    const TRegelformel formel = SchrittFormel(schritt);
    return Nebeneinander({InKlammern(SeiteSetzen(formel.Links, {}, mass, groesse), mass, groesse),
                          TextSetzen("\u2032", TSchnitt::Aufrecht, mass, groesse),
                          Gleichheitszeichen(mass, groesse),
                          SeiteSetzen(formel.Rechts, formel.RechtsText, mass, groesse)});
}

namespace {

TKasten SchulformSetzen(std::string_view name, const std::string& schulform,
                        const TSchriftmass& mass, double groesse) {
    return Nebeneinander({TextSetzen("Schulform:", TSchnitt::Aufrecht, mass, 0.8 * groesse),
                          Luecke(0.5 * groesse), GleichungSetzen(name, schulform, mass, groesse)});
}

} // namespace

bool SchulformDarunter(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    // Only for terms the layout sets: the school form of larger ones, which would be
    // shown as their line anyway, can take seconds.
    return eintrag &&
           (eintrag->Art == TZeilenArt::Ableitung ||
            eintrag->Art == TZeilenArt::VereinfachenErgebnis) &&
           Setzbar(eintrag->Term);
}

TKasten SchulformDarunterSetzen(TKasten satz, const TProtokoll& protokoll, std::size_t zeile,
                                const TSchriftmass& mass, double groesse) {
    if (!SchulformDarunter(protokoll, zeile)) return satz;
    const TProtokollZeile eintrag = *protokoll.Eintrag(zeile);
    std::optional<std::string> schulform;
    const std::optional<std::string> fehler =
        Befehlsfehler([&] { schulform = ZeilenSchulform(protokoll, zeile); });
    // The line stands; a school form that could not be formed says why below it.
    if (fehler)
        return Untereinander({std::move(satz), TextSetzen("Schulform: " + *fehler,
                                                          TSchnitt::Aufrecht, mass, 0.8 * groesse)},
                             0.6 * groesse);
    if (!schulform || *schulform == eintrag.Term) return satz;
    return Untereinander(
        {std::move(satz), SchulformSetzen(Name(eintrag), *schulform, mass, groesse)},
        0.6 * groesse);
}

TKasten ZeileMitSchulformSetzen(const TProtokoll& protokoll, std::size_t zeile,
                                const TSchriftmass& mass, double groesse) {
    return SchulformDarunterSetzen(ZeileSetzen(*protokoll.Eintrag(zeile), mass, groesse), protokoll,
                                   zeile, mass, groesse);
}

std::optional<std::string> RechenwegSchulform(const TRechenweg& weg) {
    if (weg.Schulform.empty()) return std::nullopt;
    return weg.Schulform;
}

TFormel VorschauSetzen(std::string text, const TSchriftmass& mass, double groesse) {
    if (text.empty()) return {};
    if (text.size() > 64 * SatzGrenze)
        return {TextSetzen(SatzHinweis, TSchnitt::Aufrecht, mass, groesse), true};
    // Read as "Differenzieren" reads it, under the same guard.
    std::optional<TBefehlsterme> terme;
    if (std::optional<std::string> fehler = Befehlsfehler(
            [&] { terme = BefehlsTermeBilden(text, std::string(), TBefehlsweg::Lesen); }))
        return {TextSetzen(*fehler, TSchnitt::Aufrecht, mass, groesse), true};
    if (terme) return FormelSetzen(terme->Term.get(), mass, groesse);
    return {TextSetzen(FehlerZeile, TSchnitt::Aufrecht, mass, groesse), true};
}

TKasten BaumSetzen(const TWurzel* baum, std::string_view text, const TSchriftmass& mass,
                   double groesse) {
    return baum ? FormelSetzen(baum, mass, groesse).Kasten
                : FormelAusText(text, mass, groesse).Kasten;
}

TKasten SchrittSetzen(const TRechenschritt& s, const TSchriftmass& mass, double groesse) {
    return Nebeneinander(
        {InKlammern(BaumSetzen(s.TermBaum.get(), s.Term, mass, groesse), mass, groesse),
         TextSetzen("\u2032", TSchnitt::Aufrecht, mass, groesse), Gleichheitszeichen(mass, groesse),
         BaumSetzen(s.ErgebnisBaum.get(), s.Ergebnis, mass, groesse)});
}

TKasten TeilSetzen(const TRechenteil& teil, bool abgeleitet, const TSchriftmass& mass,
                   double groesse) {
    if (abgeleitet)
        return GleichungSetzen(teil.Name + "'",
                               BaumSetzen(teil.AbleitungBaum, teil.Ableitung, mass, groesse), mass,
                               groesse);
    return GleichungSetzen(teil.Name, BaumSetzen(teil.TermBaum, teil.Term, mass, groesse), mass,
                           groesse);
}

bool Setzbar(std::string_view text) {
    if (text.size() > 64 * SatzGrenze) return false;
    TermZeiger term;
    if (Befehlsfehler([&] { term = SatzTerm(std::string(text)); })) return false;
    return term && Knotenzahl(term.get(), SatzGrenze) <= SatzGrenze;
}

std::string SchulformOderText(std::string_view text, const std::string& variable,
                              std::string* fehler) {
    if (!Setzbar(text)) return std::string(text);
    std::string schulform(text);
    const std::optional<std::string> meldung = Befehlsfehler([&] {
        // The school form under a command's bounds, as ZeilenSchulform forms it.
        const TKnotenGrenze grenze("der Term");
        if (TermZeiger term = SatzTerm(std::string(text)))
            schulform = SchulformText(term.get(), variable);
    });
    if (meldung && fehler) *fehler = *meldung;
    return schulform;
}

TFormel VorschauSetzen(const TBefehl& befehl, const TSchriftmass& mass, double groesse) {
    const std::string& text = befehl.Lesung().Eingabe;
    if (text.empty() || text.size() > 64 * SatzGrenze || !befehl.TermGelesen())
        return VorschauSetzen(text, mass, groesse);
    return FormelSetzen(befehl.TermGelesen(), mass, groesse);
}
