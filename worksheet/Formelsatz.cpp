// The box layout: one function per node kind, built from the combinators below
// (horizontal list, fraction, superscript, root, growing parentheses), each in a style
// and with the distances of the font's MATH table.
#include "Formelsatz.h"

#include "Ausgabe.h"
#include "Funktionen.h"
#include "Satzregeln.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A horizontal list that puts the space of the atom table between its atoms.
struct TReihe {
    TKasten Kasten;
    TAtom Letztes = TAtom::Ord;
    bool Leer = true;
};

// The atom a term's layout begins with: a function's name is an operator, which keeps a
// thin space to an ordinary neighbour (x sin x).
TAtom LinksAtom(const TWurzel* k) {
    for (;;) {
        k = satz::Gesetzt(k);
        if (IstFunktion(k->Art)) return TAtom::Op;
        const bool reihe = k->Art == '*' || k->Art == '+' || (k->Art == '^' && !satz::IstWurzel(k));
        if (!reihe || !k->Sohn || satz::OperandInKlammern(k->Sohn, k->Art, 0)) return TAtom::Ord;
        k = k->Sohn;
    }
}

class TSetzer {
  public:
    TSetzer(const TSchriftmass& mass, double groesse)
        : m_(mass), k_(mass.Konstanten()), grund_(groesse) {}

    // A formula of its own is set in display style.
    static constexpr TStilArt Anfang{TStil::Abgesetzt, false};

    TKasten Setzen(const TWurzel* k, TStilArt stil);
    TKasten KlammernUm(TKasten inhalt) const { return Klammern(std::move(inhalt), Anfang); }
    TKasten StrichUm(TKasten basis) const { return Strich(std::move(basis), Anfang); }
    TKasten BruchAus(TKasten zaehler, TKasten nenner) const {
        return Bruch(std::move(zaehler), std::move(nenner), Anfang);
    }

  private:
    double Groesse(TStilArt stil) const { return grund_ * StilFaktor(stil.Stil, k_); }

    // The combinators.
    TKasten Text(std::string text, TSchnitt schnitt, TStilArt stil) const;
    static TKasten Abstand(double breite) { return Luecke(breite); }
    static void Anhaengen(TKasten& reihe, TKasten teil, double y = 0);
    void Atom(TReihe& reihe, TKasten teil, TAtom links, TAtom rechts, TStilArt stil) const;
    TKasten Bruch(TKasten zaehler, TKasten nenner, TStilArt stil) const;
    TKasten Hoch(TKasten basis, TKasten exponent, TStilArt stil) const;
    TKasten Strich(TKasten basis, TStilArt stil) const;
    TKasten Wurzel(TKasten inhalt, TStilArt stil) const;
    TKasten Klammern(TKasten inhalt, TStilArt stil) const;
    TKasten Klammer(char zeichen, double halb, TStilArt stil) const;
    TKasten Zusammengesetzt(const TDehnbar& d, TKastenArt art, double noetig, TStilArt stil) const;

    // One function per node kind.
    TKasten Operand(const TWurzel* operand, char eltern, int stelle, TStilArt stil);
    static TAtom OperandAtom(const TWurzel* operand, char eltern, int stelle);
    TKasten Zahl(const TWurzel* k, TStilArt stil) const;
    TKasten Symbol(const TWurzel* k, TStilArt stil) const;
    TKasten Einheit(const TWurzel* k, TStilArt stil) const;
    TKasten Funktion(std::string_view name, const TWurzel* k, TStilArt stil);
    TKasten Negation(const TWurzel* k, TStilArt stil);
    TKasten Summe(const TWurzel* k, TStilArt stil);
    TKasten Produkt(const TWurzel* k, TStilArt stil);
    TKasten Quotient(const TWurzel* k, TStilArt stil);
    TKasten Potenz(const TWurzel* k, TStilArt stil);

    const TSchriftmass& m_;
    const TMathKonstanten& k_;
    double grund_;
};

TKasten TSetzer::Text(std::string text, TSchnitt schnitt, TStilArt stil) const {
    return TextSetzen(std::move(text), schnitt, m_, Groesse(stil));
}

// The horizontal list: the part follows at the end of the row, its baseline `y` below
// the row's.
void TSetzer::Anhaengen(TKasten& reihe, TKasten teil, double y) {
    reihe.Hoehe = std::max(reihe.Hoehe, teil.Hoehe - y);
    reihe.Tiefe = std::max(reihe.Tiefe, teil.Tiefe + y);
    const double x = reihe.Breite;
    reihe.Breite += teil.Breite;
    reihe.Teile.push_back({x, y, std::move(teil)});
}

void TSetzer::Atom(TReihe& reihe, TKasten teil, TAtom links, TAtom rechts, TStilArt stil) const {
    const TAtom atom = AlsNachfolger(reihe.Letztes, links, reihe.Leer);
    if (atom != links && links == rechts) rechts = atom;
    if (!reihe.Leer) {
        const double abstand = AtomAbstand(reihe.Letztes, atom, stil.Stil) * Groesse(stil);
        if (abstand > 0) Anhaengen(reihe.Kasten, Abstand(abstand));
    }
    Anhaengen(reihe.Kasten, std::move(teil));
    reihe.Letztes = rechts;
    reihe.Leer = false;
}

// The bar on the axis, a little wider than the wider part; numerator and denominator
// each centred, at the font's shifts, or further off where a part would come closer to
// the bar than the font's gap.
TKasten TSetzer::Bruch(TKasten zaehler, TKasten nenner, TStilArt stil) const {
    const double g = Groesse(stil);
    const bool display = stil.Stil == TStil::Abgesetzt;
    const double achse = k_.Achse * g, strich = k_.Bruchstrich * g, rand = 0.08 * g;
    const double oben =
        std::max((display ? k_.ZaehlerHochDisplay : k_.ZaehlerHoch) * g,
                 achse + strich / 2 + (display ? k_.ZaehlerLueckeDisplay : k_.ZaehlerLuecke) * g +
                     zaehler.Tiefe);
    const double unten =
        std::max((display ? k_.NennerTiefDisplay : k_.NennerTief) * g,
                 -achse + strich / 2 + (display ? k_.NennerLueckeDisplay : k_.NennerLuecke) * g +
                     nenner.Hoehe);
    const double innen = std::max(zaehler.Breite, nenner.Breite) + 2 * rand;
    TKasten k;
    k.Breite = innen + 2 * rand;
    k.Hoehe = oben + zaehler.Hoehe;
    k.Tiefe = unten + nenner.Tiefe;
    TKasten balken;
    balken.Art = TKastenArt::Strich;
    balken.Breite = innen;
    balken.Hoehe = achse + strich / 2;
    balken.Tiefe = -(achse - strich / 2);
    balken.Groesse = g;
    const double xz = (k.Breite - zaehler.Breite) / 2, xn = (k.Breite - nenner.Breite) / 2;
    k.Teile.push_back({xz, -oben, std::move(zaehler)});
    k.Teile.push_back({rand, 0, std::move(balken)});
    k.Teile.push_back({xn, unten, std::move(nenner)});
    return k;
}

// The exponent's baseline at the font's shift up; after a base taller than a letter,
// such as a parenthesis, at the base's top less the font's drop, so that it sits at
// the top corner; its bottom never closer to the baseline than the font allows.
TKasten TSetzer::Hoch(TKasten basis, TKasten exponent, TStilArt stil) const {
    const double g = Groesse(stil);
    double hub = (stil.Gedrueckt ? k_.HochGedrueckt : k_.HochVerschiebung) * g;
    if (basis.Art != TKastenArt::Text) hub = std::max(hub, basis.Hoehe - k_.HochAbfallMax * g);
    hub = std::max(hub, exponent.Tiefe + k_.HochUntenMin * g);
    TKasten k;
    Anhaengen(k, std::move(basis));
    Anhaengen(k, std::move(exponent), -hub);
    Anhaengen(k, Abstand(k_.NachSkript * g));
    return k;
}

// A prime as an exponent at the base's top right corner. The face draws its prime
// already raised to where an exponent sits on a letter, at the size of the line: it
// keeps that size and rises only with a base taller than a line.
TKasten TSetzer::Strich(TKasten basis, TStilArt stil) const {
    const double g = Groesse(stil);
    TKasten strich = Text("\u2032", TSchnitt::Aufrecht, stil);
    const double hub = std::max(0.0, basis.Hoehe - strich.Hoehe);
    TKasten k;
    Anhaengen(k, std::move(basis));
    Anhaengen(k, std::move(strich), -hub);
    Anhaengen(k, Abstand(k_.NachSkript * g));
    return k;
}

// The hook as tall as the content with the font's gap and the bar above it; the bar
// runs over the whole content.
TKasten TSetzer::Wurzel(TKasten inhalt, TStilArt stil) const {
    const double g = Groesse(stil);
    const double strich = k_.Wurzelstrich * g;
    const double luecke =
        (stil.Stil == TStil::Abgesetzt ? k_.WurzelLueckeDisplay : k_.WurzelLuecke) * g;
    TKasten haken;
    haken.Art = TKastenArt::Wurzelzeichen;
    haken.Groesse = g;
    haken.Hoehe = std::max(inhalt.Hoehe, m_.Oberlaenge(g)) + luecke + strich;
    haken.Tiefe = std::max(inhalt.Tiefe, m_.Unterlaenge(g));
    haken.Breite = 0.55 * g + 0.08 * (haken.Hoehe + haken.Tiefe - g);
    TKasten balken;
    balken.Art = TKastenArt::Strich;
    balken.Groesse = g;
    balken.Breite = inhalt.Breite + 0.1 * g;
    balken.Hoehe = haken.Hoehe;
    balken.Tiefe = -(haken.Hoehe - strich);
    TKasten k;
    const double x = haken.Breite;
    Anhaengen(k, std::move(haken));
    k.Teile.push_back({x, 0, std::move(balken)});
    Anhaengen(k, Abstand(0.05 * g));
    Anhaengen(k, std::move(inhalt));
    Anhaengen(k, Abstand(0.05 * g));
    k.Hoehe += k_.WurzelUeber * g;
    return k;
}

// Round a line's content the font's own parentheses, as a book sets them, also where
// an exponent rises a little above the line (x³ − 3ax); taller content, such as a
// fraction, gets grown ones, symmetric about the axis.
TKasten TSetzer::Klammern(TKasten inhalt, TStilArt stil) const {
    const double g = Groesse(stil);
    TKasten k;
    if (inhalt.Hoehe <= m_.Oberlaenge(g) + 0.35 * g && inhalt.Tiefe <= m_.Unterlaenge(g) + 1e-9) {
        Anhaengen(k, Text("(", TSchnitt::Aufrecht, stil));
        Anhaengen(k, std::move(inhalt));
        Anhaengen(k, Text(")", TSchnitt::Aufrecht, stil));
        return k;
    }
    const double achse = k_.Achse * g;
    const double halb = std::max(inhalt.Hoehe - achse, inhalt.Tiefe + achse);
    Anhaengen(k, Klammer('(', halb, stil));
    Anhaengen(k, std::move(inhalt));
    Anhaengen(k, Klammer(')', halb, stil));
    return k;
}

// The smallest of the font's sizes that the content needs, centred on the axis; beyond
// the largest, the font's pieces. A face without them gets a drawn parenthesis.
TKasten TSetzer::Klammer(char zeichen, double halb, TStilArt stil) const {
    const double g = Groesse(stil), achse = k_.Achse * g;
    const TKastenArt art = zeichen == '(' ? TKastenArt::KlammerAuf : TKastenArt::KlammerZu;
    const double noetig = std::max(2 * halb * KlammerAnteil, 2 * halb - KlammerFehlbetrag * g);
    TKasten k;
    k.Art = art;
    k.Groesse = g;
    const TDehnbar* d = m_.Dehnbar(zeichen);
    if (!d || (d->Varianten.empty() && d->Stuecke.empty())) {
        const double h = std::max(halb, m_.Oberlaenge(g) + 0.05 * g - achse) + 0.05 * g;
        k.Hoehe = achse + h;
        k.Tiefe = h - achse;
        k.Breite = 0.4 * g + 0.06 * std::max(0.0, 2 * h - 1.2 * g);
        return k;
    }
    for (std::size_t i = 0; i < d->Varianten.size(); ++i) {
        const TGlyph& v = d->Varianten[i];
        const bool letzte = i + 1 == d->Varianten.size();
        if ((v.Hoehe + v.Tiefe) * g < noetig && !(letzte && d->Stuecke.empty())) continue;
        TKasten glyphe;
        glyphe.Art = TKastenArt::Glyphe;
        glyphe.Glyph = v.Nummer;
        glyphe.Groesse = g;
        glyphe.Breite = v.Breite * g;
        glyphe.Hoehe = v.Hoehe * g;
        glyphe.Tiefe = v.Tiefe * g;
        const double y = (v.Hoehe - v.Tiefe) / 2 * g - achse;
        k.Breite = glyphe.Breite;
        k.Hoehe = glyphe.Hoehe - y;
        k.Tiefe = glyphe.Tiefe + y;
        k.Teile.push_back({0, y, std::move(glyphe)});
        return k;
    }
    return Zusammengesetzt(*d, art, noetig, stil);
}

// The pieces from the bottom up, each extender as often as the height needs, their
// overlaps spread evenly between the font's least and what the connectors allow.
TKasten TSetzer::Zusammengesetzt(const TDehnbar& d, TKastenArt art, double noetig,
                                 TStilArt stil) const {
    const double g = Groesse(stil), ziel = noetig / g, min = k_.Ueberlappung;
    // With r repetitions the pieces reach at most S + r·V less their least overlaps.
    double fest = 0, verlaengerung = 0, festeZahl = 0, verlaengerungen = 0;
    for (const TGlyphStueck& s : d.Stuecke) {
        (s.Verlaengerung ? verlaengerung : fest) += s.Voll;
        (s.Verlaengerung ? verlaengerungen : festeZahl) += 1;
    }
    const double zuwachs = verlaengerung - verlaengerungen * min;
    const double fehlt = ziel - fest + (festeZahl - 1) * min;
    const int wiederholungen =
        zuwachs > 0 && fehlt > 0 ? static_cast<int>(std::min(std::ceil(fehlt / zuwachs), 1e5)) : 0;
    std::vector<const TGlyphStueck*> folge;
    double summe = 0;
    for (const TGlyphStueck& s : d.Stuecke)
        for (int i = 0; i < (s.Verlaengerung ? wiederholungen : 1); ++i) {
            folge.push_back(&s);
            summe += s.Voll;
        }
    const double fugen = folge.empty() ? 0 : static_cast<double>(folge.size() - 1);
    double erlaubt = summe;
    for (std::size_t i = 0; i + 1 < folge.size(); ++i)
        erlaubt = std::min({erlaubt, folge[i]->Ende, folge[i + 1]->Anfang});
    const double ueber =
        fugen > 0 ? std::clamp((summe - ziel) / fugen, min, std::max(min, erlaubt)) : 0;
    const double hoehe = (summe - fugen * ueber) * g, achse = k_.Achse * g;
    TKasten k;
    k.Art = art;
    k.Groesse = g;
    k.Hoehe = achse + hoehe / 2;
    k.Tiefe = hoehe / 2 - achse;
    double unten = k.Tiefe;
    for (const TGlyphStueck* s : folge) {
        TKasten glyphe;
        glyphe.Art = TKastenArt::Glyphe;
        glyphe.Glyph = s->Nummer;
        glyphe.Groesse = g;
        glyphe.Breite = s->Breite * g;
        glyphe.Hoehe = (s->Voll - s->Tiefe) * g;
        glyphe.Tiefe = s->Tiefe * g;
        k.Breite = std::max(k.Breite, glyphe.Breite);
        k.Teile.push_back({0, unten - glyphe.Tiefe, std::move(glyphe)});
        unten -= (s->Voll - ueber) * g;
    }
    return k;
}

TKasten TSetzer::Operand(const TWurzel* operand, char eltern, int stelle, TStilArt stil) {
    TKasten k = Setzen(operand, stil);
    if (satz::OperandInKlammern(operand, eltern, stelle)) return Klammern(std::move(k), stil);
    return k;
}

TAtom TSetzer::OperandAtom(const TWurzel* operand, char eltern, int stelle) {
    return satz::OperandInKlammern(operand, eltern, stelle) ? TAtom::Open : LinksAtom(operand);
}

TKasten TSetzer::Zahl(const TWurzel* k, TStilArt stil) const {
    return Text(std::string(k->Wert.Text()), TSchnitt::Aufrecht, stil);
}

// Symbols italic, Euler's number upright.
TKasten TSetzer::Symbol(const TWurzel* k, TStilArt stil) const {
    const std::string_view name = k->Wert.Text();
    if (name == "e" || name == "\u2026") return Text(std::string(name), TSchnitt::Aufrecht, stil);
    if (satz::SymbolAlsEinheit(k)) return Einheit(k, stil);
    // The rules' derivatives in general letters, u' and v', are written with a prime.
    const bool strich = name.size() > 1 && name.back() == '\'';
    TKasten symbol =
        Text(std::string(name.substr(0, name.size() - strich)), TSchnitt::Kursiv, stil);
    // The slanted letter leans over its advance: a little room keeps a following
    // parenthesis or sign clear of it.
    symbol.Breite += 0.05 * Groesse(stil);
    return strich ? Strich(std::move(symbol), stil) : symbol;
}

// 2x, ab: one upright run in a thin frame, so that it does not read as a product; every
// frame as tall as a line, whatever its letters. A prime stays outside the frame.
TKasten TSetzer::Einheit(const TWurzel* k, TStilArt stil) const {
    const double g = Groesse(stil);
    std::string_view name = k->Wert.Text();
    const bool strich = name.back() == '\'';
    if (strich) name.remove_suffix(1);
    const double innen = 0.12 * g, aussen = 0.06 * g;
    TKasten text = Text(std::string(name), TSchnitt::Aufrecht, stil);
    TKasten rahmen;
    rahmen.Art = TKastenArt::Rahmen;
    rahmen.Groesse = g;
    rahmen.Breite = text.Breite + 2 * innen;
    rahmen.Hoehe = std::max(text.Hoehe, m_.Oberlaenge(g)) + 0.5 * innen;
    rahmen.Tiefe = std::max(text.Tiefe, m_.Unterlaenge(g)) + 0.5 * innen;
    rahmen.Teile.push_back({innen, 0, std::move(text)});
    TKasten reihe;
    Anhaengen(reihe, Abstand(aussen));
    Anhaengen(reihe, std::move(rahmen));
    Anhaengen(reihe, Abstand(aussen));
    return strich ? Strich(std::move(reihe), stil) : reihe;
}

// sin x, sin(2x): the name an operator, a thin space before a plain argument.
TKasten TSetzer::Funktion(std::string_view name, const TWurzel* k, TStilArt stil) {
    TReihe reihe;
    Atom(reihe, Text(std::string(name), TSchnitt::Aufrecht, stil), TAtom::Op, TAtom::Op, stil);
    TKasten argument = Setzen(k->Sohn, stil);
    if (satz::ArgumentOhneKlammern(k->Sohn))
        Atom(reihe, std::move(argument), LinksAtom(k->Sohn), TAtom::Ord, stil);
    else
        Atom(reihe, Klammern(std::move(argument), stil), TAtom::Open, TAtom::Close, stil);
    return std::move(reihe.Kasten);
}

TKasten TSetzer::Negation(const TWurzel* k, TStilArt stil) {
    TReihe reihe;
    Atom(reihe, Text("\u2212", TSchnitt::Aufrecht, stil), TAtom::Bin, TAtom::Bin, stil);
    TKasten operand = Setzen(k->Sohn, stil);
    if (satz::NegationInKlammern(k->Sohn))
        Atom(reihe, Klammern(std::move(operand), stil), TAtom::Open, TAtom::Close, stil);
    else
        Atom(reihe, std::move(operand), LinksAtom(k->Sohn), TAtom::Ord, stil);
    return std::move(reihe.Kasten);
}

// A negated summand after the first replaces the plus sign.
TKasten TSetzer::Summe(const TWurzel* k, TStilArt stil) {
    TReihe reihe;
    Atom(reihe, Operand(k->Sohn, '+', 0, stil), OperandAtom(k->Sohn, '+', 0), TAtom::Ord, stil);
    int stelle = 1;
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder, ++stelle) {
        const bool minus = o->Art == 'N';
        const TWurzel* summand = minus ? o->Sohn : o;
        Atom(reihe, Text(minus ? "\u2212" : "+", TSchnitt::Aufrecht, stil), TAtom::Bin, TAtom::Bin,
             stil);
        Atom(reihe, Operand(summand, '+', stelle, stil), OperandAtom(summand, '+', stelle),
             TAtom::Ord, stil);
    }
    return std::move(reihe.Kasten);
}

// 2ax without a sign; a centred dot where the rules ask for one (2·3, sin x · cos x).
TKasten TSetzer::Produkt(const TWurzel* k, TStilArt stil) {
    TReihe reihe;
    Atom(reihe, Operand(k->Sohn, '*', 0, stil), OperandAtom(k->Sohn, '*', 0), TAtom::Ord, stil);
    int stelle = 1;
    for (const TWurzel *o = k->Sohn->Bruder, *links = k->Sohn; o; links = o, o = o->Bruder) {
        if (satz::PunktZwischen(links, o)) {
            Atom(reihe, Text("\u22C5", TSchnitt::Aufrecht, stil), TAtom::Bin, TAtom::Bin, stil);
        } else if (!IstFunktion(satz::Gesetzt(o)->Art) &&
                   (!IstBlatt(satz::Gesetzt(links)) || !IstBlatt(satz::Gesetzt(o)))) {
            // A hair of space keeps a parenthesis or a fraction clear of its neighbour;
            // before a function's name the table's thin space, as before a word.
            Anhaengen(reihe.Kasten, Abstand(0.06 * Groesse(stil)));
        }
        Atom(reihe, Operand(o, '*', stelle, stil), OperandAtom(o, '*', stelle), TAtom::Ord, stil);
        ++stelle;
    }
    return std::move(reihe.Kasten);
}

// Numerator and denominator one style down: a fraction in a fraction is smaller.
TKasten TSetzer::Quotient(const TWurzel* k, TStilArt stil) {
    return Bruch(Setzen(k->Sohn, ZaehlerStil(stil)), Setzen(k->Sohn->Bruder, NennerStil(stil)),
                 stil);
}

// x^(1/2) as √x; every other exponent raised in the exponent's style, a fraction there
// built up small.
TKasten TSetzer::Potenz(const TWurzel* k, TStilArt stil) {
    if (satz::IstWurzel(k)) return Wurzel(Setzen(k->Sohn, {stil.Stil, true}), stil);
    TKasten basis = Operand(k->Sohn, '^', 0, stil);
    TKasten exponent = Setzen(k->Sohn->Bruder, HochStil(stil));
    return Hoch(std::move(basis), std::move(exponent), stil);
}

TKasten TSetzer::Setzen(const TWurzel* k, TStilArt stil) {
    k = satz::Gesetzt(k);
    switch (k->Art) {
    case 'Z': return Zahl(k, stil);
    case 'K': return Symbol(k, stil);
    case 'N': return Negation(k, stil);
    case '+': return Summe(k, stil);
    case '*': return Produkt(k, stil);
    case '/': return Quotient(k, stil);
    case '^': return Potenz(k, stil);
    default:
        if (const TFunktion* f = FunktionZuArt(k->Art)) return Funktion(f->Name, k, stil);
        return {};
    }
}

bool UeberGrenze(const TWurzel* term) {
    return Knotenzahl(term, SatzGrenze) > SatzGrenze;
}

} // namespace

TFormel FormelSetzen(const TWurzel* term, const TSchriftmass& mass, double groesse) {
    TSetzer setzer(mass, groesse);
    if (!UeberGrenze(term)) return {setzer.Setzen(term, TSetzer::Anfang), false};
    // The text of a large term can be megabytes; the window shows its start.
    const std::string text = TermAlsText(term);
    return {TextSetzen(Zeilenkopf(text), TSchnitt::Aufrecht, mass, groesse), true};
}

TKasten TextSetzen(std::string text, TSchnitt schnitt, const TSchriftmass& mass, double groesse) {
    TKasten k;
    k.Art = TKastenArt::Text;
    k.Groesse = groesse;
    k.Breite = mass.Breite(text, schnitt, groesse);
    const TSchriftmass::TAusdehnung a = mass.Ausdehnung(text, schnitt, groesse);
    k.Hoehe = a.Hoehe;
    k.Tiefe = a.Tiefe;
    k.Text = std::move(text);
    k.Schnitt = schnitt;
    return k;
}

TKasten Luecke(double breite) {
    TKasten k;
    k.Breite = breite;
    return k;
}

TKasten Nebeneinander(std::vector<TKasten> teile) {
    TKasten reihe;
    for (TKasten& teil : teile) {
        reihe.Hoehe = std::max(reihe.Hoehe, teil.Hoehe);
        reihe.Tiefe = std::max(reihe.Tiefe, teil.Tiefe);
        const double x = reihe.Breite;
        reihe.Breite += teil.Breite;
        reihe.Teile.push_back({x, 0, std::move(teil)});
    }
    return reihe;
}

TKasten InKlammern(TKasten inhalt, const TSchriftmass& mass, double groesse) {
    return TSetzer(mass, groesse).KlammernUm(std::move(inhalt));
}

TKasten BruchSetzen(TKasten zaehler, TKasten nenner, const TSchriftmass& mass, double groesse) {
    return TSetzer(mass, groesse).BruchAus(std::move(zaehler), std::move(nenner));
}

TKasten Gestrichen(TKasten basis, const TSchriftmass& mass, double groesse) {
    return TSetzer(mass, groesse).StrichUm(std::move(basis));
}

const TMathKonstanten& TSchriftmass::Konstanten() const {
    static const TMathKonstanten latinModern;
    return latinModern;
}

const TDehnbar* TSchriftmass::Dehnbar(char) const {
    return nullptr;
}

TSchriftmass::TAusdehnung TSchriftmass::Ausdehnung(std::string_view, TSchnitt,
                                                   double groesse) const {
    return {Oberlaenge(groesse), Unterlaenge(groesse)};
}

TKasten Untereinander(std::vector<TKasten> zeilen, double abstand) {
    TKasten k;
    double y = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        TKasten& zeile = zeilen[i];
        if (i == 0)
            k.Hoehe = zeile.Hoehe;
        else
            y += zeilen[i - 1].Tiefe + abstand + zeile.Hoehe;
        k.Breite = std::max(k.Breite, zeile.Breite);
        k.Tiefe = y + zeile.Tiefe;
        k.Teile.push_back({0, y, std::move(zeile)});
    }
    return k;
}

std::string Zeilenkopf(std::string_view text) {
    if (text.size() <= ZeilenKopf) return std::string(text);
    // Not inside a character of several bytes.
    std::size_t ende = ZeilenKopf;
    while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80)
        --ende;
    return std::string(text.substr(0, ende)) + "\u2026";
}
