// The solver's result as lines for tirak-cli and as an align* block.
#include "Loesen.h"

#include <string>

namespace {

// x₁, x₂, … as the books index them.
std::string Tiefgestellt(std::size_t n) {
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
    for (std::size_t i = 0; i < s.size();) {
        bool ersetzt = false;
        for (const auto& e : ersatz) {
            const std::string_view z = e.first;
            if (s.compare(i, z.size(), z) == 0) {
                t += e.second;
                i += z.size();
                ersetzt = true;
                break;
            }
        }
        if (ersetzt) continue;
        const char c = s[i++];
        switch (c) {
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

bool Einzeln(const TLoesungswert& w) {
    return w.Art == TLoesungsart::Exakt || w.Art == TLoesungsart::Naeherung;
}

} // namespace

std::vector<std::string> LoesungsZeilen(const TLoesung& l) {
    std::vector<std::string> z;
    for (const TLoesungsschritt& s : l.Schritte)
        z.push_back(s.Verfahren + ": " + s.Text);
    std::size_t i = 0;
    for (const TLoesungswert& w : l.Loesungen) {
        if (Einzeln(w))
            z.push_back(l.Variable + Tiefgestellt(++i) +
                        (w.Art == TLoesungsart::Exakt ? " = " : " ≈ ") + w.Text);
        else
            z.push_back(l.Variable + (w.Art == TLoesungsart::Periodisch ? " = " : " ≈ ") + w.Text +
                        ", k ∈ ℤ");
    }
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
    auto zeile = [&](const std::string& s) {
        if (!t.empty()) t += " \\\\\n";
        t += s;
    };
    for (const TLoesungsschritt& s : l.Schritte)
        zeile("&\\text{" + TextAlsLatex(s.Verfahren + ": " + s.Text) + "}");
    std::size_t i = 0;
    for (const TLoesungswert& w : l.Loesungen) {
        const std::string gleich = w.Art == TLoesungsart::Exakt || w.Art == TLoesungsart::Periodisch
                                       ? " &= "
                                       : " &\\approx ";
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
        zeile("&\\text{Bedingung: " + TextAlsLatex(b) + "}");
    return "\\begin{align*}\n" + t + "\n\\end{align*}";
}
