// Exact numbers of the form a + b·√d with rationals a, b of any size (GMP) and a
// square-free whole number d > 1: the solutions of quadratic equations and the values of
// polynomial and rational functions there, written as a textbook writes them.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <optional>
#include <string>

class TExakt {
  public:
    TExakt() = default; // 0
    TExakt(mpq_class rational) : a_(std::move(rational)) { a_.canonicalize(); }
    TExakt(long ganz) : a_(ganz) {}
    // √q for a rational q ≥ 0, the square taken out of the root: √8 = 2·√2, √(1/2) = √2/2.
    static TExakt Wurzel(const mpq_class& q);

    const mpq_class& A() const { return a_; }
    const mpq_class& B() const { return b_; }
    // The number under the root, 0 for a rational number.
    const mpz_class& D() const { return d_; }
    bool Rational() const { return b_ == 0; }
    // -1, 0 or 1, decided exactly.
    int Vorzeichen() const;

    // Two numbers with roots of different d meet in no equation the solver forms: that
    // is a fault of the caller (std::logic_error).
    friend TExakt operator+(const TExakt& x, const TExakt& y);
    friend TExakt operator-(const TExakt& x, const TExakt& y);
    friend TExakt operator*(const TExakt& x, const TExakt& y);
    // Requires y ≠ 0.
    friend TExakt operator/(const TExakt& x, const TExakt& y);
    friend TExakt operator-(const TExakt& x);
    friend bool operator==(const TExakt& x, const TExakt& y) {
        return x.a_ == y.a_ && x.b_ == y.b_ && (x.b_ == 0 || x.d_ == y.d_);
    }
    friend bool operator<(const TExakt& x, const TExakt& y) { return (x - y).Vorzeichen() < 0; }

    // In Tirak's notation, which the reader reads back: "(1+5^(1/2))/2", "-3/4",
    // "2*2^(1/2)"; one fraction bar over the whole, the root never in a denominator.
    std::string Text() const;
    // As LaTeX: "\frac{1+\sqrt{5}}{2}".
    std::string Latex() const;
    // The value rounded to the precision of `aus`.
    void Naeherung(mpfr_ptr aus) const;
    double AlsDouble() const;

  private:
    mpq_class a_, b_;
    mpz_class d_;
};

// The text and LaTeX of a rational number: "-3/4", "-\frac{3}{4}".
std::string RationalText(const mpq_class& q);
std::string RationalLatex(const mpq_class& q);
// A number text of the engine (digits, "." and digits, an exponent part) as an exact
// rational number; nothing when it is none or its exponent is beyond 10^±10000.
std::optional<mpq_class> ZahlAlsRational(std::string_view text);
