#include "PruefungIntern.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

using namespace pruefung;

namespace {

// Two values agree when they differ by at most this part of the larger one: far more
// than a number of the engine's loses in its 18 digits, far less than any mistake
// but one below this part of the value everywhere.
constexpr double Toleranz = 1e-12;
// Double and long double agree on a value to this part of it when a point is settled
// without balls: far within the tolerance, so that they would find the same.
constexpr double SchnellUebereinstimmung = 1e-13;
// A ball around 0 is 0 but for rounding, once the precision can rise no further, when
// its radius is at most 2^(-p/2) at precision p: a value that cancels completely leaves
// a radius that shrinks with the precision, to about 2^-p times the parts that cancel. A
// value that is not 0 but far below any scale (cos(x)^(2^2000)) shows itself by then.
slong NullExponent(slong genauigkeit) {
    return -genauigkeit / 2;
}
// The digits a value shown in a verdict must have for certain; the most it shows.
constexpr int GezeigteStellen = 6;
constexpr int HoechstStellen = 19;

// Bounds of |a| from below and above, of |u| and |r| at once: the larger of each.
struct TBetrag {
    arf_struct unten, oben;
    TBetrag() {
        arf_init(&unten);
        arf_init(&oben);
    }
    TBetrag(const TBetrag&) = delete;
    TBetrag& operator=(const TBetrag&) = delete;
    ~TBetrag() {
        arf_clear(&unten);
        arf_clear(&oben);
    }
};

constexpr slong SchrankenGenauigkeit = 64;

void Schranken(const TBall& a, TBetrag& b) {
    arb_get_abs_lbound_arf(&b.unten, a.Roh(), SchrankenGenauigkeit);
    arb_get_abs_ubound_arf(&b.oben, a.Roh(), SchrankenGenauigkeit);
}

// The tolerance times x, rounded the way `rundung` says.
void MalToleranz(arf_t aus, const arf_struct* x, arf_rnd_t rundung) {
    arf_t t;
    arf_init(t);
    arf_set_d(t, Toleranz);
    arf_mul(aus, t, x, SchrankenGenauigkeit, rundung);
    arf_clear(t);
}

// A ball that holds 0 and no more than rounding leaves of it at the bound.
bool NullBisAufRundung(const TBall& a, slong genauigkeit) {
    return a.EnthaeltNull() && mag_cmp_2exp_si(arb_radref(a.Roh()), NullExponent(genauigkeit)) <= 0;
}

// Whether a verdict may show the value: its digits shown are certain, or it is within
// the tolerance of 0 next to the other value, and is shown as 0.
bool Zeigbar(const TBall& a, const TBetrag& anderer) {
    if (a.Exakt() || a.SichereStellen() >= GezeigteStellen) return true;
    if (!a.EnthaeltNull()) return false;
    TBetrag betrag;
    Schranken(a, betrag);
    arf_t grenze;
    arf_init(grenze);
    MalToleranz(grenze, &anderer.unten, ARF_RND_DOWN);
    const bool klein = arf_cmp(&betrag.oben, grenze) <= 0;
    arf_clear(grenze);
    return klein;
}

// What two finite balls decide; `zuletzt` at the last precision they get, `p`.
TVergleich Lage(const TBall& u, const TBall& r, bool zuletzt, slong p) {
    const TBall d = u - r;
    TBetrag differenz, ihr, richtig, groesser;
    Schranken(d, differenz);
    Schranken(u, ihr);
    Schranken(r, richtig);
    arf_max(&groesser.unten, &ihr.unten, &richtig.unten);
    arf_max(&groesser.oben, &ihr.oben, &richtig.oben);
    arf_t grenzwert;
    arf_init(grenzwert);
    // Certainly within the tolerance: the largest difference within the tolerance of the
    // smallest size; certainly beyond it: the smallest beyond it of the largest.
    MalToleranz(grenzwert, &groesser.unten, ARF_RND_DOWN);
    TVergleich art = TVergleich::Offen;
    if (arf_cmp(&differenz.oben, grenzwert) <= 0) {
        art = TVergleich::Gleich;
    } else {
        MalToleranz(grenzwert, &groesser.oben, ARF_RND_UP);
        if (arf_cmp(&differenz.unten, grenzwert) > 0 && Zeigbar(u, richtig) && Zeigbar(r, ihr))
            art = TVergleich::Verschieden;
        else if (zuletzt && NullBisAufRundung(u, p) && NullBisAufRundung(r, p))
            art = TVergleich::Gleich;
    }
    arf_clear(grenzwert);
    return art;
}

// The bits by which the precision must grow for the ball to have the radius it needs,
// as far as its radius tells: to 0 when it already is narrow; next to a narrow value
// that is not 0, to within the tolerance of it; else to a 0 but for rounding.
slong FehlendeBits(const TBall& a, const TBall& anderer) {
    if (a.Exakt() || a.SichereStellen() >= GezeigteStellen) return 0;
    // Both around 0: straight to the bound, where a value far below every scale shows
    // that it is not 0 (its radius tells nothing of how many bits it lacks).
    if (a.EnthaeltNull() && anderer.EnthaeltNull()) return BallGrenze;
    // Two balls around 0 go on to the bound, where a 0 but for rounding is told apart.
    slong ziel = NullExponent(BallGrenze);
    if (!anderer.EnthaeltNull() &&
        (anderer.Exakt() || anderer.SichereStellen() >= GezeigteStellen)) {
        TBetrag b;
        Schranken(anderer, b);
        // |anderer| >= 2^(e-1); the tolerance is above 2^-40; a margin of 4 bits.
        ziel = arf_abs_bound_lt_2exp_si(&b.unten) - 1 - 40 - 4;
    }
    const double radius = mag_get_d_log2_approx(arb_radref(a.Roh()));
    // A part of the bits the balls lose at each step: a ball no larger than that stays.
    constexpr slong Spielraum = 16;
    return static_cast<slong>(std::ceil(radius)) - ziel + Spielraum;
}

// The next precision after p for two balls that have not decided, or 0 when there is
// none: doubling up to BallVerdopplung, beyond it by the bits they lack (half as many
// again at least), in at most two such steps, up to BallGrenze.
constexpr int HoechstSpruenge = 2;

slong Naechste(const TBall& u, const TBall& r, slong p, int& spruenge) {
    if (p < BallVerdopplung) return 2 * p;
    if (!u.Endlich() || !r.Endlich() || spruenge >= HoechstSpruenge || p >= BallGrenze) return 0;
    const slong fehlend = std::max(FehlendeBits(u, r), FehlendeBits(r, u));
    if (fehlend <= 0) return 0;
    ++spruenge;
    return std::min(BallGrenze, p + std::max(fehlend, p / 2));
}

} // namespace

namespace pruefung {

TBall TBallWerte::An(const TStelle& s, slong genauigkeit) {
    const std::vector<TBall> werte = ParameterAn(
        plaetze_, s, [genauigkeit](const TPunktwert& w) { return w.Ball(genauigkeit); });
    auswertung::TDual<TBall> w =
        auswertung_.Werte(TBall::Dezimal(s.x.m, s.x.k, genauigkeit), werte, genauigkeit);
    return ableitung_ ? std::move(w.d1) : std::move(w.w);
}

TPunkturteil Vergleichen(TBallWerte& ihr, TBallWerte& richtig, const TStelle& s, double& arbeit) {
    int spruenge = 0;
    TBall u, r;
    for (slong p = BallAnfang;;) {
        const double kosten = static_cast<double>(ihr.Schritte() + richtig.Schritte()) *
                              std::pow(static_cast<double>(p) / 64.0, 1.5);
        if (p > BallAnfang && kosten > arbeit)
            return {TVergleich::Offen, std::move(u), std::move(r), p};
        arbeit -= kosten;
        r = richtig.An(s, p);
        if (isnan(r)) return {TVergleich::Undefiniert, TBall(), std::move(r), p};
        u = ihr.An(s, p);
        if (isnan(u)) return {TVergleich::Undefiniert, std::move(u), std::move(r), p};
        if (u.Endlich() && r.Endlich()) {
            const TVergleich art = Lage(u, r, p >= BallGrenze, p);
            if (art != TVergleich::Offen) return {art, std::move(u), std::move(r), p};
        }
        const slong naechste = Naechste(u, r, p, spruenge);
        if (!naechste) return {TVergleich::Offen, std::move(u), std::move(r), p};
        p = naechste;
    }
}

void Nachgeschaerft(TBallWerte& ihr, TBallWerte& richtig, const TStelle& s, TPunkturteil& urteil) {
    const auto genug = [](const TBall& a) {
        return a.Exakt() || a.SichereStellen() >= HoechstStellen;
    };
    const auto nehmen = [&](slong p) {
        TBall u = ihr.An(s, p), r = richtig.An(s, p);
        if (!u.Endlich() || !r.Endlich() || Lage(u, r, false, p) != TVergleich::Verschieden) return;
        if (u.SichereStellen() >= urteil.Ihr.SichereStellen() &&
            r.SichereStellen() >= urteil.Richtig.SichereStellen() &&
            u.EnthaeltNull() <= urteil.Ihr.EnthaeltNull() &&
            r.EnthaeltNull() <= urteil.Richtig.EnthaeltNull()) {
            urteil.Ihr = std::move(u);
            urteil.Richtig = std::move(r);
        }
    };
    slong p = urteil.Genauigkeit;
    for (; p < std::max(BallVerdopplung, urteil.Genauigkeit) &&
           !(genug(urteil.Ihr) && genug(urteil.Richtig));)
        nehmen(p *= 2);
    // A ball around 0 within the tolerance of the other value would be shown as 0: once
    // more, as far as its radius says its digits are to be had.
    const TBall null(0);
    const slong fehlend = std::max(
        urteil.Ihr.Exakt() || !urteil.Ihr.EnthaeltNull() ? 0 : FehlendeBits(urteil.Ihr, null),
        urteil.Richtig.Exakt() || !urteil.Richtig.EnthaeltNull()
            ? 0
            : FehlendeBits(urteil.Richtig, null));
    if (fehlend > 0 && p < BallGrenze) nehmen(std::min(BallGrenze, p + fehlend));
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

} // namespace pruefung
