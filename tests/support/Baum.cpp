#include "Baum.h"

#include "Einlesen.h"
#include "Zahlen.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace baum {

namespace {

void NotationSchreiben(const TWurzel* k, std::string& aus) {
    if (IstBlatt(k)) {
        aus += k->Wert;
        return;
    }
    aus += k->Art;
    aus += '[';
    for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
        if (s != k->Sohn) aus += ", ";
        NotationSchreiben(s, aus);
    }
    aus += ']';
}

struct Zerleger {
    std::string_view text;
    std::size_t i = 0;

    void Leerzeichen() {
        while (i < text.size() && text[i] == ' ')
            ++i;
    }

    TWurzel* Knoten() {
        Leerzeichen();
        if (i + 1 < text.size() && text[i + 1] == '[') {
            char art = text[i];
            i += 2;
            TWurzel* kopf = NeuerOperator(art, nullptr);
            TWurzel** ende = &kopf->Sohn;
            Leerzeichen();
            while (i < text.size() && text[i] != ']') {
                *ende = Knoten();
                ende = &(*ende)->Bruder;
                Leerzeichen();
                if (i < text.size() && text[i] == ',') ++i;
                Leerzeichen();
            }
            if (i >= text.size()) throw std::invalid_argument("missing ]");
            ++i;
            return kopf;
        }
        std::size_t anfang = i;
        while (i < text.size() && text[i] != ',' && text[i] != ']')
            ++i;
        std::string_view blatt = text.substr(anfang, i - anfang);
        while (!blatt.empty() && blatt.back() == ' ')
            blatt.remove_suffix(1);
        return NeuerKnoten(IstZahl(blatt) ? 'Z' : 'K', std::string(blatt), nullptr, nullptr);
    }
};

} // namespace

std::string Notation(const TWurzel* term) {
    std::string aus;
    NotationSchreiben(term, aus);
    return aus;
}

TermZeiger Bauen(std::string_view notation) {
    Zerleger z{notation};
    return TermZeiger(z.Knoten());
}

std::string Geteilt(const TWurzel* term) {
    if (term->Bruder) return "the root has a sibling";
    std::unordered_set<const TWurzel*> gesehen;
    if (!JederKnoten(term, [&](const TWurzel* k) { return gesehen.insert(k).second; }))
        return "a node is reached twice";
    return {};
}

std::string Fertig(const TWurzel* term) {
    if (std::string geteilt = Geteilt(term); !geteilt.empty()) return geteilt;
    if (!TermFertig(term)) return "invalid shape: " + Notation(term);
    return {};
}

std::size_t Knoten(const TWurzel* term) {
    std::size_t n = 0;
    JederKnoten(term, [&](const TWurzel*) {
        ++n;
        return true;
    });
    return n;
}

TermZeiger Lesen(std::string text) {
    return TermZeiger(TermEinlesen(text));
}

long double Wert(const TWurzel* k, const std::string& variable, long double x) {
    auto w = [&](const TWurzel* t) { return Wert(t, variable, x); };
    switch (k->Art) {
    case 'Z': return ZahlWert(k);
    case 'K': return k->Wert == variable ? x : k->Wert == "e" ? std::exp(1.0L) : 1.5L;
    case 'N': return -w(k->Sohn);
    case 'S': return std::sin(w(k->Sohn));
    case 'C': return std::cos(w(k->Sohn));
    case 'T': return std::tan(w(k->Sohn));
    case 'L': return std::log(w(k->Sohn));
    case '/': return w(k->Sohn) / w(k->Sohn->Bruder);
    case '^': return std::pow(w(k->Sohn), w(k->Sohn->Bruder));
    case '+':
    case '*': {
        long double r = k->Art == '+' ? 0 : 1;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            r = k->Art == '+' ? r + w(s) : r * w(s);
        return r;
    }
    default: throw std::invalid_argument("no value for this kind");
    }
}

} // namespace baum
