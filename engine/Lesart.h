// What the reader decided while it read a text, where a learner may have meant something
// else: the front ends explain a reading from these records instead of guessing it from
// the text again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class TLesartArt : std::uint8_t {
    Ueberlesen,          // a character outside the term alphabet dropped: a blank, ², ·, ×
    Dezimalzahl,         // a number with points or commas, read as its digits: 2.5 as 25
    Exponentzahl,        // a number with a signed exponent read whole, as 2e-5 in x+2e-5
                         // (which x*2e-5 is not: it is x*2e - 5)
    Klammerersatz,       // a bracket or brace read as a parenthesis
    KlammerErgaenzt,     // parentheses that the text lacks, added at its start or its end
    Vorzeichenfolge,     // a run of signs read as one sign: --x as +x
    Symbol,              // one symbol that looks like a product or a call: 2x, sqrt(x)
    FunktionOhneKlammer, // a function applied to the operand behind its name: sin x+1
    Divisorprodukt,      // the divisor of a/b/c read as the product b*c
    OperatorOhneOperand, // an operator with nothing behind it, left out: a+b+
};

// One decision. Its place is in the text as it was handed to the reader, in bytes; a
// span of the cleaned text covers the characters dropped inside it too.
struct TLesart {
    TLesartArt Art;
    std::size_t Stelle = 0; // where it begins
    std::size_t Laenge = 0; // how far it reaches; 0 for parentheses added
    // What was read there: the symbol's name, the number's digits, the sign or the
    // parentheses the reader put, the function's name, the divisor or the operator left
    // out, each as in the cleaned text; nothing for a dropped character.
    std::string Gelesen;
    std::size_t Operand = 0; // FunktionOhneKlammer: where the function's operand begins
};

// The records of one reading, in the order in which the reader made them: first the
// cleaning's, in the order of the text, then the descent's, in the order of the text.
struct TLeseprotokoll {
    std::vector<TLesart> Lesarten;
};
