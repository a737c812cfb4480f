// The exercises are drawn from a small grammar of textbook terms for each topic and
// level, then kept only when the engine agrees: the term read and simplified still has
// the topic's shape at the top (so the Rechenweg's first step is the topic's rule), the
// set where it and its derivative are defined is decided exactly and has a textbook's
// mark (AufgabenBereich.h), the derivative's school form is short enough for its
// level, and the Rechenweg holds the level's rule. Draws wait in an offer, from which a
// sheet takes the kind it holds least often.
#include "Aufgaben.h"

#include "AufgabenBereich.h"
#include "AufgabenKurven.h"
#include "AufgabenSeiten.h"
#include "AufgabenTerme.h"
#include "Befehl.h"
#include "Formeltext.h"
#include "Funktionen.h"
#include "Knotengrenze.h"
#include "Rechenweg.h"
#include "Schulform.h"
#include "Wert.h"
#include "Zahlen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

// The topics of one rule are named by it (the rule table's names are literals, so
// their views end in a 0); the others here.
const char* const Namen[] = {"Potenz- und Summenregel",
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             "e- und ln-Funktion",
                             "Trigonometrische Funktionen",
                             "Gemischt",
                             "Kurvendiskussion"};
constexpr TRegel ThemenRegeln[] = {TRegel::Faktorregel, TRegel::Produktregel,
                                   TRegel::Quotientenregel, TRegel::Kettenregel};

bool IstX(const TWurzel* k) {
    return k->Art == 'K' && k->Wert == AufgabenVariable;
}
bool IstE(const TWurzel* k) {
    return k->Art == 'K' && k->Wert == "e";
}

bool HaengtVonXAb(const TWurzel* k) {
    return !JederKnoten(k, [](const TWurzel* n) { return !IstX(n); });
}

// Only powers of x with constant exponents, in sums, products and quotients.
bool NurPotenzen(const TWurzel* k) {
    if (!HaengtVonXAb(k)) return true;
    switch (k->Art) {
    case 'K': return true;
    case '^': return IstX(k->Sohn) && !HaengtVonXAb(k->Sohn->Bruder);
    case '+':
    case '*':
    case '/':
    case 'N':
        for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
            if (!NurPotenzen(o)) return false;
        return true;
    default: return false;
    }
}

bool IstWinkelfunktion(char art) {
    const TFunktion* f = FunktionZuArt(art);
    return f && f->Winkelfunktion;
}

// Every function in the term takes x itself, and every power of e has x for exponent.
bool Schlicht(const TWurzel* t) {
    return JederKnoten(t, [](const TWurzel* k) {
        if (IstFunktion(k->Art)) return IstX(k->Sohn);
        if (k->Art == '^' && IstE(k->Sohn)) return IstX(k->Sohn->Bruder);
        return true;
    });
}

// The first level of trigonometry and of e- and ln-functions: their plain rules, on the
// functions of x themselves, besides the factor and sum rules.
bool SchlichteStufe(TThema thema, int stufe) {
    return stufe == 1 && (thema == TThema::Trigonometrie || thema == TThema::ExpLn);
}

// The top of the simplified term has the shape whose rule the topic teaches; at a first
// level of plain rules the term holds one of the topic's functions, all of x itself.
bool FormPasst(TThema thema, int stufe, const TWurzel* t) {
    if (!HaengtVonXAb(t)) return false;
    if (SchlichteStufe(thema, stufe))
        return Schlicht(t) && !JederKnoten(t, [&](const TWurzel* k) {
                   if (thema == TThema::Trigonometrie) return !IstWinkelfunktion(k->Art);
                   return k->Art != funktion::Logarithmus.Art && !(k->Art == '^' && IstE(k->Sohn));
               });
    const TWurzel* a = t->Sohn;
    switch (thema) {
    case TThema::PotenzSumme:
        return (t->Art == '+' || (t->Art == '^' && IstX(a))) && NurPotenzen(t);
    case TThema::Faktor:
        // -c*u and u/c are the factor rule's too.
        if (t->Art == 'N') return HaengtVonXAb(a);
        if (t->Art == '/') return !HaengtVonXAb(a->Bruder);
        [[fallthrough]];
    case TThema::Produkt: {
        if (t->Art != '*') return false;
        int variabel = 0, konstant = 0;
        for (const TWurzel* f = a; f; f = f->Bruder)
            ++(HaengtVonXAb(f) ? variabel : konstant);
        return thema == TThema::Faktor ? konstant > 0 : konstant == 0 && variabel >= 2;
    }
    case TThema::Quotient: return t->Art == '/' && HaengtVonXAb(a->Bruder);
    case TThema::Kette:
        if (IstFunktion(t->Art)) return !IstX(a);
        if (t->Art != '^') return false;
        if (IstE(a)) return !IstX(a->Bruder);
        return HaengtVonXAb(a) && !IstX(a) && !HaengtVonXAb(a->Bruder);
    case TThema::ExpLn:
        return (t->Art == '^' && IstE(a) && HaengtVonXAb(a->Bruder)) ||
               t->Art == funktion::Logarithmus.Art;
    case TThema::Trigonometrie: return IstWinkelfunktion(t->Art);
    case TThema::Gemischt:
    case TThema::Kurvendiskussion: return true;
    }
    return false;
}

// The rules of the Rechenweg's first step for an exercise of the topic: the chain rule
// goes by the rule of its outer function where that has a rule of its own.
bool RegelPasst(TThema thema, int stufe, const TRechenschritt& schritt) {
    auto eine = [&](std::initializer_list<TRegel> regeln) {
        return std::find(regeln.begin(), regeln.end(), schritt.Regel) != regeln.end();
    };
    if (SchlichteStufe(thema, stufe) &&
        eine({TRegel::Summenregel, TRegel::SummenregelViele, TRegel::Faktorregel}))
        return true;
    const bool grundfunktion = schritt.Regel == TRegel::Grundfunktion;
    switch (thema) {
    case TThema::PotenzSumme:
        return eine({TRegel::Summenregel, TRegel::SummenregelViele, TRegel::Potenzregel});
    case TThema::Faktor: return eine({TRegel::Faktorregel});
    case TThema::Produkt: return eine({TRegel::Produktregel});
    case TThema::Quotient: return eine({TRegel::Quotientenregel});
    case TThema::Kette:
        return eine({TRegel::Kettenregel, TRegel::Potenzregel, TRegel::Exponentialfunktion});
    case TThema::ExpLn:
        return eine({TRegel::Kettenregel, TRegel::Exponentialfunktion, TRegel::EFunktion}) ||
               (grundfunktion && schritt.Funktion == funktion::Logarithmus.Art);
    case TThema::Trigonometrie:
        return eine({TRegel::Kettenregel}) ||
               (grundfunktion && IstWinkelfunktion(schritt.Funktion));
    case TThema::Gemischt:
    case TThema::Kurvendiskussion: break;
    }
    return true;
}

// The chain rules of a Rechenweg, and whether one of them has an inner function that
// needs a function's rule of its own (a chain, a basic function, a product, a quotient).
struct TKetten {
    int Anzahl = 0;
    bool Verschachtelt = false;
};
bool FunktionsRegel(TRegel r) {
    return r == TRegel::Kettenregel || r == TRegel::Grundfunktion || r == TRegel::EFunktion ||
           r == TRegel::Exponentialfunktion || r == TRegel::AllgemeinePotenzregel ||
           r == TRegel::Produktregel || r == TRegel::Quotientenregel;
}
bool EnthaeltFunktionsRegel(const TRechenschritt& s) {
    for (const TRechenschritt& k : s.Schritte)
        if (FunktionsRegel(k.Regel) || EnthaeltFunktionsRegel(k)) return true;
    return false;
}
void KettenZaehlen(const TRechenschritt& s, TKetten& ketten, int& produkte) {
    if (s.Regel == TRegel::Kettenregel) {
        ++ketten.Anzahl;
        ketten.Verschachtelt = ketten.Verschachtelt || EnthaeltFunktionsRegel(s);
    }
    produkte += s.Regel == TRegel::Produktregel;
    for (const TRechenschritt& k : s.Schritte)
        KettenZaehlen(k, ketten, produkte);
}

// A power of x with an exponent other than a whole one from 1, or x in a denominator.
bool HatBesonderePotenz(const TWurzel* t) {
    return !JederKnoten(t, [](const TWurzel* k) {
        if (k->Art == '/') return !HaengtVonXAb(k->Sohn->Bruder);
        if (k->Art != '^' || !IstX(k->Sohn)) return true;
        const double e = TermWert(k->Sohn->Bruder, AufgabenVariable, 0, {});
        return e >= 1 && e == std::floor(e);
    });
}

// The rule that each level adds to its topic's (Aufgaben.h), by the Rechenweg's steps.
bool StufenregelPasst(TThema thema, int stufe, const TWurzel* t, const TRechenschritt& anfang) {
    TKetten ketten;
    int produkte = 0;
    KettenZaehlen(anfang, ketten, produkte);
    const bool oben = stufe == HoechsteStufe;
    switch (thema) {
    case TThema::PotenzSumme: return !oben || HatBesonderePotenz(t);
    case TThema::Faktor:
    case TThema::Produkt: return oben ? ketten.Anzahl > 0 : ketten.Anzahl == 0;
    case TThema::Quotient: return oben ? ketten.Anzahl + produkte > 0 : ketten.Anzahl == 0;
    case TThema::Kette:
    case TThema::ExpLn:
    case TThema::Trigonometrie:
        if (SchlichteStufe(thema, stufe)) return ketten.Anzahl == 0;
        return oben ? ketten.Verschachtelt : ketten.Anzahl == 1 && !ketten.Verschachtelt;
    case TThema::Gemischt:
    case TThema::Kurvendiskussion: break;
    }
    return true;
}

// Whether the term and its derivative stay within the range of double at nine points in
// ten of [-10, 10] inside the mark's interval: the check of an answer needs their values.
bool Zahlenbereich(const TWurzel* term, const TBereichsmarke& bereich) {
    const TWertProgramm programm = WertProgramm(term, AufgabenVariable);
    int punkte = 0, endlich = 0;
    for (int i = 0; i < 200; ++i) {
        const double x = -10 + (i + 0.5) / 10;
        if (x <= bereich.Unten || x >= bereich.Oben) continue;
        const TWerte w = Werte(programm, x, {});
        ++punkte;
        endlich += std::isfinite(w.f) && std::isfinite(w.f1);
    }
    return endlich * 10 >= punkte * 9;
}

// How hard an exercise is: its Rechenweg's steps, then the length of its term.
struct TSchwere {
    int Schritte;
    std::size_t Laenge;
    auto operator<=>(const TSchwere&) const = default;
};

// How hard the exercises of each topic are at each level, from and up to: each level is
// harder than the one below in all its exercises, and no exercise belongs to two.
struct TFenster {
    TSchwere Ab, Bis;
};
constexpr TSchwere Beliebig{99, 999};
constexpr TFenster Stufenfenster[][3] = {
    {{{0, 0}, {4, 99}}, {{5, 0}, {6, 99}}, {{7, 0}, Beliebig}}, // Potenz- und Summenregel
    {{{0, 0}, {2, 99}}, {{3, 0}, {4, 99}}, {{5, 0}, Beliebig}}, // Faktorregel
    {{{0, 0}, {3, 99}}, {{4, 0}, {4, 99}}, {{5, 0}, Beliebig}}, // Produktregel
    {{{0, 0}, {4, 99}}, {{5, 0}, {5, 99}}, {{6, 0}, Beliebig}}, // Quotientenregel
    {{{0, 0}, {2, 99}}, {{3, 0}, {3, 99}}, {{4, 0}, Beliebig}}, // Kettenregel
    {{{0, 0}, {2, 99}}, {{3, 0}, {3, 99}}, {{4, 0}, Beliebig}}, // e- und ln-Funktion
    {{{0, 0}, {2, 99}}, {{3, 0}, {3, 99}}, {{4, 0}, Beliebig}}, // Trigonometrische Funktionen
};

bool SchwerePasst(TThema thema, int stufe, TSchwere schwere) {
    if (thema == TThema::Gemischt) return true;
    const TFenster& f =
        Stufenfenster[static_cast<std::size_t>(thema)][static_cast<std::size_t>(stufe - 1)];
    return f.Ab <= schwere && schwere <= f.Bis;
}

// An exercise's kind: its outer function and the shape of its inner one, with every
// number and constant factor gone and signs and order alike, so that cos(7*x-1) and
// cos(4*x+9) are one kind, sin(7*x) and cos(7*x) two.
std::string Art(const TWurzel* k) {
    if (!HaengtVonXAb(k)) return "#";
    if (k->Art == 'N') return Art(k->Sohn);
    std::vector<std::string> teile;
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
        if (k->Art != '*' || HaengtVonXAb(o)) teile.push_back(Art(o));
    if (k->Art == '*' && teile.size() == 1) return teile[0];
    if (k->Art == '+' || k->Art == '*') std::sort(teile.begin(), teile.end());
    std::string s = k->Art == 'K' ? std::string(k->Wert.Text()) : std::string(1, k->Art);
    s += '(';
    for (const std::string& t : teile)
        s += t + ',';
    return s + ')';
}

// The kind of an outer function's argument, of a power's base or of e's exponent; none
// for sums, products and quotients.
std::string InnereArt(const TWurzel* t) {
    if (IstFunktion(t->Art)) return Art(t->Sohn);
    if (t->Art != '^') return "";
    return Art(IstE(t->Sohn) ? t->Sohn->Bruder : t->Sohn);
}

// Whether a text read and simplified has the topic's shape, with its form up to
// commuting in `schluessel`, its kind in `art` and its inner function's in `innen`:
// the cheap first look at a draw.
bool Vorpruefen(std::string text, TThema thema, int stufe, std::string& schluessel,
                std::string& art, std::string& innen) {
    try {
        std::optional<TBefehlsterme> terme =
            BefehlsTermeBilden(text, AufgabenVariable, TBefehlsweg::Ableiten);
        if (!terme || terme->Ableitungen.empty()) return false;
        if (!FormPasst(thema, stufe, terme->Term.get())) return false;
        schluessel = VertauschungsSchluessel(terme->Term.get());
        art = Art(terme->Term.get());
        innen = InnereArt(terme->Term.get());
    } catch (const Gleitkommaueberlauf&) {
        return false;
    } catch (const TermZuGross&) {
        return false;
    }
    return true;
}

// The exercise of a text, when the engine keeps it for the topic and level.
std::optional<TAufgabe> Pruefen(std::string text, TThema thema, int stufe) {
    TAufgabe a;
    a.Term = text;
    a.Thema = thema;
    a.Stufe = stufe;
    try {
        std::optional<TBefehlsterme> terme =
            BefehlsTermeBilden(text, AufgabenVariable, TBefehlsweg::Ableiten);
        if (!terme || terme->Ableitungen.empty()) return std::nullopt;
        if (!FormPasst(thema, stufe, terme->Term.get())) return std::nullopt;
        // The Rechenweg's checks first: they turn most drawn terms away.
        std::optional<TRechenweg> weg = RechenwegBilden(a.Term, AufgabenVariable);
        if (!weg) return std::nullopt;
        if (!RegelPasst(thema, stufe, weg->Anfang) ||
            !StufenregelPasst(thema, stufe, terme->Term.get(), weg->Anfang) ||
            !SchwerePasst(thema, stufe, {RechenwegSchritte(weg->Anfang), a.Term.size()}))
            return std::nullopt;
        std::optional<TBereichsmarke> bereich =
            BereichBestimmen(terme->Term.get(), AufgabenVariable);
        if (!bereich || !Zahlenbereich(terme->Term.get(), *bereich)) return std::nullopt;
        a.Bereich = std::move(bereich->Text);
        a.BereichLatex = std::move(bereich->Latex);
        a.Ableitung = SchulformText(terme->Ableitungen.front().get(), AufgabenVariable);
        if (a.Ableitung.size() > AbleitungsLaenge[static_cast<std::size_t>(stufe - 1)] ||
            a.Ableitung == "0")
            return std::nullopt;
        a.Regel = weg->Anfang.Regel;
        a.Funktion = weg->Anfang.Funktion;
        a.Formel = FormelText(weg->Anfang);
    } catch (const Gleitkommaueberlauf&) {
        return std::nullopt;
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
    return a;
}

} // namespace

std::string AufgabenArt(const TWurzel* term) {
    return Art(term);
}

const char* ThemaName(TThema thema) {
    const auto i = static_cast<std::size_t>(thema);
    return Namen[i] ? Namen[i] : RegelName(ThemenRegeln[i - 1]).data();
}

std::optional<TThema> ThemaAusName(std::string_view name) {
    auto klein = [](std::string_view s) {
        std::string k(s);
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return k;
    };
    for (TThema t : AlleThemen)
        if (klein(ThemaName(t)) == klein(name)) return t;
    return std::nullopt;
}

namespace {

// The numbers of a text outside of constant exponents: its coefficients and summands
// from 2.
std::vector<int> Koeffizienten(const std::string& text) {
    std::vector<int> zahlen;
    int hoch = 0; // the depth of parentheses of an exponent, 0 outside
    int tiefe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++tiefe;
            // The exponent of e is a function of x with coefficients of its own.
            const bool e = i > 1 && text[i - 2] == 'e' &&
                           (i == 2 || !std::isalpha(static_cast<unsigned char>(text[i - 3])));
            if (i > 0 && text[i - 1] == '^' && hoch == 0 && !e) hoch = tiefe;
        } else if (c == ')') {
            if (hoch == tiefe) hoch = 0;
            --tiefe;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        std::size_t ende = i;
        while (ende < text.size() && std::isdigit(static_cast<unsigned char>(text[ende])))
            ++ende;
        const int zahl = std::stoi(text.substr(i, ende - i));
        if (hoch == 0 && (i == 0 || text[i - 1] != '^') && zahl >= 2) zahlen.push_back(zahl);
        i = ende - 1;
    }
    return zahlen;
}

// Draws of the topic's shape, waiting for their turn on the sheet.
struct TKandidat {
    std::string Text;
    std::string Art, Innen;
    TThema Thema;
};

// How often a sheet holds an exercise's kind, its inner function's kind and, of its
// numbers, the one it holds most.
class TVielfalt {
  public:
    std::tuple<std::size_t, std::size_t, std::size_t> Wiederholung(const TKandidat& k) const {
        std::size_t zahl = 0;
        for (int z : Koeffizienten(k.Text))
            zahl = std::max(zahl, Anzahl(zahlen_, z));
        // Inner kind and numbers weigh alike: neither is bought with the other.
        const std::size_t innen = k.Innen.empty() ? 0 : Anzahl(innen_, k.Innen);
        return {Anzahl(arten_, k.Art), innen + zahl, zahl};
    }
    void Gesetzt(const TKandidat& k) {
        ++arten_[k.Art];
        if (!k.Innen.empty()) ++innen_[k.Innen];
        std::vector<int> z = Koeffizienten(k.Text);
        std::sort(z.begin(), z.end());
        z.erase(std::unique(z.begin(), z.end()), z.end());
        for (int zahl : z)
            ++zahlen_[zahl];
    }

  private:
    template <class K> static std::size_t Anzahl(const std::map<K, std::size_t>& m, const K& k) {
        const auto i = m.find(k);
        return i == m.end() ? 0 : i->second;
    }
    std::map<std::string, std::size_t> arten_, innen_;
    std::map<int, std::size_t> zahlen_;
};

// The draws on offer for each place on a sheet: the sheet takes the one whose kind it
// holds least often, then whose inner function's kind, then whose numbers, once the
// engine keeps it; the others wait for
// later places. The whole check runs only on the one taken.
constexpr std::size_t Auswahl = 40;
constexpr std::size_t Nachschub = 8;

} // namespace

std::vector<TAufgabe> AufgabenBilden(TThema thema, int stufe, std::size_t anzahl,
                                     std::uint64_t saat) {
    if (thema == TThema::Kurvendiskussion) return KurvenAufgabenBilden(stufe, anzahl, saat);
    stufe = std::clamp(stufe, 1, HoechsteStufe);
    TWuerfel wuerfel(saat * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(thema) * 8 +
                     static_cast<std::uint64_t>(stufe));
    std::vector<TAufgabe> aufgaben;
    std::set<std::string> gesehen, vertauscht;
    TVielfalt vielfalt;
    std::vector<TKandidat> angebot;
    std::size_t versuch = 0;
    const std::size_t versuche = 200 * anzahl + 200;
    // Mixed sets go round the topics, so that every rule comes up.
    std::size_t runde = static_cast<std::size_t>(wuerfel.Zahl(0, 6));
    while (aufgaben.size() < anzahl) {
        const TThema t = thema != TThema::Gemischt ? thema : AlleThemen[runde % 7];
        auto vomThema = [&] {
            return static_cast<std::size_t>(std::count_if(
                angebot.begin(), angebot.end(), [&](const TKandidat& k) { return k.Thema == t; }));
        };
        // Fresh ones for every place, that kinds the grammar draws rarely come up too.
        auto nachziehen = [&] {
            for (std::size_t n = vomThema(), neu = 0;
                 (n < Auswahl || neu < Nachschub) && versuch < versuche; ++versuch) {
                std::string text = TermZiehen(wuerfel, t, stufe);
                // e^(ln(u)) is u, which no textbook would set as an exercise.
                if (text.find("e^(" + std::string(funktion::Logarithmus.Name) + "(") !=
                    std::string::npos)
                    continue;
                if (!gesehen.insert(text).second) continue;
                std::string schluessel, art, innen;
                if (!Vorpruefen(text, t, stufe, schluessel, art, innen) ||
                    !vertauscht.insert(schluessel).second)
                    continue;
                angebot.push_back({std::move(text), std::move(art), std::move(innen), t});
                ++n;
                ++neu;
            }
        };
        nachziehen();
        std::optional<TAufgabe> gesetzt;
        while (!gesetzt) {
            auto beste = angebot.end();
            std::tuple<std::size_t, std::size_t, std::size_t> wenigste;
            for (auto k = angebot.begin(); k != angebot.end(); ++k) {
                if (k->Thema != t) continue;
                const std::tuple<std::size_t, std::size_t, std::size_t> w =
                    vielfalt.Wiederholung(*k);
                if (beste == angebot.end() || w < wenigste) {
                    beste = k;
                    wenigste = w;
                }
            }
            if (beste == angebot.end()) {
                if (versuch >= versuche) return aufgaben;
                nachziehen();
                continue;
            }
            gesetzt = Pruefen(beste->Text, t, stufe);
            if (gesetzt) vielfalt.Gesetzt(*beste);
            angebot.erase(beste);
        }
        aufgaben.push_back(std::move(*gesetzt));
        ++runde;
    }
    return aufgaben;
}

std::string FormelLesbar(std::string_view formel) {
    std::string s;
    // Signs inside an exponent stay close: u^(n-1).
    int hoch = 0, tiefe = 0;
    for (std::size_t i = 0; i < formel.size(); ++i) {
        const char c = formel[i];
        const char vor = i > 0 ? formel[i - 1] : ' ';
        if (c == '(') {
            ++tiefe;
            if (vor == '^' && hoch == 0) hoch = tiefe;
        } else if (c == ')') {
            if (hoch == tiefe) hoch = 0;
            --tiefe;
        }
        if (c == '*') {
            s += "·";
        } else if ((c == '+' || c == '-') && hoch == 0 && vor != '(' && vor != ' ' && vor != '=') {
            s += ' ';
            s += c;
            s += ' ';
        } else {
            s += c;
        }
    }
    return s;
}

std::string AufgabenblattText(const std::vector<TAufgabe>& aufgaben, bool loesungen) {
    std::string s;
    for (std::size_t i = 0; i < aufgaben.size(); ++i) {
        s += std::to_string(i + 1) + ". f(x) = " + aufgaben[i].Term;
        if (!aufgaben[i].Bereich.empty()) s += " für " + aufgaben[i].Bereich;
        s += '\n';
    }
    if (!loesungen) return s;
    s += "\nLösungen\n";
    for (std::size_t i = 0; i < aufgaben.size(); ++i)
        s += std::to_string(i + 1) + ". " +
             (aufgaben[i].Thema == TThema::Kurvendiskussion
                  ? ExtrempunkteText(aufgaben[i].Extrempunkte)
                  : "f '(x) = " + aufgaben[i].Ableitung) +
             '\n';
    return s;
}

const char* AufgabenFrage(TThema thema) {
    return thema == TThema::Kurvendiskussion ? "Bestimmen Sie die Extrempunkte von"
                                             : "Bilden Sie die Ableitung von";
}

const char* BlattFrage(TThema thema) {
    return thema == TThema::Kurvendiskussion ? "Bestimmen Sie jeweils die Extrempunkte."
                                             : "Bilden Sie jeweils die Ableitung.";
}

namespace {

std::string Latex(const std::string& text) {
    // Every text here is one the writer wrote, which the reader takes back.
    std::optional<std::string> latex = LatexAusText(text);
    return latex ? *latex : "\\text{" + text + "}";
}

std::string SchulformLatex(const std::string& text) {
    std::optional<std::string> latex = SchulformLatexAusText(text);
    return latex ? *latex : "\\text{" + text + "}";
}

std::string MarkeLatex(const TAufgabe& a) {
    return a.BereichLatex.empty() ? "" : " \\quad \\text{für } " + a.BereichLatex;
}

} // namespace

namespace {

// A formula's height in millimetres at 12 pt as LaTeX sets it, fractions higher.
double LatexHoehe(const std::string& text) {
    return text.find('/') == std::string::npos ? 8 : 16;
}

// The pages of one sheet under its title: LaTeX spreads the room between the
// exercises of a page itself (\vfill); the plan decides which stand on which page,
// so that every page can name its number among all.
std::string LatexSeiten(const std::vector<std::string>& zeilen, const std::string& titel,
                        bool arbeit, TThema thema) {
    std::vector<double> hoehen;
    for (const std::string& z : zeilen)
        hoehen.push_back(LatexHoehe(z));
    TSeitenmass mass;
    mass.Hoehe = 252;
    mass.ErsterKopf = arbeit ? 36 : 16;
    mass.Folgekopf = 14;
    mass.Luecke = arbeit ? 24 : 5;
    mass.HoechsteLuecke = mass.Luecke;
    std::string s;
    for (const TBlattseite& seite : SeitenAufteilen(hoehen, mass, titel)) {
        if (seite.Nummer > 1) s += "\\newpage\n";
        s += "\\fancyfoot[C]{\\small " + seite.SeitenText + "}\n";
        if (seite.Nummer == 1) {
            s += "{\\Large\\bfseries " + titel + "}\\par\\medskip\n";
            if (arbeit)
                s += "Name: \\rule{0.36\\textwidth}{0.4pt}\\hfill Klasse: "
                     "\\rule{0.1\\textwidth}{0.4pt}\\hfill Datum: \\rule{0.16\\textwidth}{0.4pt}"
                     "\\par\\medskip\n" +
                     std::string(BlattFrage(thema)) + "\\par\n";
            s += "\\bigskip\n";
        } else {
            s += "{\\small " + titel + "\\hfill " + seite.SeitenText +
                 "}\\par\\vspace{-1ex}\\rule{\\textwidth}{0.4pt}\\par\\bigskip\n";
        }
        for (const TSeiteneintrag& e : seite.Eintraege)
            s += "\\makebox[2.5em][l]{" + std::to_string(e.Index + 1) + ".}" + zeilen[e.Index] +
                 (arbeit ? "\\par\\vfill\n" : "\\par\\medskip\n");
    }
    return s;
}

} // namespace

std::string AufgabenblattLatex(const std::vector<TAufgabe>& aufgaben, TThema thema, int stufe,
                               bool loesungen) {
    std::string s = "\\documentclass[a4paper,12pt]{article}\n"
                    "\\usepackage[T1]{fontenc}\n"
                    "\\usepackage[utf8]{inputenc}\n"
                    "\\usepackage{amsmath}\n"
                    "\\usepackage{amssymb}\n"
                    "\\usepackage[a4paper,left=18mm,right=18mm,top=15mm,bottom=22mm,"
                    "footskip=10mm]{geometry}\n"
                    "\\usepackage{fancyhdr}\n"
                    "\\pagestyle{fancy}\n"
                    "\\fancyhf{}\n"
                    "\\renewcommand{\\headrulewidth}{0pt}\n"
                    "\\setlength{\\parindent}{0pt}\n"
                    "\\begin{document}\n";
    const std::string kopf = std::string(ThemaName(thema)) + ", Stufe " + std::to_string(stufe);
    std::vector<std::string> zeilen;
    for (const TAufgabe& a : aufgaben)
        zeilen.push_back("$\\displaystyle f(x) = " + Latex(a.Term) + MarkeLatex(a) + "$");
    s += LatexSeiten(zeilen, "Übungsblatt: " + kopf, true, thema);
    if (loesungen) {
        zeilen.clear();
        for (const TAufgabe& a : aufgaben)
            zeilen.push_back(a.Thema == TThema::Kurvendiskussion
                                 ? "$" + ExtrempunkteLatex(a.Extrempunkte) + "$"
                                 : "$\\displaystyle f'(x) = " + SchulformLatex(a.Ableitung) + "$");
        s += "\\newpage\n\\setcounter{page}{1}\n" +
             LatexSeiten(zeilen, "Lösungen: " + kopf, false, thema);
    }
    return s + "\\end{document}\n";
}

std::string VertauschungsSchluessel(const TWurzel* k) {
    std::string s(1, k->Art);
    s += k->Wert.Text();
    std::vector<std::string> kinder;
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
        kinder.push_back(VertauschungsSchluessel(o));
    if (k->Art == '+' || k->Art == '*') std::sort(kinder.begin(), kinder.end());
    s += '(';
    for (const std::string& c : kinder)
        s += c + ',';
    return s + ')';
}

int RechenwegSchritte(const TRechenschritt& s) {
    int n = 1;
    // A constant summand's step, (5)' = 0, makes an exercise no harder.
    for (const TRechenschritt& k : s.Schritte)
        if (k.Regel != TRegel::Konstante) n += RechenwegSchritte(k);
    return n;
}
