// The chain rules of the functions' table.
#include "Funktionen.h"

namespace {

// A node over the operands, held by handles until it is made (Verknuepft).
template <class... Operanden> TermZeiger Op(char art, Operanden... operanden) {
    return Verknuepft(art, std::move(operanden)...);
}

TermZeiger Zwei() {
    return TermZeiger(NeueZahl("2"));
}

} // namespace

// sin(u)' = cos(u)*u'
TermZeiger kettenregel::Sin(TermZeiger u, TermZeiger du) {
    return Op('*', Op('C', std::move(u)), std::move(du));
}

// cos(u)' = -sin(u)*u'
TermZeiger kettenregel::Cos(TermZeiger u, TermZeiger du) {
    return Op('N', Op('*', Op('S', std::move(u)), std::move(du)));
}

// tan(u)' = u'/cos(u)^2
TermZeiger kettenregel::Tan(TermZeiger u, TermZeiger du) {
    return Op('/', std::move(du), Op('^', Op('C', std::move(u)), Zwei()));
}

// ln(u)' = u'/u
TermZeiger kettenregel::Ln(TermZeiger u, TermZeiger du) {
    return Op('/', std::move(du), std::move(u));
}

// (sin(x))' = cos(x)
TermZeiger grundableitung::Sin(TermZeiger x) {
    return Op('C', std::move(x));
}

// (cos(x))' = -sin(x)
TermZeiger grundableitung::Cos(TermZeiger x) {
    return Op('N', Op('S', std::move(x)));
}

// (tan(x))' = 1/cos(x)^2
TermZeiger grundableitung::Tan(TermZeiger x) {
    return Op('/', TermZeiger(NeueZahl("1")), Op('^', Op('C', std::move(x)), Zwei()));
}

// (ln(x))' = 1/x
TermZeiger grundableitung::Ln(TermZeiger x) {
    return Op('/', TermZeiger(NeueZahl("1")), std::move(x));
}
