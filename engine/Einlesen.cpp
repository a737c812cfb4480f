// The term reader: cleans a line of user text and reads it by recursive descent,
// splitting each piece at its weakest top-level operator.
#include "Einlesen.h"

#include "Funktionen.h"
#include "Stapel.h"
#include "Zahlen.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

bool IstBuchstabe(char c) {
    return c >= 'a' && c <= 'z';
}
bool IstOperatorZeichen(char c) {
    return c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

// The records of one reading and, while the text is cleaned, the place in the text as
// given of each character of the cleaned text (parentheses added stand where they were
// added: at the start, or at the end). Only a reading that is asked for its records
// keeps one.
struct Aufzeichnung {
    TLeseprotokoll& protokoll;
    std::size_t textLaenge; // of the text as given
    std::vector<std::size_t> herkunft;

    void Neu(TLesartArt art, std::size_t stelle, std::size_t laenge, std::string gelesen) {
        protokoll.Lesarten.push_back({art, stelle, laenge, std::move(gelesen)});
    }
};

bool IstAlphabet(char c) {
    return IstOperatorZeichen(c) || IstZiffer(c) || IstBuchstabe(c) || c == '(' || c == ')';
}

// The bytes of the character that begins at i: a UTF-8 sequence, or a single byte
// where the text is no valid UTF-8 there.
std::size_t Zeichenlaenge(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t soll = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    std::size_t n = 1;
    while (n < soll && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80)
        ++n;
    return n;
}

// The records of the characters that the filter drops or changes. A point or comma
// with a digit behind it belongs to a number: the digits, points and commas around it
// (without those at its end) are one record, read as the digits alone.
void FilterAufzeichnen(std::string_view text, Aufzeichnung& a) {
    auto Zahlteil = [](char z) { return IstZiffer(z) || z == '.' || z == ','; };
    std::vector<TLesart>& lesarten = a.protokoll.Lesarten;
    std::size_t vorne = 0, tiefe = 0; // as the filter balances the parentheses
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const bool auf = c == '(' || c == '[' || c == '{';
        const bool zu = c == ')' || c == ']' || c == '}';
        if (auf || zu || IstAlphabet(c)) {
            if (auf) ++tiefe;
            if (zu) {
                if (tiefe > 0)
                    --tiefe;
                else
                    ++vorne;
            }
            if (c != '(' && c != ')' && (auf || zu))
                a.Neu(TLesartArt::Klammerersatz, i, 1, auf ? "(" : ")");
            a.herkunft.push_back(i);
            ++i;
        } else if ((c == '.' || c == ',') && i + 1 < text.size() && IstZiffer(text[i + 1])) {
            std::size_t anfang = i, ende = i;
            while (anfang > 0 && Zahlteil(text[anfang - 1]))
                --anfang;
            while (ende < text.size() && Zahlteil(text[ende]))
                ++ende;
            while (text[ende - 1] == '.' || text[ende - 1] == ',')
                --ende;
            // The separators before this one belong to the number now.
            while (!lesarten.empty() && lesarten.back().Art == TLesartArt::Ueberlesen &&
                   lesarten.back().Stelle >= anfang)
                lesarten.pop_back();
            std::string ziffern;
            for (char z : text.substr(anfang, ende - anfang))
                if (IstZiffer(z)) ziffern += z;
            a.Neu(TLesartArt::Dezimalzahl, anfang, ende - anfang, std::move(ziffern));
            for (; i < ende; ++i)
                if (IstZiffer(text[i])) a.herkunft.push_back(i);
        } else {
            const std::size_t n = Zeichenlaenge(text, i);
            a.Neu(TLesartArt::Ueberlesen, i, n, {});
            i += n;
        }
    }
    if (vorne) a.Neu(TLesartArt::KlammerErgaenzt, 0, 0, std::string(vorne, '('));
    if (tiefe) a.Neu(TLesartArt::KlammerErgaenzt, text.size(), 0, std::string(tiefe, ')'));
    a.herkunft.insert(a.herkunft.begin(), vorne, 0);
    a.herkunft.insert(a.herkunft.end(), tiefe, text.size());
}

// Brackets and braces become parentheses; characters outside the alphabet go; a ")"
// without partner gets a "(" at the very start, every "(" still open a ")" at the end.
void FilternUndAusgleichen(std::string& text) {
    // Most texts need none of it: only the alphabet, parentheses in pairs.
    std::size_t offen = 0;
    bool sauber = true;
    for (char c : text) {
        if (c == '(') {
            ++offen;
        } else if (c == ')') {
            if (offen == 0) {
                sauber = false;
                break;
            }
            --offen;
        } else if (!IstOperatorZeichen(c) && !IstZiffer(c) && !IstBuchstabe(c)) {
            sauber = false;
            break;
        }
    }
    if (sauber && offen == 0) return;
    std::string gefiltert;
    gefiltert.reserve(text.size());
    std::size_t vorne = 0; // parentheses inserted at the start
    std::size_t tiefe = 0;
    for (char c : text) {
        if (c == '[' || c == '{') c = '(';
        if (c == ']' || c == '}') c = ')';
        if (c == '(') {
            ++tiefe;
        } else if (c == ')') {
            if (tiefe > 0)
                --tiefe;
            else
                ++vorne;
        } else if (!IstOperatorZeichen(c) && !IstZiffer(c) && !IstBuchstabe(c)) {
            continue;
        }
        gefiltert += c;
    }
    text = std::string(vorne, '(') + gefiltert + std::string(tiefe, ')');
}

// The records of the runs of signs before the sign collapsing, and the places of the
// text that it leaves: every run of two or more signs becomes one sign, a minus sign
// when it holds an odd number of them, which stands where the run began.
void VorzeichenAufzeichnen(std::string_view text, Aufzeichnung& a) {
    auto IstVorzeichen = [](char c) { return c == '+' || c == '-'; };
    std::vector<std::size_t> herkunft;
    herkunft.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t ende = i + 1;
        if (IstVorzeichen(text[i]))
            while (ende < text.size() && IstVorzeichen(text[ende]))
                ++ende;
        herkunft.push_back(a.herkunft[i]);
        if (ende - i >= 2) {
            const auto minus = std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                          text.begin() + static_cast<std::ptrdiff_t>(ende), '-');
            a.Neu(TLesartArt::Vorzeichenfolge, a.herkunft[i],
                  a.herkunft[ende - 1] + 1 - a.herkunft[i], minus % 2 ? "-" : "+");
        }
        i = ende;
    }
    a.herkunft.swap(herkunft);
}

// One pass of the sign collapsing: -- becomes +, then ++ becomes +, then +- becomes -,
// then -+ becomes -, each repeated from the leftmost pair until none is left. Each
// rule is done in one scan that gives what the repeated leftmost replacement gives.
// Returns whether any pair was found.
bool VorzeichenDurchgang(std::string& text) {
    // Without two signs side by side no rule applies.
    bool paar = false;
    for (std::size_t i = 0; i + 1 < text.size() && !paar; ++i)
        paar = (text[i] == '+' || text[i] == '-') && (text[i + 1] == '+' || text[i + 1] == '-');
    if (!paar) return false;
    bool gefunden = false;
    std::string aus;
    aus.reserve(text.size());
    // -- to +: a new "+" never forms a "--", so the pairs do not overlap.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            aus += '+';
            ++i;
            gefunden = true;
        } else {
            aus += text[i];
        }
    }
    text.swap(aus);
    aus.clear();
    // ++ to +: a run of plus signs shrinks to one.
    for (char c : text) {
        if (c == '+' && !aus.empty() && aus.back() == '+') {
            gefunden = true;
            continue;
        }
        aus += c;
    }
    text.swap(aus);
    aus.clear();
    // +- to -: every plus sign directly before a minus sign goes.
    for (char c : text) {
        if (c == '-')
            while (!aus.empty() && aus.back() == '+') {
                aus.pop_back();
                gefunden = true;
            }
        aus += c;
    }
    text.swap(aus);
    aus.clear();
    // -+ to -: every plus sign directly behind a minus sign goes.
    for (char c : text) {
        if (c == '+' && !aus.empty() && aus.back() == '-') {
            gefunden = true;
            continue;
        }
        aus += c;
    }
    text.swap(aus);
    return gefunden;
}

// The reader works on pieces of the one cleaned text. Its parentheses are balanced,
// and so is every piece the descent hands on, so a parenthesis pairs within a piece
// exactly as within the whole text: the partner of each is looked up, not searched.
// Likewise the next operator at the same depth and the weakest one up to the end of
// that depth: a piece that a function name, a sign or a divisor opens is the rest of
// a larger one (sinsinsin…x, x/x/x/…), and finding its main operator by a walk along
// the whole rest at every level would make the reader quadratic.
struct Leser {
    std::string_view text;
    const std::int32_t* partner;
    // naechster[i]: the first position j >= i at the depth of i that holds an operator
    // character, skipping parenthesised groups; where the depth of i ends first, the
    // position of the ")" that ends it, or the text's length. Defined up to i == length.
    const std::int32_t* naechster;
    // schwaechster[i]: the position in Rangfolge of the weakest operator from i to the
    // end of the depth of i, skipping groups, or Rangfolge's length when there is none.
    const std::uint8_t* schwaechster;
    // The nesting of the piece being read, bounded by LeseTiefe.
    mutable std::ptrdiff_t tiefe = 0;
    // Where the reading is asked for its records: the records, and each position's
    // place in the text as given.
    Aufzeichnung* aufzeichnung = nullptr;

    explicit Leser(std::string_view t) : text(t) {
        // Short texts, the usual case, keep their lists on the stack.
        std::int32_t* p = kurz_;
        std::int32_t* n = kurzNaechster_;
        std::uint8_t* w = kurzSchwaechster_;
        if (t.size() > Kurz) {
            // Every entry is written below before it is read: no need to clear them.
            lang_ = std::make_unique_for_overwrite<std::int32_t[]>(2 * t.size() + 1);
            p = lang_.get();
            n = p + t.size();
            rang_ = std::make_unique_for_overwrite<std::uint8_t[]>(t.size() + 1);
            w = rang_.get();
        }
        // The open parentheses wait in the space of the second list, which is filled
        // only afterwards.
        std::int32_t* offen = n;
        std::size_t oben = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            p[i] = -1;
            if (t[i] == '(') {
                offen[oben++] = static_cast<std::int32_t>(i);
            } else if (t[i] == ')' && oben > 0) {
                const std::int32_t auf = offen[--oben];
                p[auf] = static_cast<std::int32_t>(i);
                p[i] = auf;
            }
        }
        constexpr auto Keiner = static_cast<std::uint8_t>(Rangfolge.size());
        n[t.size()] = static_cast<std::int32_t>(t.size());
        w[t.size()] = Keiner;
        for (std::size_t i = t.size(); i-- > 0;) {
            if (t[i] == '(' && p[i] >= 0) {
                n[i] = n[p[i] + 1];
                w[i] = w[p[i] + 1];
            } else if (IstOperatorZeichen(t[i])) {
                n[i] = static_cast<std::int32_t>(i);
                w[i] = std::min(w[i + 1], static_cast<std::uint8_t>(Rangfolge.find(t[i])));
            } else if (t[i] == '(' || t[i] == ')') {
                n[i] = static_cast<std::int32_t>(i);
                w[i] = Keiner;
            } else {
                n[i] = n[i + 1];
                w[i] = w[i + 1];
            }
        }
        partner = p;
        naechster = n;
        schwaechster = w;
    }
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;

    // The next operator at the depth of position i, or a position at or behind the
    // end of every piece that holds i.
    std::size_t NaechsterOperator(std::size_t i) const {
        return static_cast<std::size_t>(naechster[i]);
    }

  private:
    static constexpr std::size_t Kurz = 256;
    std::int32_t kurz_[Kurz];
    std::int32_t kurzNaechster_[Kurz + 1];
    std::uint8_t kurzSchwaechster_[Kurz + 1];
    std::unique_ptr<std::int32_t[]> lang_;
    std::unique_ptr<std::uint8_t[]> rang_;
};

// A piece of the cleaned text: the positions [anfang, ende).
struct Stueck {
    std::size_t anfang;
    std::size_t ende;
    bool leer() const { return anfang >= ende; }
};

std::string_view Text(const Leser& l, Stueck s) {
    return l.text.substr(s.anfang, s.ende - s.anfang);
}

// A record of the descent for the piece, at its place in the text as given. The records
// stay out of line, so that a reading that asks for none pays a test of a pointer.
[[gnu::noinline]] void Aufzeichnen(const Leser& l, TLesartArt art, Stueck s,
                                   std::string_view gelesen) {
    const std::vector<std::size_t>& herkunft = l.aufzeichnung->herkunft;
    const std::size_t anfang = herkunft[s.anfang];
    const std::size_t ende = std::min(l.aufzeichnung->textLaenge, herkunft[s.ende - 1] + 1);
    l.aufzeichnung->Neu(art, anfang, ende - anfang, std::string(gelesen));
}

// Whether one pair of parentheses encloses the whole piece.
bool Umklammert(const Leser& l, Stueck s) {
    return s.ende - s.anfang >= 2 && l.text[s.anfang] == '(' && l.text[s.ende - 1] == ')' &&
           l.partner[s.anfang] == static_cast<std::int32_t>(s.ende - 1);
}

// The state of one TeilTermEinlesen call: the node being filled and the text that
// remains to be read. OperandAnhaengen keeps the end of the operand chain and the
// last leaf of the run of leaves that opens it, so it never walks the chain.
struct Fuellung {
    const Leser& leser;
    TWurzel* knoten;
    Stueck rest;
    TWurzel* letzter = nullptr;       // last operand in the chain
    TWurzel* blattLaufEnde = nullptr; // last leaf of the leading run of leaves, if any
    bool einzelnesBlatt = false;      // the chain begins with exactly one leaf
};

void TeilTermEinlesen(const Leser& leser, TWurzel* knoten, Stueck text);

// A new node read from the piece, owned by the caller. Everything read below it hangs
// from it at all times, so that it goes whole when a node cannot be made.
TWurzel* Gelesen(const Leser& leser, Stueck text) {
    struct Ebene {
        const Leser& l;
        explicit Ebene(const Leser& leser) : l(leser) {
            if (++l.tiefe > LeseTiefe) {
                --l.tiefe;
                throw TermZuGross(TermZuGross::Tiefe{}, LeseTiefe);
            }
        }
        ~Ebene() { --l.tiefe; }
        Ebene(const Ebene&) = delete;
        Ebene& operator=(const Ebene&) = delete;
    } ebene(leser);
    TermZeiger neu(NeuerKnoten('E', {}, nullptr, nullptr));
    TeilTermEinlesen(leser, neu.get(), text);
    return neu.release();
}

// Whether a symbol's name looks like more than one symbol: digits in front of letters, as
// in 2x, or parentheses, as in (x+1)(x-1) and sqrt(x).
bool SiehtZusammengesetztAus(std::string_view name) {
    return IstZiffer(name.front()) || name.find('(') != std::string_view::npos;
}

[[gnu::noinline]] void BlattAufzeichnen(const Leser& l, Stueck s, char art) {
    const Stueck name{s.anfang + (l.text[s.anfang] == '-' ? 1 : 0), s.ende};
    const std::string_view gelesen = Text(l, name);
    if (art == 'K' && SiehtZusammengesetztAus(gelesen))
        Aufzeichnen(l, TLesartArt::Symbol, name, gelesen);
    if (art == 'Z' && gelesen.find_first_of("+-") != std::string_view::npos)
        Aufzeichnen(l, TLesartArt::Exponentzahl, name, gelesen);
}

// A number leaf, a symbol leaf, or the negation over a number leaf (-5 gives N[5]).
void BlattEinlesen(Fuellung& f, Stueck s) {
    const std::string_view text = Text(f.leser, s);
    char art = IstZahl(text) ? 'Z' : 'K';
    if (f.leser.aufzeichnung) BlattAufzeichnen(f.leser, s, art);
    if (text.front() == '-') {
        f.knoten->Sohn = NeuerKnoten(art, text.substr(1), nullptr, nullptr);
        f.knoten->Art = 'N';
    } else {
        f.knoten->Art = art;
        f.knoten->Wert = text;
    }
}

void VorneEinfuegen(Fuellung& f, TWurzel* neu) {
    neu->Bruder = f.knoten->Sohn;
    f.knoten->Sohn = neu;
}

void DahinterEinfuegen(Fuellung& f, TWurzel* vor, TWurzel* neu) {
    neu->Bruder = vor->Bruder;
    vor->Bruder = neu;
    if (f.letzter == vor) f.letzter = neu;
}

void HintenAnhaengen(Fuellung& f, TWurzel* neu) {
    f.letzter->Bruder = neu;
    f.letzter = neu;
}

// The divisor of a quotient is all the text behind its first "/": a/b/c is a divided
// by the product of b and c, unless the divisor stands in parentheses, as in a/(b/c).
void DivisorEinlesen(Fuellung& f) {
    TWurzel* divisor = Gelesen(f.leser, f.rest);
    if (divisor->Art == '/' && !Umklammert(f.leser, f.rest)) {
        divisor->Art = '*';
        if (f.leser.aufzeichnung)
            Aufzeichnen(f.leser, TLesartArt::Divisorprodukt, f.rest, Text(f.leser, f.rest));
    }
    f.knoten->Sohn->Bruder = divisor;
    f.letzter = divisor;
    f.rest = {f.rest.ende, f.rest.ende};
}

// Leaves of a sum or product do not keep the order of the text: a single leading
// leaf gets the new one in front of it, a run of leaves gets it at its end, and a
// non-leaf first operand gets it right behind itself.
void BlattEinordnen(Fuellung& f, TWurzel* blatt) {
    TWurzel* erster = f.knoten->Sohn;
    if (!IstBlatt(erster)) {
        DahinterEinfuegen(f, erster, blatt);
    } else if (f.einzelnesBlatt) {
        VorneEinfuegen(f, blatt);
        f.einzelnesBlatt = false; // the run is now the new leaf and the old first one
    } else {
        DahinterEinfuegen(f, f.blattLaufEnde, blatt);
        f.blattLaufEnde = blatt;
    }
}

// Links the operand, which the caller hands over, into the node.
void OperandAnhaengen(Fuellung& f, TWurzel* operand) {
    TWurzel* k = f.knoten;
    if (!k->Sohn) {
        k->Sohn = operand;
        f.letzter = operand;
        if (IstBlatt(operand)) {
            f.blattLaufEnde = operand;
            f.einzelnesBlatt = true;
        }
        if (k->Art == '/') DivisorEinlesen(f);
        return;
    }
    if ((k->Art == '+' || k->Art == '*') && IstBlatt(operand)) {
        BlattEinordnen(f, operand);
        return;
    }
    if (k->Art == '-') {
        TermZeiger eigen(operand);
        operand = NeuerOperator('N', operand);
        eigen.release();
    }
    HintenAnhaengen(f, operand);
}

// The kind of the main operator: the weakest one at the top level, or 0 when there is
// none. A leading minus sign is a sign, not an operator.
char HauptOperator(const Leser& l, Stueck s) {
    std::size_t i = s.anfang + (l.text[s.anfang] == '-' ? 1 : 0);
    std::size_t beste = Rangfolge.size();
    // A piece that reaches the end of its depth has its weakest operator noted.
    if (s.ende == l.text.size() || l.text[s.ende] == ')')
        beste = l.schwaechster[i];
    else
        for (i = l.NaechsterOperator(i); i < s.ende; i = l.NaechsterOperator(i + 1))
            beste = std::min(beste, Rangfolge.find(l.text[i]));
    return beste < Rangfolge.size() ? Rangfolge[beste] : 0;
}

bool BeginntMit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

// A function applied to an operand that its parentheses do not enclose.
[[gnu::noinline]] void FunktionAufzeichnen(const Leser& l, Stueck s, std::string_view name) {
    const Stueck operand{s.anfang + name.size(), s.ende};
    if (operand.leer() || Umklammert(l, operand)) return;
    Aufzeichnen(l, TLesartArt::FunktionOhneKlammer, s, name);
    l.aufzeichnung->protokoll.Lesarten.back().Operand = l.aufzeichnung->herkunft[operand.anfang];
}

// A function name applies to the whole rest of the text; a leading minus sign
// negates the whole rest.
void FunktionOderBlatt(Fuellung& f, Stueck s) {
    std::string_view text = Text(f.leser, s);
    auto Anwenden = [&](char art, std::size_t laenge) {
        f.knoten->Art = art;
        f.knoten->Sohn = Gelesen(f.leser, {s.anfang + laenge, s.ende});
    };
    for (const TFunktion& funktion : Funktionen)
        if (BeginntMit(text, funktion.Name)) {
            if (f.leser.aufzeichnung) FunktionAufzeichnen(f.leser, s, funktion.Name);
            return Anwenden(funktion.Art, funktion.Name.size());
        }
    if (BeginntMit(text, "-"))
        Anwenden('N', 1);
    else
        BlattEinlesen(f, s);
}

// Splits the text at every top-level occurrence of the main operator.
void OperatorEinlesen(Fuellung& f, char haupt) {
    const Leser& l = f.leser;
    f.knoten->Art = haupt;
    std::size_t i = l.NaechsterOperator(f.rest.anfang + (l.text[f.rest.anfang] == '-' ? 1 : 0));
    while (i < f.rest.ende) {
        if (l.text[i] != haupt) {
            i = l.NaechsterOperator(i + 1);
            continue;
        }
        TWurzel* operand = Gelesen(l, {f.rest.anfang, i});
        f.rest.anfang = i + 1;
        OperandAnhaengen(f, operand);
        i = l.NaechsterOperator(f.rest.anfang);
    }
    if (!f.rest.leer()) {
        TWurzel* operand = Gelesen(l, f.rest);
        f.rest.anfang = f.rest.ende;
        OperandAnhaengen(f, operand);
    } else if (l.aufzeichnung && haupt != '/') {
        // A quotient's divisor is the whole rest: its rest is empty by then.
        const Stueck zeichen{f.rest.anfang - 1, f.rest.anfang};
        Aufzeichnen(l, TLesartArt::OperatorOhneOperand, zeichen, Text(l, zeichen));
    }
    if (f.knoten->Art == '-') f.knoten->Art = '+';
}

// Fills a node that the caller has just allocated and owns.
void TeilTermEinlesen(const Leser& leser, TWurzel* knoten, Stueck text) {
    knoten->Sohn = nullptr;
    knoten->Bruder = nullptr;
    knoten->Art = 'E';
    // +(x), (+x) and ((x)) all read as x.
    while (!text.leer()) {
        if (leser.text[text.anfang] == '+')
            ++text.anfang;
        else if (Umklammert(leser, text))
            text = {text.anfang + 1, text.ende - 1};
        else
            break;
    }
    if (text.leer()) return;
    Fuellung f{leser, knoten, text};
    if (IstZahl(Text(leser, text))) {
        BlattEinlesen(f, text);
        return;
    }
    char haupt = HauptOperator(leser, text);
    // -x^2 is -(x^2): the sign binds weaker than * / ^ and stronger than + -.
    bool vorzeichen = leser.text[text.anfang] == '-' && haupt && BindetSchwaecher('N', haupt);
    if (!haupt || vorzeichen)
        FunktionOderBlatt(f, text);
    else
        OperatorEinlesen(f, haupt);
}

void Aufraeumen(std::string& text) {
    FilternUndAusgleichen(text);
    if (text.empty()) return;
    AussenklammernEntfernen(text);
    while (VorzeichenDurchgang(text)) {
    }
}

// The same cleaning for a reading asked for its records. The records and places are
// taken beside the steps, which stay as they are for the readings that ask for none.
void AufraeumenAufgezeichnet(std::string& text, Aufzeichnung& a) {
    FilterAufzeichnen(text, a);
    FilternUndAusgleichen(text);
    if (text.empty()) return;
    const std::size_t vorher = text.size();
    AussenklammernEntfernen(text);
    if (text.size() != vorher) {
        a.herkunft.pop_back();
        a.herkunft.erase(a.herkunft.begin());
    }
    VorzeichenAufzeichnen(text, a);
    while (VorzeichenDurchgang(text)) {
    }
    // A place for every character, or the records would point elsewhere: checked in
    // every build, as it costs one comparison on this road only.
    if (a.herkunft.size() != text.size())
        throw std::logic_error("Einlesen: die Stellen der Lesarten passen nicht zum Text");
    // The cleaning's records in the order of the text; the descent's follow.
    std::stable_sort(a.protokoll.Lesarten.begin(), a.protokoll.Lesarten.end(),
                     [](const TLesart& x, const TLesart& y) { return x.Stelle < y.Stelle; });
}

// The cleaned text read; nullptr when it is no valid term, whose tree goes whole.
TWurzel* BaumLesen(std::string_view text, Aufzeichnung* a) {
    Leser leser(text);
    leser.aufzeichnung = a;
    TWurzel* term = Gelesen(leser, {0, text.size()});
    if (TermGueltig(term)) return term;
    TermFreigeben(term);
    return nullptr;
}

} // namespace

void AussenklammernEntfernen(std::string& text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return;
    int tiefe = 1;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '(') ++tiefe;
        if (text[i] == ')' && --tiefe == 0) return; // as in (a)+(b)
    }
    text = text.substr(1, text.size() - 2);
}

namespace {
std::atomic<std::uint64_t> lesungen{0};
} // namespace

std::uint64_t Lesungen() noexcept {
    return lesungen.load(std::memory_order_relaxed);
}

void LesungZaehlen() noexcept {
    lesungen.fetch_add(1, std::memory_order_relaxed);
}

TermZeiger TermEinlesen(std::string& text) {
    lesungen.fetch_add(1, std::memory_order_relaxed);
    if (text.empty()) return nullptr;
    return TermZeiger(stapel::FuerText(text, [&]() -> TWurzel* {
        Aufraeumen(text);
        if (text.empty()) return nullptr;
        return BaumLesen(text, nullptr);
    }));
}

TermZeiger TermEinlesen(std::string& text, TLeseprotokoll* protokoll) {
    if (!protokoll) return TermEinlesen(text);
    lesungen.fetch_add(1, std::memory_order_relaxed);
    protokoll->Lesarten.clear();
    if (text.empty()) return nullptr;
    return TermZeiger(stapel::FuerText(text, [&]() -> TWurzel* {
        Aufzeichnung a{*protokoll, text.size(), {}};
        AufraeumenAufgezeichnet(text, a);
        if (text.empty()) return nullptr;
        return BaumLesen(text, &a);
    }));
}
