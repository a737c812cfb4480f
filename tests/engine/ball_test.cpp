// Balls and the evaluation of a program in them: a ball holds the true value, comes out
// NaN only where the value is undefined for certain, unknown where the precision does
// not decide a branch, and narrows to the value when the precision is raised.
#include "Ballwert.h"
#include "Baum.h"
#include "Genauwert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

bool Enthaelt(const TBall& b, double v) {
    arf_t w;
    arf_init(w);
    arf_set_d(w, v);
    const bool drin = arb_contains_arf(b.Roh(), w);
    arf_clear(w);
    return drin;
}

TEST(Ball, Zahltexte) {
    // Exact where the value has a binary form: 10e-1 is 1, not a ball around it.
    for (const char* text : {"5e-1", "10e-1", "25", "2E3", "1e+2", "0"})
        EXPECT_TRUE(TBall::AusText(text, 64).Exakt()) << text;
    EXPECT_TRUE(TBall::AusText("10e-1", 64) == 1);
    // 0.3 has none: a ball that holds 3/10 itself.
    const TBall drei = TBall::AusText("3e-1", 128);
    fmpq_t q;
    fmpq_init(q);
    fmpq_set_si(q, 3, 10);
    EXPECT_TRUE(arb_contains_fmpq(drei.Roh(), q));
    fmpq_clear(q);
    EXPECT_FALSE(drei.Exakt());
    EXPECT_GE(drei.SichereStellen(), 35);
    // Any magnitude.
    EXPECT_EQ(TBall::AusText("23e-41054", 128).Text(6), "2.3e-41053");
    EXPECT_EQ(TBall::AusText("1e99999", 128).Text(6), "1e+99999");
    for (const char* text : {"2.5", "", "2x", "e5", "1e", "1e+", "1e-", "-3"})
        EXPECT_TRUE(isnan(TBall::AusText(text, 64))) << text;
}

// The midpoint's text in %g's form, with only the digits the radius guarantees.
TEST(Ball, Text) {
    EXPECT_EQ(TBall::AusText("75e-2", 64).Text(6), "0.75");
    EXPECT_EQ(TBall::AusText("123456", 64).Text(3), "1.23e+05");
    EXPECT_EQ(TBall::AusText("1000", 64).Text(6), "1000");
    EXPECT_EQ(TBall::AusText("1e-5", 64).Text(6), "1e-05");
    EXPECT_EQ(TBall::AusText("1e-4", 64).Text(6), "0.0001");
    EXPECT_EQ((-TBall::AusText("269e-62", 128)).Text(19), "-2.69e-60");
    // A third at 64 bits has 18 sure digits, not the 30 asked for.
    const TBall drittel = TBall(1) / TBall::AusText("3", 64);
    EXPECT_EQ(drittel.SichereStellen(), 18);
    EXPECT_EQ(drittel.Text(30), "0.333333333333333333");
    // Around 0 no digit is sure.
    const TBall rauschen = TBall::AusText("3e-1", 64) * 10 - 3;
    EXPECT_FALSE(rauschen.Exakt());
    EXPECT_EQ(rauschen.Text(6), "0");
}

// A comparison answers true or false only where the balls decide it; else it records
// that it was asked.
TEST(Ball, Vergleiche) {
    struct Fall {
        TBall ball;
        bool gleich, kleiner, hoechstens, unentschieden;
    };
    const TBall rauschen = TBall::AusText("3e-1", 64) * 10 - 3;
    const Fall faelle[] = {
        {TBall(0), true, false, true, false},
        {TBall(-2), false, true, true, false},
        {TBall::AusText("3e-1", 64), false, false, false, false},
        {rauschen, false, false, false, true},
        {TBall::Unbekannt(), false, false, false, true},
        {TBall(), false, false, false, false}, // NaN
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ball.Text(6));
        BallUnentschiedenLoeschen();
        EXPECT_EQ(f.ball == 0, f.gleich);
        EXPECT_EQ(f.ball < 0, f.kleiner);
        EXPECT_EQ(f.ball <= 0, f.hoechstens);
        EXPECT_EQ(BallUnentschieden(), f.unentschieden);
    }
}

struct Fall {
    const char* text;
    double x;
    double f, f1, f2;
};

// Values exact in binary, so that each ball must hold them, narrowly (a 0 exactly);
// undefined points NaN.
const Fall Faelle[] = {
    {"x^2", -3, 9, -6, 2},
    {"x^2", 0, 0, 0, 2},
    {"x^(-1)", -2, -0.5, -0.25, -0.25},
    {"x^(5e-1)", 4, 2, 0.25, -1.0 / 32},
    {"x^x", 1, 1, 1, 2},
    {"e^x", 0, 1, 1, 1},
    {"ln(x)", 1, 0, 1, -1},
    {"a*x^2+b", 3, 18.5, 12, 4},
    {"sin(x)", 0, 0, 1, 0},
    {"cos(x)", 0, 1, 0, -1},
    {"tan(x)", 0, 0, 1, 0},
    {"ln(x)", 0, Nan, Nan, Nan},
    {"ln(x)", -1, Nan, Nan, Nan},
    {"1/x", 0, Nan, Nan, Nan},
    {"(-2)^x", 0.5, Nan, Nan, Nan},
    {"(-2)^x", 2, 4, Nan, Nan},
    {"x^(5e-1)", 0, 0, Nan, Nan},
    {"x^(-5e-1)", 0, Nan, Nan, Nan},
    {"y*x", 1, Nan, Nan, Nan},
    {"x^(10e-1)", -2, -2, 1, 0},
    {"x^(10000000000000000000001e-22)", -2, Nan, Nan, Nan},
    {"100000000000000000001-100000000000000000000+x", 0, 1, 1, 0},
};

TEST(BallAuswertung, Tabelle) {
    const TParameter parameter{{"a", 2}, {"b", 0.5}};
    for (const Fall& fall : Faelle) {
        SCOPED_TRACE(std::string(fall.text) + " at " + std::to_string(fall.x));
        TermZeiger term = baum::Lesen(fall.text);
        ASSERT_NE(term, nullptr);
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TBallAuswertung auswertung(programm);
        const auto w = auswertung.Werte(TBall::AusDouble(fall.x, 128), parameter, 128);
        for (auto [ball, soll] : {std::pair{&w.w, fall.f}, {&w.d1, fall.f1}, {&w.d2, fall.f2}}) {
            if (std::isnan(soll))
                EXPECT_TRUE(isnan(*ball)) << ball->Text(6) << " instead of NaN";
            else
                EXPECT_TRUE(Enthaelt(*ball, soll) &&
                            (soll == 0 ? ball->Exakt() : ball->SichereStellen() >= 15))
                    << ball->Text(20) << " instead of " << soll;
        }
    }
}

// Where a value cancels, the ball holds 0 at a low precision and is no "0": raising the
// precision narrows it to the true value, below long double's range too. A branch on a
// value that cancels completely stays unknown, never NaN, at every precision.
TEST(BallAuswertung, Ausloeschung) {
    struct Stelle {
        const char* text;
        long long x;
        const char* ableitung; // true f ', to three digits
    };
    const Stelle stellen[] = {
        {"10^(e^x-tan(e^x))", -46, "-2.69e-60"},
        {"(e^x-e^(-x))/(e^x+e^(-x))", 45, "3.28e-39"},
        {"(e^x-e^(-x))/(e^x+e^(-x))", -47, "6e-41"},
        {"((4/x)^x-x)/x", 40, "-8.32e-42"},
        // -300 e^(-22500): far below long double, but a value, and no cancellation.
        {"e^(-x^2)", 150, "-7.1e-9770"},
    };
    for (const Stelle& s : stellen) {
        SCOPED_TRACE(s.text);
        TermZeiger term = baum::Lesen(s.text);
        ASSERT_NE(term, nullptr);
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TBallAuswertung auswertung(programm);
        slong p = BallAnfang;
        auto ableitung = [&] {
            return auswertung.Werte(TBall::Dezimal(s.x, 0, p), TParameter{}, p).d1;
        };
        EXPECT_EQ(ableitung().EnthaeltNull(), s.x != 150); // where long double gives 0
        while (ableitung().SichereStellen() < 3 && p < BallVerdopplung)
            p *= 2;
        EXPECT_EQ(ableitung().Text(3), s.ableitung);
    }

    for (const char* text : {"ln(sin(x)^2+cos(x)^2-1)", "1/(sin(x)^2+cos(x)^2-1)",
                             "(sin(x)^2+cos(x)^2-1)^(5e-1)", "tan(x*(sin(x)^2+cos(x)^2))"}) {
        SCOPED_TRACE(text);
        TermZeiger term = baum::Lesen(text);
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TBallAuswertung auswertung(programm);
        for (slong p = BallAnfang; p <= BallVerdopplung; p *= 2) {
            const auto w = auswertung.Werte(TBall::Dezimal(3, -1, p), TParameter{}, p);
            if (std::string(text).starts_with("tan")) {
                EXPECT_TRUE(w.d1.Endlich()); // far from a pole: no branch
                continue;
            }
            EXPECT_TRUE(w.w.IstUnbekannt() && w.d1.IstUnbekannt()) << p;
        }
    }
}

// Every ball holds the value that MPFR finds with far more digits, for random terms: up
// to MPFR's own rounding, which a ball that is as narrow as it can be may feel.
TEST(BallAuswertung, HaeltDenWert) {
    std::mt19937 zufall(11);
    const TParameter parameter{{"a", 2}, {"b", 0.5}};
    int verglichen = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string text = baum::Zufallsterm(zufall, 3);
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr) << text;
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TBallAuswertung baelle(programm);
        TGenauAuswertung genau(programm, TLangzahl::Hoechstgenauigkeit);
        for (double x : {-1.5, 0.5, 2.0, 7.25}) {
            const auto b = baelle.Werte(TBall::AusDouble(x, 64), parameter, 64);
            const auto g =
                genau.Werte(TLangzahl::AusDouble(x, TLangzahl::Hoechstgenauigkeit), parameter);
            for (auto [ball, wert] : {std::pair{&b.w, &g.w}, {&b.d1, &g.d1}, {&b.d2, &g.d2}}) {
                if (!ball->Endlich() || !isfinite(*wert)) continue;
                arb_t w;
                arb_init(w);
                arf_set_mpfr(arb_midref(w), wert->Roh());
                arf_get_mag(arb_radref(w), arb_midref(w));
                mag_mul_2exp_si(arb_radref(w), arb_radref(w), -300);
                EXPECT_TRUE(arb_overlaps(ball->Roh(), w)) << text << " at " << x;
                arb_clear(w);
                ++verglichen;
            }
            // NaN only where MPFR finds no value either.
            if (isnan(b.w)) {
                EXPECT_TRUE(isnan(g.w)) << text << " at " << x;
            }
        }
    }
    EXPECT_GT(verglichen, 1500);
}

} // namespace
