// Terms as large as the input field holds, and counts beyond 16 bits: every one must
// simplify in finite time, without running out of stack, to a whole term.
#include "Baum.h"
#include "Zahlen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using baum::Kette;
using baum::Verschachtelt;

std::string Vereinfacht(const std::string& eingabe) {
    TermZeiger term = baum::Lesen(eingabe);
    EXPECT_NE(term, nullptr);
    if (!term) return {};
    TermVereinfachen(term.get());
    EXPECT_EQ(baum::Geteilt(term.get()), "");
    EXPECT_TRUE(TermGueltig(term.get()));
    return TermAlsText(term.get());
}

TEST(VereinfachenGross, VieleSummandenUndFaktoren) {
    std::string verschiedene;
    for (int i = 0; i < 8000; ++i)
        verschiedene += (i ? "+a" : "a") + std::to_string(i);
    TermZeiger term = baum::Lesen(verschiedene);
    const std::string vorher = baum::Notation(term.get());
    TermVereinfachen(term.get());
    EXPECT_EQ(baum::Notation(term.get()), vorher);

    EXPECT_EQ(Vereinfacht(Kette(8000, "x*y", "+")), "8000*y*x");
    EXPECT_EQ(Vereinfacht(Kette(16000, "x", "*")), "x^16000");
    EXPECT_EQ(Vereinfacht(Kette(8000, "sin(x)", "*")), "sin(x)^8000");
    EXPECT_EQ(Vereinfacht(Kette(6000, "x^2", "*")), "x^12000");
    EXPECT_EQ(Vereinfacht(Kette(6000, "x/y", "*")), "x^6000*y^(-6000)");
    EXPECT_EQ(Vereinfacht(Kette(8000, "1", "+")), "8000");
    EXPECT_EQ(Vereinfacht(Kette(8000, "x", "-")), "x-7999*x");
    // Nested sums in last place, flattened into one.
    EXPECT_EQ(Vereinfacht(Verschachtelt(5000, "a+(", "b", ")")), "5000*a+b");
}

TEST(VereinfachenGross, TiefeVerschachtelung) {
    EXPECT_EQ(Vereinfacht(Verschachtelt(6000, "sin(", "x", ")")),
              Verschachtelt(6000, "sin(", "x", ")"));
    // ln(e) is 1 and ln(1) is 0; the rest stays around ln(0).
    EXPECT_EQ(Vereinfacht(Verschachtelt(6000, "ln(", "e", ")")),
              Verschachtelt(5998, "ln(", "0", ")"));
    EXPECT_EQ(Vereinfacht(Verschachtelt(6000, "-(", "x", ")")), "x");
    EXPECT_EQ(Vereinfacht(Verschachtelt(3000, "ln(e^", "x", ")")), "x");
    // A tower of squares: the exponent doubles on every level, folded exactly.
    EXPECT_EQ(Vereinfacht(Verschachtelt(8000, "(", "x", "^2)")),
              "x^" + GanzzahlZiffern(std::ldexp(1.0L, 8000)));
    EXPECT_NE(Vereinfacht(Verschachtelt(4000, "(", "x", "*y+1)")), "");
}

// Sums and products of more equal operands than a 16-bit count holds; the reader's
// texts would be longer than the input field, so the trees are built here.
TermZeiger Gleiche(char art, int anzahl) {
    TWurzel* kette = nullptr;
    for (int i = 0; i < anzahl; ++i)
        kette = NeuerKnoten('K', "x", nullptr, kette);
    return TermZeiger(NeuerOperator(art, kette));
}

TEST(VereinfachenGross, AnzahlenUeber16Bit) {
    TermZeiger summe = Gleiche('+', 70000);
    TermVereinfachen(summe.get());
    EXPECT_EQ(TermAlsText(summe.get()), "65535*x+4465*x");
    TermZeiger produkt = Gleiche('*', 70000);
    TermVereinfachen(produkt.get());
    EXPECT_EQ(TermAlsText(produkt.get()), "x^70000");
}

// Random terms of every kind: the result is whole, reads back and simplifies again,
// and so does its derivative.
std::string Zufallsterm(std::mt19937& z, int tiefe) {
    auto teil = [&] { return Zufallsterm(z, tiefe - 1); };
    switch (z() % (tiefe <= 0 ? 3 : 14)) {
    case 0: return std::string(1, "xyez"[z() % 4]);
    case 1: return std::to_string(z() % 4);
    case 2: return z() % 2 ? "x" : "2";
    case 3: return "(-" + teil() + ")";
    case 4: return "(" + teil() + "+" + teil() + ")";
    case 5: return "(" + teil() + "-" + teil() + ")";
    case 6:
    case 7: return "(" + teil() + "*" + teil() + ")";
    case 8:
    case 9: return "(" + teil() + "/" + teil() + ")";
    case 10: return "(" + teil() + ")^(" + Zufallsterm(z, tiefe - 2) + ")";
    case 11: return "ln(" + teil() + ")";
    case 12: return "sin(" + teil() + ")";
    default: return "(" + teil() + "*" + teil() + "*" + teil() + ")";
    }
}

TEST(VereinfachenGross, Zufallsterme) {
    std::mt19937 z(2024);
    for (int i = 0; i < 4000; ++i) {
        std::string text = Zufallsterm(z, 5);
        TermZeiger term = baum::Lesen(text);
        if (!term) continue;
        TermVereinfachen(term.get());
        ASSERT_EQ(baum::Fertig(term.get()), "") << text;
        TermZeiger wieder = baum::Lesen(TermAlsText(term.get()));
        ASSERT_NE(wieder, nullptr) << text;
        TermVereinfachen(wieder.get());
        ASSERT_EQ(baum::Fertig(wieder.get()), "") << text;
        TermZeiger abl(Ableitung(term.get(), "x"));
        TermVereinfachen(abl.get());
        ASSERT_EQ(baum::Fertig(abl.get()), "") << text;
    }
}

} // namespace

namespace {

// The simplified derivative of nested sines is the product of the cosines of every
// level. Its factors differ only at the bottom, so comparing them pair by pair
// walked the depth for every pair: seconds at 1500 levels, many minutes at 6000.
TEST(VereinfachenGross, AbleitungVerschachtelterSinus) {
    const int tiefe = 1500;
    TermZeiger term = baum::Lesen(Verschachtelt(tiefe, "sin(", "x", ")"));
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    TermVereinfachen(ableitung.get());
    EXPECT_EQ(baum::Geteilt(ableitung.get()), "");
    ASSERT_EQ(ableitung->Art, '*');
    int faktoren = 0;
    for (const TWurzel* f = ableitung->Sohn; f; f = f->Bruder, ++faktoren)
        EXPECT_EQ(f->Art, 'C');
    EXPECT_EQ(faktoren, tiefe);
}

} // namespace

namespace {

// Chains of eight operands or more find their equal operands through fingerprints;
// the results are those of comparing every pair.
TEST(VereinfachenGross, LangeKettenMitGleichenGliedern) {
    struct {
        const char* eingabe;
        const char* ergebnis;
    } faelle[] = {
        {"x*y*x^2*z*y^3*x*a*b*c*d*y*sin(x)^2*sin(x)", "y^5*x^4*z*a*b*c*d*sin(x)^3"},
        {"a+b+c+d+e+f+g+h+a+c+a+sin(x)+sin(x)", "b+3*a+2*c+d+e+f+g+h+2*sin(x)"},
        {"(a*b*c*d*e*f*g*h*x*x)/(x*h*b*y*b*x)", "(b*a*c*d*e*f*g*1*x^2)/(x^2*b^2*y)"},
        {"x^a*x*y*x^b*y^2*z*z^2*w*v*u*x^(-1)", "x^(a+b)*u*v*w*z^3*y^3"},
    };
    for (auto& f : faelle)
        EXPECT_EQ(Vereinfacht(f.eingabe), f.ergebnis) << f.eingabe;
}

} // namespace
