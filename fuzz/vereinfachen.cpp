// Fuzz target: the "Vereinfachen" command on arbitrary input text (the fuzz input is
// the text, a newline and the variable field's text, which the command ignores).
//
// The command's steps are also run directly on the engine: the term from the reader
// and the simplified term pass the shape check (a one-operand product allowed after
// the simplifier) with no node reached twice, the written result holds no space and no
// "+-", and the reader accepts it again (the take-over hands it back). The worksheet
// must have appended exactly "f(x)=" with the cleaned text and "    =" with the
// result behind the lines it held, and its input field must hold the result (in
// lower case, as the field forces it); on a rejected term only the error line, and on
// the overflow error no line at all and the input field unchanged, with no heap memory
// left behind.
#include "Arbeitsblatt.h"
#include "Pruefen.h"

#include <cstdint>

namespace {

using namespace pruefen;

struct Ergebnis {
    std::vector<std::string> zeilen;
    std::string feld;
    bool ueberlauf = false;
};

Ergebnis Schritte(const std::string& eingabe) {
    Ergebnis r;
    r.feld = eingabe;
    std::string text = eingabe;
    TermZeiger term(TermEinlesen(text));
    if (!term) {
        r.zeilen.push_back(FehlerZeile);
        return r;
    }
    Bereinigt(text);
    Term(term.get(), false, "term from the reader");
    try {
        TermVereinfachen(term.get());
    } catch (const Gleitkommaueberlauf&) {
        r.ueberlauf = true;
        return r;
    }
    Term(term.get(), true, "simplified term");
    r.feld = TermAlsText(term.get());
    Geschrieben(r.feld);
    r.feld = Kleinschreibung(r.feld); // as the input field holds it
    std::string wieder = r.feld;
    TermZeiger gelesen(TermEinlesen(wieder));
    Sicher(gelesen != nullptr, "the reader rejects the simplified text", r.feld);
    r.zeilen.push_back("f(x)=" + text);
    r.zeilen.push_back("    =" + r.feld);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const Eingabe e = Zerlegen(daten, groesse);
    const Ergebnis erwartet = Schritte(e.term);
    OhneRestBeiUeberlauf(
        erwartet.ueberlauf, [&] { Schritte(e.term); }, e.term);

    Befehlslauf lauf = Ausfuehren(e, groesse, [](TArbeitsblatt& b) { b.Vereinfachen(); });
    TArbeitsblatt& blatt = lauf.blatt;
    const std::vector<std::string>& alt = lauf.alt;
    Sicher(lauf.geworfen == erwartet.ueberlauf,
           "the command and its steps disagree on the overflow", e.term);
    Sicher(blatt.FunktionEdit == erwartet.feld, "the input field does not hold the result", e.term);

    const auto& zeilen = blatt.ProtokollBox.Zeilen();
    Sicher(zeilen.size() >= alt.size() && std::equal(alt.begin(), alt.end(), zeilen.begin()),
           "the protocol lost or changed a line");
    std::vector<std::string> neu(zeilen.begin() + static_cast<std::ptrdiff_t>(alt.size()),
                                 zeilen.end());
    if (erwartet.zeilen.size() == 2 && !alt.empty()) {
        Sicher(!neu.empty() && neu.front().empty(), "no separator line", e.term);
        neu.erase(neu.begin());
    }
    Sicher(neu == erwartet.zeilen, "the protocol lines differ from the command's steps", e.term);
    return 0;
}
