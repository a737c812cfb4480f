/*
 * Evaluates a compiled program over balls. The program's numbers are converted at the wanted
 * precision, the symbols' values are laid out in the program's order, and the evaluation runs on a
 * stack the object keeps. Its buffers are overwritten by each call, so one object must not serve
 * two threads at once.
 */
#include "Ballwert.h"

#include <algorithm>
#include <string>

TBallAuswertung::TBallAuswertung(const TWertProgramm& programm)
    : programm_(programm), werte_(programm.Symbole.size()), stapel_(programm.Tiefe) {}

const std::vector<TBall>& TBallAuswertung::Zahlen(slong genauigkeit) {
    for (const auto& [p, zahlen] : zahlen_)
        if (p == genauigkeit) return zahlen;
    std::vector<TBall> zahlen;
    zahlen.reserve(programm_.Zahltexte.size());
    for (const std::string& text : programm_.Zahltexte)
        zahlen.push_back(text == "e" ? TBall::Euler(genauigkeit)
                                     : TBall::AusText(text, genauigkeit));
    // Growing zahlen_ moves its entries, so a returned reference holds only until the next new
    // precision.
    zahlen_.emplace_back(genauigkeit, std::move(zahlen));
    return zahlen_.back().second;
}

auswertung::TDual<TBall> TBallAuswertung::Werte(const TBall& x, const TParameter& parameter,
                                                slong genauigkeit) {
    std::vector<TBall> werte;
    werte.reserve(programm_.Symbole.size());
    for (const std::string& name : programm_.Symbole) {
        auto p = parameter.find(name);
        werte.push_back(p == parameter.end() ? TBall() : TBall::AusDouble(p->second, genauigkeit));
    }
    return Werte(x, werte, genauigkeit);
}

auswertung::TDual<TBall> TBallAuswertung::Werte(const TBall& x, std::span<const TBall> werte,
                                                slong genauigkeit) {
    const std::vector<TBall>& zahlen = Zahlen(genauigkeit);
    std::copy(werte.begin(), werte.end(), werte_.begin());
    // Cleared directly before the evaluation, or an older undecided comparison would make this
    // result unknown.
    BallUnentschiedenLoeschen();
    auswertung::TDual<TBall> w =
        auswertung::Auswerten<TBall>(programm_, zahlen.data(), werte_.data(), x, stapel_.data());
    if (BallUnentschieden()) return {TBall::Unbekannt(), TBall::Unbekannt(), TBall::Unbekannt()};
    return w;
}
