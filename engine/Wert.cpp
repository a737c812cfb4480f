#include "Wert.h"

#include "Auswertung.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace {

constexpr long double Nan = std::numeric_limits<long double>::quiet_NaN();

long double Zahlenwert(std::string_view text) {
    if (text == "e") return std::numbers::e_v<long double>;
    try {
        return TextAlsZahl(text);
    } catch (const Gleitkommaueberlauf&) {
        return Nan; // beyond long double: no value, and no error either
    }
}

// Whether a number text denotes a whole number of at most 65536, exactly, whatever type
// evaluates it; if so, its value goes to `n`. The text is digits with an optional
// exponent part. Such a power costs at most 32 multiplications, far less than the
// general power, and loses no more than they round.
bool KleineGanzzahl(std::string_view text, std::int32_t& n) {
    std::size_t i = 0;
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    std::string_view ziffern = text.substr(0, i);
    long long hoch = 0;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return false;
        bool negativ = ++i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size()) return false;
        for (; i < text.size(); ++i) {
            if (!IstZiffer(text[i])) return false;
            if (hoch < 1'000'000) hoch = hoch * 10 + (text[i] - '0');
        }
        if (negativ) hoch = -hoch;
    }
    while (!ziffern.empty() && ziffern.front() == '0')
        ziffern.remove_prefix(1);
    if (ziffern.empty()) {
        n = 0;
        return true;
    }
    // Digits cut off by a negative exponent must all be zeros.
    for (; hoch < 0; ++hoch) {
        if (ziffern.back() != '0') return false;
        ziffern.remove_suffix(1);
    }
    if (static_cast<long long>(ziffern.size()) + hoch > 5) return false;
    std::int32_t wert = 0;
    for (char c : ziffern)
        wert = wert * 10 + (c - '0');
    for (; hoch > 0; --hoch)
        wert *= 10;
    if (wert > 65536) return false;
    n = wert;
    return true;
}

struct TUebersetzer {
    const std::string& variable;
    TWertProgramm programm;
    std::vector<bool> konstant; // mirrors the evaluation stack
    // Where each text stands in its list: a long term has thousands of different numbers.
    std::unordered_map<std::string, std::uint32_t> zahlStellen, symbolStellen;

    void Blatt(const TWurzel* k) {
        TWertSchritt s{'Z', true, 0, 0, 0};
        if (k->Art == 'Z') {
            s.Index = Zahl(k->Wert.Text());
        } else if (k->Wert == variable) {
            s.Art = 'X';
            s.Konstant = false;
        } else if (k->Wert == "e") {
            s.Index = Zahl("e");
        } else {
            s.Art = 'P';
            s.Index = Eintrag(programm.Symbole, symbolStellen, k->Wert.Text());
        }
        Schreiben(s);
    }

    std::uint32_t Zahl(std::string_view text) {
        std::uint32_t index = Eintrag(programm.Zahltexte, zahlStellen, text);
        if (index == programm.Zahlen.size()) programm.Zahlen.push_back(Zahlenwert(text));
        return index;
    }

    // The index of `text` in `liste`, where it is added when it is new.
    static std::uint32_t Eintrag(std::vector<std::string>& liste,
                                 std::unordered_map<std::string, std::uint32_t>& stellen,
                                 std::string_view text) {
        auto [stelle, neu] =
            stellen.try_emplace(std::string(text), static_cast<std::uint32_t>(liste.size()));
        if (neu) liste.emplace_back(text);
        return stelle->second;
    }

    // A power whose exponent does not depend on the variable takes the rule for a
    // constant exponent, which is defined for negative bases too.
    void Operator(const TWurzel* k) {
        std::uint32_t anzahl = 0;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            ++anzahl;
        TWertSchritt s{k->Art, true, anzahl, 0, 0};
        if (s.Art == '^' && konstant.back()) s.Art = Hochzahl(s.Hochzahl) ? 'G' : 'H';
        Schreiben(s);
    }

    // Whether the exponent just written is a whole number written in the term or the
    // negation of one, of at most 65536; if so, its value goes to `n`.
    bool Hochzahl(std::int32_t& n) const {
        const auto& schritte = programm.Schritte;
        bool negativ = schritte.back().Art == 'N';
        if (negativ && schritte.size() < 2) return false;
        const TWertSchritt& zahl = schritte[schritte.size() - (negativ ? 2 : 1)];
        if (zahl.Art != 'Z' || !KleineGanzzahl(programm.Zahltexte[zahl.Index], n)) return false;
        if (negativ) n = -n;
        return true;
    }

    void Schreiben(TWertSchritt s) {
        for (std::uint32_t i = 0; i < s.Operanden; ++i) {
            s.Konstant = s.Konstant && konstant.back();
            konstant.pop_back();
        }
        konstant.push_back(s.Konstant);
        programm.Tiefe = std::max(programm.Tiefe, konstant.size());
        programm.Schritte.push_back(s);
    }
};

using TDual = auswertung::TDual<long double>;

TWerte AlsDouble(TDual a) {
    TDual d = auswertung::Geprueft<long double>(
        {static_cast<double>(a.w), static_cast<double>(a.d1), static_cast<double>(a.d2)});
    return {static_cast<double>(d.w), static_cast<double>(d.d1), static_cast<double>(d.d2)};
}

std::vector<long double> Parameterwerte(const TWertProgramm& programm,
                                        const TParameter& parameter) {
    std::vector<long double> werte;
    werte.reserve(programm.Symbole.size());
    for (const std::string& name : programm.Symbole) {
        auto p = parameter.find(name);
        werte.push_back(p == parameter.end() ? Nan : p->second);
    }
    return werte;
}

} // namespace

TWertProgramm WertProgramm(const TWurzel* term, const std::string& variable) {
    TUebersetzer u{variable, {}, {}, {}, {}};
    struct TOffen {
        const TWurzel* knoten;
        bool operandenFertig;
    };
    std::vector<TOffen> offen{{term, false}};
    while (!offen.empty()) {
        TOffen o = offen.back();
        offen.pop_back();
        if (IstBlatt(o.knoten)) {
            u.Blatt(o.knoten);
        } else if (o.operandenFertig) {
            u.Operator(o.knoten);
        } else {
            offen.push_back({o.knoten, true});
            std::size_t anfang = offen.size();
            for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
                offen.push_back({s, false});
            std::reverse(offen.begin() + static_cast<std::ptrdiff_t>(anfang), offen.end());
        }
    }
    return std::move(u.programm);
}

TWerte Werte(const TWertProgramm& programm, double x, const TParameter& parameter) {
    std::vector<long double> werte = Parameterwerte(programm, parameter);
    std::vector<TDual> stapel(programm.Tiefe);
    return AlsDouble(auswertung::Auswerten<long double>(programm, programm.Zahlen.data(),
                                                        werte.data(), x, stapel.data()));
}

void WerteReihe(const TWertProgramm& programm, std::span<const double> x,
                const TParameter& parameter, std::span<TWerte> aus) {
    std::vector<long double> werte = Parameterwerte(programm, parameter);
    std::vector<TDual> stapel(programm.Tiefe);
    for (std::size_t i = 0; i < x.size(); ++i)
        aus[i] = AlsDouble(auswertung::Auswerten<long double>(programm, programm.Zahlen.data(),
                                                              werte.data(), x[i], stapel.data()));
}

void LangeWerteReihe(const TWertProgramm& programm, std::span<const double> x,
                     const TParameter& parameter, std::span<TLangeWerte> aus) {
    std::vector<long double> werte = Parameterwerte(programm, parameter);
    std::vector<TDual> stapel(programm.Tiefe);
    for (std::size_t i = 0; i < x.size(); ++i) {
        TDual d = auswertung::Auswerten<long double>(programm, programm.Zahlen.data(), werte.data(),
                                                     x[i], stapel.data());
        aus[i] = {d.w, d.d1, d.d2};
    }
}

double TermWert(const TWurzel* term, const std::string& variable, double x,
                const TParameter& parameter) {
    return Werte(WertProgramm(term, variable), x, parameter).f;
}

std::vector<std::string> TermSymbole(const TWurzel* term, const std::string& variable) {
    return WertProgramm(term, variable).Symbole;
}
