#include "PruefungIntern.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Kleinschreibung.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <iterator>
#include <map>
#include <string_view>

namespace {

// The text of the last term that the road `weg` forms from the text, as
// "Differenzieren" or "Vereinfachen" forms it. Empty when the engine fails on the way:
// the verdict then rests on the values alone (see AbleitungPruefen).
std::string Geformt(const std::string& text, const std::string& variable, TBefehlsweg weg) {
    std::string klein = Kleinschreibung(text);
    std::string ergebnis;
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe ==
            (weg == TBefehlsweg::Ableiten ? TBefehlsstufe::Abgeleitet : TBefehlsstufe::Vereinfacht))
            ergebnis = TermAlsText(term);
    };
    try {
        BefehlsTermeBilden(klein, variable, weg, blick);
    } catch (const Gleitkommaueberlauf&) {
        return {};
    } catch (const TermZuGross&) {
        return {};
    }
    return ergebnis;
}

// ============================================================================
// The form of a term up to the order of its sum and product operands
// ============================================================================

// Gives every subterm a number, equal for two subterms exactly when they are equal up to
// the order of the operands of their sums and products and to how sums within sums and
// products within products are grouped. Works with a list of its own instead of
// recursion, so terms of any depth can be compared.
class TFormen {
  public:
    std::uint32_t Nummer(const TWurzel* term) {
        struct TOffen {
            const TWurzel* knoten;
            bool operandenFertig;
        };
        std::vector<TOffen> offen{{term, false}};
        std::vector<std::uint32_t> fertig; // the numbers of the subterms done, in order
        while (!offen.empty()) {
            TOffen o = offen.back();
            offen.pop_back();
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
            std::vector<std::uint32_t> operanden(fertig.rbegin(),
                                                 std::make_reverse_iterator(erster));
            fertig.erase(erster, fertig.end());
            fertig.push_back(Eintragen(o.knoten->Art, o.knoten->Wert.Text(), std::move(operanden)));
        }
        return fertig.back();
    }

  private:
    struct TForm {
        char art;
        std::string wert;
        std::vector<std::uint32_t> operanden;
        auto operator<=>(const TForm&) const = default;
    };

    std::uint32_t Eintragen(char art, std::string_view wert, std::vector<std::uint32_t> operanden) {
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
        auto [stelle, neu] = nummern_.try_emplace(form, static_cast<std::uint32_t>(formen_.size()));
        if (neu) formen_.push_back(std::move(form));
        return stelle->second;
    }

    std::map<TForm, std::uint32_t> nummern_;
    std::vector<TForm> formen_; // by number
};

// A text the engine wrote, read again on the commands' road; nothing when it cannot be.
std::optional<TermZeiger> WiederGelesen(std::string text) {
    if (text.empty()) return std::nullopt;
    try {
        std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, {}, TBefehlsweg::Lesen);
        if (!terme) return std::nullopt;
        return std::move(terme->Term);
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
}

} // namespace

namespace pruefung {

std::string EngineAbleitung(const std::string& termText, const std::string& variable) {
    return Geformt(termText, variable, TBefehlsweg::Ableiten);
}

std::string Vereinfacht(const std::string& text) {
    return Geformt(text, {}, TBefehlsweg::Vereinfachen);
}

bool WieDieEngine(const TWurzel* ihre, const std::string& ihreVereinfacht,
                  const std::string& engine) {
    std::optional<TermZeiger> soll = WiederGelesen(engine);
    if (!soll) return false;
    TFormen formen;
    const std::uint32_t nummer = formen.Nummer(soll->get());
    if (formen.Nummer(ihre) == nummer) return true;
    std::optional<TermZeiger> vereinfacht = WiederGelesen(ihreVereinfacht);
    return vereinfacht && formen.Nummer(vereinfacht->get()) == nummer;
}

} // namespace pruefung
