// Fuzz target: the reader and the writer on arbitrary bytes.
//
// Asserts that the cleaned text holds only the term alphabet with balanced parentheses
// and no two signs side by side; that an accepted term passes the shape check with no
// node reached twice; that reading the cleaned text again gives the same tree; that the
// written text holds no space and no "+-"; and that the reader accepts the written text
// again and gives the same term up to the order of sum and product operands, the
// grouping of sums and double negations; that the typeset views' read-back of the
// written text gives the very same tree; and that the LaTeX writer writes it. The hints
// on the text each name their spot.
#include "Hinweise.h"
#include "Latex.h"
#include "Pruefen.h"
#include "Stapel.h"

#include <cstdint>
#include <set>

namespace {

// A text that two terms share when they differ only in what a write and a read may
// change: the order of sum and product operands, sums within sums, double negations.
std::string Kanon(const TWurzel* k) {
    if (IstBlatt(k)) return std::string(1, k->Art) + std::string(k->Wert.Text());
    if (k->Art == 'N' && k->Sohn->Art == 'N') return Kanon(k->Sohn->Sohn);
    std::vector<std::string> teile;
    for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
        std::string teil = Kanon(s);
        // A sum operand that is itself a sum contributes its operands.
        if (k->Art == '+' && teil.size() > 2 && teil[0] == '+' && teil[1] == '[') {
            std::size_t tiefe = 0, anfang = 2;
            for (std::size_t i = 2; i + 1 < teil.size(); ++i) {
                char c = teil[i];
                if (c == '[') ++tiefe;
                if (c == ']') --tiefe;
                if (c == ',' && tiefe == 0) {
                    teile.push_back(teil.substr(anfang, i - anfang));
                    anfang = i + 1;
                }
            }
            teile.push_back(teil.substr(anfang, teil.size() - 1 - anfang));
        } else {
            teile.push_back(std::move(teil));
        }
    }
    if (k->Art == '+' || k->Art == '*') std::sort(teile.begin(), teile.end());
    std::string aus(1, k->Art);
    aus += '[';
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i) aus += ',';
        aus += teile[i];
    }
    aus += ']';
    return aus;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace pruefen;
    const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);
    std::string text = eingabe;
    TermZeiger term(TermEinlesen(text));
    if (eingabe.empty()) {
        Sicher(!term && text.empty(), "the empty text is not rejected as it stands");
        return 0;
    }
    Bereinigt(text);
    // The hints on any text: each names its spot, and each spot once.
    std::set<std::string> stellen;
    for (const THinweis& h : Lesehinweise(eingabe))
        Sicher(!h.Stelle.empty() && h.Text.find(h.Stelle) != std::string::npos &&
                   stellen.insert(h.Stelle).second,
               "a hint without its spot, or a spot told twice", h.Text);

    std::string nochmal = text;
    TermZeiger zweiter(TermEinlesen(nochmal));
    if (!term) {
        Sicher(!zweiter, "the cleaned text of a rejected input is accepted", text);
        return 0;
    }
    Term(term.get(), false, "term from the reader");
    Sicher(zweiter != nullptr, "the cleaned text of an accepted input is rejected", text);

    const std::string geschrieben = TermAlsText(term.get());
    Geschrieben(geschrieben);
    std::string wieder = geschrieben;
    TermZeiger gelesen(TermEinlesen(wieder));
    Sicher(gelesen != nullptr, "the reader rejects a written term", geschrieben);
    Term(gelesen.get(), false, "term read from a written text");
    TermZeiger zurueck(AusgabeLesen(geschrieben));
    Sicher(zurueck != nullptr, "the read-back rejects a written term", geschrieben);
    Sicher(!TermAlsLatex(term.get()).empty(), "the LaTeX of a term is empty", geschrieben);

    // The comparisons recurse along the depth of the terms, so deep ones get the
    // engine's large stack.
    stapel::Ausfuehren(stapel::Gross(text), [&] {
        Sicher(TermeGleich(term.get(), zweiter.get()),
               "reading the cleaned text again gives another tree", text);
        Sicher(Kanon(term.get()) == Kanon(gelesen.get()),
               "the written text reads back as another term", geschrieben);
        Sicher(TermeGleich(term.get(), zurueck.get()),
               "the read-back of the written text gives another tree", geschrieben);
    });
    return 0;
}
