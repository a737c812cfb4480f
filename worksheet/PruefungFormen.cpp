/*
 * Turns terms into numbers so that comparing two terms becomes comparing two integers. Nummer
 * walks a term bottom-up and hands each node, with its operands' numbers, to Eintragen, which
 * normalizes it and looks it up in the tables. WieDieEngine compares such numbers, which mean
 * something only within one TFormen.
 */
#include "PruefungIntern.h"

#include <algorithm>
#include <iterator>

namespace pruefung {

std::uint32_t TFormen::Nummer(const TWurzel* term, TFormlesart lesart) {
    struct TOffen {
        const TWurzel* knoten;
        bool operandenFertig;
    };
    std::vector<TOffen> offen{{term, false}};
    std::vector<std::uint32_t> fertig; // the numbers of the subterms done, in order
    while (!offen.empty()) {
        TOffen o = offen.back();
        offen.pop_back();
        // A node with operands goes back on the stack beneath them, so it comes up again once
        // their numbers are in `fertig`. `term` must not be null.
        if (!o.operandenFertig && o.knoten->Sohn) {
            offen.push_back({o.knoten, true});
            for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
                offen.push_back({s, false});
            continue;
        }
        std::size_t anzahl = 0;
        for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
            ++anzahl;
        // The operands were pushed first to last, so they were done last to first.
        const auto erster = fertig.end() - static_cast<std::ptrdiff_t>(anzahl);
        // For operands a, b the end of `fertig` reads b, a; reading it backwards restores the
        // order, which matters outside sums and products.
        std::vector<std::uint32_t> operanden(fertig.rbegin(), std::make_reverse_iterator(erster));
        fertig.erase(erster, fertig.end());
        fertig.push_back(
            Eintragen(o.knoten->Art, o.knoten->Wert.Text(), std::move(operanden), lesart));
    }
    return fertig.back();
}

std::uint32_t TFormen::Eintragen(char art, std::string_view wert,
                                 std::vector<std::uint32_t> operanden, TFormlesart lesart) {
    std::string ohneE;
    if (lesart == TFormlesart::Geschrieben) {
        if (art == '*' && operanden.size() == 1) return operanden.front();
        // The inner negation is already reduced, so one look suffices: ---x goes through -x and x
        // back to -x.
        if (art == 'N' && formen_[operanden.front()].art == 'N')
            return formen_[operanden.front()].operanden.front();
        if (art == 'Z' && wert.find('E') != std::string_view::npos) {
            std::remove_copy(wert.begin(), wert.end(), std::back_inserter(ohneE), 'E');
            wert = ohneE;
        }
    }
    // Operands were flattened when entered, so one level is enough: with c=0, b=1, a=3, both
    // a+(b+c) and (a+b)+c become {0,1,3}. Repeated operands stay.
    if (art == '+' || art == '*') {
        std::vector<std::uint32_t> flach;
        for (std::uint32_t n : operanden) {
            const TForm& f = formen_[n];
            if (f.art == art)
                flach.insert(flach.end(), f.operanden.begin(), f.operanden.end());
            else
                flach.push_back(n);
        }
        std::sort(flach.begin(), flach.end());
        operanden = std::move(flach);
    }
    TForm form{art, std::string(wert), std::move(operanden)};
    // The number is the form's index in `formen_`; the key is a copy, so `form` can still be moved
    // there.
    auto [stelle, neu] = nummern_.try_emplace(form, static_cast<std::uint32_t>(formen_.size()));
    if (neu) formen_.push_back(std::move(form));
    return stelle->second;
}

bool WieDieEngine(TFormen& formen, std::uint32_t ihre, const TWurzel* ihreVereinfacht,
                  const TWurzel* engine) {
    if (!engine) return false;
    // `ihre` must come from this same `formen`.
    const std::uint32_t soll = formen.Nummer(engine, TFormlesart::Geschrieben);
    if (ihre == soll) return true;
    return ihreVereinfacht && formen.Nummer(ihreVereinfacht, TFormlesart::Geschrieben) == soll;
}

} // namespace pruefung
