// The analysis's later steps: the behaviour at infinity and at the gaps with the
// asymptotes, the extreme and inflection points with their reasons, and the sign table.
#include "KurvendiskussionIntern.h"

#include "Schulform.h"
#include "Vereinfachen.h"

#include <algorithm>
#include <cmath>

namespace kurvendiskussion {

// The limit of f towards the point from one side, by values at distances shrinking
// by decades: "+∞", "-∞" where they keep growing (ln x grows by the same step each
// decade), else the last value's digits.
std::string TAnalyse::Grenzwert(double x, int seite, bool& endlich, double& wert) const {
    // The samples run from h = 0.01 down to about 1e-12, scaled by |x| once that exceeds 1,
    // because a fixed tiny h would be lost in the rounding of a large x. The first value that
    // isn't finite ends the series, so v holds only finite numbers and its last entry is the one
    // nearest the point.
    std::vector<double> v;
    for (double h = 1e-2; h >= 1e-12; h /= 10) {
        const double w = Wert(0, x + seite * h * std::max(1.0, std::abs(x)));
        if (!std::isfinite(w)) break;
        v.push_back(w);
    }
    const std::size_t m = v.size();
    wert = m ? v.back() : NAN;
    // The last two steps between neighbouring samples tell growth from settling. (x²-1)/(x-1) left
    // of 1 gives 1.99, 1.999, 1.9999: the steps shrink to a tenth each time, so the limit is
    // finite. A step that keeps its direction and at least half the size of the one before counts
    // as growth, unless it is tiny against the value, which keeps rounding noise from passing for
    // growth. Fewer than three samples count as growth too.
    const double d1 = m >= 3 ? v[m - 2] - v[m - 3] : 0, d2 = m >= 2 ? v[m - 1] - v[m - 2] : 0;
    const bool waechst = m < 3 || std::abs(wert) > 1e6 ||
                         (d1 * d2 > 0 && std::abs(d2) >= 0.5 * std::abs(d1) &&
                          std::abs(d2) > 1e-6 * (1 + std::abs(wert)));
    endlich = !waechst;
    if (endlich) return std::abs(wert) < 1e-6 ? "0" : "≈ " + Dezimal(wert, wunsch_.Stellen);
    // A value beyond 1e6 gives the sign itself. Below that, as with slow logarithmic growth, the
    // direction of the last step decides, since the value may still have the other sign.
    return (m >= 2 ? (std::abs(wert) > 1e6 ? wert > 0 : d2 > 0) : wert > 0) ? "+∞" : "-∞";
}

// Only the two infinities are translated; other text, such as a number, passes through unchanged.
std::string TAnalyse::Tex(const std::string& g) {
    return g == "+∞" ? std::string("+\\infty") : g == "-∞" ? std::string("-\\infty") : g;
}

void TAnalyse::Verhalten() {
    auto& z = Abschnitt("4. Verhalten im Unendlichen und an den Definitionslücken");
    std::vector<std::string> asymptoten, asymptotenLatex;
    const std::size_t n = grenzen_.size();
    // The first and last intervals are the ones reaching to -∞ and +∞. stueckDefiniert_ must hold
    // one entry more than grenzen_: entry i lies left of boundary i and entry i + 1 right of it,
    // which the loop over the boundaries relies on as well.
    const bool links = stueckDefiniert_.front(), rechts = stueckDefiniert_.back();
    const std::optional<TPolynomBruch>& q = pb_[0];
    // A periodic part rules out only the limits at infinity. The boundary points further down are
    // still examined, so vertical asymptotes can still be found.
    if (k_.Periodisch) {
        Zeile(z, "periodischer Anteil: f hat für " + x_ + " → ±∞ keinen Grenzwert",
              "periodischer Anteil: für $" + x_ + " \\to \\pm\\infty$ kein Grenzwert");
    } else if (q && (links || rechts)) {
        // For a fraction of polynomials the degrees and leading coefficients settle both limits
        // exactly, so this branch doesn't set Numerisch. The zero numerator is tested first,
        // because it has no leading coefficient to divide. Example: (2x²+1)/(4x²-3) has equal
        // degrees and lk = 2/4 = 1/2, the limit on both sides.
        const slong zg = q->Zaehler.Grad(), ng = q->Nenner.Grad();
        const mpq_class lk =
            q->Zaehler.Null() ? mpq_class(0)
                              : mpq_class(q->Zaehler.Koeffizient(zg) / q->Nenner.Koeffizient(ng));
        const std::string potenz = zg == 1 ? x_ : x_ + "^" + std::to_string(zg);
        const std::string leitterm = lk == 1    ? potenz
                                     : lk == -1 ? "-" + potenz
                                                : RationalText(lk) + "*" + potenz;
        std::string grund = ng == 0 ? "der Leitterm " + leitterm + " bestimmt das Verhalten"
                                    : "Zählergrad " + std::to_string(zg) +
                                          (zg > ng    ? " > "
                                           : zg == ng ? " = "
                                                      : " < ") +
                                          "Nennergrad " + std::to_string(ng);
        if (q->Zaehler.Null()) grund = "f ist konstant 0";
        std::string grundL = grund;
        if (ng == 0 && !q->Zaehler.Null()) {
            // LaTeX raises only the first character after ^, so the exponent needs braces: x^{10},
            // where the plain text has x^10.
            const std::string potenzL = zg == 1 ? x_ : x_ + "^{" + std::to_string(zg) + "}";
            grundL = "der Leitterm $" +
                     (lk == 1    ? potenzL
                      : lk == -1 ? "-" + potenzL
                                 : RationalLatex(lk) + " " + potenzL) +
                     "$ bestimmt das Verhalten";
        }
        std::string plus, minus, plusL, minusL;
        if (zg > ng) {
            // Towards +∞ the sign of lk decides. Towards -∞ an odd difference of degrees turns it
            // round: for -2x³, lk = -2 and the difference is 3, so plus is -∞, and minus compares
            // false with false and becomes +∞.
            plus = sgn(lk) > 0 ? "+∞" : "-∞";
            minus = (sgn(lk) > 0) == ((zg - ng) % 2 == 0) ? "+∞" : "-∞";
            plusL = Tex(plus);
            minusL = Tex(minus);
        } else {
            plus = minus = zg == ng ? RationalText(lk) : "0";
            plusL = minusL = zg == ng ? RationalLatex(lk) : "0";
        }
        Zeile(z,
              "für " + x_ + " → -∞: f(" + x_ + ") → " + minus + ", für " + x_ + " → +∞: f(" + x_ +
                  ") → " + plus + " (" + grund + ")",
              "für $" + x_ + " \\to -\\infty$: $f(" + x_ + ") \\to " + minusL + "$, für $" + x_ +
                  " \\to +\\infty$: $f(" + x_ + ") \\to " + plusL + "$ (" + grundL + ")");
        // A polynomial gets no asymptote entry. The empty branch has to come first, since a
        // constant would otherwise pass the test zg <= ng and be listed as its own horizontal
        // asymptote.
        if (ng == 0) {
        } else if (zg <= ng) {
            asymptoten.push_back("waagrechte Asymptote y = " + plus);
            asymptotenLatex.push_back("waagrechte Asymptote $y = " + plusL + "$");
        } else if (zg == ng + 1) {
            // With the numerator one degree higher, the quotient of the division is linear and the
            // rest over the denominator tends to 0, so the quotient is the asymptote: (x²+1)/(x-1)
            // = x + 1 + 2/(x-1) gives y = x + 1. The quotient goes through text and the reader so
            // that Schreiben can set it like the other terms.
            TPolynom quotient, rest;
            fmpq_poly_divrem(quotient.p, rest.p, q->Zaehler.p, q->Nenner.p);
            TermZeiger t = Gelesen(PolynomText(quotient, x_));
            std::string text, tl;
            Schreiben(t.get(), text, tl);
            asymptoten.push_back("schiefe Asymptote y = " + text + " (Polynomdivision)");
            asymptotenLatex.push_back("schiefe Asymptote $y = " + tl + "$ (Polynomdivision)");
        }
    } else if (links || rechts) {
        // True when some node of the term as read is a power with base e. It changes only the
        // reason given in the line; the limit itself comes from the values either way.
        const bool e = !JederKnoten(g_, [](const TWurzel* t) {
            return !(t->Art == '^' && t->Sohn->Art == 'K' && t->Sohn->Wert == "e");
        });
        for (int seite : {-1, 1}) {
            if (!(seite < 0 ? links : rechts)) continue;
            // The values on the way out by decades, as long as they are defined: e^x
            // leaves double soon, ln x grows by the same step each decade.
            std::vector<double> v;
            // Set when the series stops being finite after already passing 1e6 in size, which is
            // read as overflow. For e^x the values are about 22026 at 10 and 2.7e43 at 100, and at
            // 1000 double overflows, so b becomes +∞. A series that stops at a smaller value isn't
            // taken as infinite; its last value is used.
            bool ueber = false;
            for (double weit = 10; weit <= 1e12; weit *= 10) {
                const double w = Wert(0, seite * weit);
                if (!std::isfinite(w)) {
                    ueber = !v.empty() && std::abs(v.back()) > 1e6;
                    break;
                }
                v.push_back(w);
            }
            const double b = ueber       ? (v.back() > 0 ? INFINITY : -INFINITY)
                             : v.empty() ? NAN
                                         : v.back();
            const std::size_t m = v.size();
            // The same step test as in Grenzwert, but here fewer than three values don't count as
            // growth unless the series overflowed.
            const double d1 = m >= 3 ? v[m - 2] - v[m - 3] : 0,
                         d2 = m >= 2 ? v[m - 1] - v[m - 2] : 0;
            const bool waechst =
                ueber || (m >= 3 && d1 * d2 > 0 && std::abs(d2) >= 0.5 * std::abs(d1) &&
                          std::abs(d2) > 1e-6 * (1 + std::abs(b)));
            const double a = m >= 2 ? v[m - 2] : b;
            std::string grenz, grenzL;
            const std::string wo = seite < 0 ? "-∞" : "+∞";
            if (std::isnan(b)) {
                grenz = grenzL = "nicht bestimmt";
            } else if (waechst) {
                grenz = (ueber ? b > 0 : d2 > 0) ? "+∞" : "-∞";
                // The limit counts as reached when the last value is practically 0 or differs from
                // the one before by at most a millionth of its size. Only then is a horizontal
                // asymptote recorded, for this direction alone, since the two ends may differ, as
                // for e^x. Values that neither grow nor settle get the line without a limit.
                grenzL = Tex(grenz);
            } else if (std::abs(b) < 1e-6 || std::abs(b - a) <= 1e-6 * (1 + std::abs(b))) {
                const bool null = std::abs(b) < 1e-6;
                grenz = null ? "0" : "≈ " + Dezimal(b, wunsch_.Stellen);
                grenzL = null ? "0" : "\\approx " + Dezimal(b, wunsch_.Stellen);
                // grenz already carries its own "≈", so the equals sign is added only for the zero
                // case.
                asymptoten.push_back("waagrechte Asymptote y " + std::string(null ? "= 0" : grenz) +
                                     " für " + x_ + " → " + wo);
                asymptotenLatex.push_back("waagrechte Asymptote $y " +
                                          std::string(null ? "= 0" : grenzL) + "$ für $" + x_ +
                                          " \\to " + Tex(wo) + "$");
            } else {
                grenz = grenzL = "kein Grenzwert erkennbar";
            }
            const std::string grund =
                e ? " (e^" + x_ + " wächst schneller als jede Potenz; nach den Werten)"
                  : " (nach den Werten für große |" + x_ + "|)";
            const std::string grundL =
                e ? " ($e^" + x_ + "$ wächst schneller als jede Potenz; nach den Werten)"
                  : " (nach den Werten für große $|" + x_ + "|$)";
            Zeile(z, "für " + x_ + " → " + wo + ": f(" + x_ + ") → " + grenz + grund,
                  "für $" + x_ + " \\to " + Tex(wo) + "$: $f(" + x_ + ") \\to " + grenzL + "$" +
                      grundL);
            // Each result of this branch rests on sampled values, so the whole analysis is marked
            // as numeric.
            k_.Numerisch = true;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Only boundary points where f itself is undefined matter here. An end that belongs to the
        // domain, like 0 for √x, is skipped, and so is a point with f undefined on both sides, as
        // there is nothing to approach it from.
        if (punktDefiniert_[i]) continue;
        const TStelle& s = grenzen_[i];
        const bool l = stueckDefiniert_[i], r = stueckDefiniert_[i + 1];
        if (!l && !r) continue;
        bool le = false, re = false;
        double lw = 0, rw = 0;
        const std::string lg = l ? Grenzwert(s.x, -1, le, lw) : "";
        const std::string rg = r ? Grenzwert(s.x, 1, re, rw) : "";
        const std::string stelle = x_ + " = " + s.Text;
        const std::string stelleL = x_ + " = " + s.Latex;
        // One infinite side is enough for a vertical asymptote. This also covers the edge of a
        // domain: ln x at 0 is written as an edge, because only the right side exists, and still
        // yields x = 0 as an asymptote.
        const bool pol = (l && !le) || (r && !re);
        if (l && r && !pol) {
            // A removable gap: exact for a fraction of polynomials.
            TKoordinate y{Dezimal((lw + rw) / 2, wunsch_.Stellen), "", (lw + rw) / 2, false};
            y.Latex = y.Text;
            // The mean of the two sampled sides is the fallback. Where the gap is an exact number
            // and f a fraction of polynomials, the exact value replaces it and the "≈" goes away:
            // the gap of (x²-1)/(x-1) at 1 gets 2.
            if (s.Zahl && q)
                if (std::optional<TExakt> w = ExaktWert(*q, *s.Zahl))
                    y = {w->Text(), w->Latex(), w->AlsDouble(), true};
            if (!y.Exakt) k_.Numerisch = true;
            // Luecken takes two entries for each gap, first the x coordinate and then the y
            // coordinate. Whoever reads it must go in pairs, so neither push may be dropped or
            // moved.
            k_.Luecken.push_back({s.Text, s.Latex, s.x, s.Exakt});
            k_.Luecken.push_back(y);
            const std::string yt = (y.Exakt ? "" : "≈ ") + y.Text;
            const std::string yl = (y.Exakt ? "" : "\\approx ") + y.Latex;
            Zeile(z,
                  "hebbare Definitionslücke bei " + stelle + ": f(" + x_ + ") → " + yt +
                      " von beiden Seiten, Lücke (" + s.Text + " | " + yt + ")",
                  "hebbare Definitionslücke bei $" + stelleL + "$: $f(" + x_ + ") \\to " + yl +
                      "$ von beiden Seiten, Lücke $(" + s.Latex + " \\mid " + yl + ")$");
            continue;
        }
        // For infinite limits on both sides, equal strings mean that f keeps its sign: 1/x² goes
        // to +∞ twice, \"ohne\", while 1/x goes to -∞ and +∞, \"mit\".
        if (l && r)
            Zeile(z,
                  "Polstelle bei " + stelle + (lg == rg ? " ohne" : " mit") +
                      " Vorzeichenwechsel: f(" + x_ + ") → " + lg + " von links, → " + rg +
                      " von rechts",
                  "Polstelle bei $" + stelleL + "$" + (lg == rg ? " ohne" : " mit") +
                      " Vorzeichenwechsel: $f(" + x_ + ") \\to " + Tex(lg) + "$ von links, $\\to " +
                      Tex(rg) + "$ von rechts");
        else
            Zeile(z,
                  "Rand des Definitionsbereichs bei " + stelle + ": f(" + x_ + ") → " +
                      (l ? lg : rg) + (l ? " von links" : " von rechts"),
                  "Rand des Definitionsbereichs bei $" + stelleL + "$: $f(" + x_ + ") \\to " +
                      Tex(l ? lg : rg) + "$" + (l ? " von links" : " von rechts"));
        if (pol) {
            asymptoten.push_back("senkrechte Asymptote " + stelle);
            asymptotenLatex.push_back("senkrechte Asymptote $" + stelleL + "$");
        }
    }
    // The asymptotes were gathered in two parallel lists, text and LaTeX, so that they can stand
    // together after the lines on infinity and on the boundaries.
    if (asymptoten.empty()) return Zeile(z, "Asymptoten: keine", "Asymptoten: keine");
    for (std::size_t i = 0; i < asymptoten.size(); ++i)
        Zeile(z, asymptoten[i], asymptotenLatex[i]);
}

TKurvenpunkt TAnalyse::PunktAn(TPunktArt art, const std::string& name, const TStelle& s) {
    return {art, name, {s.Text, s.Latex, s.x, s.Exakt}, WertAn(0, s), {}, {}};
}

TLoesung TAnalyse::Bedingungen(std::vector<TKurvenZeile>& z, int k) {
    // k picks the primes as well as the derivative solved, and k + 1 names the one used for the
    // check. So k may be at most 2; with 3, the lookup for g would run past the end of the array.
    const std::string striche[] = {"", " '", " ''", " '''"};
    const std::string stricheL[] = {"", "'", "''", "'''"};
    const std::string f = "f" + striche[k] + "(" + x_ + ")";
    const std::string fL = "f" + stricheL[k] + "(" + x_ + ")";
    const std::string g = "f" + striche[k + 1] + "(" + x_ + ")";
    const std::string gL = "f" + stricheL[k + 1] + "(" + x_ + ")";
    Zeile(z, "notwendige Bedingung: " + f + " = 0", "notwendige Bedingung: $" + fL + " = 0$");
    TLoesung l = Loese(f_[k]);
    Schritte(z, l);
    Zeile(z,
          "hinreichende Bedingung: " + f + " = 0 und " + g + " ≠ 0, sonst Vorzeichenwechsel von f" +
              striche[k],
          "hinreichende Bedingung: $" + fL + " = 0$ und $" + gL +
              " \\neq 0$, sonst Vorzeichenwechsel von $f" + stricheL[k] + "$");
    // The solution is handed back so that the caller can test each point against the condition
    // just stated, without solving again.
    return l;
}

void TAnalyse::Extrema() {
    auto& z = Abschnitt("6. Extrempunkte");
    const TLoesung l = Bedingungen(z, 1);
    bool einer = false;
    for (const TStelle& s : Stellen(l)) {
        // The equation can have solutions outside f's domain; these are no points of the graph.
        if (!Definiert(s.x)) continue;
        // Stored before the kind is decided: a zero of f ' without an extremum, like 0 for x³,
        // still needs its own column in Tabelle.
        kandidaten_.push_back(s);
        // The sign in v2 decides, while w2 only supplies the digits shown.
        const int v2 = Vorzeichen(2, s);
        const TKoordinate w2 = Pruefwert(2, s);
        const std::string an = "f ''(" + s.Text + ")" + (w2.Exakt ? " = " : " ≈ ") + w2.Text;
        // The LaTeX opens a $ that stays open here. Each branch below has to close it when it
        // completes the reason.
        const std::string anL =
            "$f''(" + s.Latex + ")" + (w2.Exakt ? " = " : " \\approx ") + w2.Latex;
        int art = v2; // -1 Hochpunkt, 1 Tiefpunkt, 0 none
        std::string grund, grundL;
        if (v2 != 0) {
            grund = an + (v2 < 0 ? " < 0: " : " > 0: ");
            grundL = anL + (v2 < 0 ? " < 0$: " : " > 0$: ");
        } else {
            // With f '' = 0 the sign of f ' on both sides decides. For x⁴ at 0 it goes from - to
            // +, so art becomes 1, a Tiefpunkt. For x³ it is + on both sides, so art stays 0 and
            // only a line with the reason is written.
            const int a = Seite(1, s.x, -1), b = Seite(1, s.x, 1);
            art = a > 0 && b < 0 ? -1 : a < 0 && b > 0 ? 1 : 0;
            const std::string wie = art == 0  ? "das Vorzeichen nicht"
                                    : art < 0 ? "von + nach -"
                                              : "von - nach +";
            grund = an + ", f ' wechselt " + wie + ": ";
            grundL = anL + "$, $f'$ wechselt " + wie + ": ";
        }
        if (art == 0) {
            Zeile(z, grund + "kein Extrempunkt bei " + x_ + " = " + s.Text,
                  grundL + "kein Extrempunkt bei $" + x_ + " = " + s.Latex + "$");
            continue;
        }
        einer = true;
        Punkt(
            z,
            PunktAn(art < 0 ? TPunktArt::Hochpunkt : TPunktArt::Tiefpunkt, art < 0 ? "H" : "T", s),
            grund, grundL);
    }
    if (!einer) Zeile(z, "keine Extrempunkte", "keine Extrempunkte");
    // Numbering waits until the loop is done, because only then is it known whether a kind occurs
    // more than once.
    Nummerieren(TPunktArt::Hochpunkt);
    Nummerieren(TPunktArt::Tiefpunkt);
}

// H₁, H₂ where there are several of a kind, in the points and the lines written.
void TAnalyse::Nummerieren(TPunktArt art) {
    // The pointers go into k_.Punkte, so nothing may be added to that vector while they are in
    // use.
    std::vector<TKurvenpunkt*> je;
    for (TKurvenpunkt& p : k_.Punkte)
        if (p.Art == art) je.push_back(&p);
    if (je.size() < 2) return;
    // A copy, because the first point's own name is changed in the loop while the old letter is
    // still needed for the searches that follow. Call this once for each kind: a second run would
    // start from \"H_1\" and build \"H_1_1\".
    const std::string alt = je[0]->Name;
    for (std::size_t i = 0; i < je.size(); ++i) {
        const std::string neu = alt + "_" + std::to_string(i + 1);
        // The line is recognised by the name together with the x coordinate up to the bar, so
        // \"H(1 |\" doesn't match \"H(12 |\". The leading space, or $ in LaTeX, keeps the letter
        // from matching inside a longer word, and pos + 1 steps over it. The search depends on the
        // exact form in which Punkt writes a point; change both together.
        const std::string suche = " " + alt + "(" + je[i]->X.Text + " |";
        const std::string sucheL = "$" + alt + "(" + je[i]->X.Latex + " \\mid";
        for (TKurvenAbschnitt& a : k_.Abschnitte)
            for (TKurvenZeile& zeile : a.Zeilen) {
                if (auto pos = zeile.Text.find(suche); pos != std::string::npos)
                    zeile.Text.replace(pos + 1, alt.size(), NameText(neu));
                if (auto pos = zeile.Latex.find(sucheL); pos != std::string::npos)
                    zeile.Latex.replace(pos + 1, alt.size(), neu);
            }
        je[i]->Name = neu;
    }
}

void TAnalyse::Wendepunkte() {
    auto& z = Abschnitt("7. Wendepunkte");
    const TLoesung l = Bedingungen(z, 2);
    bool einer = false;
    for (const TStelle& s : Stellen(l)) {
        if (!Definiert(s.x)) continue;
        const int v3 = Vorzeichen(3, s);
        const TKoordinate w3 = Pruefwert(3, s);
        std::string grund = "f '''(" + s.Text + ")" + (w3.Exakt ? " = " : " ≈ ") + w3.Text;
        std::string grundL =
            "$f'''(" + s.Latex + ")" + (w3.Exakt ? " = " : " \\approx ") + w3.Latex;
        // A nonzero f ''' settles the matter. Otherwise f '' must have opposite signs on the two
        // sides, which makes the product negative: x⁵ at 0 passes with -1 and 1, x⁴ fails with 1
        // and 1. A zero on either side fails as well.
        bool wende = v3 != 0;
        if (wende) {
            grund += " ≠ 0: ";
            grundL += " \\neq 0$: ";
        } else {
            wende = Seite(2, s.x, -1) * Seite(2, s.x, 1) < 0;
            const std::string wie = wende ? "das Vorzeichen: " : "das Vorzeichen nicht: ";
            grund += ", f '' wechselt " + wie;
            grundL += "$, $f''$ wechselt " + wie;
        }
        if (!wende) {
            Zeile(z, grund + "kein Wendepunkt bei " + x_ + " = " + s.Text,
                  grundL + "kein Wendepunkt bei $" + x_ + " = " + s.Latex + "$");
            continue;
        }
        einer = true;
        // Unlike the candidates in Extrema, only confirmed points are stored. A zero of f ''
        // without a change of sign doesn't alter the curvature and needs no column on that
        // account.
        wendeStellen_.push_back(s);
        // An inflection point with f ' = 0 is a Sattelpunkt, like 0 for x³; it gets its own letter
        // and its own numbering.
        const bool sattel = Vorzeichen(1, s) == 0;
        TKurvenpunkt p =
            PunktAn(sattel ? TPunktArt::Sattelpunkt : TPunktArt::Wendepunkt, sattel ? "S" : "W", s);
        if (wunsch_.Wendetangenten) Tangente(p, s);
        // Copied before p is moved into Punkt, as the tangent's line has to follow the line of the
        // point.
        const std::string tangente = p.Tangente, tangenteL = p.TangenteLatex;
        Punkt(z, std::move(p), grund + (sattel ? "f '(" + s.Text + ") = 0, " : ""),
              grundL + (sattel ? "$f'(" + s.Latex + ") = 0$, " : ""));
        if (!tangente.empty())
            Zeile(z, "   Wendetangente: y = " + tangente,
                  "\\quad Wendetangente: $y = " + tangenteL + "$");
    }
    if (!einer) Zeile(z, "keine Wendepunkte", "keine Wendepunkte");
    Nummerieren(TPunktArt::Wendepunkt);
    Nummerieren(TPunktArt::Sattelpunkt);
}

// y = f '(x₀)·(x - x₀) + f(x₀), simplified; marked "≈" where a part is approximate.
void TAnalyse::Tangente(TKurvenpunkt& p, const TStelle& s) {
    const TKoordinate m = WertAn(1, s);
    // The brackets keep negative parts readable as a term. Slope -3 at (1 | 2) gives
    // \"(-3)*(x-(1))+(2)\", simplified to -3x + 5.
    TermZeiger t = Gelesen("(" + m.Text + ")*(" + x_ + "-(" + s.Text + "))+(" + p.Y.Text + ")");
    // If the reader rejects the text, p.Tangente stays empty and Wendepunkte leaves the tangent's
    // line out.
    if (!t) return;
    TermVereinfachen(t.get());
    Schreiben(t.get(), p.Tangente, p.TangenteLatex);
    if (!s.Exakt || !m.Exakt || !p.Y.Exakt) {
        p.Tangente = "≈ " + p.Tangente;
        p.TangenteLatex = "\\approx " + p.TangenteLatex;
    }
}

void TAnalyse::Tabelle() {
    // Extrema and Wendepunkte must have run and numbered their points, since their stored places
    // become columns here and the names are copied into the cells.
    auto& z = Abschnitt("8. Monotonie und Krümmung");
    std::vector<TStelle> punkte;
    // A place can come from more than one list, as a Sattelpunkt does. The first entry wins, so
    // the spelling of a boundary point is kept over that of a candidate.
    auto dazu = [&](const TStelle& s) {
        for (const TStelle& p : punkte)
            if (GleicheStelle(p.x, s.x)) return;
        punkte.push_back(s);
    };
    for (std::size_t i = 0; i < grenzen_.size(); ++i)
        if (!punktDefiniert_[i] || !stueckDefiniert_[i] || !stueckDefiniert_[i + 1])
            dazu(grenzen_[i]);
    for (const TStelle& s : kandidaten_)
        dazu(s);
    for (const TStelle& s : wendeStellen_)
        dazu(s);
    // Neighbours in this order become the ends of the intervals, so the merged lists must be
    // sorted by x.
    std::sort(punkte.begin(), punkte.end(),
              [](const TStelle& a, const TStelle& b) { return a.x < b.x; });
    TVorzeichenTabelle& t = k_.Tabelle;
    // Each column's ends, for the reading lines below: an interval's, or none for a point.
    struct TRand {
        bool Stueck = false;
        std::string A, B, AL, BL;
    };
    // Runs parallel to t.Spalten and the rows of t: each column adds one entry to all of them, or
    // the indices in the reading lines would slip.
    std::vector<TRand> raender;
    auto zeichen = [](int v) { return std::string(v > 0 ? "+" : v < 0 ? "-" : "0"); };
    auto stueck = [&](double von, double bis, const std::string& a, const std::string& b,
                      const std::string& al, const std::string& bl) {
        // One test point speaks for the whole interval, which holds only if each change of sign of
        // f ' or f '' lies at one of the columns' points. With one infinite end, the test point
        // lies 1 away from the finite end.
        const double mitte = std::isinf(von)   ? bis - 1
                             : std::isinf(bis) ? von + 1
                                               : von + (bis - von) / 2;
        // An interval outside the domain gets no column at all, so two point columns can stand
        // side by side.
        if (!Definiert(mitte)) return;
        t.Spalten.push_back(Intervall(a, false, b, false));
        t.SpaltenLatex.push_back("\\left]" + al + ";\\ " + bl + "\\right[");
        raender.push_back({true, a, b, al, bl});
        const double v1 = Wert(1, mitte), v2 = Wert(2, mitte);
        t.F1.push_back(zeichen(v1 > 0 ? 1 : v1 < 0 ? -1 : 0));
        t.Monotonie.push_back(v1 > 0 ? "steigt" : v1 < 0 ? "fällt" : "konstant");
        t.F2.push_back(zeichen(v2 > 0 ? 1 : v2 < 0 ? -1 : 0));
        t.Kruemmung.push_back(v2 > 0 ? "links" : v2 < 0 ? "rechts" : "keine");
    };
    double von = -INFINITY;
    std::string a = "-∞", al = "-\\infty";
    for (const TStelle& p : punkte) {
        stueck(von, p.x, a, p.Text, al, p.Latex);
        t.Spalten.push_back(p.Text);
        t.SpaltenLatex.push_back(p.Latex);
        raender.push_back({false, {}, {}, {}, {}});
        // The empty sign marks a point outside the domain. The joining of intervals below depends
        // on it, as a defined point has \"+\", \"-\" or \"0\".
        if (Definiert(p.x)) {
            t.F1.push_back(zeichen(Vorzeichen(1, p)));
            t.F2.push_back(zeichen(Vorzeichen(2, p)));
        } else {
            t.F1.push_back("");
            t.F2.push_back("");
        }
        // Both rows start with \"n. d.\" or empty, and a named point then fills the row it belongs
        // to: extrema the monotony, inflections the curvature. A Sattelpunkt appears in both.
        std::string m = Definiert(p.x) ? "" : "n. d.", k = m;
        for (const TKurvenpunkt& q : k_.Punkte)
            if (GleicheStelle(q.X.Wert, p.x)) {
                if (q.Art == TPunktArt::Wendepunkt || q.Art == TPunktArt::Sattelpunkt) k = q.Name;
                if (q.Art == TPunktArt::Hochpunkt || q.Art == TPunktArt::Tiefpunkt ||
                    q.Art == TPunktArt::Sattelpunkt)
                    m = q.Name;
            }
        t.Monotonie.push_back(m);
        t.Kruemmung.push_back(k);
        von = p.x;
        a = p.Text;
        al = p.Latex;
    }
    stueck(von, INFINITY, a, "∞", al, "\\infty");
    // The lines that read the table.
    for (int welche = 0; welche < 2; ++welche) {
        const std::vector<std::string>& zeile = welche == 0 ? t.Monotonie : t.Kruemmung;
        const char* arten[2][2] = {{"steigt", "fällt"}, {"links", "rechts"}};
        const char* namen[2][2] = {
            {"f ist streng monoton steigend", "f ist streng monoton fallend"},
            {"f ist linksgekrümmt (konvex)", "f ist rechtsgekrümmt (konkav)"}};
        for (int j = 0; j < 2; ++j) {
            std::string wo, woL;
            for (std::size_t i = 0; i < zeile.size(); ++i) {
                if (zeile[i] != arten[welche][j] || !raender[i].Stueck) continue;
                // Across a point where f is defined and the behaviour goes on, as at a
                // Wendepunkt for the monotony, the intervals join: ]-1; 1[, not
                // ]-1; 0[, ]0; 1[.
                std::size_t bis = i;
                // From an interval, bis + 1 is the point after it and bis + 2 the column beyond.
                // For x³ both intervals rise and f is defined at 0, so they join to ]-∞; ∞[. For
                // 1/x the empty sign at 0 keeps the two falling intervals apart. The Stueck test
                // stops at a point column that follows where an interval was left out.
                while (bis + 2 < zeile.size() && !t.F1[bis + 1].empty() &&
                       raender[bis + 2].Stueck && zeile[bis + 2] == zeile[i])
                    bis += 2;
                wo += (wo.empty() ? "" : ", ") +
                      (bis == i ? t.Spalten[i]
                                : Intervall(raender[i].A, false, raender[bis].B, false));
                woL +=
                    (woL.empty() ? "" : ",\\ ") +
                    (bis == i ? t.SpaltenLatex[i]
                              : "\\left]" + raender[i].AL + ";\\ " + raender[bis].BL + "\\right[");
                // Skips the columns already joined, so that they aren't listed a second time.
                i = bis;
            }
            if (!wo.empty())
                Zeile(z, std::string(namen[welche][j]) + " auf " + wo,
                      std::string(namen[welche][j]) + " auf $" + woL + "$");
        }
    }
}

} // namespace kurvendiskussion
