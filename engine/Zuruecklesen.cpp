// Reading the writer's own text back: a plain precedence parser for the form that
// TermAlsText writes, which keeps every operand where the text has it.
#include "Ausgabe.h"
#include "Bindung.h"
#include "Einlesen.h"

#include "Stapel.h"
#include "Zahlen.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool IstBlattZeichen(char c) {
    return (c >= 'a' && c <= 'z') || IstZiffer(c) || c == '.' || c == 'E';
}

bool MitVorzeichen(const TWurzel* k) {
    if (k->Art != 'Z') return false;
    for (char c : k->Wert)
        if (c == '+' || c == '-') return true;
    return false;
}

// digits, maybe a point, and e or E: the front of a number whose exponent has a sign.
bool ExponentFolgt(std::string_view lauf) {
    if (lauf.size() < 2 || (lauf.back() != 'e' && lauf.back() != 'E')) return false;
    for (std::size_t i = 0; i + 1 < lauf.size(); ++i)
        if (!IstZiffer(lauf[i]) && lauf[i] != '.') return false;
    return true;
}

class TLeser {
  public:
    // Each "(" learns where its ")" stands, in one pass, so that telling a leaf like
    // (x)y from a group costs one look however deep the parentheses nest.
    explicit TLeser(std::string_view text) : t_(text), zu_(text.size(), Offen) {
        std::vector<std::uint32_t> offen;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '(') {
                offen.push_back(static_cast<std::uint32_t>(i));
            } else if (text[i] == ')' && !offen.empty()) {
                zu_[offen.back()] = static_cast<std::uint32_t>(i);
                offen.pop_back();
            }
        }
    }

    TermZeiger Ganz() {
        TermZeiger term = Summe();
        return term && i_ == t_.size() ? std::move(term) : nullptr;
    }

  private:
    bool Ist(char c) const { return i_ < t_.size() && t_[i_] == c; }

    // sum := unary { "+" unary | "-" unary }, a summand behind "-" negated
    TermZeiger Summe() {
        TermZeiger erster = Negation();
        if (!erster || (!Ist('+') && !Ist('-'))) return erster;
        TermZeiger summe(NeuerOperator('+', erster.release()));
        TWurzel* letzter = summe->Sohn;
        while (Ist('+') || Ist('-')) {
            const bool minus = t_[i_++] == '-';
            TermZeiger operand = Negation();
            if (!operand) return nullptr;
            if (minus) operand.reset(NeuerOperator('N', operand.release()));
            letzter->Bruder = operand.release();
            letzter = letzter->Bruder;
        }
        geklammert_ = false;
        return summe;
    }

    // unary := "-" unary | product: the sign binds weaker than * / ^
    TermZeiger Negation() {
        if (!Ist('-')) return Produkt();
        ++i_;
        TermZeiger operand = Negation();
        if (!operand) return nullptr;
        geklammert_ = false;
        return TermZeiger(NeuerOperator('N', operand.release()));
    }

    // product := quotient { "*" quotient }; a/b*c is the product of a/b and c
    TermZeiger Produkt() {
        TermZeiger erster = Quotient();
        if (!erster || !Ist('*')) return erster;
        erster = Einzelprodukt(std::move(erster), TStelle::Faktor);
        TermZeiger produkt(NeuerOperator('*', erster.release()));
        TWurzel* letzter = produkt->Sohn;
        while (Ist('*')) {
            ++i_;
            TermZeiger operand = Quotient();
            if (!operand) return nullptr;
            letzter->Bruder = Einzelprodukt(std::move(operand), TStelle::Faktor).release();
            letzter = letzter->Bruder;
        }
        geklammert_ = false;
        return produkt;
    }

    // Nested quotients and powers are enclosed by the writer: one operator at most.
    TermZeiger Zweistellig(char art, TermZeiger (TLeser::*teil)()) {
        TermZeiger links = (this->*teil)();
        if (!links || !Ist(art)) return links;
        links = Einzelprodukt(std::move(links), StelleIn(art, 0));
        ++i_;
        TermZeiger rechts = (this->*teil)();
        if (!rechts) return nullptr;
        links->Bruder = Einzelprodukt(std::move(rechts), StelleIn(art, 1)).release();
        geklammert_ = false;
        return TermZeiger(NeuerOperator(art, links.release()));
    }
    TermZeiger Quotient() { return Zweistellig('/', &TLeser::Potenz); }
    TermZeiger Potenz() { return Zweistellig('^', &TLeser::Einfach); }

    static char Funktion(std::string_view name) {
        for (const TFunktion& f : Funktionen)
            if (f.Name == name) return f.Art;
        return 0;
    }

    bool GruppeUeberspringen() {
        if (zu_[i_] == Offen) return false;
        i_ = zu_[i_] + std::size_t{1};
        return true;
    }

    // A group followed by a leaf's character or another group is the start of a leaf,
    // as the reader takes ()() or (x)y: no operator splits them.
    bool BlattBeginnt() const {
        if (zu_[i_] == Offen) return false;
        const std::size_t danach = zu_[i_] + std::size_t{1};
        return danach < t_.size() && (IstBlattZeichen(t_[danach]) || t_[danach] == '(');
    }

    TermZeiger Geklammert() {
        ++i_;
        TermZeiger innen = Summe();
        if (!innen || !Ist(')')) return nullptr;
        ++i_;
        // ((a+b)): a product of one factor that needs parentheses of its own.
        if (geklammert_) innen.reset(NeuerOperator('*', innen.release()));
        geklammert_ = true;
        return innen;
    }

    // An operand that the writer encloses only as a product of one factor, as in
    // 1/(x), which the cancelling of the quotient rules leaves, is that product.
    TermZeiger Einzelprodukt(TermZeiger operand, TStelle stelle) {
        const bool klammern = IstBlatt(operand.get()) ? MitVorzeichen(operand.get())
                                                      : BrauchtKlammern(operand.get(), stelle);
        if (!geklammert_ || klammern) return operand;
        geklammert_ = false;
        return TermZeiger(NeuerOperator('*', operand.release()));
    }

    // "(" sum ")" | name "(" sum ")" | leaf
    TermZeiger Einfach() {
        geklammert_ = false;
        if (Ist('(') && !BlattBeginnt()) return Geklammert();
        const std::size_t anfang = i_;
        for (;;) {
            while (i_ < t_.size() && IstBlattZeichen(t_[i_]))
                ++i_;
            // A piece without an operator is one leaf to the reader, parentheses and
            // all, as sqrt(x) is, unless it begins with a function's name.
            if (!Ist('(') || (i_ > anfang && Funktion(t_.substr(anfang, i_ - anfang)))) break;
            if (!GruppeUeberspringen()) return nullptr;
        }
        // 5e-1 is one number only where it is a whole piece, as in (5e-1): in x^2e-2 the
        // reader splits at the sign first.
        if (ExponentFolgt(t_.substr(anfang, i_ - anfang)) && i_ + 1 < t_.size() &&
            (t_[i_] == '+' || t_[i_] == '-') && IstZiffer(t_[i_ + 1]) &&
            (anfang == 0 || t_[anfang - 1] == '(')) {
            std::size_t ende = i_ + 1;
            while (ende < t_.size() && IstZiffer(t_[ende]))
                ++ende;
            if (ende == t_.size() || t_[ende] == ')') i_ = ende;
        }
        const std::string_view lauf = t_.substr(anfang, i_ - anfang);
        if (lauf.empty()) return nullptr;
        if (Ist('(')) {
            const char art = Funktion(lauf);
            if (!art) return nullptr;
            TermZeiger argument = Geklammert();
            if (!argument) return nullptr;
            geklammert_ = false;
            return TermZeiger(NeuerOperator(art, argument.release()));
        }
        return TermZeiger(NeuerKnoten(IstZahl(lauf) ? 'Z' : 'K', lauf, nullptr, nullptr));
    }

    static constexpr std::uint32_t Offen = UINT32_MAX; // a "(" without its ")"

    std::string_view t_;
    std::vector<std::uint32_t> zu_; // where the ")" of the "(" at each place stands
    std::size_t i_ = 0;
    bool geklammert_ = false; // the operand just read stood in parentheses
};

} // namespace

TWurzel* AusgabeLesen(std::string_view text) {
    LesungZaehlen();
    return stapel::FuerText(text, [&] { return TLeser(text).Ganz().release(); });
}
