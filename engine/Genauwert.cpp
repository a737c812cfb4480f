/*
 * Evaluates a compiled term and its first two derivatives in high precision. The constructor
 * converts the number texts once and sizes the buffers; both Werte overloads then fill the
 * symbols' values and hand over to Auswerten. Each call overwrites these buffers, so one object
 * can't serve two threads at once.
 */
#include "Genauwert.h"

#include <algorithm>

TGenauAuswertung::TGenauAuswertung(const TWertProgramm& programm, mpfr_prec_t genauigkeit)
    : programm_(programm), genauigkeit_(genauigkeit), stapel_(programm.Tiefe) {
    zahlen_.reserve(programm.Zahltexte.size());
    for (const std::string& text : programm.Zahltexte)
        zahlen_.push_back(text == "e" ? TLangzahl::Euler(genauigkeit)
                                      : TLangzahl::AusText(text, genauigkeit));
    werte_.resize(programm.Symbole.size());
}

auswertung::TDual<TLangzahl> TGenauAuswertung::Werte(const TLangzahl& x,
                                                     const TParameter& parameter) {
    for (std::size_t i = 0; i < programm_.Symbole.size(); ++i) {
        auto p = parameter.find(programm_.Symbole[i]);
        werte_[i] =
            p == parameter.end() ? TLangzahl() : TLangzahl::AusDouble(p->second, genauigkeit_);
    }
    return Auswerten(x);
}

// `werte` may hold at most as many entries as the program has symbols, since the copy checks no
// bound.
auswertung::TDual<TLangzahl> TGenauAuswertung::Werte(const TLangzahl& x,
                                                     std::span<const TLangzahl> werte) {
    std::copy(werte.begin(), werte.end(), werte_.begin());
    return Auswerten(x);
}

auswertung::TDual<TLangzahl> TGenauAuswertung::Auswerten(const TLangzahl& x) {
    // Cleared first, so that an underflow left from earlier work doesn't make this result NaN.
    LangzahlUnterlaufLoeschen();
    auswertung::TDual<TLangzahl> w = auswertung::Auswerten<TLangzahl>(
        programm_, zahlen_.data(), werte_.data(), x, stapel_.data());
    if (LangzahlUnterlauf()) return auswertung::Undefiniert<TLangzahl>();
    return w;
}
