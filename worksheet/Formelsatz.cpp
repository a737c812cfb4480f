// The box layout: one function per node kind, built from the combinators below
// (horizontal list, fraction, superscript, root, growing parentheses).
#include "Formelsatz.h"

#include "Ausgabe.h"
#include "Funktionen.h"
#include "Satzregeln.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int TiefsteStufe = static_cast<int>(std::size(HochFaktoren)) - 1;

class TSetzer {
  public:
    TSetzer(const TSchriftmass& mass, double groesse) : m_(mass), grund_(groesse) {}

    TKasten Setzen(const TWurzel* k, int stufe);
    TKasten KlammernUm(TKasten inhalt) const { return Klammern(std::move(inhalt), 0); }
    TKasten BruchAus(TKasten zaehler, TKasten nenner) const {
        return Bruch(std::move(zaehler), std::move(nenner), 0);
    }

  private:
    double Groesse(int stufe) const { return grund_ * HochFaktoren[stufe]; }

    // The combinators.
    TKasten Text(std::string text, TSchnitt schnitt, int stufe) const;
    static TKasten Abstand(double breite) { return Luecke(breite); }
    static void Anhaengen(TKasten& reihe, TKasten teil, double y = 0);
    TKasten Bruch(TKasten zaehler, TKasten nenner, int stufe) const;
    TKasten Hoch(TKasten basis, TKasten exponent, int stufe) const;
    TKasten Wurzel(TKasten inhalt, int stufe) const;
    TKasten Klammern(TKasten inhalt, int stufe) const;
    // Space around a binary operator: narrower in exponents.
    double Operatorabstand(int stufe) const { return Groesse(stufe) * (stufe == 0 ? 0.22 : 0.12); }

    // One function per node kind.
    TKasten Operand(const TWurzel* operand, char eltern, int stelle, int stufe);
    TKasten Zahl(const TWurzel* k, int stufe) const;
    TKasten Symbol(const TWurzel* k, int stufe) const;
    TKasten Einheit(const TWurzel* k, int stufe) const;
    TKasten Funktion(std::string_view name, const TWurzel* k, int stufe);
    TKasten Negation(const TWurzel* k, int stufe);
    TKasten Summe(const TWurzel* k, int stufe);
    TKasten Produkt(const TWurzel* k, int stufe);
    TKasten Quotient(const TWurzel* k, int stufe);
    TKasten Potenz(const TWurzel* k, int stufe);

    const TSchriftmass& m_;
    double grund_;
};

TKasten TSetzer::Text(std::string text, TSchnitt schnitt, int stufe) const {
    return TextSetzen(std::move(text), schnitt, m_, Groesse(stufe));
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

// The bar on the axis, a little wider than the wider part; the numerator above it, the
// denominator below, each centred, with a gap of a few bar widths to the bar.
TKasten TSetzer::Bruch(TKasten zaehler, TKasten nenner, int stufe) const {
    const double g = Groesse(stufe);
    const double achse = m_.Achse(g), strich = m_.Strichstaerke(g);
    const double luecke = std::max(3 * strich, 0.12 * g), rand = 0.08 * g;
    const double innen = std::max(zaehler.Breite, nenner.Breite) + 2 * rand;
    TKasten k;
    k.Breite = innen + 2 * rand;
    const double oben = achse + strich / 2 + luecke + zaehler.Tiefe;
    const double unten = -achse + strich / 2 + luecke + nenner.Hoehe;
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

// The exponent's baseline lies a little below the top of the base, and never so low
// that the exponent would sit on the line.
TKasten TSetzer::Hoch(TKasten basis, TKasten exponent, int stufe) const {
    const double g = Groesse(stufe);
    const double hub =
        std::max({basis.Hoehe - 0.5 * exponent.Hoehe, 0.42 * g, exponent.Tiefe + 0.25 * g});
    TKasten k;
    Anhaengen(k, std::move(basis));
    Anhaengen(k, Abstand(0.05 * g));
    Anhaengen(k, std::move(exponent), -hub);
    return k;
}

// The hook as tall as the content with a gap and the bar above it; the bar runs over
// the whole content.
TKasten TSetzer::Wurzel(TKasten inhalt, int stufe) const {
    const double g = Groesse(stufe);
    const double strich = m_.Strichstaerke(g), luecke = std::max(2 * strich, 0.1 * g);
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
    return k;
}

// Parentheses that grow with their content, symmetric about the axis, wider as they
// grow; the font's own round a line.
TKasten TSetzer::Klammern(TKasten inhalt, int stufe) const {
    const double g = Groesse(stufe);
    // Round a line's content the font's own parentheses, as a book sets them, also where
    // an exponent rises a little above the line (x³ − 3ax); only taller content, such as
    // a fraction, gets grown ones.
    if (inhalt.Hoehe <= m_.Oberlaenge(g) + 0.35 * g && inhalt.Tiefe <= m_.Unterlaenge(g) + 1e-9) {
        TKasten k;
        Anhaengen(k, Text("(", TSchnitt::Aufrecht, stufe));
        Anhaengen(k, std::move(inhalt));
        Anhaengen(k, Text(")", TSchnitt::Aufrecht, stufe));
        return k;
    }
    const double achse = m_.Achse(g);
    const double halb = std::max({inhalt.Hoehe - achse, inhalt.Tiefe + achse,
                                  m_.Oberlaenge(g) + 0.05 * g - achse}) +
                        0.05 * g;
    auto Klammer = [&](TKastenArt art) {
        TKasten k;
        k.Art = art;
        k.Groesse = g;
        k.Hoehe = achse + halb;
        k.Tiefe = halb - achse;
        k.Breite = 0.4 * g + 0.06 * std::max(0.0, 2 * halb - 1.2 * g);
        return k;
    };
    TKasten k;
    Anhaengen(k, Klammer(TKastenArt::KlammerAuf));
    Anhaengen(k, std::move(inhalt));
    Anhaengen(k, Klammer(TKastenArt::KlammerZu));
    return k;
}

TKasten TSetzer::Operand(const TWurzel* operand, char eltern, int stelle, int stufe) {
    TKasten k = Setzen(operand, stufe);
    if (satz::OperandInKlammern(operand, eltern, stelle)) return Klammern(std::move(k), stufe);
    return k;
}

TKasten TSetzer::Zahl(const TWurzel* k, int stufe) const {
    return Text(std::string(k->Wert.Text()), TSchnitt::Aufrecht, stufe);
}

// Symbols italic, Euler's number upright.
TKasten TSetzer::Symbol(const TWurzel* k, int stufe) const {
    const std::string_view name = k->Wert.Text();
    if (name == "e" || name == "\u2026") return Text(std::string(name), TSchnitt::Aufrecht, stufe);
    if (satz::SymbolAlsEinheit(k)) return Einheit(k, stufe);
    // The rules' derivatives in general letters, u' and v', are written with a prime.
    const bool strich = name.size() > 1 && name.back() == '\'';
    TKasten symbol =
        Text(std::string(name.substr(0, name.size() - strich)), TSchnitt::Kursiv, stufe);
    // The slanted letter leans over its advance: a little room keeps a following
    // parenthesis or sign clear of it.
    symbol.Breite += 0.05 * Groesse(stufe);
    if (!strich) return symbol;
    TKasten reihe;
    Anhaengen(reihe, std::move(symbol));
    Anhaengen(reihe, Text("\u2032", TSchnitt::Aufrecht, stufe));
    return reihe;
}

// 2x, ab: one upright run in a thin frame, so that it does not read as a product. A
// prime stays outside the frame.
TKasten TSetzer::Einheit(const TWurzel* k, int stufe) const {
    const double g = Groesse(stufe);
    std::string_view name = k->Wert.Text();
    const bool strich = name.back() == '\'';
    if (strich) name.remove_suffix(1);
    const double innen = 0.12 * g, aussen = 0.06 * g;
    TKasten text = Text(std::string(name), TSchnitt::Aufrecht, stufe);
    TKasten rahmen;
    rahmen.Art = TKastenArt::Rahmen;
    rahmen.Groesse = g;
    rahmen.Breite = text.Breite + 2 * innen;
    rahmen.Hoehe = text.Hoehe + 0.5 * innen;
    rahmen.Tiefe = text.Tiefe + 0.5 * innen;
    rahmen.Teile.push_back({innen, 0, std::move(text)});
    TKasten reihe;
    Anhaengen(reihe, Abstand(aussen));
    Anhaengen(reihe, std::move(rahmen));
    Anhaengen(reihe, Abstand(aussen));
    if (strich) Anhaengen(reihe, Text("\u2032", TSchnitt::Aufrecht, stufe));
    return reihe;
}

// sin x, sin(2x): the name upright, a thin space, the argument.
TKasten TSetzer::Funktion(std::string_view name, const TWurzel* k, int stufe) {
    TKasten reihe;
    Anhaengen(reihe, Text(std::string(name), TSchnitt::Aufrecht, stufe));
    TKasten argument = Setzen(k->Sohn, stufe);
    if (satz::ArgumentOhneKlammern(k->Sohn)) {
        Anhaengen(reihe, Abstand(0.17 * Groesse(stufe)));
        Anhaengen(reihe, std::move(argument));
    } else {
        Anhaengen(reihe, Abstand(0.05 * Groesse(stufe)));
        Anhaengen(reihe, Klammern(std::move(argument), stufe));
    }
    return reihe;
}

TKasten TSetzer::Negation(const TWurzel* k, int stufe) {
    TKasten reihe;
    Anhaengen(reihe, Text("\u2212", TSchnitt::Aufrecht, stufe));
    TKasten operand = Setzen(k->Sohn, stufe);
    Anhaengen(reihe, satz::NegationInKlammern(k->Sohn) ? Klammern(std::move(operand), stufe)
                                                       : std::move(operand));
    return reihe;
}

// A negated summand after the first replaces the plus sign.
TKasten TSetzer::Summe(const TWurzel* k, int stufe) {
    TKasten reihe;
    Anhaengen(reihe, Operand(k->Sohn, '+', 0, stufe));
    int stelle = 1;
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder, ++stelle) {
        const bool minus = o->Art == 'N';
        Anhaengen(reihe, Abstand(Operatorabstand(stufe)));
        Anhaengen(reihe, Text(minus ? "\u2212" : "+", TSchnitt::Aufrecht, stufe));
        Anhaengen(reihe, Abstand(Operatorabstand(stufe)));
        Anhaengen(reihe, Operand(minus ? o->Sohn : o, '+', stelle, stufe));
    }
    return reihe;
}

// 2ax without a sign; a centred dot where the rules ask for one (2·3, sin x · cos x).
TKasten TSetzer::Produkt(const TWurzel* k, int stufe) {
    TKasten reihe;
    Anhaengen(reihe, Operand(k->Sohn, '*', 0, stufe));
    int stelle = 1;
    for (const TWurzel *o = k->Sohn->Bruder, *links = k->Sohn; o; links = o, o = o->Bruder) {
        if (satz::PunktZwischen(links, o)) {
            Anhaengen(reihe, Abstand(Operatorabstand(stufe)));
            Anhaengen(reihe, Text("\u22C5", TSchnitt::Aufrecht, stufe));
            Anhaengen(reihe, Abstand(Operatorabstand(stufe)));
        } else if (IstFunktion(satz::Gesetzt(o)->Art)) {
            // x sin x: a thin space before the function's name, as before a word.
            Anhaengen(reihe, Abstand(0.17 * Groesse(stufe)));
        } else if (!IstBlatt(satz::Gesetzt(links)) || !IstBlatt(satz::Gesetzt(o))) {
            // A hair of space keeps a parenthesis or a fraction clear of its neighbour.
            Anhaengen(reihe, Abstand(0.06 * Groesse(stufe)));
        }
        Anhaengen(reihe, Operand(o, '*', stelle++, stufe));
    }
    return reihe;
}

TKasten TSetzer::Quotient(const TWurzel* k, int stufe) {
    return Bruch(Setzen(k->Sohn, stufe), Setzen(k->Sohn->Bruder, stufe), stufe);
}

// x^(1/2) as √x; every other exponent raised, one size smaller down to the floor.
TKasten TSetzer::Potenz(const TWurzel* k, int stufe) {
    if (satz::IstWurzel(k)) return Wurzel(Setzen(k->Sohn, stufe), stufe);
    TKasten basis = Operand(k->Sohn, '^', 0, stufe);
    TKasten exponent = Setzen(k->Sohn->Bruder, std::min(stufe + 1, TiefsteStufe));
    return Hoch(std::move(basis), std::move(exponent), stufe);
}

TKasten TSetzer::Setzen(const TWurzel* k, int stufe) {
    k = satz::Gesetzt(k);
    switch (k->Art) {
    case 'Z': return Zahl(k, stufe);
    case 'K': return Symbol(k, stufe);
    case 'N': return Negation(k, stufe);
    case '+': return Summe(k, stufe);
    case '*': return Produkt(k, stufe);
    case '/': return Quotient(k, stufe);
    case '^': return Potenz(k, stufe);
    default:
        if (const TFunktion* f = FunktionZuArt(k->Art)) return Funktion(f->Name, k, stufe);
        return {};
    }
}

bool UeberGrenze(const TWurzel* term) {
    return Knotenzahl(term, SatzGrenze) > SatzGrenze;
}

} // namespace

TFormel FormelSetzen(const TWurzel* term, const TSchriftmass& mass, double groesse) {
    TSetzer setzer(mass, groesse);
    if (!UeberGrenze(term)) return {setzer.Setzen(term, 0), false};
    // The text of a large term can be megabytes; the window shows its start.
    const std::string text = TermAlsText(term);
    return {TextSetzen(Zeilenkopf(text), TSchnitt::Aufrecht, mass, groesse), true};
}

TKasten TextSetzen(std::string text, TSchnitt schnitt, const TSchriftmass& mass, double groesse) {
    TKasten k;
    k.Art = TKastenArt::Text;
    k.Groesse = groesse;
    k.Breite = mass.Breite(text, schnitt, groesse);
    k.Hoehe = mass.Oberlaenge(groesse);
    k.Tiefe = mass.Unterlaenge(groesse);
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
