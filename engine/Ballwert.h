// The values of a compiled term (Wert.h) as balls (Ball.h), at a precision of choice:
// the check of a derivative decides with them, raising the precision while they leave
// the answer open.
#pragma once

#include "Auswertung.h"
#include "Ball.h"
#include "Grenzen.h"
#include "Wert.h"

#include <span>
#include <utility>
#include <vector>

class TBallAuswertung {
  public:
    // The program must outlive the evaluation.
    explicit TBallAuswertung(const TWertProgramm& programm);

    // f, f ' and f '' at x computed at `genauigkeit` bits, each a ball that holds the
    // true value, with the value of each of the program's symbols in their order there:
    // NaN where undefined for certain, all three unknown (TBall::IstUnbekannt) where the
    // evaluation took a branch the balls did not decide.
    auswertung::TDual<TBall> Werte(const TBall& x, std::span<const TBall> werte, slong genauigkeit);
    // The same with the parameters' double values taken exactly; a parameter missing
    // from `parameter` has no value.
    auswertung::TDual<TBall> Werte(const TBall& x, const TParameter& parameter, slong genauigkeit);

  private:
    const std::vector<TBall>& Zahlen(slong genauigkeit);

    const TWertProgramm& programm_;
    // The program's numbers converted from their texts, once for each precision.
    std::vector<std::pair<slong, std::vector<TBall>>> zahlen_;
    std::vector<TBall> werte_;
    std::vector<auswertung::TDual<TBall>> stapel_;
};
