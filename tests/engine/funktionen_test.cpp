#include "Baum.h"
#include "Funktionen.h"

#include <gtest/gtest.h>

namespace {

// Every entry of the table is what the reader, the writer and the derivative make of
// the function: its name reads as its kind, also without parentheses, and writes back.
TEST(Funktionen, NameLiestUndSchreibtSich) {
    ASSERT_EQ(Funktionen.size(), 4u);
    for (const TFunktion& f : Funktionen) {
        const std::string name(f.Name);
        EXPECT_EQ(FunktionZuArt(f.Art), &f);
        TermZeiger mit = baum::Lesen(name + "(x)");
        ASSERT_NE(mit, nullptr) << name;
        EXPECT_EQ(baum::Notation(mit.get()), std::string(1, f.Art) + "[x]");
        EXPECT_EQ(TermAlsText(mit.get()), name + "(x)");
        TermZeiger ohne = baum::Lesen(name + " x+1");
        ASSERT_NE(ohne, nullptr) << name;
        EXPECT_EQ(TermAlsText(ohne.get()), name + "(x)+1");
        // The reader takes the first name a text begins with.
        for (const TFunktion& andere : Funktionen) {
            if (&andere == &f) continue;
            EXPECT_NE(andere.Name.substr(0, f.Name.size()), f.Name);
        }
    }
    EXPECT_EQ(FunktionZuArt('N'), nullptr);
    EXPECT_EQ(FunktionZuArt('K'), nullptr);
}

} // namespace
