#include "Formeltext.h"

#include "Ausgabe.h"
#include "Einlesen.h"
#include "Latex.h"
#include "Zeilenanzeige.h"

#include <utility>

TermZeiger SatzTerm(std::string text) {
    if (TermZeiger term{AusgabeLesen(text)}) return term;
    return TermZeiger(TermEinlesen(text));
}

std::optional<std::string> LatexAusText(std::string text) {
    TermZeiger term = SatzTerm(std::move(text));
    if (!term) return std::nullopt;
    return TermAlsLatex(term.get());
}

namespace {

std::string VariableAlsLatex(std::string_view variable) {
    TermZeiger symbol(NeuerKnoten('K', variable, nullptr, nullptr));
    return TermAlsLatex(symbol.get());
}

// A text that the reader rejects cannot come from the writer; it is shown as text.
std::string TermOderText(std::string_view text) {
    if (std::optional<std::string> latex = LatexAusText(std::string(text))) return *latex;
    std::string aus = "\\text{";
    for (char c : text)
        if (c != '{' && c != '}' && c != '\\') aus += c;
    return aus + '}';
}

} // namespace

std::string ZeileAlsLatex(const TProtokollZeile& zeile) {
    switch (zeile.Art) {
    case TZeilenArt::Trenner: return {};
    case TZeilenArt::Fehler: return "% " + std::string(zeile.Text);
    case TZeilenArt::Eingabe:
    case TZeilenArt::VereinfachenEingabe:
        return "f(" + VariableAlsLatex(zeile.Variable) + ") = " + TermOderText(zeile.Term);
    case TZeilenArt::Rohableitung:
    case TZeilenArt::Ableitung:
        return "f'(" + VariableAlsLatex(zeile.Variable) + ") = " + TermOderText(zeile.Term);
    case TZeilenArt::VereinfachenErgebnis: return "= " + TermOderText(zeile.Term);
    }
    return {};
}

namespace {

// "\left(x^{2} \sin x\right)' &= 2 x \sin x + x^{2} \cos x && \text{Produktregel}",
// the parts' steps one \quad deeper for each level.
void SchrittAnfuegen(const TRechenschritt& s, int stufe, std::string& aus) {
    for (int i = 0; i < stufe; ++i)
        aus += "\\quad ";
    aus += "\\left(" + TermOderText(s.Term) + "\\right)' &= " + TermOderText(s.Ergebnis) +
           " && \\text{" + s.Regel + "} \\\\\n";
    for (const TRechenschritt& kind : s.Schritte)
        SchrittAnfuegen(kind, stufe + 1, aus);
    if (s.Gekuerzt) {
        for (int i = 0; i <= stufe; ++i)
            aus += "\\quad ";
        aus += "&\\phantom{=} && \\text{" + std::string(GekuerztHinweis) + "} \\\\\n";
    }
}

} // namespace

std::string RechenwegAlsLatex(const TRechenweg& weg) {
    std::string aus = "\\begin{align*}\n";
    SchrittAnfuegen(weg.Anfang, 0, aus);
    aus += "f'(" + VariableAlsLatex(weg.Variable) + ") &= " + TermOderText(weg.Ableitung) +
           "\n\\end{align*}";
    return aus;
}

TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse) {
    // A text this long holds more nodes than the layout sets: it is not even read.
    if (text.size() <= 64 * SatzGrenze)
        if (TermZeiger term = SatzTerm(std::string(text)))
            return FormelSetzen(term.get(), mass, groesse);
    std::string kopf(Zeilenanzeige(text).Kopf);
    if (kopf.size() < text.size()) kopf += "\u2026";
    return {TextSetzen(std::move(kopf), TSchnitt::Aufrecht, mass, groesse), true};
}

namespace {

TKasten Gleichheitszeichen(const TSchriftmass& mass, double groesse) {
    return Nebeneinander({Luecke(0.28 * groesse),
                          TextSetzen("=", TSchnitt::Aufrecht, mass, groesse),
                          Luecke(0.28 * groesse)});
}

} // namespace

TKasten GleichungSetzen(std::string_view name, std::string_view term, const TSchriftmass& mass,
                        double groesse) {
    std::vector<TKasten> teile;
    std::string lauf;
    auto LaufSetzen = [&] {
        if (!lauf.empty()) teile.push_back(TextSetzen(lauf, TSchnitt::Kursiv, mass, groesse));
        lauf.clear();
    };
    for (char c : name) {
        if (c == ' ') continue;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            lauf += c;
            continue;
        }
        LaufSetzen();
        teile.push_back(TextSetzen(c == '\'' ? std::string("\u2032") : std::string(1, c),
                                   TSchnitt::Aufrecht, mass, groesse));
    }
    LaufSetzen();
    teile.push_back(Gleichheitszeichen(mass, groesse));
    teile.push_back(FormelAusText(term, mass, groesse).Kasten);
    return Nebeneinander(std::move(teile));
}

TKasten AbleitungSetzen(std::string_view term, std::string_view ergebnis, const TSchriftmass& mass,
                        double groesse) {
    return Nebeneinander({InKlammern(FormelAusText(term, mass, groesse).Kasten, mass, groesse),
                          TextSetzen("\u2032", TSchnitt::Aufrecht, mass, groesse),
                          Gleichheitszeichen(mass, groesse),
                          FormelAusText(ergebnis, mass, groesse).Kasten});
}
