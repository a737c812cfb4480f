// The simplifier: rewrites a term in place into a simpler term of the same value.
// Every step keeps the record of the node it is given and that node's place in its
// parent's chain; only kind, text and operands change. A node taken out of the tree
// is released with its subtree unless its operands move elsewhere.

#include "Vereinfachen.h"

#include "Ableit.h"
#include "Stapel.h"
#include "Zahlen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The working context of one KnotenVereinfachen call: the node and two cursors that
// the node rules walk its operands with. Each call has its own, so the nested calls
// that a rule makes for a subterm leave the caller's cursors alone.
struct Arbeitskontext {
    TWurzel* Knoten;
    TWurzel* Aktuell = nullptr; // the operand a rule is working on
    TWurzel* Lauf = nullptr;    // walks the operands behind it
};

// Counts of equal summands and factors are 16 bits wide. A run that reaches the
// limit stops collecting; the next equal operand then starts a count of its own.
constexpr std::uint16_t HoechsteAnzahl = std::numeric_limits<std::uint16_t>::max();

struct ListeLoeschen {
    void operator()(TWurzel* liste) const { TermFreigeben(liste); }
};
// Owns the number list of one fold, so that it is released on the overflow path too.
using Zahlenliste = std::unique_ptr<TWurzel, ListeLoeschen>;

// The base of a factor: its first operand when it is a power, else the factor itself.
const TWurzel* Basis(const TWurzel* faktor) {
    return faktor->Art == '^' ? faktor->Sohn : faktor;
}

TWurzel* Exponent(TWurzel* potenz) {
    return potenz->Sohn->Bruder;
}

// Fingerprints of terms: equal terms have equal fingerprints. The walks that look
// for equal operands compare with TermeGleich only where the fingerprints agree, so
// their results are those of comparing every pair. Without them, long chains of deep
// operands that differ only far down (the factors cos(sin(x)), cos(sin(sin(x))), ...
// of the derivative of nested sines) would be walked down for every pair, at a cost
// of the cube of the depth.
std::uint64_t Abdruck(const TWurzel* k) {
    std::uint64_t h = 0xcbf29ce484222325u ^ static_cast<unsigned char>(k->Art);
    for (char c : k->Wert)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
        h ^= Abdruck(s) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdu;
    }
    return h;
}

// The operands of a chain, taken when a walk over it begins, with their
// fingerprints, for the walks that look for later operands equal to a term. A walk
// only removes operands behind the one it works on, and changes that one only after
// comparing it, so the fingerprints of the operands still ahead stay true. The
// operands with one fingerprint are found at once, so a walk over m operands costs
// about m instead of m*m comparisons: the products of a product rule's derivative
// over n factors would otherwise cost the cube of n. On short chains every
// fingerprint is 0 and every later operand is a candidate.
class Glieder {
  public:
    static constexpr std::size_t Keins = static_cast<std::size_t>(-1);

    explicit Glieder(TWurzel* erster) {
        for (TWurzel* o = erster; o; o = o->Bruder)
            glieder_.push_back({o});
        const std::size_t n = glieder_.size();
        mitAbdruck_ = n >= 8;
        for (std::size_t i = 0; i < n; ++i) {
            Glied& g = glieder_[i];
            g.abdruck = Von(g.knoten);
            g.basis = g.knoten->Art == '^' ? Von(g.knoten->Sohn) : g.abdruck;
            g.vor = i == 0 ? Keins : i - 1;
            g.nach = i + 1 == n ? Keins : i + 1;
        }
        if (!mitAbdruck_) return;
        for (std::size_t i = 0; i < n; ++i) {
            nachAbdruck_.push_back(i);
            if (glieder_[i].knoten->Art == '^') nachBasis_.push_back(i);
        }
        Ordnen(nachAbdruck_, &Glied::abdruck);
        Ordnen(nachBasis_, &Glied::basis);
    }

    std::size_t Anzahl() const { return glieder_.size(); }
    TWurzel* Knoten(std::size_t i) const { return glieder_[i].knoten; }
    std::uint64_t AbdruckVon(std::size_t i) const { return glieder_[i].abdruck; }
    // The fingerprint of the operand's base: of its first operand when it is a power.
    std::uint64_t BasisAbdruck(std::size_t i) const { return glieder_[i].basis; }
    bool Entfernt(std::size_t i) const { return glieder_[i].entfernt; }
    // The operand in front of i in the chain as it stands; i must not be the first.
    TWurzel* Vorgaenger(std::size_t i) const { return glieder_[glieder_[i].vor].knoten; }
    // The first operand still there; operands are only ever removed, so the search
    // goes on from where it stopped last time.
    std::size_t Erstes() {
        while (erstes_ < Anzahl() && glieder_[erstes_].entfernt)
            ++erstes_;
        return erstes_ < Anzahl() ? erstes_ : Keins;
    }
    // The fingerprint of a term, as the operands' fingerprints are taken.
    std::uint64_t Von(const TWurzel* k) const { return mitAbdruck_ ? Abdruck(k) : 0; }

    // The caller has unlinked and released the operand.
    void Entfernen(std::size_t i) {
        Glied& g = glieder_[i];
        g.entfernt = true;
        if (g.vor != Keins) glieder_[g.vor].nach = g.nach;
        if (g.nach != Keins) glieder_[g.nach].vor = g.vor;
    }

    // The operands behind i, in chain order, whose fingerprint is `a`, and with
    // `auchBasen` also the powers whose base has it; stops when f returns false.
    template <class F> void Kandidaten(std::size_t i, std::uint64_t a, bool auchBasen, F&& f) {
        if (!mitAbdruck_) {
            // Every fingerprint is 0: each operand behind i is a candidate.
            for (std::size_t j = glieder_[i].nach; j != Keins; j = glieder_[j].nach)
                if (!f(j)) return;
            return;
        }
        auto p = Ab(nachAbdruck_, &Glied::abdruck, a, i);
        auto q = auchBasen ? Ab(nachBasis_, &Glied::basis, a, i) : nachBasis_.end();
        auto Passt = [&](auto it, const std::vector<std::size_t>& liste,
                         std::uint64_t Glied::*wert) {
            return it != liste.end() && glieder_[*it].*wert == a;
        };
        std::size_t zuletzt = Keins;
        while (true) {
            bool hatP = Passt(p, nachAbdruck_, &Glied::abdruck);
            bool hatQ = auchBasen && Passt(q, nachBasis_, &Glied::basis);
            if (!hatP && !hatQ) return;
            std::size_t j = hatP && (!hatQ || *p <= *q) ? *p++ : *q++;
            if (j == zuletzt || glieder_[j].entfernt) continue;
            zuletzt = j;
            if (!f(j)) return;
        }
    }

  private:
    struct Glied {
        TWurzel* knoten;
        std::uint64_t abdruck = 0;
        std::uint64_t basis = 0;
        std::size_t vor = Keins, nach = Keins; // neighbours in the chain as it stands
        bool entfernt = false;
    };

    void Ordnen(std::vector<std::size_t>& liste, std::uint64_t Glied::*wert) const {
        std::sort(liste.begin(), liste.end(), [&](std::size_t x, std::size_t y) {
            const std::uint64_t wx = glieder_[x].*wert, wy = glieder_[y].*wert;
            return wx != wy ? wx < wy : x < y;
        });
    }
    // The first entry with the value `a` and an index behind i.
    std::vector<std::size_t>::iterator Ab(std::vector<std::size_t>& liste,
                                          std::uint64_t Glied::*wert, std::uint64_t a,
                                          std::size_t i) const {
        return std::lower_bound(liste.begin(), liste.end(), i, [&](std::size_t x, std::size_t) {
            const std::uint64_t wx = glieder_[x].*wert;
            return wx != a ? wx < a : x <= i;
        });
    }

    std::vector<Glied> glieder_;
    bool mitAbdruck_ = false;
    std::size_t erstes_ = 0;
    std::vector<std::size_t> nachAbdruck_, nachBasis_; // sorted by fingerprint, then place
};

// The operand j of the chain goes into the exponent of the factor the walk works on,
// which takes it out of the tree and releases it.
void InExponent(Arbeitskontext& k, Glieder& glieder, std::size_t j, char op) {
    k.Lauf = glieder.Vorgaenger(j);
    PotenzenVereinigen(k.Aktuell, k.Lauf->Bruder, op);
    glieder.Entfernen(j);
}

// The node becomes the number leaf with this text; its operands are released.
void ZuZahl(TWurzel* knoten, std::string text) {
    SoehneLoeschen(knoten);
    knoten->Art = 'Z';
    knoten->Wert = std::move(text);
}

// The node's content moves into a new node below it, and the node becomes a node of
// kind `art` over that content, with `zweiter` (may be nullptr) as the second operand.
// The node keeps its record and its place.
void Einhuellen(TWurzel* knoten, char art, TWurzel* zweiter) {
    knoten->Sohn = NeuerKnoten(knoten->Art, std::move(knoten->Wert), knoten->Sohn, zweiter);
    knoten->Art = art;
    knoten->Wert.clear();
}

// At least the first 19 decimal digits of a whole value of 10^18 or more, exactly as
// they stand in its full expansion, and the decimal exponent of the first one. The full
// expansion of a large value has thousands of digits; a correctly rounded one of 31
// digits has the same first 19 unless the rounding carried into them, which leaves
// only zeros behind them. Only then are all digits written out.
std::string FuehrendeZiffern(long double ganz, std::size_t& exponent) {
    char puffer[64];
    auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, ganz, std::chars_format::scientific, 30);
    const std::string_view text(puffer, static_cast<std::size_t>(ergebnis.ptr - puffer));
    const std::size_t e = text.find('e'); // d.ddd...e+N
    std::string ziffern(1, text[0]);
    ziffern.append(text.substr(2, e - 2));
    const std::string_view hoch = text.substr(e + 2);
    std::from_chars(hoch.data(), hoch.data() + hoch.size(), exponent);
    if (ziffern.find_first_not_of('0', 19) == std::string::npos) {
        ziffern = GanzzahlZiffern(ganz);
        exponent = ziffern.size() - 1;
    }
    return ziffern;
}

// Whether a number text is what ZahlAlsText writes for its value: digits without a
// leading zero, fewer than 19 of them.
bool Kanonisch(const std::string& text) {
    if (text.empty() || text.size() > 18 || (text[0] == '0' && text.size() > 1)) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The number term for a folded value: a number leaf, or a negation over one.
TWurzel* NeuerZahlTerm(long double wert) {
    if (wert >= 0) return NeueZahl(ZahlAlsText(wert));
    return NeuerOperator('N', NeueZahl(ZahlAlsText(-wert)));
}

void NegationVereinfachen(Arbeitskontext& k) {
    TWurzel* a = k.Knoten->Sohn;
    if (a->Art == 'Z' && a->Wert == "0") {
        SohnHochziehen(k.Knoten);
    } else if (a->Art == 'N') {
        SohnHochziehen(k.Knoten);
        SohnHochziehen(k.Knoten);
    }
}

// Each operand collects the later operands equal to it: they are released and
// counted, and an operand counted twice or more becomes, in its place, the node `art`
// over itself and its count (a multiple in a sum, a power in a product), which gets
// one pass of the node rules. Only the form an operand had before it was turned is
// compared with the operands after it.
void GleicheSammeln(Arbeitskontext& k, char art) {
    Glieder glieder(k.Knoten->Sohn);
    for (std::size_t i = 0; i < glieder.Anzahl(); ++i) {
        if (glieder.Entfernt(i)) continue;
        k.Aktuell = glieder.Knoten(i);
        std::uint16_t anzahl = 1;
        glieder.Kandidaten(i, glieder.AbdruckVon(i), false, [&](std::size_t j) {
            if (!TermeGleich(glieder.Knoten(j), k.Aktuell)) return true;
            k.Lauf = glieder.Vorgaenger(j);
            BruderLoeschen(k.Lauf);
            glieder.Entfernen(j);
            return ++anzahl < HoechsteAnzahl;
        });
        if (anzahl > 1) {
            Einhuellen(k.Aktuell, art, NeueZahl(std::to_string(anzahl)));
            KnotenVereinfachen(k.Aktuell);
        }
    }
}

void SummeVereinfachen(Arbeitskontext& k) {
    TWurzel* summe = k.Knoten;
    GleicheSammeln(k, '*');
    if (summe->Sohn && !summe->Sohn->Bruder) SohnHochziehen(summe);
}

void BruecheSammeln(Arbeitskontext& k) {
    TWurzel* produkt = k.Knoten;
    TWurzel* nenner = nullptr; // the collected denominators, owned here until linked
    TWurzel** nennerEnde = &nenner;
    std::size_t nennerAnzahl = 0;
    for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
        TWurzel* q = k.Aktuell;
        if (q->Art != '/') continue;
        TWurzel* zaehler = q->Sohn;
        TWurzel* d = zaehler->Bruder;
        zaehler->Bruder = nullptr;
        if (d->Art == '^') {
            // A power denominator goes into the chain behind Q with its exponent negated.
            d->Bruder = q->Bruder;
            q->Bruder = d;
            d->Sohn->Bruder = NeuerOperator('N', d->Sohn->Bruder);
        } else {
            *nennerEnde = d;
            nennerEnde = &d->Bruder;
            ++nennerAnzahl;
        }
        // Q takes over its numerator; a numerator that is a quotient is not looked at
        // again in this walk, which goes on behind Q.
        SohnHochziehen(q);
    }
    // Without a denominator the node stays the product of the chain built above.
    if (nennerAnzahl == 0) return;
    produkt->Art = '/';
    TWurzel* neuerZaehler = nullptr;
    if (produkt->Sohn->Bruder) {
        neuerZaehler = NeuerOperator('*', produkt->Sohn);
        produkt->Sohn = neuerZaehler;
    }
    TWurzel* neuerNenner = nullptr;
    if (nennerAnzahl > 1) {
        neuerNenner = NeuerOperator('*', nenner);
        nenner = neuerNenner;
    }
    // Both operands are linked before either is simplified, so that an overflow in
    // the folding leaves a whole quotient behind.
    produkt->Sohn->Bruder = nenner;
    if (neuerZaehler) KnotenVereinfachen(neuerZaehler);
    if (neuerNenner) KnotenVereinfachen(neuerNenner);
}

// Simplifies the exponent sum that a factor has received, then the power once.
void ExponentVereinfachen(TWurzel* faktor) {
    TermVereinfachen(Exponent(faktor));
    KnotenVereinfachen(faktor);
}

void ProduktVereinfachen(Arbeitskontext& k) {
    TWurzel* produkt = k.Knoten;
    for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
        if (k.Aktuell->Art == '/') {
            BruecheSammeln(k);
            return;
        }
    }

    bool negativ = false;
    for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
        if (k.Aktuell->Art == 'N') {
            SohnHochziehen(k.Aktuell);
            negativ = !negativ;
        }
    }

    // Equal factors become a power of their count, at the place of the first one.
    GleicheSammeln(k, '^');

    // Later factors with the base of F, or powers of it, go into F's exponent. The base
    // is F's own (its first operand once F is a power), so every later power of it
    // still matches after the first merge.
    Glieder glieder(produkt->Sohn);
    for (std::size_t i = 0; i < glieder.Anzahl(); ++i) {
        if (glieder.Entfernt(i)) continue;
        k.Aktuell = glieder.Knoten(i);
        bool erhalten = false;
        glieder.Kandidaten(i, glieder.BasisAbdruck(i), true, [&](std::size_t j) {
            TWurzel* o = glieder.Knoten(j);
            const TWurzel* b = Basis(k.Aktuell);
            if ((o->Art == '^' && TermeGleich(o->Sohn, b)) || TermeGleich(o, b)) {
                InExponent(k, glieder, j, '+');
                erhalten = true;
            }
            return true;
        });
        if (erhalten) ExponentVereinfachen(k.Aktuell);
    }

    ZahlenZusammenfassen(produkt);

    if (produkt->Art == '*' && produkt->Sohn && !produkt->Sohn->Bruder) {
        if (negativ)
            produkt->Art = 'N';
        else
            SohnHochziehen(produkt);
    } else if (negativ) {
        Einhuellen(produkt, 'N', nullptr);
    }
}

// The cancelling walk of the quotient rules: each numerator factor F takes the
// denominator factors equal to its base into its exponent, negated.
void Kuerzen(Arbeitskontext& k) {
    TWurzel* zaehler = k.Knoten->Sohn;
    TWurzel* d = zaehler->Bruder;
    const bool zaehlerProdukt = zaehler->Art == '*';
    // The denominator keeps its kind until it is gone: a product loses factors, a
    // single factor goes whole.
    const bool nennerProdukt = d->Art == '*';
    Glieder nenner(nennerProdukt ? d->Sohn : d);
    k.Aktuell = zaehlerProdukt ? zaehler->Sohn : zaehler;
    while (k.Aktuell && zaehler->Bruder) {
        const std::size_t erster = nenner.Erstes();
        if (erster == Glieder::Keins) break; // a denominator product without factors
        TWurzel*& ersterVerweis = nennerProdukt ? d->Sohn : zaehler->Bruder;
        const std::uint64_t basisAbdruck = nenner.Von(Basis(k.Aktuell));
        bool erhalten = false;
        if (nenner.AbdruckVon(erster) == basisAbdruck &&
            TermeGleich(ersterVerweis, Basis(k.Aktuell))) {
            PotenzenVereinigen(k.Aktuell, ersterVerweis, '-');
            nenner.Entfernen(erster);
            erhalten = true;
            if (nennerProdukt && !d->Sohn) {
                // The last factor is gone: so is the denominator.
                zaehler->Bruder = nullptr;
                KnotenFreigeben(d);
            }
        } else if (nennerProdukt) {
            // Every later factor equal to the base cancels too; the base stays the
            // same term while F takes exponents.
            nenner.Kandidaten(erster, basisAbdruck, false, [&](std::size_t j) {
                if (TermeGleich(nenner.Knoten(j), Basis(k.Aktuell))) {
                    InExponent(k, nenner, j, '-');
                    erhalten = true;
                }
                return true;
            });
        }
        if (erhalten) ExponentVereinfachen(k.Aktuell);
        k.Aktuell = zaehlerProdukt ? k.Aktuell->Bruder : nullptr;
    }
}

void QuotientVereinfachen(Arbeitskontext& k) {
    TWurzel* quotient = k.Knoten;
    TWurzel* zaehler = quotient->Sohn;
    bool negativ = false;
    if (zaehler->Art == 'N') {
        SohnHochziehen(zaehler);
        negativ = true;
    }
    TWurzel* nenner = zaehler->Bruder;
    if (nenner->Art == 'N') {
        SohnHochziehen(nenner);
        negativ = !negativ;
    }

    if (IstZahlTerm(zaehler) && ZahlWert(zaehler) == 0) {
        ZuZahl(quotient, "0");
    } else if (nenner->Art == '/') {
        // u/(p/q) becomes the product u * q/p.
        quotient->Art = '*';
        TWurzel* p = nenner->Sohn;
        TWurzel* q = p->Bruder;
        p->Bruder = nullptr;
        q->Bruder = p;
        nenner->Sohn = q;
    } else {
        Kuerzen(k);
        nenner = zaehler->Bruder;
        if (!nenner) {
            SohnHochziehen(quotient);
        } else if (nenner->Art == '^') {
            // u/v^e becomes u * v^(-e), for the product rules to merge.
            quotient->Art = '*';
            nenner->Sohn->Bruder = NeuerOperator('N', Exponent(nenner));
        }
    }

    if (negativ) Einhuellen(quotient, 'N', nullptr);
}

void PotenzVereinfachen(Arbeitskontext& k) {
    TWurzel* potenz = k.Knoten;
    TWurzel* basis = potenz->Sohn;
    TWurzel* exponent = basis->Bruder;

    if (basis->Art == '^') {
        // (b^f)^E becomes b^(f*E); the inner power's record goes, its operands move.
        TWurzel* b = basis->Sohn;
        TWurzel* f = b->Bruder;
        TWurzel* produkt = NeuerOperator('*', f);
        f->Bruder = exponent;
        b->Bruder = produkt;
        potenz->Sohn = b;
        KnotenFreigeben(basis);
        TermVereinfachen(produkt);
        return;
    }

    if (IstZahlTerm(basis)) {
        const long double wert = ZahlWert(basis);
        if (wert == 0) {
            ZuZahl(potenz, "0");
            return;
        }
        if (wert == 1) {
            ZuZahl(potenz, "1");
            return;
        }
    }

    if (IstZahlTerm(exponent)) {
        const long double wert = ZahlWert(exponent);
        if (wert == 0) {
            ZuZahl(potenz, "1");
        } else if (wert == 1) {
            BruderLoeschen(basis);
            SohnHochziehen(potenz);
        }
    }
}

bool IstE(const TWurzel* knoten) {
    return knoten->Art == 'K' && knoten->Wert == "e";
}

void LnVereinfachen(Arbeitskontext& k) {
    TWurzel* ln = k.Knoten;
    TWurzel* a = ln->Sohn;
    if (IstE(a)) {
        ZuZahl(ln, "1");
    } else if (a->Art == 'Z' && ZahlWert(a) == 1) {
        ZuZahl(ln, "0");
    } else if (a->Art == '^' && IstE(a->Sohn)) {
        // ln(e^y) becomes y, in the node itself.
        SohnHochziehen(ln);
        ErstenSohnLoeschen(ln);
        SohnHochziehen(ln);
    }
}

} // namespace

void Abflachen(TWurzel* knoten) {
    if (knoten->Art != '+' && knoten->Art != '*') return;
    TWurzel* operand = knoten->Sohn;
    while (operand) {
        if (operand->Art != knoten->Art || !operand->Sohn) {
            operand = operand->Bruder;
            continue;
        }
        // The operand takes over its first operand; the others follow it, and its
        // former next sibling follows them.
        TWurzel* weitere = operand->Sohn->Bruder;
        TWurzel* danach = operand->Bruder;
        SohnHochziehen(operand);
        if (weitere) {
            operand->Bruder = weitere;
            while (weitere->Bruder)
                weitere = weitere->Bruder;
            weitere->Bruder = danach;
        }
        // The operands before this one were passed over and have not changed, so the
        // scan goes on here (the operand may again be of the node's kind) instead of
        // at the first operand.
    }
}

TWurzel* ZahlenAbtrennen(TWurzel* knoten) {
    if (!knoten->Sohn) return nullptr;
    TWurzel* kopf = nullptr;
    TWurzel** ende = nullptr;
    auto anhaengen = [&](TWurzel* zahl) {
        if (!kopf) {
            kopf = NeuerOperator('I', zahl);
        } else {
            *ende = zahl;
        }
        ende = &zahl->Bruder;
    };
    while (knoten->Sohn && IstZahlTerm(knoten->Sohn)) {
        TWurzel* zahl = knoten->Sohn;
        knoten->Sohn = zahl->Bruder;
        anhaengen(zahl);
    }
    for (TWurzel* aktuell = knoten->Sohn; aktuell && aktuell->Bruder;) {
        TWurzel* naechster = aktuell->Bruder;
        if (IstZahlTerm(naechster)) {
            aktuell->Bruder = naechster->Bruder;
            anhaengen(naechster);
        } else {
            aktuell = naechster;
        }
    }
    if (ende) *ende = nullptr;
    return kopf;
}

void ZahlenZusammenfassen(TWurzel* knoten) {
    const char art = knoten->Art;
    if (art != '+' && art != '*') return;
    Zahlenliste liste(ZahlenAbtrennen(knoten));
    if (!liste) return;

    if (art == '*') {
        for (const TWurzel* zahl = liste->Sohn; zahl; zahl = zahl->Bruder) {
            if (ZahlWert(zahl) == 0) {
                ZuZahl(knoten, "0");
                return;
            }
        }
    }

    const long double neutral = art == '*' ? 1 : 0;
    long double wert = neutral;
    for (const TWurzel* zahl = liste->Sohn; zahl; zahl = zahl->Bruder)
        wert = Endlich(art == '*' ? wert * ZahlWert(zahl) : wert + ZahlWert(zahl));

    if (!knoten->Sohn) {
        // Every operand was a number. The text is made before the node changes, so an
        // overflow there leaves the node as it was.
        if (wert >= 0) {
            std::string text = ZahlAlsText(wert);
            knoten->Art = 'Z';
            knoten->Wert = std::move(text);
        } else {
            knoten->Sohn = NeueZahl(ZahlAlsText(-wert));
            knoten->Art = 'N';
        }
    } else if (wert == neutral) {
        if (!knoten->Sohn->Bruder) SohnHochziehen(knoten);
    } else {
        // A single number already written as the fold writes it goes back as it is.
        TWurzel* zahl = liste->Sohn;
        if (zahl->Bruder || !Kanonisch(zahl->Art == 'N' ? zahl->Sohn->Wert : zahl->Wert))
            zahl = NeuerZahlTerm(wert);
        else
            liste->Sohn = nullptr;
        zahl->Bruder = knoten->Sohn;
        knoten->Sohn = zahl;
    }
}

std::string ZahlAlsText(long double v) {
    Endlich(v);
    long double ganz = std::floor(v);
    // Exact: v and its floor lie within one unit of each other.
    if (v - ganz >= 0.5L) ganz += 1;
    if (ganz < 1e18L) return GanzzahlZiffern(ganz);

    std::size_t exponent = 0;
    const std::string ziffern = FuehrendeZiffern(ganz, exponent);
    std::string stellen = ziffern.substr(0, 18);
    if (ziffern.size() > 18 && ziffern[18] >= '5') {
        std::size_t i = stellen.size();
        while (i > 0 && stellen[i - 1] == '9')
            stellen[--i] = '0';
        if (i == 0) {
            stellen[0] = '1'; // 999...9 carried over into one more digit
            ++exponent;
        } else {
            ++stellen[i - 1];
        }
    }
    while (stellen.size() > 1 && stellen.back() == '0')
        stellen.pop_back();

    std::string text(1, stellen[0]);
    if (stellen.size() > 1) {
        text += '.';
        text.append(stellen, 1);
    }
    text += 'E';
    text += std::to_string(exponent);
    // Rounding up can carry the text beyond the largest value near the end of the
    // range; reading it back throws the overflow error then, as for any number text
    // beyond the range.
    TextAlsZahl(text);
    return text;
}

void PotenzenVereinigen(TWurzel* faktor, TWurzel*& verweis, char op) {
    TWurzel* anderer = verweis;
    if (faktor->Art != '^') Einhuellen(faktor, '^', NeueZahl("1"));
    TWurzel* basis = faktor->Sohn;
    if (basis->Bruder->Art != '+') basis->Bruder = NeuerOperator('+', basis->Bruder);

    // The only copy the simplifier makes: the other factor's exponent, which goes
    // into this factor's exponent sum while the other factor is released whole.
    TWurzel* neu = anderer->Art == '^' ? KnotenKopieren(Exponent(anderer)) : NeueZahl("1");
    if (op == '-') neu = NeuerOperator('N', neu);
    TWurzel** ende = &basis->Bruder->Sohn;
    while (*ende)
        ende = &(*ende)->Bruder;
    *ende = neu;

    verweis = anderer->Bruder;
    TermFreigeben(anderer);
}

void KnotenVereinfachen(TWurzel* knoten) {
    Arbeitskontext k{knoten};
    Abflachen(knoten);
    ZahlenZusammenfassen(knoten);
    switch (knoten->Art) {
    case '*': ProduktVereinfachen(k); break;
    case '+': SummeVereinfachen(k); break;
    case '/': QuotientVereinfachen(k); break;
    case 'L': LnVereinfachen(k); break;
    case 'N': NegationVereinfachen(k); break;
    case '^': PotenzVereinfachen(k); break;
    default: break;
    }
}

void TermVereinfachen(TWurzel* term) {
    stapel::FuerTerm(term, [&] {
        if (IstBlatt(term)) return;
        Abflachen(term);
        ZahlenZusammenfassen(term);
        if (!term->Sohn) return;
        for (TWurzel* operand = term->Sohn; operand; operand = operand->Bruder)
            TermVereinfachen(operand);
        // Node rules until the kind settles. A pass that keeps the kind ends the loop,
        // and so does one that leaves the node without operands.
        for (;;) {
            const char art = term->Art;
            KnotenVereinfachen(term);
            if (term->Art == art || !term->Sohn) break;
        }
    });
}
