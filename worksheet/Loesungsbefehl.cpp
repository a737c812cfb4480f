/*
 * Turns an equation into a single term whose zeros are its solutions, has a command simplify it
 * and passes the result to the solver.
 */
#include "Loesungsbefehl.h"

#include "Befehl.h"

std::optional<TLoesung> TextLoesen(const std::string& text, const std::string& variable,
                                   const TLoesenWunsch& wunsch) {
    std::string gleichung = text;
    const std::size_t gleich = text.find('=');
    if (gleich != std::string::npos) {
        if (text.find('=', gleich + 1) != std::string::npos) return std::nullopt;
        // The parentheses keep the minus on the whole right side: "x=2-x" becomes "(x)-(2-x)".
        gleichung = "(" + text.substr(0, gleich) + ")-(" + text.substr(gleich + 1) + ")";
    }
    const TBefehl befehl(gleichung, variable, TBefehlsweg::Vereinfachen);
    std::optional<TLoesung> loesung;
    befehl.Fortsetzen([&](TBefehlsterme& terme) {
        // Without a term the result stays empty.
        if (terme.Term) loesung = Loesen(terme.Term.get(), variable, wunsch);
    });
    return loesung;
}
