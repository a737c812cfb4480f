// What the protocol's context menu offers for a line, and what its entries take from
// the protocol: the texts to copy and save, and the term of a line's command block.
#pragma once

#include "Protokoll.h"
#include "Term.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The entries of the protocol's context menu.
enum class TZeilenBefehl {
    Uebernehmen,
    TermKopieren,
    SchulformKopieren,
    ZeileKopieren,
    ProtokollKopieren,
    ProtokollSpeichern,
    GraphZeichnen,
    RechenwegAnzeigen,
    FormelAnzeigen,
    LatexKopieren,
};

// A term text with the variable it is meant in. The views point into the protocol and
// stay valid until the next line is appended.
struct TTermMitVariable {
    std::string_view Term;
    std::string_view Variable;
};

// The line that the line entries work on: the selected line, or the last one when none
// is selected, as for the take-over. Nothing when the protocol is empty.
std::optional<std::size_t> BetroffeneZeile(const TProtokoll& protokoll);

// Whether the entry applies to the line at position `zeile`: the entries for a line's
// term do not apply to a separator or an error line, and none to a line the protocol
// does not keep. The entries for the whole protocol apply while it holds a line.
bool Anwendbar(const TProtokoll& protokoll, std::size_t zeile, TZeilenBefehl befehl);

// The term to draw for the line's command block: the input term of a "Differenzieren"
// block with its variable, or the result of a "Vereinfachen" block in x.
std::optional<TTermMitVariable> GraphTerm(const TProtokoll& protokoll, std::size_t zeile);

// The input term and variable of the line's "Differenzieren" block; nothing for the
// lines of "Vereinfachen".
std::optional<TTermMitVariable> RechenwegTerm(const TProtokoll& protokoll, std::size_t zeile);

// The line at position `zeile` alone, in a protocol of its own at position 0: for work on
// another thread, while the window's protocol grows.
TProtokoll ZeileAllein(const TProtokoll& protokoll, std::size_t zeile);

// The school form of the line's term, read again from the line, for the line's
// variable; nothing for a line without a term. Throws the engine's errors.
std::optional<std::string> ZeilenSchulform(const TProtokoll& protokoll, std::size_t zeile);

// The same school form as a tree, owned by the caller; nullptr for a line without a
// term and for one whose text the reader rejects. The line is read as the input field
// would take it, which for a writer's text is not always the typeset views' tree (its
// summands and factors may stand in another order), under a command's node limit.
// Throws the engine's errors.
TermZeiger SchulformBaum(const TProtokollZeile& zeile);

// The school form beside the last line of a command block: "f '(x) = ..." for the
// simplified derivative of "Differenzieren", "    = ..." for the result of
// "Vereinfachen"; nothing for any other line.
std::optional<std::string> SchulformZeile(const TProtokoll& protokoll, std::size_t zeile);

// Hands every kept line, each followed by a line break, to `schreiben` in pieces, and
// stops at the first piece it refuses (returns false). True when all were taken.
bool ProtokollSchreiben(const TProtokoll& protokoll,
                        const std::function<bool(std::string_view)>& schreiben);

// All kept lines, one per line, each ended by a line break.
std::string ProtokollText(const TProtokoll& protokoll);
