#include "PruefungIntern.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace pruefung;

namespace {

// Two values agree when they differ by at most this part of the larger one: far more
// than a number of the engine's loses in its 18 digits, far less than any mistake
// but one below this part of the value everywhere.
constexpr double Toleranz = 1e-12;
// A value is known when its two precisions agree to this part of it: the lower one is
// then exact to that part, and the higher one, which is compared, by far more.
constexpr double Uebereinstimmung = 1e-12;
// A value is 0 but for rounding when the higher precision leaves at most this part of
// the lower one's value: rounding noise shrinks with the precision, a value does not.
constexpr double Schrumpfung = 1e-6;
// A known value differs from one that is 0 but for rounding when it is this many times
// the bound of that one.
constexpr double Abstand = 1e6;
// Double and long double agree on a value to this part of it when a point is settled
// without the high precisions: far within the tolerance, so that they would find the
// same.
constexpr double SchnellUebereinstimmung = 1e-13;

// What the values of one quantity at a lower and a higher precision tell of it.
TBefund Befund(const TLangzahl& grob, const TLangzahl& fein) {
    if (isnan(grob) && isnan(fein)) return {TBefundArt::Undefiniert, {}, {}};
    if (isnan(grob) || isnan(fein)) return {TBefundArt::Offen, {}, {}};
    // A value shown must be one that long double can write.
    const long double lang = fein.AlsLongDouble();
    if (!std::isfinite(lang) || (lang != 0 && std::fabs(lang) < LDBL_MIN))
        return {TBefundArt::Offen, {}, {}};
    const TLangzahl abweichung = fabs(grob - fein), betrag = fabs(fein);
    if (abweichung <= TLangzahl::AusDouble(Uebereinstimmung, Genau1) * betrag)
        return {TBefundArt::Bekannt, fein, {}};
    const TLangzahl rest = TLangzahl::AusDouble(Schrumpfung, Genau1) * fabs(grob);
    if (betrag <= rest) return {TBefundArt::Null, fein, 2 * rest};
    return {TBefundArt::Offen, {}, {}};
}

} // namespace

namespace pruefung {

TBefund TGenauWerte::An(const TStelle& s) {
    const std::vector<long double> werte = ParameterAn(plaetze_, s, Naeherung);
    const long double x = s.x.Naeherung();
    const auto w = auswertung::Auswerten<long double>(programm_, programm_.Zahlen.data(),
                                                      werte.data(), x, lang_.data());
    const TLangzahl lang = TLangzahl::AusLongDouble(ableitung_ ? w.d1 : w.w, Genau1);
    const TLangzahl wert1 = Wert(genau1_, s);
    TBefund b = Befund(lang, wert1);
    if (b.Art == TBefundArt::Bekannt || b.Art == TBefundArt::Undefiniert) return b;
    b = Befund(wert1, Wert(genau2_, s));
    if (b.Art == TBefundArt::Undefiniert) b.Art = TBefundArt::Offen; // long double had one
    return b;
}

TLangzahl TGenauWerte::Wert(TGenauAuswertung& auswertung, const TStelle& s) {
    const mpfr_prec_t p = auswertung.Genauigkeit();
    const std::vector<TLangzahl> werte =
        ParameterAn(plaetze_, s, [p](const TPunktwert& w) { return w.Lang(p); });
    auswertung::TDual<TLangzahl> w = auswertung.Werte(TLangzahl::Dezimal(s.x.m, s.x.k, p), werte);
    return ableitung_ ? w.d1 : w.w;
}

std::optional<long double> TSchnellWerte::An(const TStelle& s) {
    const std::vector<long double> werteLang = ParameterAn(plaetze_, s, Naeherung);
    const std::vector<double> werteKurz(werteLang.begin(), werteLang.end());
    const double x = s.x.Naeherung();
    const auto kurz =
        auswertung::Auswerten<double>(programm_, zahlen_.data(), werteKurz.data(), x, kurz_.data());
    const auto lang = auswertung::Auswerten<long double>(programm_, programm_.Zahlen.data(),
                                                         werteLang.data(), x, lang_.data());
    const double k = ableitung_ ? kurz.d1 : kurz.w;
    const long double l = ableitung_ ? lang.d1 : lang.w;
    if (!std::isnormal(k) || !std::isnormal(l) || std::fabs(l) < LDBL_MIN) return std::nullopt;
    if (std::fabs(static_cast<long double>(k) - l) > SchnellUebereinstimmung * std::fabs(l))
        return std::nullopt;
    return l;
}

bool SchnellGleich(std::optional<long double> ihr, std::optional<long double> richtig) {
    if (!ihr || !richtig) return false;
    const long double groesser = std::max(std::fabs(*ihr), std::fabs(*richtig));
    return std::fabs(*ihr - *richtig) <= SchnellUebereinstimmung * groesser;
}

TVergleich Vergleich(const TBefund& ihr, const TBefund& richtig) {
    using enum TBefundArt;
    if (ihr.Art == Undefiniert || richtig.Art == Undefiniert) return TVergleich::Undefiniert;
    if (ihr.Art == Offen || richtig.Art == Offen) return TVergleich::Offen;
    if (ihr.Art == Null && richtig.Art == Null) return TVergleich::Gleich;
    if (ihr.Art == Bekannt && richtig.Art == Bekannt) {
        const TLangzahl a = fabs(ihr.Wert), b = fabs(richtig.Wert);
        const TLangzahl& groesser = a < b ? b : a;
        return fabs(ihr.Wert - richtig.Wert) <= TLangzahl::AusDouble(Toleranz, Genau1) * groesser
                   ? TVergleich::Gleich
                   : TVergleich::Verschieden;
    }
    // One known, the other 0 but for rounding.
    const TBefund& bekannt = ihr.Art == Bekannt ? ihr : richtig;
    const TBefund& null = ihr.Art == Bekannt ? richtig : ihr;
    if (bekannt.Wert == 0) return TVergleich::Gleich;
    if (TLangzahl::AusDouble(Abstand, Genau1) * null.Schranke < fabs(bekannt.Wert))
        return TVergleich::Verschieden;
    return TVergleich::Offen;
}

} // namespace pruefung
