#include "Formeltext.h"

#include "Ausgabe.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Fehlertext.h"
#include "Knotengrenze.h"
#include "Latex.h"
#include "RechenwegText.h"
#include "Satzregeln.h"
#include "Schulform.h"
#include "Zahlen.h"
#include "Zeilenbefehle.h"

#include <utility>
#include <vector>

TermZeiger SatzTerm(std::string text) {
    const TBefehlsschutz schutz(text, "der Term");
    if (TermZeiger term{AusgabeLesen(text)}) return term;
    return TermZeiger(TermEinlesen(text));
}

std::optional<std::string> LatexAusText(std::string text, std::string_view variable) {
    TermZeiger term = SatzTerm(std::move(text));
    if (!term) return std::nullopt;
    return TermAlsLatex(term.get(), variable);
}

std::optional<std::string> SchulformLatexAusText(std::string text, std::string_view variable) {
    TermZeiger term = SatzTerm(std::move(text));
    if (!term) return std::nullopt;
    SchulformSetzen(term.get());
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
std::string AlsLatexText(std::string_view text) {
    std::string aus = "\\text{";
    for (char c : text)
        if (c != '{' && c != '}' && c != '\\') aus += c;
    return aus + '}';
}

std::string TermOderText(std::string_view text, std::string_view variable) {
    if (std::optional<std::string> latex = LatexAusText(std::string(text), variable)) return *latex;
    return AlsLatexText(text);
}

// The line as ZeileAlsLatex writes it, with the line's term as read: the text where the
// reader rejected it.
std::string LatexMitTerm(const TProtokollZeile& zeile, const TWurzel* term) {
    const auto Rechts = [&] {
        return term ? TermAlsLatex(term, zeile.Variable) : AlsLatexText(zeile.Term);
    };
    switch (zeile.Art) {
    case TZeilenArt::Trenner: return {};
    case TZeilenArt::Fehler: return "% " + std::string(zeile.Text);
    case TZeilenArt::Eingabe:
    case TZeilenArt::VereinfachenEingabe:
        return "f(" + VariableAlsLatex(zeile.Variable) + ") = " + Rechts();
    case TZeilenArt::Rohableitung:
    case TZeilenArt::Ableitung: return "f'(" + VariableAlsLatex(zeile.Variable) + ") = " + Rechts();
    case TZeilenArt::VereinfachenErgebnis: return "= " + Rechts();
    }
    return {};
}

bool HatTerm(TZeilenArt art) {
    return art != TZeilenArt::Trenner && art != TZeilenArt::Fehler;
}

} // namespace

std::string ZeileAlsLatex(const TProtokollZeile& zeile) {
    if (!HatTerm(zeile.Art)) return LatexMitTerm(zeile, nullptr);
    const TermZeiger term = SatzTerm(std::string(zeile.Term));
    return LatexMitTerm(zeile, term.get());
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
    // The LaTeX of the school form's tree, which its text would be read back into.
    const TermZeiger schulform = SchulformBaum(*eintrag);
    if (!schulform) return std::nullopt;
    SchulformSetzen(schulform.get());
    return vorsatz + TermAlsLatex(schulform.get(), eintrag->Variable);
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
    aus += f + BaumOderText(weg.SchulformBaum.get(), weg.Schulform, weg.Variable) +
           " && \\text{Schulform}";
    // The protocol's line only where it reads otherwise.
    if (ErgebnisGesetztZeigen(weg))
        aus += " \\\\\n" + f + BaumOderText(weg.AbleitungBaum.get(), weg.Ableitung, weg.Variable);
    return aus + "\n\\end{align*}";
}

namespace {

// A text this long holds more nodes than the layout sets: it is not even read for it.
constexpr std::size_t SatzTextGrenze = 64 * SatzGrenze;

// What FormelAusText sets for a text from its reading `term` (nullptr where the reader
// rejected the text) or the message of the error that ended it.
TFormel GelesenSetzen(std::string_view text, const TWurzel* term,
                      const std::optional<std::string>& fehler, const TSchriftmass& mass,
                      double groesse) {
    if (text.size() <= SatzTextGrenze) {
        if (fehler) return {TextSetzen(*fehler, TSchnitt::Aufrecht, mass, groesse), true};
        if (term) return FormelSetzen(term, mass, groesse);
    }
    return {TextSetzen(Zeilenkopf(text), TSchnitt::Aufrecht, mass, groesse), true};
}

} // namespace

TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse) {
    TermZeiger term;
    std::optional<std::string> fehler;
    if (text.size() <= SatzTextGrenze)
        fehler = BefehlsfehlerText([&] { term = SatzTerm(std::string(text)); });
    return GelesenSetzen(text, term.get(), fehler, mass, groesse);
}

TFormel SchulformAusText(std::string_view text, const TSchriftmass& mass, double groesse) {
    TermZeiger term;
    std::optional<std::string> fehler;
    if (text.size() <= SatzTextGrenze)
        fehler = BefehlsfehlerText([&] {
            term = SatzTerm(std::string(text));
            if (term) SchulformSetzen(term.get());
        });
    return GelesenSetzen(text, term.get(), fehler, mass, groesse);
}

TKasten SchulformBaumSetzen(const TWurzel* baum, std::string_view text, const TSchriftmass& mass,
                            double groesse) {
    if (!baum) return SchulformAusText(text, mass, groesse).Kasten;
    // The command keeps its tree; the textbook's shape is made on a copy of it.
    TermZeiger kopie(KnotenKopieren(baum));
    SchulformSetzen(kopie.get());
    return FormelSetzen(kopie.get(), mass, groesse).Kasten;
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

namespace {

// "f '(u)", "u1'": the letters and digits italic, the primes as such, the rest upright.
TKasten NameSetzen(std::string_view name, const TSchriftmass& mass, double groesse) {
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
    return Nebeneinander(std::move(teile));
}

} // namespace

TKasten GleichungSetzen(std::string_view name, TKasten term, const TSchriftmass& mass,
                        double groesse) {
    return Nebeneinander(
        {NameSetzen(name, mass, groesse), Gleichheitszeichen(mass, groesse), std::move(term)});
}

TKasten AbleitungSetzen(std::string_view term, std::string_view ergebnis, const TSchriftmass& mass,
                        double groesse) {
    return Nebeneinander(
        {Gestrichen(InKlammern(FormelAusText(term, mass, groesse).Kasten, mass, groesse), mass,
                    groesse),
         Gleichheitszeichen(mass, groesse), FormelAusText(ergebnis, mass, groesse).Kasten});
}

namespace {

// un, the last of u1, u2, …, is u with the index n, not a name of two letters.
void IndexSetzen(TWurzel* k) {
    if (k->Art == 'K' && (k->Wert == "un" || k->Wert == "un'"))
        k->Wert = "u\u2099" + std::string(k->Wert.Text()).substr(2);
    for (TWurzel* o = k->Sohn; o; o = o->Bruder)
        IndexSetzen(o);
}

// A side that is no term, the chain rule's f '(u)*u', as its names joined by dots.
TKasten NamenSetzen(std::string_view text, const TSchriftmass& mass, double groesse) {
    std::vector<TKasten> teile;
    for (std::size_t anfang = 0;;) {
        const std::size_t mal = text.find('*', anfang);
        teile.push_back(NameSetzen(text.substr(anfang, mal - anfang), mass, groesse));
        if (mal == std::string_view::npos) break;
        teile.push_back(Luecke(0.22 * groesse));
        teile.push_back(TextSetzen("\u22C5", TSchnitt::Aufrecht, mass, groesse));
        teile.push_back(Luecke(0.22 * groesse));
        anfang = mal + 1;
    }
    return Nebeneinander(std::move(teile));
}

TKasten SeiteSetzen(const TWurzel* seite, std::string_view text, const TSchriftmass& mass,
                    double groesse) {
    if (!seite) return NamenSetzen(text, mass, groesse);
    // f(u), the outer function in general letters, is a name, not a symbol of its own.
    if (seite->Art == 'K' && seite->Wert.Text().find('(') != std::string_view::npos)
        return NameSetzen(seite->Wert.Text(), mass, groesse);
    TermZeiger term(KnotenKopieren(seite));
    IndexSetzen(term.get());
    return FormelSetzen(term.get(), mass, groesse).Kasten;
}

} // namespace

TKasten RegelSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse) {
    if (IstUmformung(schritt.Regel)) return SchrittSetzen(schritt, mass, groesse);
    const TRegelformel formel = SchrittFormel(schritt);
    return Nebeneinander(
        {Gestrichen(InKlammern(SeiteSetzen(formel.Links, {}, mass, groesse), mass, groesse), mass,
                    groesse),
         Gleichheitszeichen(mass, groesse),
         SeiteSetzen(formel.Rechts, formel.RechtsText, mass, groesse)});
}

namespace {

TKasten SchulformSetzen(std::string_view name, TKasten schulform, const TSchriftmass& mass,
                        double groesse) {
    return Nebeneinander({TextSetzen("Schulform:", TSchnitt::Aufrecht, mass, 0.8 * groesse),
                          Luecke(0.5 * groesse),
                          GleichungSetzen(name, std::move(schulform), mass, groesse)});
}

} // namespace

TZeilensatz::TZeilensatz(const TProtokollZeile& zeile, TSatzlesung lesung) : zeile_(zeile) {
    if (zeile.Term.empty()) return;
    if (lesung == TSatzlesung::Setzbare && zeile.Term.size() > SatzTextGrenze) return;
    fehler_ = BefehlsfehlerText([&] { term_ = SatzTerm(std::string(zeile.Term)); });
}

bool TZeilensatz::Setzbar() const {
    return term_ && zeile_.Term.size() <= SatzTextGrenze &&
           Knotenzahl(term_.get(), SatzGrenze) <= SatzGrenze;
}

TFormel TZeilensatz::Formel(const TSchriftmass& mass, double groesse) const {
    return GelesenSetzen(zeile_.Term, term_.get(), fehler_, mass, groesse);
}

TKasten TZeilensatz::Satz(TFormel formel, const TSchriftmass& mass, double groesse) const {
    return GleichungSetzen(Name(zeile_), std::move(formel.Kasten), mass, groesse);
}

TKasten TZeilensatz::Satz(const TSchriftmass& mass, double groesse) const {
    return Satz(Formel(mass, groesse), mass, groesse);
}

std::string TZeilensatz::Latex() const {
    return LatexMitTerm(zeile_, term_.get());
}

bool TZeilensatz::SchulformDarunter() const {
    // Only for terms the layout sets: the school form of larger ones, which would be
    // shown as their line anyway, can take seconds.
    return (zeile_.Art == TZeilenArt::Ableitung ||
            zeile_.Art == TZeilenArt::VereinfachenErgebnis) &&
           Setzbar();
}

TKasten TZeilensatz::SchulformDarunterSetzen(TKasten satz, const TSchriftmass& mass,
                                             double groesse) const {
    if (!SchulformDarunter()) return satz;
    // Its own reading of the line, as the copied school form's: the typeset views'
    // tree orders some summands and factors otherwise, and so would its school form.
    TermZeiger schulform;
    std::string text;
    const std::optional<std::string> fehler = BefehlsfehlerText([&] {
        schulform = SchulformBaum(zeile_);
        if (schulform) text = TermAlsText(schulform.get());
    });
    // The line stands; a school form that could not be formed says why below it.
    if (fehler)
        return Untereinander({std::move(satz), TextSetzen("Schulform: " + *fehler,
                                                          TSchnitt::Aufrecht, mass, 0.8 * groesse)},
                             0.6 * groesse);
    if (!schulform || text == zeile_.Term) return satz;
    // Set from its tree, which its text would be read back into, as a textbook sets it.
    SchulformSetzen(schulform.get());
    TFormel formel = GelesenSetzen(text, schulform.get(), std::nullopt, mass, groesse);
    return Untereinander(
        {std::move(satz), SchulformSetzen(Name(zeile_), std::move(formel.Kasten), mass, groesse)},
        0.6 * groesse);
}

std::optional<std::string> RechenwegSchulform(const TRechenweg& weg) {
    if (weg.Schulform.empty()) return std::nullopt;
    return weg.Schulform;
}

bool ErgebnisGesetztZeigen(const TRechenweg& weg) {
    if (!ErgebnisZeigen(weg)) return false;
    const TWurzel* protokoll = weg.AbleitungBaum.get();
    if (!protokoll || !weg.SchulformBaum || Knotenzahl(protokoll, SatzGrenze) > SatzGrenze)
        return true;
    // The protocol's tree as the layout sets it: a product of one factor is that factor.
    TermZeiger gesetzt(KnotenKopieren(protokoll));
    std::vector<TWurzel*> offen{gesetzt.get()};
    while (!offen.empty()) {
        TWurzel* k = offen.back();
        offen.pop_back();
        while (k->Art == '*' && k->Sohn && !k->Sohn->Bruder)
            SohnHochziehen(k);
        Geaendert(k);
        for (TWurzel* o = k->Sohn; o; o = o->Bruder)
            offen.push_back(o);
    }
    return !TermeGleich(gesetzt.get(), weg.SchulformBaum.get());
}

TFormel VorschauSetzen(std::string text, const TSchriftmass& mass, double groesse) {
    if (text.empty()) return {};
    if (text.size() > 64 * SatzGrenze)
        return {TextSetzen(SatzHinweis, TSchnitt::Aufrecht, mass, groesse), true};
    // Read as "Differenzieren" reads it, under the same guard.
    std::optional<TBefehlsterme> terme;
    if (std::optional<std::string> fehler = BefehlsfehlerText(
            [&] { terme = BefehlsTermeBilden(text, std::string(), TBefehlsweg::Lesen); }))
        return {TextSetzen(*fehler, TSchnitt::Aufrecht, mass, groesse), true};
    if (terme) return FormelSetzen(terme->Term.get(), mass, groesse);
    return {TextSetzen(FehlerZeile, TSchnitt::Aufrecht, mass, groesse), true};
}

TFormel HeftVorschauSetzen(std::string_view text, std::string_view variable,
                           const TSchriftmass& mass, double groesse) {
    if (text.empty() || text.size() > 64 * SatzGrenze)
        return VorschauSetzen(std::string(text), mass, groesse);
    std::optional<std::string> gelesen = HeftLesen(text, variable).Text;
    if (!gelesen) return {TextSetzen(FehlerZeile, TSchnitt::Aufrecht, mass, groesse), true};
    return VorschauSetzen(std::move(*gelesen), mass, groesse);
}

TKasten BaumSetzen(const TWurzel* baum, std::string_view text, const TSchriftmass& mass,
                   double groesse) {
    return baum ? FormelSetzen(baum, mass, groesse).Kasten
                : FormelAusText(text, mass, groesse).Kasten;
}

TKasten SchrittSetzen(const TRechenschritt& s, const TSchriftmass& mass, double groesse) {
    // A rewrite shows itself, x^x = e^(x*ln(x)), as the text lines do.
    if (IstUmformung(s.Regel)) {
        const TRegelformel formel = SchrittFormel(s);
        return Nebeneinander({BaumSetzen(s.TermBaum.get(), s.Term, mass, groesse),
                              Gleichheitszeichen(mass, groesse),
                              BaumSetzen(formel.Rechts, {}, mass, groesse)});
    }
    return Nebeneinander(
        {Gestrichen(InKlammern(BaumSetzen(s.TermBaum.get(), s.Term, mass, groesse), mass, groesse),
                    mass, groesse),
         Gleichheitszeichen(mass, groesse),
         BaumSetzen(s.ErgebnisBaum.get(), s.Ergebnis, mass, groesse)});
}

namespace {

// A part put into the rule, in parentheses where it is a sum, or a negation after the
// first: 2x · sin x + x · (−sin x).
TKasten EingesetztSetzen(const TWurzel* baum, std::string_view text, bool erster,
                         const TSchriftmass& mass, double groesse) {
    TKasten k = BaumSetzen(baum, text, mass, groesse);
    const TWurzel* g = baum ? satz::Gesetzt(baum) : nullptr;
    if (g && (g->Art == '+' || (g->Art == 'N' && !erster))) return InKlammern(k, mass, groesse);
    return k;
}

TKasten Zeichen(const char* zeichen, const TSchriftmass& mass, double groesse) {
    return Nebeneinander({Luecke(0.22 * groesse),
                          TextSetzen(zeichen, TSchnitt::Aufrecht, mass, groesse),
                          Luecke(0.22 * groesse)});
}

// u'v ± uv' with a centred dot in each product, as the class puts the parts in:
// 2x · sin x + x² · cos x, which shows where each part went.
TKasten ProdukteSetzen(const TRechenteil& u, const TRechenteil& v, const char* zeichen,
                       const TSchriftmass& mass, double groesse) {
    const char* punkt = "\u22C5";
    return Nebeneinander(
        {EingesetztSetzen(u.AbleitungBaum, u.Ableitung, true, mass, groesse),
         Zeichen(punkt, mass, groesse), EingesetztSetzen(v.TermBaum, v.Term, false, mass, groesse),
         Zeichen(zeichen, mass, groesse),
         EingesetztSetzen(u.TermBaum, u.Term, false, mass, groesse), Zeichen(punkt, mass, groesse),
         EingesetztSetzen(v.AbleitungBaum, v.Ableitung, false, mass, groesse)});
}

} // namespace

TKasten EinsetzungSetzen(const TRechenschritt& s, const TSchriftmass& mass, double groesse) {
    const TRegelformel formel = SchrittFormel(s);
    TKasten eingesetzt;
    const TWurzel* baum = s.EinsetzungBaum.get();
    if (s.Regel == TRegel::Produktregel && s.Teile.size() == 2) {
        eingesetzt = ProdukteSetzen(s.Teile[0], s.Teile[1], "+", mass, groesse);
    } else if (s.Regel == TRegel::Quotientenregel && s.Teile.size() == 2 && baum &&
               baum->Art == '/') {
        eingesetzt =
            BruchSetzen(ProdukteSetzen(s.Teile[0], s.Teile[1], "\u2212", mass, groesse),
                        FormelSetzen(baum->Sohn->Bruder, mass, groesse).Kasten, mass, groesse);
    } else if (s.Regel == TRegel::Potenzregel && baum) {
        // n · x^(n-1): ½ · x^(−½), −2 · x^(−3).
        const bool minus = baum->Art == 'N';
        const TWurzel* produkt = minus ? baum->Sohn : baum;
        if (produkt->Art == '*' && produkt->Sohn->Bruder && !produkt->Sohn->Bruder->Bruder) {
            std::vector<TKasten> teile;
            if (minus) teile.push_back(TextSetzen("\u2212", TSchnitt::Aufrecht, mass, groesse));
            teile.push_back(EingesetztSetzen(produkt->Sohn, {}, true, mass, groesse));
            teile.push_back(Zeichen("\u22C5", mass, groesse));
            teile.push_back(FormelSetzen(produkt->Sohn->Bruder, mass, groesse).Kasten);
            eingesetzt = Nebeneinander(std::move(teile));
        } else {
            eingesetzt = BaumSetzen(baum, s.Einsetzung, mass, groesse);
        }
    } else {
        eingesetzt = BaumSetzen(baum, s.Einsetzung, mass, groesse);
    }
    return Nebeneinander({SeiteSetzen(formel.Rechts, formel.RechtsText, mass, groesse),
                          Gleichheitszeichen(mass, groesse), std::move(eingesetzt)});
}

TKasten TeilSetzen(const TRechenteil& teil, bool abgeleitet, const TSchriftmass& mass,
                   double groesse) {
    if (abgeleitet)
        return GleichungSetzen(AbleitungsName(teil.Name),
                               BaumSetzen(teil.AbleitungBaum, teil.Ableitung, mass, groesse), mass,
                               groesse);
    return GleichungSetzen(teil.Name, BaumSetzen(teil.TermBaum, teil.Term, mass, groesse), mass,
                           groesse);
}

bool Setzbar(std::string_view text) {
    if (text.size() > 64 * SatzGrenze) return false;
    TermZeiger term;
    if (BefehlsfehlerText([&] { term = SatzTerm(std::string(text)); })) return false;
    return term && Knotenzahl(term.get(), SatzGrenze) <= SatzGrenze;
}

std::string SchulformOderText(std::string_view text, const std::string& variable,
                              std::string* fehler) {
    if (!Setzbar(text)) return std::string(text);
    std::string schulform(text);
    const std::optional<std::string> meldung = BefehlsfehlerText([&] {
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
