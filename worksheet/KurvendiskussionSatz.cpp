// The write-up's lines typeset for the window: the terms in them as formulas (√5 as a
// root, fractions as fractions), the words and the brackets around as text.
#include "Kurvendiskussion.h"

#include "Formeltext.h"

#include <cstring>

namespace {

int Bilanz(const std::string& s) {
    int b = 0;
    for (char c : s)
        b += c == '(' ? 1 : c == ')' ? -1 : 0;
    return b;
}

} // namespace

TKasten KurvenZeileSetzen(const std::string& zeile, const TSchriftmass& mass, double groesse) {
    std::vector<TKasten> teile;
    std::string text;
    auto textAus = [&] {
        if (!text.empty()) teile.push_back(TextSetzen(text, TSchnitt::Aufrecht, mass, groesse));
        text.clear();
    };
    for (std::size_t i = 0; i <= zeile.size();) {
        std::size_t ende = zeile.find(' ', i);
        if (ende == std::string::npos) ende = zeile.size();
        const std::string wort = zeile.substr(i, ende - i);
        // The term within the word: its punctuation and the brackets of a point's
        // coordinates, "H(" and ")", stay text.
        std::string vor, kern = wort, nach;
        while (!kern.empty() && std::strchr(",:;", kern.back())) {
            nach.insert(nach.begin(), kern.back());
            kern.pop_back();
        }
        while (!kern.empty() && kern.back() == ')' && Bilanz(kern) < 0) {
            nach.insert(nach.begin(), ')');
            kern.pop_back();
        }
        // The reader would drop the sign ± before a term: it stands as text.
        while (kern.rfind("±", 0) == 0) {
            vor += "±";
            kern.erase(0, std::strlen("±"));
        }
        while (Bilanz(kern) > 0) {
            const std::size_t auf = kern.find('(');
            vor += kern.substr(0, auf + 1);
            kern.erase(0, auf + 1);
        }
        bool gesetzt = false;
        if (kern.find_first_of("^*/") != std::string::npos && Setzbar(kern)) {
            TFormel formel = FormelAusText(kern, mass, groesse);
            if (!formel.AlsZeile) {
                text += vor;
                textAus();
                teile.push_back(std::move(formel.Kasten));
                text += nach;
                gesetzt = true;
            }
        }
        if (!gesetzt) text += wort;
        if (ende < zeile.size()) text += ' ';
        i = ende + 1;
    }
    textAus();
    return Nebeneinander(std::move(teile));
}
