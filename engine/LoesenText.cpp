// The solver's result as lines for tirak-cli and as an align* block.
#include "Loesen.h"

#include "Ausgabe.h"
#include "Latex.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// x₁, x₂, … as the books index them.
std::string Tiefgestellt(std::size_t n) {
    // Each subscript digit is several bytes in UTF-8, so the table holds strings and t is built by
    // appending them: 12 becomes "₁₂". std::to_string of an unsigned value yields digits alone,
    // which keeps the index c - '0' within 0 to 9.
    static const char* const ziffern[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    const std::string s = std::to_string(n);
    std::string t;
    for (const char c : s)
        t += ziffern[c - '0'];
    return t;
}

// A text of the steps inside \text{}: the signs LaTeX reserves escaped, the symbols as
// mathematics.
std::string TextAlsLatex(const std::string& s) {
    static const std::pair<const char*, const char*> ersatz[] = {
        {"⇔", "$\\Leftrightarrow$"},
        {"≠", "$\\neq$"},
        {"≤", "$\\leq$"},
        {"±", "$\\pm$"},
        {"π", "$\\pi$"},
        {"α", "$\\alpha$"},
        {"≈", "$\\approx$"},
        {"ℤ", "$\\mathbb{Z}$"},
        {"|", "$|$"},
        {"<", "$<$"},
        {">", "$>$"},
    };
    std::string t;
    // The loop head doesn't advance i: a replaced symbol moves it by its full byte length, an
    // ordinary character by one. Any new branch has to advance i too, or the loop never ends.
    for (std::size_t i = 0; i < s.size();) {
        bool ersetzt = false;
        for (const auto& e : ersatz) {
            const std::string_view z = e.first;
            // compare() cuts the range at the end of s, so a symbol with too few bytes left simply
            // doesn't match.
            if (s.compare(i, z.size(), z) == 0) {
                t += e.second;
                i += z.size();
                ersetzt = true;
                break;
            }
        }
        if (ersetzt) continue;
        // Bytes outside the table and the switch are copied one at a time, so the bytes of an
        // umlaut pass through in order and stay valid UTF-8.
        const char c = s[i++];
        switch (c) {
        // The empty group gives the accent command its argument; without it the accent would land
        // on the next character.
        case '^': t += "\\^{}"; break;
        case '_': t += "\\_"; break;
        case '&': t += "\\&"; break;
        case '%': t += "\\%"; break;
        case '#': t += "\\#"; break;
        case '$': t += "\\$"; break;
        case '{': t += "\\{"; break;
        case '}': t += "\\}"; break;
        case '~': t += "\\textasciitilde{}"; break;
        case '\\': t += "\\textbackslash{}"; break;
        default: t += c;
        }
    }
    return t;
}

// A word of a step as mathematics: a term in Tirak's notation (x^2-3, 3*x, 1/2), a
// decimal number, a relation or a sign; else nothing, and the word stays text.
std::optional<std::string> WortAlsLatex(std::string_view wort, std::string_view variable) {
    static const std::pair<std::string_view, const char*> zeichen[] = {
        {"=", "="},          {"⇔", "\\Leftrightarrow"},
        {"≠", "\\neq"},      {"<", "<"},
        {">", ">"},          {"≤", "\\leq"},
        {"≥", "\\geq"},      {"≈", "\\approx"},
        {"±", "\\pm"},       {"∈", "\\in"},
        {"ℤ", "\\mathbb{Z}"}};
    for (const auto& z : zeichen)
        if (wort == z.first) return std::string(z.second);
    std::string vorsatz;
    // A sign glued to its term is split off here, so "±3" becomes "\pm 3". A "±" standing alone
    // was already answered by the table above.
    if (wort.rfind("±", 0) == 0) {
        vorsatz = "\\pm ";
        wort.remove_prefix(std::string_view("±").size());
    }
    // The word is empty when SchrittAlsLatex has stripped a word made of punctuation alone; it
    // then stays text.
    if (wort.empty() || wort.size() > 400) return std::nullopt;
    // Decimals have to be taken here, as the point isn't in the character set tested next. The
    // second condition demands a digit, so "..." stays text.
    if (wort.find_first_not_of("0123456789.") == std::string_view::npos &&
        wort.find_first_of("0123456789") != std::string_view::npos)
        return vorsatz + std::string(wort);
    // A German word is letters alone; a term has a sign or a parenthesis, or is one
    // letter, a whole number or the variable's name.
    if (wort.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-*/^()") !=
        std::string_view::npos)
        return std::nullopt;
    // Runs of letters are Tirak's functions or the variable's name: arcsin(c) stays text.
    for (std::size_t i = 0; i < wort.size();) {
        // ende equals i when the character at i is no letter; the step below then moves on by one,
        // otherwise it jumps behind the run. In "2*sin(x)" the runs are "sin" and "x", and both
        // pass.
        const std::size_t ende =
            std::min(wort.find_first_not_of("abcdefghijklmnopqrstuvwxyz", i), wort.size());
        const std::string_view name = wort.substr(i, ende - i);
        if (name.size() > 1 && name != variable && name != "sin" && name != "cos" &&
            name != "tan" && name != "ln")
            return std::nullopt;
        i = ende == i ? i + 1 : ende;
    }
    // Without an operator or parenthesis, a longer word passes only as the variable's name. This
    // turns away "sin" alone and "2x", which the loop above lets through.
    const bool rechnung = wort.find_first_of("+-*/^()") != std::string_view::npos;
    if (!rechnung && wort.size() > 1 && wort != variable &&
        wort.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The character tests are just a filter; parsing decides. A word from which no term results
    // stays text.
    TermZeiger term(AusgabeLesen(wort));
    if (!term) return std::nullopt;
    return vorsatz + TermAlsLatex(term.get(), variable);
}

// A step's text inside \text{}: runs of terms and relations as inline mathematics
// ("x^2-3 = 0 ⇔ x^2 = 3" as $x^{2}-3 = 0 \Leftrightarrow x^{2} = 3$), the words around
// them as text, the punctuation after a term outside its mathematics.
std::string SchrittAlsLatex(const std::string& s, std::string_view variable) {
    // t holds finished output and mathe the inline formula still open. Text may be added to t only
    // after schliessen(), or the formula would end up behind words that follow it.
    std::string t, mathe;
    auto schliessen = [&] {
        if (mathe.empty()) return;
        t += "$" + mathe + "$";
        mathe.clear();
    };
    auto abstand = [&] {
        if (!t.empty() && t.back() != ' ') t += ' ';
    };
    // The bound is <= so that an i equal to the length is harmless: the word is then empty and i
    // moves past the end. Repeated spaces also give empty words, which are skipped, so they shrink
    // to one space.
    for (std::size_t i = 0; i <= s.size();) {
        const std::size_t ende = std::min(s.find(' ', i), s.size());
        std::string_view wort(s.data() + i, ende - i);
        i = ende + 1;
        if (wort.empty()) continue;
        // Closing punctuation is counted from the end so that "3," can be recognised as the number
        // 3. If the core is no mathematics, the whole word with its punctuation goes out as text.
        std::size_t zeichen = 0;
        while (zeichen < wort.size() &&
               (wort[wort.size() - 1 - zeichen] == ':' || wort[wort.size() - 1 - zeichen] == ',' ||
                wort[wort.size() - 1 - zeichen] == ';'))
            ++zeichen;
        const std::string_view kern = wort.substr(0, wort.size() - zeichen);
        if (std::optional<std::string> m = WortAlsLatex(kern, variable)) {
            if (mathe.empty()) {
                abstand();
                mathe = *m;
            } else {
                mathe += " " + *m;
            }
            // Punctuation ends the formula, so "x = 2, x = 3" becomes "$x = 2$, $x = 3$" with the
            // comma between two formulas.
            if (zeichen > 0) {
                schliessen();
                t += std::string(wort.substr(kern.size()));
            }
        } else {
            schliessen();
            abstand();
            t += TextAlsLatex(std::string(wort));
        }
    }
    // A formula that runs to the end of the text is still open here and would otherwise be lost.
    schliessen();
    return t;
}

// True for the kinds that stand for one number and get an index; the periodic kinds describe a
// family and are written with k instead.
bool Einzeln(const TLoesungswert& w) {
    return w.Art == TLoesungsart::Exakt || w.Art == TLoesungsart::Naeherung;
}

} // namespace

// Lines come in a fixed order: steps, solutions, a sentence if there is nothing to list or every
// number solves the equation, then conditions. LoesungsLatex keeps the same order, so a change to
// one belongs in the other as well.
std::vector<std::string> LoesungsZeilen(const TLoesung& l) {
    std::vector<std::string> z;
    for (const TLoesungsschritt& s : l.Schritte)
        z.push_back(s.Verfahren + ": " + s.Text);
    // i rises for single values only, so a family between two of them leaves no gap in the
    // numbering.
    std::size_t i = 0;
    for (const TLoesungswert& w : l.Loesungen) {
        if (Einzeln(w))
            z.push_back(l.Variable + Tiefgestellt(++i) +
                        (w.Art == TLoesungsart::Exakt ? " = " : " ≈ ") + w.Text);
        else
            z.push_back(l.Variable + (w.Art == TLoesungsart::Periodisch ? " = " : " ≈ ") + w.Text +
                        ", k ∈ ℤ");
    }
    // AlleZahlen is tested first because the list of solutions may be empty in that case too, and
    // the line for "no solution" would then be wrong.
    if (l.AlleZahlen)
        z.push_back("jede reelle Zahl ist Lösung");
    else if (l.Loesungen.empty())
        z.push_back(l.NurImBereich ? "keine reelle Lösung im Bereich" : "keine reelle Lösung");
    for (const std::string& b : l.Bedingungen)
        z.push_back("Bedingung: " + b);
    return z;
}

std::string LoesungsLatex(const TLoesung& l) {
    std::string t;
    // The row break is written before each row except the first, so the block doesn't end in a
    // break that would add an empty row.
    auto zeile = [&](const std::string& s) {
        if (!t.empty()) t += " \\\\\n";
        t += s;
    };
    for (const TLoesungsschritt& s : l.Schritte)
        zeile("&\\text{" + TextAlsLatex(s.Verfahren) + ": " + SchrittAlsLatex(s.Text, l.Variable) +
              "}");
    std::size_t i = 0;
    for (const TLoesungswert& w : l.Loesungen) {
        // Every row carries one &, which lines up the relation signs of the solutions with the
        // left edge of the text rows.
        const std::string gleich = w.Art == TLoesungsart::Exakt || w.Art == TLoesungsart::Periodisch
                                       ? " &= "
                                       : " &\\approx ";
        // The braces keep an index of several digits together, as in x_{10}. w.Latex is inserted
        // without escaping, since it is LaTeX already.
        if (Einzeln(w))
            zeile(l.Variable + "_{" + std::to_string(++i) + "}" + gleich + w.Latex);
        else
            zeile(l.Variable + gleich + w.Latex + ",\\ k \\in \\mathbb{Z}");
    }
    if (l.AlleZahlen)
        zeile("&\\text{jede reelle Zahl ist Lösung}");
    else if (l.Loesungen.empty())
        zeile(std::string("&\\text{keine reelle Lösung") + (l.NurImBereich ? " im Bereich" : "") +
              "}");
    for (const std::string& b : l.Bedingungen)
        zeile("&\\text{Bedingung: " + SchrittAlsLatex(b, l.Variable) + "}");
    return "\\begin{align*}\n" + t + "\n\\end{align*}";
}
