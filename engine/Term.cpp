#include "Term.h"

#include "Funktionen.h"
#include "Knotengrenze.h"
#include "Knotenvorrat.h"
#include "Zahlen.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <utility>
#include <vector>

void Blatttext::Auslagern(std::string_view text) {
    auto* s = new std::string(text);
    b_[0] = Ausgelagert;
    std::memcpy(b_ + 1, &s, sizeof s);
}

std::string* Blatttext::Auslagerung() const noexcept {
    std::string* s;
    std::memcpy(&s, b_ + 1, sizeof s);
    return s;
}

void Blatttext::Freigeben() noexcept {
    if (b_[0] == Ausgelagert) delete Auslagerung();
}

void Blatttext::clear() noexcept {
    Freigeben();
    b_[0] = 0;
}

Blatttext::Blatttext(Blatttext&& anderer) noexcept {
    std::memcpy(b_, anderer.b_, sizeof b_);
    anderer.b_[0] = 0;
}

Blatttext& Blatttext::operator=(Blatttext&& anderer) noexcept {
    if (this != &anderer) {
        Freigeben();
        std::memcpy(b_, anderer.b_, sizeof b_);
        anderer.b_[0] = 0;
    }
    return *this;
}

Blatttext& Blatttext::operator=(const Blatttext& anderer) {
    if (this != &anderer) *this = anderer.Text();
    return *this;
}

Blatttext& Blatttext::operator=(std::string_view text) {
    // The text may lie in this one's own string: it is copied before that goes.
    Blatttext neu(text);
    return *this = std::move(neu);
}

std::ostream& operator<<(std::ostream& aus, const Blatttext& text) {
    return aus << text.Text();
}

namespace {

// NeuerKnoten in a context the caller has looked up: the copy of a large term looks it
// up once, not for each of its nodes.
inline TWurzel* Gemacht(TMotorKontext& kontext, char art, std::string_view wert, TWurzel* sohn,
                        TWurzel* bruder) {
    knotengrenze::Machen(kontext.Grenze);
    void* speicher = knotenvorrat::Holen(kontext);
    try {
        return new (speicher) TWurzel{art, wert, 0, sohn, bruder};
    } catch (...) {
        knotenvorrat::Zurueckgeben(kontext, speicher);
        throw;
    }
}

} // namespace

TWurzel* NeuerKnoten(char art, std::string_view wert, TWurzel* sohn, TWurzel* bruder) {
    return Gemacht(motorkontext::Jetzt(), art, wert, sohn, bruder);
}

TWurzel* NeuerOperator(char art, TWurzel* sohn) {
    return NeuerKnoten(art, {}, sohn, nullptr);
}

TWurzel* NeueZahl(std::string_view text) {
    return NeuerKnoten('Z', text, nullptr, nullptr);
}

long double ZahlWert(const TWurzel* knoten) {
    if (knoten->Art == 'N') return -ZahlVonText(knoten->Sohn->Wert);
    return ZahlVonText(knoten->Wert);
}

namespace {

// The fingerprint from the node's kind, text and its operands' fingerprints, which
// `operand` gives.
template <class F> std::uint32_t AbdruckAus(const TWurzel* k, F&& operand) {
    std::uint64_t h = 0xcbf29ce484222325u ^ static_cast<unsigned char>(k->Art);
    for (char c : k->Wert)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
        h ^= operand(s) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdu;
    }
    const auto a = static_cast<std::uint32_t>(h ^ (h >> 32)) & AbdruckBits;
    return a != 0 ? a : 1;
}

#ifndef NDEBUG
// The fingerprint taken afresh, none of the kept ones looked at; not counted as work, so
// that a build with assertions ends its commands where the others do.
std::uint32_t AbdruckNeu(const TWurzel* k) {
    return AbdruckAus(k, AbdruckNeu);
}
#endif

// Checks in builds with assertions that a kept fingerprint is still true.
[[maybe_unused]] bool Stimmt(const TWurzel* k) {
#ifndef NDEBUG
    return GehaltenerAbdruck(k) == 0 || GehaltenerAbdruck(k) == AbdruckNeu(k);
#else
    (void)k;
    return true;
#endif
}

} // namespace

std::uint32_t Abdruck(const TWurzel* term) {
    if (const std::uint32_t a = GehaltenerAbdruck(term)) {
        assert(Stimmt(term));
        return a;
    }
    knotengrenze::Schritte(1);
    const std::uint32_t a = AbdruckAus(term, Abdruck);
    term->Abdruck |= a;
    return a;
}

bool TermeGleich(const TWurzel* a, const TWurzel* b) {
    knotengrenze::Schritte(1);
    if (a->Art != b->Art) return false;
    // Terms with different fingerprints differ.
    const std::uint32_t abdruckA = GehaltenerAbdruck(a);
    const std::uint32_t abdruckB = GehaltenerAbdruck(b);
    if (abdruckA != 0 && abdruckB != 0 && abdruckA != abdruckB) {
        assert(Stimmt(a) && Stimmt(b));
        return false;
    }
    if (IstBlatt(a)) return a->Wert.Text() == b->Wert.Text();
    const TWurzel* x = a->Sohn;
    const TWurzel* y = b->Sohn;
    for (; x && y; x = x->Bruder, y = y->Bruder)
        if (!TermeGleich(x, y)) return false;
    return !x && !y;
}

namespace {

// The node's own shape, its operands not looked at.
bool FormGueltig(const TWurzel* k, bool einfachprodukt) {
    const TWurzel* s = k->Sohn;
    switch (k->Art) {
    case '+': return s && s->Bruder;
    case '*': return s && (s->Bruder || einfachprodukt);
    case '/':
    case '^': return s && s->Bruder && !s->Bruder->Bruder;
    case 'N': return s && !s->Bruder;
    case 'K':
    case 'Z': return !s && !k->Wert.empty();
    default: return IstFunktion(k->Art) && s && !s->Bruder;
    }
}

} // namespace

bool TermGueltig(const TWurzel* term) {
    return JederKnoten(term, [](const TWurzel* k) { return FormGueltig(k, false); });
}

bool TermFertig(const TWurzel* term) {
    return JederKnoten(term, [](const TWurzel* k) { return FormGueltig(k, true); });
}

std::size_t Knotenzahl(const TWurzel* term, std::size_t hoechstens) {
    std::size_t anzahl = 0;
    JederKnoten(term, [&](const TWurzel*) { return ++anzahl <= hoechstens; });
    return anzahl;
}

namespace {

// The place of each kind in the precedence table; Rangfolge.size() for the others.
constexpr auto Raenge = [] {
    std::array<unsigned char, 256> r{};
    r.fill(static_cast<unsigned char>(Rangfolge.size()));
    for (std::size_t i = 0; i < Rangfolge.size(); ++i)
        r[static_cast<unsigned char>(Rangfolge[i])] = static_cast<unsigned char>(i);
    return r;
}();

} // namespace

bool BindetSchwaecher(char a, char b) {
    const unsigned ra = Raenge[static_cast<unsigned char>(a)];
    const unsigned rb = Raenge[static_cast<unsigned char>(b)];
    return ra < Rangfolge.size() && ra <= rb;
}

namespace {

// Copies the node with its subtree, and its followers with theirs when `kette` asks
// for it. Each node is made before its operands and linked in at once, so the copy
// is whole at every moment and the nodes of a subtree lie side by side in the order in
// which every walk visits them. A list of its own instead of recursion, since
// derivatives are often thousands of levels deep.
TWurzel* Kopieren(const TWurzel* knoten, bool kette) {
    struct TOffen {
        const TWurzel* original;
        TWurzel** platz; // where its copy is linked in
    };
    TKurzerStapel<TOffen> offen;
    TWurzel* kopie = nullptr;
    offen.Legen({knoten, &kopie});
    TMotorKontext& kontext = motorkontext::Jetzt();
    try {
        while (!offen.Leer()) {
            const TOffen o = offen.Nehmen();
            TWurzel* k = Gemacht(kontext, o.original->Art, o.original->Wert, nullptr, nullptr);
            k->Abdruck = o.original->Abdruck;
            *o.platz = k;
            if (o.original->Bruder && (kette || o.original != knoten))
                offen.Legen({o.original->Bruder, &k->Bruder});
            if (o.original->Sohn) offen.Legen({o.original->Sohn, &k->Sohn});
        }
    } catch (...) {
        KetteFreigeben(kopie);
        throw;
    }
    return kopie;
}

} // namespace

TWurzel* KnotenKopieren(const TWurzel* knoten) {
    return Kopieren(knoten, false);
}

TWurzel* KetteKopieren(const TWurzel* knoten) {
    return knoten ? Kopieren(knoten, true) : nullptr;
}

void KnotenFreigeben(TWurzel* knoten) {
    TMotorKontext& kontext = motorkontext::Jetzt();
    knotengrenze::Freigeben(kontext.Grenze);
    knoten->~TWurzel();
    knotenvorrat::Zurueckgeben(kontext, knoten);
}

void SohnHochziehen(TWurzel* knoten) {
    TWurzel* c = knoten->Sohn;
    knoten->Art = c->Art;
    knoten->Wert = std::move(c->Wert);
    knoten->Abdruck = c->Abdruck;
    knoten->Sohn = c->Sohn;
    KnotenFreigeben(c);
}

void ErstenSohnLoeschen(TWurzel* knoten) {
    Geaendert(knoten);
    TWurzel* c = knoten->Sohn;
    knoten->Sohn = c->Bruder;
    TermFreigeben(c);
}

void SoehneLoeschen(TWurzel* knoten) {
    while (knoten->Sohn)
        ErstenSohnLoeschen(knoten);
}

void BruderLoeschen(TWurzel* knoten) {
    TWurzel* b = knoten->Bruder;
    knoten->Bruder = b->Bruder;
    TermFreigeben(b);
}

void TermFreigeben(TWurzel* term) {
    if (!term) return;
    // The nodes still to release form one list through their Bruder links; each
    // released node's operand chain is put in front of that list.
    term->Bruder = nullptr;
    TWurzel* liste = term;
    while (liste) {
        TWurzel* k = liste;
        liste = k->Bruder;
        if (TWurzel* s = k->Sohn) {
            TWurzel* letzter = s;
            while (letzter->Bruder)
                letzter = letzter->Bruder;
            letzter->Bruder = liste;
            liste = s;
        }
        KnotenFreigeben(k);
    }
}

void KetteFreigeben(TWurzel* kette) {
    while (kette) {
        TWurzel* naechster = kette->Bruder;
        TermFreigeben(kette);
        kette = naechster;
    }
}
