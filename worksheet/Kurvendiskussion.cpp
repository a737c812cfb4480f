// The analysis itself: the command forms f, f ' and f ''; f ''' is formed here on the
// command's road; every equation goes to the solver, every exact value of a fraction of
// polynomials to ℚ(√d) (Polynombruch.h), every other exact value to the simplifier with
// the point put in; what neither decides is decided by values, and said so.
#include "KurvendiskussionIntern.h"

#include "Ableitung.h"
#include "Ausgabe.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Latex.h"
#include "Polynombruch.h"
#include "Schulform.h"
#include "Vereinfachen.h"
#include "Wert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kurvendiskussion {
namespace {

// A copy of the term with every leaf of the variable replaced by a copy of `wert`.
TermZeiger Ersetzt(const TWurzel* t, const std::string& x, const TWurzel* wert) {
    // Testing the node itself before its children lets the variable be replaced even when it is
    // the whole term. Any other 'K' leaf is copied as it stands.
    if (t->Art == 'K' && t->Wert == x) return TermZeiger(KnotenKopieren(wert));
    TermZeiger neu(NeuerKnoten(t->Art, t->Wert, nullptr, nullptr));
    // `ende` is the link to be filled next: first the new node's Sohn, then the Bruder of the
    // child just added. The children so keep their order, which matters for '/' and '^', and
    // release() hands each copy over to the tree that now owns it.
    TWurzel** ende = &neu->Sohn;
    for (const TWurzel* s = t->Sohn; s; s = s->Bruder) {
        *ende = Ersetzt(s, x, wert).release();
        ende = &(*ende)->Bruder;
    }
    return neu;
}

// A copy of the term with the point put in, each greatest part that is a polynomial or
// a fraction of them replaced by its exact value in ℚ(√d): the simplifier does not
// multiply out (-1-2^(1/2))^2-1, so (x^2-1)*e^x becomes (2+2*2^(1/2))*e^(-1-2^(1/2)).
TermZeiger Eingesetzt(const TWurzel* t, const std::string& x, const TExakt& zahl) {
    // The test starts at the whole term and goes down only after a failure, so the first success
    // covers the greatest part. Where one of the three steps yields nothing, the node alone is
    // copied and its children are tried in turn. A plain number needs no evaluation and is copied
    // directly.
    if (t->Art != 'Z')
        if (std::optional<TPolynomBruch> p = AlsPolynomBruch(t, x))
            if (std::optional<TExakt> w = ExaktWert(*p, zahl))
                if (TermZeiger wert = Gelesen("(" + w->Text() + ")")) return wert;
    TermZeiger neu(NeuerKnoten(t->Art, t->Wert, nullptr, nullptr));
    TWurzel** ende = &neu->Sohn;
    for (const TWurzel* s = t->Sohn; s; s = s->Bruder) {
        *ende = Eingesetzt(s, x, zahl).release();
        ende = &(*ende)->Bruder;
    }
    return neu;
}

// True for a row of digits with at most one minus node around it: 3 and -3 pass, 2.5 and a
// fraction do not. Definitionsbereich() relies on this to tell x^(-2), which has a gap, from
// x^(1/2), which has a border.
bool GanzeZahl(const TWurzel* t) {
    const TWurzel* z = t->Art == 'N' ? t->Sohn : t;
    return z->Art == 'Z' && z->Wert.Text().find_first_not_of("0123456789") == std::string::npos;
}

// Whether the term is even (1) or odd (-1) in the variable by the rules a class uses:
// x is odd, a number even; sin and tan keep the parity of their argument, cos and ln of
// an even or odd argument are even; a product's parities multiply; a power with a whole
// exponent n has its base's parity to the n; 0 where the rules decide nothing.
int Paritaet(const TWurzel* t, const std::string& x) {
    // Every name other than the variable counts as a constant, and a constant is even.
    if (t->Art == 'K') return t->Wert == x ? -1 : 1;
    if (t->Art == 'Z') return 1;
    const TWurzel* a = t->Sohn;
    switch (t->Art) {
    case 'N':
    case 'S':
    case 'T': return Paritaet(a, x);
    case 'C': return Paritaet(a, x) != 0 ? 1 : 0;
    case 'L': return Paritaet(a, x) == 1 ? 1 : 0;
    case '+': {
        // All summands must share the parity of the first: x^3+x gives -1, x^2+x gives 0. If the
        // first is undecided, the result is 0 whatever follows.
        const int erste = Paritaet(a, x);
        for (const TWurzel* s = a->Bruder; s; s = s->Bruder)
            if (Paritaet(s, x) != erste) return 0;
        return erste;
    }
    case '*':
    case '/': {
        // One undecided factor contributes 0 and so makes the whole product undecided. x*sin(x)
        // gives (-1)*(-1) = 1. A quotient follows the same rule, since dividing by a sign is the
        // same as multiplying by it.
        int p = 1;
        for (const TWurzel* s = a; s; s = s->Bruder)
            p *= Paritaet(s, x);
        return p;
    }
    case '^': {
        const int basis = Paritaet(a, x);
        const TWurzel* n = a->Bruder;
        if (GanzeZahl(n)) {
            const std::string_view ziffern = (n->Art == 'N' ? n->Sohn : n)->Wert.Text();
            // The last digit alone settles odd or even, so an exponent of any length needs no
            // conversion: 12 ends in 2 and is even, 13 ends in 3 and is odd. The minus sign is
            // dropped because x^(-3) has the parity of x^3. An undecided base stays undecided
            // under an even exponent too, as in (x+1)^2.
            return (ziffern.back() - '0') % 2 == 0 ? (basis != 0 ? 1 : 0) : basis;
        }
        // e^u and u^r: even where everything in them is
        return basis == 1 && Paritaet(n, x) == 1 ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace

TermZeiger Gelesen(std::string text) {
    return TermEinlesen(text);
}

// School notation, in which a bracket turned outwards leaves the end point out: from 1 (out) to 3
// (in) is written "]1; 3]".
std::string Intervall(const std::string& von, bool vonDrin, const std::string& bis, bool bisDrin) {
    return std::string(vonDrin ? "[" : "]") + von + "; " + bis + (bisDrin ? "]" : "[");
}

// Prepares everything the steps share. The terms passed in are only borrowed and must outlive this
// object; f ''' alone is owned here, in f3_. Results go straight into the caller's k.
TAnalyse::TAnalyse(const TWurzel* f, const TWurzel* f1, const TWurzel* f2, const TWurzel* gelesen,
                   const std::string& x, const TKurvenWunsch& wunsch, TKurvendiskussion& k)
    : f_{f, f1, f2, nullptr}, g_(gelesen), x_(x), wunsch_(wunsch), k_(k) {
    // The third derivative may be missing. f_[3] is then null, which is why later code tests
    // f_[stufe] before using a term.
    f3_ = Ableitung(f2, x);
    if (f3_) TermVereinfachen(f3_.get());
    f_[3] = f3_.get();
    p0_ = WertProgramm(f, x);
    p1_ = WertProgramm(f1, x);
    pg_ = WertProgramm(gelesen, x);
    // An entry stays empty where the term is no fraction of polynomials, e^x for instance.
    // WertAn() and Vorzeichen() take an empty entry as the signal to go another way.
    for (int i = 0; i < 4; ++i)
        if (f_[i]) pb_[i] = AlsPolynomBruch(f_[i], x);
    // The solver gets its own number of digits, independent of the wish. Stellen() formats numeric
    // solutions again with wunsch_.Stellen for the coordinates.
    loesenWunsch_.Stellen = 10;
    loesenWunsch_.Von = wunsch.Von;
    loesenWunsch_.Bis = wunsch.Bis;
    loesenWunsch_.Intervall = true;
    k_.Variable = x;
    // One sin, cos or tan anywhere in the term as read is enough, so x+sin(x) is marked as well
    // although it never repeats. The flag means that the analysis is confined to [Von, Bis], not
    // that a period was found.
    k_.Periodisch = !JederKnoten(
        gelesen, [](const TWurzel* t) { return t->Art != 'S' && t->Art != 'C' && t->Art != 'T'; });
}

// The order of the calls matters. Ableitungen() runs first because it fills k_.F and k_.FLatex,
// which Definitionsbereich() quotes; its own lines wait in ableitungen_ until step 5 is reached.
// Definitionsbereich() follows, as it sets up the borders and the defined pieces.
void TAnalyse::Alles() {
    Ableitungen();
    Definitionsbereich();
    Symmetrie();
    Achsen();
    Verhalten();
    Abschnitt("5. Ableitungen") = ableitungen_;
    Extrema();
    Wendepunkte();
    Tabelle();
}

// f^(stufe) at the point: exact where it can be, else "≈".
TKoordinate TAnalyse::WertAn(int stufe, const TStelle& s) {
    // Three ways are tried and the first that works wins: the fraction of polynomials in ℚ(√d),
    // the simplifier, the digits. The numeric value is computed up front because the simplifier
    // yields only text and the double must be filled there too.
    TKoordinate k;
    k.Wert = Wert(stufe, s.x);
    if (s.Exakt && s.Zahl && pb_[stufe]) {
        if (std::optional<TExakt> w = ExaktWert(*pb_[stufe], *s.Zahl)) {
            k.Text = w->Text();
            k.Latex = w->Latex();
            k.Wert = w->AlsDouble();
            return k;
        }
    }
    // A point such as ln(2) is exact but has no Zahl. It is known only by its text, which is read
    // back into a term and put in for each variable leaf. With a Zahl, Eingesetzt() can evaluate
    // the polynomial parts first.
    if (s.Exakt && f_[stufe]) {
        if (TermZeiger wert = Gelesen(s.Text)) {
            TermZeiger t =
                s.Zahl ? Eingesetzt(f_[stufe], x_, *s.Zahl) : Ersetzt(f_[stufe], x_, wert.get());
            TermVereinfachen(t.get());
            Schreiben(t.get(), k.Text, k.Latex);
            return k;
        }
    }
    k.Exakt = false;
    k.Text = k.Latex = Dezimal(k.Wert, wunsch_.Stellen);
    k_.Numerisch = true;
    return k;
}

// The value of f'' or f''' that decides a point's kind; only its sign matters, so
// a long exact term is shown by its digits.
TKoordinate TAnalyse::Pruefwert(int stufe, const TStelle& s) {
    TKoordinate k = WertAn(stufe, s);
    // The length is counted in bytes of the text, so a sign outside ASCII counts more than once.
    // k_.Numerisch is left alone here: the value was found exactly and only its display is
    // shortened.
    if (k.Exakt && k.Text.size() > 20) {
        k.Exakt = false;
        k.Text = k.Latex = Dezimal(k.Wert, wunsch_.Stellen);
    }
    return k;
}

// The sign of f^(stufe) at the point, exact for a fraction of polynomials at a
// number of ℚ(√d), else by its value.
int TAnalyse::Vorzeichen(int stufe, const TStelle& s) const {
    if (s.Zahl && pb_[stufe])
        if (std::optional<TExakt> w = ExaktWert(*pb_[stufe], *s.Zahl)) return w->Vorzeichen();
    // Rounding rarely leaves a clean 0, so the value is measured against its neighbours at a
    // distance of 1e-3. For 6*x at 0 they are ±0.006, the scale is 1.012 and anything up to about
    // 1e-9 counts as 0. A value that is not finite gives 0 as well.
    const double v = Wert(stufe, s.x);
    const double skala = 1 + std::abs(Wert(stufe, s.x + 1e-3)) + std::abs(Wert(stufe, s.x - 1e-3));
    if (!std::isfinite(v) || std::abs(v) <= 1e-9 * skala) return 0;
    return v > 0 ? 1 : -1;
}

// The sign of f^(stufe) just left (-1) or right (1) of the point.
int TAnalyse::Seite(int stufe, double x, int seite) const {
    // The step grows with the point, so that it does not drown in the rounding of a large x: 1e-4
    // at x = 0.5, but 5e-3 at x = 50. The result 0 can mean either a zero or a place where the
    // function has no value.
    const double v = Wert(stufe, x + seite * 1e-4 * std::max(1.0, std::abs(x)));
    return !std::isfinite(v) || v == 0 ? 0 : v > 0 ? 1 : -1;
}

std::vector<TStelle> TAnalyse::Stellen(const TLoesung& l) {
    std::vector<TStelle> aus;
    for (const TLoesungswert& w : l.Loesungen) {
        // A solution with a period stands for endlessly many points and cannot become a single
        // TStelle, so it is left out.
        if (w.Periode != 0) continue;
        TStelle s;
        s.x = w.Wert;
        s.Exakt = w.Art == TLoesungsart::Exakt;
        s.Text = s.Exakt ? w.Text : Dezimal(w.Wert, wunsch_.Stellen);
        s.Latex = s.Exakt ? w.Latex : s.Text;
        s.Zahl = w.Zahl;
        s.Vielfachheit = w.Vielfachheit;
        // A single numeric solution is enough to mark the whole analysis as numeric.
        if (!s.Exakt) k_.Numerisch = true;
        aus.push_back(std::move(s));
    }
    return aus;
}

// Solved in school form, where the factors a class sees stand as factors:
// (x-2)/e^x rather than the simplifier's sum of e^(-x) terms.
TLoesung TAnalyse::Loese(const TWurzel* t) {
    TermZeiger s = Schulform(t, x_);
    return Loesen(s.get(), x_, loesenWunsch_);
}

// Appends the solver's way of working to a step. The text comes line by line, the LaTeX as one
// block, which therefore gets an entry of its own with empty text.
void TAnalyse::Schritte(std::vector<TKurvenZeile>& z, const TLoesung& l) {
    for (const std::string& zeile : LoesungsZeilen(l))
        Zeile(z, "   " + zeile);
    z.push_back({"", LoesungsLatex(l)});
}

void TAnalyse::Ableitungen() {
    // The four arrays run parallel to f_: the index is the order of the derivative.
    const char* namen[] = {"f", "f '", "f ''", "f '''"};
    const char* latex[] = {"f", "f'", "f''", "f'''"};
    std::string* text[] = {&k_.F, &k_.F1, &k_.F2, &k_.F3};
    std::string* texLatex[] = {&k_.FLatex, &k_.F1Latex, &k_.F2Latex, &k_.F3Latex};
    for (int i = 0; i < 4; ++i) {
        if (!f_[i]) continue;
        Schreiben(f_[i], *text[i], *texLatex[i]);
        // This is the title's default. Definitionsbereich() replaces it by the term as read when
        // cancelling has hidden a gap.
        if (i == 0) k_.TermLatex = k_.FLatex;
        if (i > 0)
            Zeile(ableitungen_, std::string(namen[i]) + "(" + x_ + ") = " + *text[i],
                  "$" + std::string(latex[i]) + "(" + x_ + ") = " + *texLatex[i] + "$");
    }
}

// Works on the term as read, not on f: (x^2-1)/(x-1) is cancelled to x+1, and only g_ still shows
// the gap at 1. The zeros of every critical part become borders, each border and each piece
// between them is tested for being defined, and the set is written from those answers.
void TAnalyse::Definitionsbereich() {
    auto& z = Abschnitt("1. Definitionsbereich");
    struct TBedingung {
        TermZeiger Term;
        bool Luecke; // f is undefined where the term is 0
    };
    std::vector<TBedingung> bedingungen;
    JederKnoten(g_, [&](const TWurzel* t) {
        const TWurzel* a = t->Sohn;
        // Each kind of node names the term whose zeros are critical: a denominator, the argument
        // of ln, the cosine for tan, the base of a negative whole power. The base of a power whose
        // exponent is not whole only marks a border: x^(1/2) ends at 0 but still has a value
        // there, so Luecke is false and Definiert() decides.
        if (t->Art == '/') bedingungen.push_back({TermZeiger(KnotenKopieren(a->Bruder)), true});
        if (t->Art == 'L') bedingungen.push_back({TermZeiger(KnotenKopieren(a)), true});
        if (t->Art == 'T')
            bedingungen.push_back({Verknuepft('C', TermZeiger(KnotenKopieren(a))), true});
        if (t->Art == '^' && !GanzeZahl(a->Bruder))
            bedingungen.push_back({TermZeiger(KnotenKopieren(a)), false});
        if (t->Art == '^' && GanzeZahl(a->Bruder) && a->Bruder->Art == 'N')
            bedingungen.push_back({TermZeiger(KnotenKopieren(a)), true});
        return true;
    });
    std::vector<std::pair<TStelle, bool>> stellen;
    for (TBedingung& b : bedingungen) {
        TermVereinfachen(b.Term.get());
        const TLoesung l = Loese(b.Term.get());
        // A condition that is 0 for every x gives no single points to use as borders. The samples
        // of the pieces below have to show that nothing is defined.
        if (l.AlleZahlen) continue;
        for (TStelle& s : Stellen(l)) {
            // The same place may come from several conditions but must appear once, or an empty
            // piece would arise between the two copies. A gap outweighs a mere border: in
            // x^(1/2)/x the 0 comes from both the power and the denominator and stays a gap.
            auto gleich = std::find_if(stellen.begin(), stellen.end(), [&](const auto& p) {
                return GleicheStelle(p.first.x, s.x);
            });
            if (gleich == stellen.end())
                stellen.emplace_back(std::move(s), b.Luecke);
            else
                gleich->second = gleich->second || b.Luecke;
        }
    }
    // Everything below takes neighbouring entries as neighbouring places, so the borders must be
    // in ascending order.
    std::sort(stellen.begin(), stellen.end(),
              [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    for (auto& [s, luecke] : stellen) {
        // grenzen_ and punktDefiniert_ share their index. With n borders there are n+1 pieces, and
        // piece i lies between grenzen_[i-1] and grenzen_[i], the outer ones being open to
        // infinity.
        grenzen_.push_back(s);
        punktDefiniert_.push_back(!luecke && Definiert(s.x));
    }
    const std::size_t n = grenzen_.size();
    for (std::size_t i = 0; i <= n; ++i) {
        // One sample stands for a whole piece, on the premise that being defined changes only at a
        // border. Inner pieces are tested at their middle, outer ones 0.5 beyond the last border:
        // the borders -1 and 1 give the samples -1.5, 0 and 1.5. Without borders the only sample
        // is 0.
        const double von = i == 0 ? (n ? grenzen_[0].x - 1 : 0) : grenzen_[i - 1].x;
        const double bis = i == n ? (n ? grenzen_[n - 1].x + 1 : 0) : grenzen_[i].x;
        stueckDefiniert_.push_back(
            Definiert(i == 0 || i == n ? (von + bis) / 2 : von + (bis - von) / 2));
    }
    const bool ueberall = std::all_of(stueckDefiniert_.begin(), stueckDefiniert_.end(),
                                      [](char c) { return c != 0; });
    std::string text, latex;
    if (ueberall) {
        std::string aus, ausLatex;
        for (std::size_t i = 0; i < n; ++i)
            if (!punktDefiniert_[i]) {
                aus += (aus.empty() ? "" : "; ") + grenzen_[i].Text;
                ausLatex += (ausLatex.empty() ? "" : ";\\ ") + grenzen_[i].Latex;
            }
        text = aus.empty() ? "D = ℝ" : "D = ℝ \\ {" + aus + "}";
        latex =
            aus.empty() ? "D = \\mathbb{R}" : "D = \\mathbb{R} \\setminus \\{" + ausLatex + "\\}";
    } else {
        // The maximal pieces of the domain, as intervals.
        std::vector<std::string> stuecke, stueckeLatex;
        std::size_t i = 0;
        while (i <= n) {
            if (!stueckDefiniert_[i]) {
                ++i;
                continue;
            }
            const std::size_t anfang = i;
            // Neighbouring pieces grow together as long as the border between them belongs to the
            // domain. Afterwards the interval runs from piece `anfang` to piece i, so its ends are
            // grenzen_[anfang - 1] and grenzen_[i], where these exist.
            while (i < n && punktDefiniert_[i] && stueckDefiniert_[i + 1])
                ++i;
            const bool links = anfang > 0, rechts = i < n;
            const bool linksDrin = links && punktDefiniert_[anfang - 1];
            const bool rechtsDrin = rechts && punktDefiniert_[i];
            const std::string von = links ? grenzen_[anfang - 1].Text : "-∞";
            const std::string bis = rechts ? grenzen_[i].Text : "∞";
            const std::string vonL = links ? grenzen_[anfang - 1].Latex : "-\\infty";
            const std::string bisL = rechts ? grenzen_[i].Latex : "\\infty";
            // A lone half-line is written as an inequality: x^(1/2) gives "x ≥ 0", ln(-x) gives "x
            // < 0". The tests on `stuecke` and n keep an inequality out of a union, so ln(x^2-1)
            // gives ]-∞; -1[ ∪ ]1; ∞[.
            if (links && !rechts && stuecke.empty() && i == n) {
                stuecke.push_back(x_ + (linksDrin ? " ≥ " : " > ") + von);
                stueckeLatex.push_back(x_ + (linksDrin ? " \\geq " : " > ") + vonL);
            } else if (!links && rechts && n == 1) {
                stuecke.push_back(x_ + (rechtsDrin ? " ≤ " : " < ") + bis);
                stueckeLatex.push_back(x_ + (rechtsDrin ? " \\leq " : " < ") + bisL);
            } else {
                stuecke.push_back(Intervall(von, linksDrin, bis, rechtsDrin));
                stueckeLatex.push_back((linksDrin ? "\\left[" : "\\left]") + vonL + ";\\ " + bisL +
                                       (rechtsDrin ? "\\right]" : "\\right["));
            }
            ++i;
        }
        // The inequality is recognised by its beginning, the variable and a blank. An interval
        // begins with a bracket and cannot match, so a change to the wording above must keep this
        // prefix.
        if (stuecke.size() == 1 && stuecke[0].find(x_ + " ") == 0) {
            text = "D = {" + x_ + " ∈ ℝ | " + stuecke[0] + "}";
            latex = "D = \\{" + x_ + " \\in \\mathbb{R} \\mid " + stueckeLatex[0] + "\\}";
        } else {
            text = "D = ";
            latex = "D = ";
            for (std::size_t j = 0; j < stuecke.size(); ++j) {
                text += (j ? " ∪ " : "") + stuecke[j];
                latex += (j ? " \\cup " : "") + stueckeLatex[j];
            }
            if (stuecke.empty()) text += "∅", latex += "\\emptyset";
        }
    }
    Zeile(z, text, "$" + latex + "$");
    // Where the cancelled fraction is defined at a point outside D, the school form
    // hides a gap: the term as read stands in the title then.
    bool gekuerzt = false;
    // For (x^2-1)/(x-1) the cancelled fraction x+1 has the value 2 at 1, yet 1 is not in D, so the
    // flag is set. For 1/x there is no value at 0 and the flag stays false. A gap known only
    // numerically has no Zahl and does not count.
    for (std::size_t i = 0; i < n; ++i)
        gekuerzt = gekuerzt || (!punktDefiniert_[i] && pb_[0] && grenzen_[i].Zahl &&
                                ExaktWert(*pb_[0], *grenzen_[i].Zahl));
    if (gekuerzt) k_.TermLatex = TermAlsLatex(g_, x_);
    if (gekuerzt)
        Zeile(z, "f(" + x_ + ") = " + k_.F + " für " + x_ + " ∈ D",
              "$f(" + x_ + ") = " + k_.FLatex + "$ für $" + x_ + " \\in D$");
    if (k_.Periodisch)
        Zeile(z,
              "untersucht im Intervall [" + Dezimal(wunsch_.Von, 4) + "; " +
                  Dezimal(wunsch_.Bis, 4) + "]",
              "untersucht im Intervall $[" + Dezimal(wunsch_.Von, 4) + ";\\ " +
                  Dezimal(wunsch_.Bis, 4) + "]$");
}

// Goes from proof to evidence and stops at the first answer: f(-x) compared with f(x) and -f(x)
// exactly, then the parity rules, then sample values. A result from samples is labelled as such in
// the write-up.
void TAnalyse::Symmetrie() {
    auto& z = Abschnitt("2. Symmetrie");
    // -x is put in as a subtree, so x^2 becomes (-x)^2 and not -x^2.
    TermZeiger minusX = Gelesen("-" + x_);
    TermZeiger fm = Ersetzt(f_[0], x_, minusX.get());
    TermVereinfachen(fm.get());
    std::string text, latex;
    Schreiben(fm.get(), text, latex);
    const std::string links = "f(-" + x_ + ") = " + text;
    const std::string linksL = "f(-" + x_ + ") = " + latex;
    // f(-x) - f(x) and f(-x) + f(x) are 0: as fractions of polynomials, else as the
    // simplifier's terms.
    auto null = [&](bool summe) {
        // The minus sign falls on opposite cases in the two branches. Without a polynomial form
        // the terms are compared, so the odd case needs -f beside f(-x). With one, a sum is formed
        // that must vanish, so the even case needs f(-x) + (-f). For x^3 the odd case gives -x^3 +
        // x^3, whose numerator is 0.
        TermZeiger f = TermZeiger(KnotenKopieren(f_[0]));
        if (!pb_[0]) {
            if (summe) {
                f = Verknuepft('N', std::move(f));
                TermVereinfachen(f.get());
            }
            return TermeGleich(fm.get(), f.get());
        }
        if (!summe) f = Verknuepft('N', std::move(f));
        TermZeiger t = Verknuepft('+', TermZeiger(KnotenKopieren(fm.get())), std::move(f));
        TermVereinfachen(t.get());
        const std::optional<TPolynomBruch> p = AlsPolynomBruch(t.get(), x_);
        return p && p->Zaehler.Null();
    };
    // The even case is asked first, so f = 0, which meets both conditions, is reported as
    // symmetric to the y-axis.
    if (null(false))
        return Zeile(z, links + " = f(" + x_ + "): achsensymmetrisch zur y-Achse",
                     "$" + linksL + " = f(" + x_ + ")$: achsensymmetrisch zur $y$-Achse");
    if (null(true))
        return Zeile(z, links + " = -f(" + x_ + "): punktsymmetrisch zum Ursprung",
                     "$" + linksL + " = -f(" + x_ + ")$: punktsymmetrisch zum Ursprung");
    if (const int p = Paritaet(f_[0], x_); p != 0) {
        const std::string regel =
            " (sin und tan sind ungerade, cos gerade; ungerade Potenzen von x ungerade, gerade "
            "Potenzen gerade)";
        return p > 0 ? Zeile(z, links + " = f(" + x_ + "): achsensymmetrisch zur y-Achse" + regel,
                             "$" + linksL + " = f(" + x_ + ")$: achsensymmetrisch zur $y$-Achse" +
                                 regel)
                     : Zeile(z, links + " = -f(" + x_ + "): punktsymmetrisch zum Ursprung" + regel,
                             "$" + linksL + " = -f(" + x_ + ")$: punktsymmetrisch zum Ursprung" +
                                 regel);
    }
    bool achse = true, punkt = true;
    std::string grund;
    // One pair is enough to refute both symmetries: e^x at ±0.5 gives about 0.6065 and 1.6487,
    // neither equal nor opposite. So is a pair with a value on one side only. A pair without any
    // value says nothing and is passed over.
    for (double a : {0.5, 1.0, 1.5, 2.5, 3.7, 5.3}) {
        const double l = Wert(0, -a), r = Wert(0, a);
        const double toleranz = 1e-9 * (1 + std::abs(l) + std::abs(r));
        const bool beide = std::isfinite(l) && std::isfinite(r);
        if (std::isfinite(l) != std::isfinite(r) ||
            (beide && std::abs(l - r) > toleranz && std::abs(l + r) > toleranz)) {
            const std::string a0 = Dezimal(a, 4);
            auto wert = [&](double v) {
                return std::isfinite(v) ? " ≈ " + Dezimal(v, wunsch_.Stellen)
                                        : std::string(" nicht definiert");
            };
            grund = "f(-" + a0 + ")" + wert(l) + ", f(" + a0 + ")" + wert(r);
            achse = punkt = false;
            break;
        }
        if (!beide) continue;
        achse = achse && std::abs(l - r) <= toleranz;
        punkt = punkt && std::abs(l + r) <= toleranz;
    }
    Zeile(z, links, "$" + linksL + "$");
    if (!achse && !punkt) {
        // Both flags can also fall at different pairs, one refuting the axis and another the
        // origin. No single pair serves as the reason then, and the general sentence stands in.
        if (grund.empty())
            grund = "weder f(-" + x_ + ") = f(" + x_ + ") noch f(-" + x_ + ") = -f(" + x_ + ")";
        return Zeile(z, "keine Symmetrie zur y-Achse oder zum Ursprung: " + grund,
                     "keine Symmetrie zur $y$-Achse oder zum Ursprung");
    }
    Zeile(z,
          std::string(achse ? "achsensymmetrisch zur y-Achse" : "punktsymmetrisch zum Ursprung") +
              " nach den Werten an sechs Stellen (nicht exakt gezeigt)",
          std::string(achse ? "achsensymmetrisch zur $y$-Achse" : "punktsymmetrisch zum Ursprung") +
              " nach den Werten an sechs Stellen (nicht exakt gezeigt)");
}

// Records a point and writes its line in one go, so that the list in k_.Punkte and the write-up
// agree. `vorn` is put before the point's own text.
void TAnalyse::Punkt(std::vector<TKurvenZeile>& z, TKurvenpunkt p, const std::string& vorn,
                     const std::string& vornLatex) {
    k_.Punkte.push_back(std::move(p));
    // p has been moved from, so the line is written from the stored point. The reference holds
    // only until the next push_back.
    const TKurvenpunkt& q = k_.Punkte.back();
    Zeile(z, vorn + PunktText(q),
          vornLatex + ArtName(q.Art) + " $" + q.Name + "(" + q.X.Latex + " \\mid " + q.Y.Latex +
              ")$");
}

void TAnalyse::Achsen() {
    auto& z = Abschnitt("3. Schnittpunkte mit den Achsen");
    if (Definiert(0)) {
        TStelle null;
        null.Text = null.Latex = "0";
        // With the Zahl set, f(0) can be had through ℚ(√d) and not only through the simplifier.
        null.Zahl = TExakt(0L);
        TKurvenpunkt p{TPunktArt::YAchse, "S_y", {"0", "0", 0, true}, WertAn(0, null), {}, {}};
        // p is copied here, not moved: the other arguments read p.Y, and the order in which
        // arguments are initialised is not fixed.
        Punkt(z, p, "f(0) = " + p.Y.Text + ": ", "$f(0) = " + p.Y.Latex + "$: ");
    } else {
        Zeile(z, "kein Schnittpunkt mit der y-Achse: 0 ∉ D",
              "kein Schnittpunkt mit der $y$-Achse: $0 \\notin D$");
    }
    Zeile(z, "f(" + x_ + ") = 0:", "$f(" + x_ + ") = 0$:");
    const TLoesung l = Loese(f_[0]);
    Schritte(z, l);
    std::vector<TStelle> s = Stellen(l);
    int i = 0;
    for (const TStelle& n : s) {
        // The equation is solved for the cancelled f, whose zeros may lie in a gap: (x-1)^2/(x-1)
        // becomes x-1, but its zero 1 is not in D. The index in the name rises only for points
        // that are kept.
        if (!Definiert(n.x)) continue;
        TKurvenpunkt p{TPunktArt::Nullstelle,
                       s.size() > 1 ? "N_" + std::to_string(++i) : "N",
                       {n.Text, n.Latex, n.x, n.Exakt},
                       {"0", "0", 0, true},
                       {},
                       {}};
        const std::string zusatz =
            n.Vielfachheit == 2  ? " (doppelte Nullstelle: Berührpunkt)"
            : n.Vielfachheit > 2 ? " (" + std::to_string(n.Vielfachheit) + "-fache Nullstelle)"
                                 : "";
        Punkt(z, p);
        // The remark goes onto the line that Punkt() has just appended, so nothing may be added to
        // z between the two.
        if (!zusatz.empty()) z.back().Text += zusatz, z.back().Latex += zusatz;
    }
}

// Text and LaTeX both come from the school form. SchulformSetzen() works on a fresh copy, so the
// term t, which the other steps go on using, stays as it is.
void TAnalyse::Schreiben(const TWurzel* t, std::string& text, std::string& latex) const {
    text = SchulformText(t, x_);
    TermZeiger s = Schulform(t, x_);
    SchulformSetzen(s.get());
    latex = TermAlsLatex(s.get(), x_);
}

} // namespace kurvendiskussion

using namespace kurvendiskussion;

// The analysis runs inside Fortsetzen() because it borrows the command's terms. k is filled only
// after the term, both derivatives and the term as read have been found; otherwise the result
// stays empty.
std::optional<TKurvendiskussion> Kurvendiskussion(const std::string& text,
                                                  const std::string& variable,
                                                  const TKurvenWunsch& wunsch) {
    const TBefehl befehl(text, variable, TBefehlsweg::ZweimalAbleiten, {},
                         TBefehlswunsch().MitGelesen());
    std::optional<TKurvendiskussion> k;
    befehl.Fortsetzen([&](TBefehlsterme& terme) {
        if (!terme.Term || terme.Ableitungen.size() < 2 || !befehl.TermGelesen()) return;
        k.emplace();
        k->Term = befehl.Text();
        TAnalyse(terme.Term.get(), terme.Ableitungen[0].get(), terme.Ableitungen[1].get(),
                 befehl.TermGelesen(), variable, wunsch, *k)
            .Alles();
    });
    return k;
}
