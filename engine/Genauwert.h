// The values of a compiled term (Wert.h) in numbers of high precision (Langzahl.h): the
// path of the check of a derivative, apart from the graph's long double.
#pragma once

#include "Auswertung.h"
#include "Langzahl.h"
#include "Wert.h"

#include <span>
#include <string>
#include <vector>

class TGenauAuswertung {
  public:
    // The program's numbers are converted from their texts at `genauigkeit` bits. The
    // program must outlive the evaluation.
    TGenauAuswertung(const TWertProgramm& programm, mpfr_prec_t genauigkeit);

    // f, f ' and f '' at x, NaN where undefined, as Werte gives them in long double, with
    // the parameters' double values taken exactly; a parameter missing from `parameter`
    // has no value. Beyond long double the values are kept; a value whose computation
    // went below the smallest positive number (its digits lost on the way) is NaN.
    auswertung::TDual<TLangzahl> Werte(const TLangzahl& x, const TParameter& parameter);
    // The same with the value of each of the program's symbols, in their order there.
    auswertung::TDual<TLangzahl> Werte(const TLangzahl& x, std::span<const TLangzahl> werte);

    mpfr_prec_t Genauigkeit() const { return genauigkeit_; }

  private:
    auswertung::TDual<TLangzahl> Auswerten(const TLangzahl& x);

    const TWertProgramm& programm_;
    mpfr_prec_t genauigkeit_;
    std::vector<TLangzahl> zahlen_;
    std::vector<TLangzahl> werte_;
    std::vector<auswertung::TDual<TLangzahl>> stapel_;
};
