/*
 * Turns a term tree into bracket text and such text back into a tree, so that tests can state and
 * compare trees as strings. Both directions recurse along Sohn, the first operand, and Bruder, the
 * next one. The checks answer with an empty text or the first fault found, and a generator makes
 * random input texts.
 */
#include "Baum.h"

#include "Einlesen.h"
#include "Zahlen.h"

#include <stdexcept>
#include <unordered_set>

namespace baum {

namespace {

// The Bruder of the node passed in is not followed, so a sibling of the root never shows in the
// text.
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
    // Shared by the nested Knoten calls: each goes on reading where the inner one stopped.
    std::size_t i = 0;

    void Leerzeichen() {
        while (i < text.size() && text[i] == ' ')
            ++i;
    }

    TWurzel* Knoten() {
        Leerzeichen();
        // Only a single character directly before "[" makes an operator; anything else is a leaf
        // up to the next "," or "]".
        if (i + 1 < text.size() && text[i + 1] == '[') {
            char art = text[i];
            i += 2;
            TWurzel* kopf = NeuerOperator(art, nullptr);
            TWurzel** ende = &kopf->Sohn;
            Leerzeichen();
            while (i < text.size() && text[i] != ']') {
                *ende = Knoten();
                // ende is the link to fill next, first the parent's Sohn, then the last operand's
                // Bruder, which keeps the written order.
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
    // insert(k).second is false for a node already in the set, so a second visit fails the check.
    if (!JederKnoten(term, [&](const TWurzel* k) { return gesehen.insert(k).second; }))
        return "a node is reached twice";
    return {};
}

std::string Fertig(const TWurzel* term) {
    // Sharing is ruled out first, since Notation below would never end on a cycle.
    if (std::string geteilt = Geteilt(term); !geteilt.empty()) return geteilt;
    if (!TermFertig(term)) return "invalid shape: " + Notation(term);
    return {};
}

std::size_t Knoten(const TWurzel* term) {
    return Knotenzahl(term);
}

TermZeiger Lesen(std::string text) {
    return TermEinlesen(text);
}

std::string Zufallsterm(std::mt19937& z, int tiefe) {
    static constexpr const char* blaetter[] = {"x", "x", "x", "a", "b",  "e",      "0",
                                               "1", "2", "3", "7", "10", "(5e-1)", "2e1"};
    static constexpr const char* funktionen[] = {"sin", "cos", "tan", "ln"};
    static constexpr const char* exponenten[] = {"2", "3", "-1", "0", "x", "a", "5e-1"};
    auto teil = [&] { return Zufallsterm(z, tiefe - 1); };
    // At depth 0 only a leaf is left, which ends the recursion. Above it, 2 draws in 10 give a
    // leaf and 5 a chain.
    switch (tiefe <= 0 ? 0 : z() % 10) {
    case 0:
    case 1: return blaetter[z() % std::size(blaetter)];
    case 2: return std::string(funktionen[z() % std::size(funktionen)]) + "(" + teil() + ")";
    case 3: return "(-(" + teil() + "))";
    case 4:
        return "(" + teil() + ")^" +
               (z() % 3 ? std::string("(") + exponenten[z() % std::size(exponenten)] + ")"
                        : "(" + teil() + ")");
    default: {
        std::string text = "(" + teil();
        // One to three further operands without parentheses of their own, so precedence matters,
        // as in (x+a*2).
        for (auto n = 1 + z() % 3; n > 0; --n)
            text += std::string(1, "+-*/"[z() % 4]) + teil();
        return text + ")";
    }
    }
}

} // namespace baum
