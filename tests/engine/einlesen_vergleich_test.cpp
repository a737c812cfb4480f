// The reader works in linear time (parentheses paired once, the sign collapsing done
// in single scans, the leaf placement without walking the chain). This test checks it
// against a plain reader that follows the reading rules step by step, with copies of
// text and searches from the start, on many random texts.
#include "Baum.h"
#include "Einlesen.h"
#include "Zahlen.h"

#include <gtest/gtest.h>
#include <random>

namespace {

namespace schlicht {

// The search starts at the front again after each replacement, so a result can pair with its
// neighbour: "+++" becomes "++" and then "+". The text must shrink each time, or the loop would
// not end. gefunden is only set here; the caller clears it.
void ErsetzenVonLinks(std::string& t, const std::string& paar, const std::string& durch,
                      bool& gefunden) {
    for (std::size_t p = t.find(paar); p != std::string::npos; p = t.find(paar)) {
        t.replace(p, 2, durch);
        gefunden = true;
    }
}

void Bereinigen(std::string& t) {
    for (char& c : t) {
        if (c == '[' || c == '{') c = '(';
        if (c == ']' || c == '}') c = ')';
    }
    int tiefe = 0;
    for (std::size_t i = 0; i < t.size();) {
        char c = t[i];
        if (c == '(') {
            ++tiefe;
        } else if (c == ')') {
            // A closing parenthesis without a partner gets its opening one at the very front, and
            // the extra step of i follows the shifted text: "x)+(y" becomes "(x)+(y", whose open
            // rest is closed after the loop.
            if (tiefe > 0) {
                --tiefe;
            } else {
                t.insert(t.begin(), '(');
                ++i;
            }
        } else if (!(std::string("*+-/^").find(c) != std::string::npos || (c >= '0' && c <= '9') ||
                     (c >= 'a' && c <= 'z'))) {
            t.erase(i, 1);
            continue;
        }
        ++i;
    }
    t += std::string(tiefe, ')');
    if (t.empty()) return;
    AussenklammernEntfernen(t);
    bool gefunden = true;
    // A later rule can make a pair for an earlier one: "-+-x" becomes "--x" by the third rule, and
    // only the next round turns that into "+x".
    while (gefunden) {
        gefunden = false;
        ErsetzenVonLinks(t, "--", "+", gefunden);
        ErsetzenVonLinks(t, "++", "+", gefunden);
        ErsetzenVonLinks(t, "+-", "-", gefunden);
        ErsetzenVonLinks(t, "-+", "-", gefunden);
    }
}

bool Entklammert(std::string& t) {
    std::string vorher = t;
    AussenklammernEntfernen(t);
    return t != vorher;
}

void Teil(TWurzel* k, std::string t);

TWurzel* Neu(const std::string& t) {
    TWurzel* n = NeuerKnoten('E', {}, nullptr, nullptr);
    Teil(n, t);
    return n;
}

void Anhaengen(TWurzel* k, TWurzel* op, std::string& rest) {
    if (!k->Sohn) {
        k->Sohn = op;
        // The first slash takes the whole rest as divisor, and clearing rest ends the caller's
        // loop. A divisor that is itself an unparenthesised quotient becomes a product: a/b/c
        // gives /[a, *[b, c]], while a/(b/c) keeps its inner quotient.
        if (k->Art == '/') {
            op->Bruder = Neu(rest);
            std::string kopie = rest;
            if (op->Bruder->Art == '/' && !Entklammert(kopie)) op->Bruder->Art = '*';
            rest.clear();
        }
        return;
    }
    // A leaf goes in front of a single leading leaf, otherwise behind the leading run of leaves or
    // behind a first operand that is no leaf. So x+y+z becomes first [y, x] and then [y, x, z].
    if ((k->Art == '+' || k->Art == '*') && IstBlatt(op)) {
        TWurzel* h = k->Sohn;
        if (IstBlatt(h))
            while (h->Bruder && IstBlatt(h->Bruder))
                h = h->Bruder;
        if (h == k->Sohn && IstBlatt(h)) {
            op->Bruder = k->Sohn;
            k->Sohn = op;
        } else {
            op->Bruder = h->Bruder;
            h->Bruder = op;
        }
        return;
    }
    if (k->Art == '-') op = NeuerOperator('N', op);
    TWurzel* l = k->Sohn;
    while (l->Bruder)
        l = l->Bruder;
    l->Bruder = op;
}

void Blatt(TWurzel* k, const std::string& t) {
    char art = IstZahl(t) ? 'Z' : 'K';
    // Only a negative number arrives here with its sign, as Teil splits the minus off other texts
    // before it calls this.
    if (t[0] == '-') {
        k->Sohn = NeuerKnoten(art, t.substr(1), nullptr, nullptr);
        k->Art = 'N';
    } else {
        k->Art = art;
        k->Wert = t;
    }
}

void Teil(TWurzel* k, std::string t) {
    k->Sohn = k->Bruder = nullptr;
    k->Art = 'E';
    // Signs and parentheses can alternate, as in "(+(x))", so both are stripped until neither is
    // left. A text that ends up empty leaves the node as 'E'.
    while (!t.empty()) {
        if (t[0] == '+')
            t.erase(0, 1);
        else if (!Entklammert(t))
            break;
    }
    if (t.empty()) return;
    if (IstZahl(t)) return Blatt(k, t);
    std::string ops;
    int tiefe = 0;
    for (std::size_t i = t[0] == '-' ? 1 : 0; i < t.size(); ++i) {
        if (t[i] == '(') ++tiefe;
        if (t[i] == ')') --tiefe;
        if (tiefe == 0 && Rangfolge.find(t[i]) != std::string_view::npos) ops += t[i];
    }
    char haupt = 0;
    for (char r : Rangfolge)
        if (!haupt && ops.find(r) != std::string::npos) haupt = r;
    // Without an operator outside parentheses the text is a function, a negation or a leaf. With
    // one, a leading minus that binds more weakly than haupt covers the whole text; otherwise it
    // stays with the first operand.
    if (ops.empty() || (t[0] == '-' && BindetSchwaecher('N', haupt))) {
        auto Mit = [&](char art, std::size_t n) {
            k->Art = art;
            k->Sohn = Neu(t.substr(n));
        };
        if (t.rfind("ln", 0) == 0) return Mit('L', 2);
        if (t[0] == '-') return Mit('N', 1);
        if (t.rfind("sin", 0) == 0) return Mit('S', 3);
        if (t.rfind("cos", 0) == 0) return Mit('C', 3);
        if (t.rfind("tan", 0) == 0) return Mit('T', 3);
        return Blatt(k, t);
    }
    k->Art = haupt;
    tiefe = 0;
    for (std::size_t i = t[0] == '-' ? 1 : 0; i < t.size();) {
        if (t[i] == '(') ++tiefe;
        if (t[i] == ')') --tiefe;
        if (tiefe == 0 && t[i] == haupt) {
            TWurzel* op = Neu(t.substr(0, i));
            t.erase(0, i + 1);
            Anhaengen(k, op, t);
            // The rest is scanned afresh; tiefe is already 0 at a split.
            i = 0;
            continue;
        }
        ++i;
    }
    if (!t.empty()) {
        TWurzel* op = Neu(t);
        t.clear();
        Anhaengen(k, op, t);
    }
    // The '-' had to stay until now, because Anhaengen negates the later operands by it: x-y ends
    // as +[x, N[y]].
    if (k->Art == '-') k->Art = '+';
}

// Returns the bracket notation of the term, or "nil".
std::string Einlesen(std::string& text) {
    if (text.empty()) return "nil";
    Bereinigen(text);
    if (text.empty()) return "nil";
    TermZeiger t(Neu(text));
    return TermGueltig(t.get()) ? baum::Notation(t.get()) : "nil";
}

} // namespace schlicht

TEST(LeserVergleich, ZufallsTexte) {
    const char* bausteine[] = {"x", "y", "2", "e", "3e2", "sin", "cos", "tan", "ln", "(", ")", "[",
                               "}", "+", "-", "-", "*",   "/",   "^",   " ",   ".",  "A", "0"};
    std::mt19937 zufall(20261222);
    for (int runde = 0; runde < 40000; ++runde) {
        std::string text;
        int laenge = 1 + static_cast<int>(zufall() % 14);
        for (int i = 0; i < laenge; ++i)
            text += bausteine[zufall() % std::size(bausteine)];
        // Both readers clean their text in place, so each gets its own copy and the cleaned texts
        // can be compared too.
        std::string a = text, b = text;
        TermZeiger term(TermEinlesen(a));
        std::string erwartet = schlicht::Einlesen(b);
        ASSERT_EQ(a, b) << "cleaned text of '" << text << "'";
        ASSERT_EQ(term ? baum::Notation(term.get()) : "nil", erwartet)
            << "tree of '" << text << "'";
    }
}

} // namespace
