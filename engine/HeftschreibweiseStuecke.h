// The pieces of a text in school notation, for the reading in Heftschreibweise.cpp: the
// scanner, the names a run of letters keeps whole, and the numbers with a decimal point.
#pragma once

#include "Funktionen.h"
#include "Heftschreibweise.h"

#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace heftstuecke {

// ---------------------------------------------------------------------------------
// Pieces of the text

enum class TStueckArt : std::uint8_t { Zahl, Name, Hoch, Zeichen, Wurzel, Fremd, Ende };

// Its kind, sign and flags share one word, written at once.
struct TStueck {
    std::uint32_t Kopf = 0;
    std::size_t Stelle = 0, Laenge = 0;

    static std::uint32_t Kopfwort(TStueckArt art, char zeichen, bool leer, bool minus) {
        return static_cast<std::uint32_t>(art) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(zeichen)) << 8 |
               static_cast<std::uint32_t>(leer) << 16 | static_cast<std::uint32_t>(minus) << 24;
    }
    TStueckArt Art() const { return static_cast<TStueckArt>(Kopf & 0xff); }
    char Zeichen() const { return static_cast<char>((Kopf >> 8) & 0xff); } // + - * / ^ ( )
    bool Leer() const { return (Kopf >> 16) & 1; }  // a blank stands before it
    bool Minus() const { return (Kopf >> 24) & 1; } // Hoch: it begins with the superscript minus
};

inline bool IstBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// The superscript digit at the start of `rest` (⁰ to ⁹) and its bytes; -1 if none.
inline int HochZiffer(std::string_view rest, std::size_t& laenge) {
    if (rest.size() >= 2 && rest[0] == '\xc2') {
        laenge = 2;
        if (rest[1] == '\xb9') return 1;
        if (rest[1] == '\xb2') return 2;
        if (rest[1] == '\xb3') return 3;
        return -1;
    }
    if (rest.size() >= 3 && rest[0] == '\xe2' && rest[1] == '\x81') {
        laenge = 3;
        const auto c = static_cast<unsigned char>(rest[2]);
        if (c == 0xb0) return 0;
        if (c >= 0xb4 && c <= 0xb9) return c - 0xb0;
    }
    return -1;
}
constexpr std::string_view HochMinus = "\u207b";

// Characters of the exercise book, in UTF-8, and what they stand for.
struct TZeichenbild {
    std::string_view Bytes;
    char Zeichen; // a sign of Tirak's, or 0 for the root
};
constexpr TZeichenbild Zeichenbilder[]{{"\u00b7", '*'}, {"\u00d7", '*'}, {"\u22c5", '*'},
                                       {"\u00f7", '/'}, {"\u2212", '-'}, {"\u2013", '-'},
                                       {"\u221a", 0},   {":", '/'}};

// Names that a run of letters keeps whole, besides the variable: the functions, their
// school forms and pi; and the names of functions Tirak does not have.
enum class TNamensart : std::uint8_t { Buchstabe, Funktion, Wurzel, Exponential, Fremd };
struct TName {
    std::string_view Text;
    TNamensart Art;
};
// Grouped by their first letter, for NamenMit.
constexpr TName Namen[]{
    {"arcsin", TNamensart::Fremd}, {"arccos", TNamensart::Fremd}, {"arctan", TNamensart::Fremd},
    {"asin", TNamensart::Fremd},   {"acos", TNamensart::Fremd},   {"atan", TNamensart::Fremd},
    {"abs", TNamensart::Fremd},    {"cos", TNamensart::Funktion}, {"cosh", TNamensart::Fremd},
    {"cot", TNamensart::Fremd},    {"csc", TNamensart::Fremd},    {"exp", TNamensart::Exponential},
    {"ln", TNamensart::Funktion},  {"log", TNamensart::Fremd},    {"lg", TNamensart::Fremd},
    {"lb", TNamensart::Fremd},     {"pi", TNamensart::Buchstabe}, {"sin", TNamensart::Funktion},
    {"sqrt", TNamensart::Wurzel},  {"sinh", TNamensart::Fremd},   {"sec", TNamensart::Fremd},
    {"tan", TNamensart::Funktion}, {"tanh", TNamensart::Fremd}};
static_assert(Funktionen.size() == 4, "the functions' names among Namen");

// The names beginning with `c`.
inline std::span<const TName> NamenMit(char c) {
    const auto teil = [](std::size_t von, std::size_t bis) {
        return std::span<const TName>(Namen).subspan(von, bis - von);
    };
    switch (c) {
    case 'a': return teil(0, 7);
    case 'c': return teil(7, 11);
    case 'e': return teil(11, 12);
    case 'l': return teil(12, 16);
    case 'p': return teil(16, 17);
    case 's': return teil(17, 21);
    case 't': return teil(21, 23);
    default: return {};
    }
}

// Whether `rest` begins with `teil`, byte by byte: the texts are a few bytes long.
inline bool Beginnt(std::string_view rest, std::string_view teil) {
    if (rest.size() < teil.size()) return false;
    for (std::size_t i = 0; i < teil.size(); ++i)
        if (rest[i] != teil[i]) return false;
    return true;
}

inline TNamensart Namensart(std::string_view name) {
    if (name.size() < 2) return TNamensart::Buchstabe;
    for (const TName& n : NamenMit(name[0]))
        if (n.Text == name) return n.Art;
    return TNamensart::Buchstabe;
}

class TScanner {
  public:
    TScanner(std::string_view text, std::string_view variable, std::vector<THeftLesart>& zeichen)
        : t_(text), variable_(variable), zeichen_(zeichen) {
        Lesen();
    }

    const TStueck& Jetzt() const { return s_; }
    std::string_view Text(const TStueck& s) const { return t_.substr(s.Stelle, s.Laenge); }
    // The end of the piece before the present one.
    std::size_t Ende() const { return ende_; }
    void Weiter() {
        ende_ = s_.Stelle + s_.Laenge;
        Lesen();
    }

    // The place to come back to after reading ahead.
    struct TStand {
        std::size_t Stelle, Ende, Zeichen;
        TStueck Stueck;
    };
    TStand Stand() const { return {i_, ende_, zeichen_.size(), s_}; }
    void Zurueck(const TStand& stand) {
        i_ = stand.Stelle;
        ende_ = stand.Ende;
        s_ = stand.Stueck;
        zeichen_.erase(zeichen_.begin() + static_cast<std::ptrdiff_t>(stand.Zeichen),
                       zeichen_.end());
    }

    // The records of the signs met since `stand`.
    std::vector<THeftLesart> ZeichenSeit(const TStand& stand) const {
        return {zeichen_.begin() + static_cast<std::ptrdiff_t>(stand.Zeichen), zeichen_.end()};
    }
    // On at `danach` as if from the present place, with the records of the signs met on
    // the way.
    void Springen(const TStand& danach, const std::vector<THeftLesart>& zeichen) {
        zeichen_.insert(zeichen_.end(), zeichen.begin(), zeichen.end());
        Zurueck(danach);
    }

    // The rest of the text, for the records of its signs.
    void BisZumEnde() {
        while (s_.Art() != TStueckArt::Ende)
            Weiter();
    }

  private:
    void Lesen() {
        bool leer = false;
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) {
            ++i_;
            leer = true;
        }
        leer_ = leer;
        s_.Stelle = i_;
        if (i_ == t_.size()) return Stueck(TStueckArt::Ende, 0);
        const char c = t_[i_];
        // Superscripts and the exercise book's signs are the only characters beyond
        // ASCII that it reads, and ":" the only one within it beyond Tirak's.
        const bool besonders = static_cast<unsigned char>(c) >= 0x80 || c == ':';
        if (besonders && Hochzahl()) return;
        if (IstZiffer(c) ||
            ((c == '.' || c == ',') && i_ + 1 < t_.size() && IstZiffer(t_[i_ + 1]))) {
            Zahl();
        } else if (IstBuchstabe(c)) {
            Stueck(TStueckArt::Name, Namenlaenge());
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' ||
                   c == ')' || c == '[' || c == ']' || c == '{' || c == '}') {
            Stueck(TStueckArt::Zeichen, 1,
                   c == '[' || c == '{'   ? '('
                   : c == ']' || c == '}' ? ')'
                                          : c);
        } else if (!besonders || !Zeichenbild()) {
            const auto b = static_cast<unsigned char>(c);
            const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            Stueck(TStueckArt::Fremd, std::min(n, t_.size() - i_));
        }
    }

    void Stueck(TStueckArt art, std::size_t laenge, char zeichen = 0, bool minus = false) {
        s_.Kopf = TStueck::Kopfwort(art, zeichen, leer_ && art != TStueckArt::Ende, minus);
        s_.Laenge = laenge;
        i_ += laenge;
    }

    bool Hochzahl() {
        std::size_t j = i_;
        const bool minus = Beginnt(t_.substr(j), HochMinus);
        if (minus) j += HochMinus.size();
        const std::size_t ziffern = j;
        for (std::size_t n = 0; HochZiffer(t_.substr(j), n) >= 0;)
            j += n;
        if (j == ziffern) return false;
        Stueck(TStueckArt::Hoch, j - i_, 0, minus);
        return true;
    }

    void Zahl() {
        std::size_t j = i_;
        while (j < t_.size() && IstZiffer(t_[j]))
            ++j;
        if (j + 1 < t_.size() && (t_[j] == '.' || t_[j] == ',') && IstZiffer(t_[j + 1])) {
            ++j;
            while (j < t_.size() && IstZiffer(t_[j]))
                ++j;
        }
        Stueck(TStueckArt::Zahl, j - i_);
    }

    // The longest name the text goes on with at i_: the variable or one of Namen; else
    // one letter.
    std::size_t Namenlaenge() const {
        const std::string_view rest = t_.substr(i_);
        std::size_t laenge = 1;
        if (variable_.size() > laenge && rest.starts_with(variable_)) laenge = variable_.size();
        for (const TName& n : NamenMit(rest[0]))
            if (n.Text.size() > laenge && Beginnt(rest, n.Text)) laenge = n.Text.size();
        return laenge;
    }

    bool Zeichenbild() {
        for (const TZeichenbild& b : Zeichenbilder) {
            if (!Beginnt(t_.substr(i_), b.Bytes)) continue;
            if (b.Zeichen == 0) {
                Stueck(TStueckArt::Wurzel, b.Bytes.size());
                return true;
            }
            zeichen_.push_back({THeftArt::Zeichen,
                                i_,
                                b.Bytes.size(),
                                std::string(b.Bytes),
                                std::string(1, b.Zeichen),
                                {}});
            Stueck(TStueckArt::Zeichen, b.Bytes.size(), b.Zeichen);
            return true;
        }
        return false;
    }

    std::string_view t_;
    std::string_view variable_;
    std::vector<THeftLesart>& zeichen_;
    std::size_t i_ = 0;    // where the next piece begins
    std::size_t ende_ = 0; // the end of the piece before s_
    bool leer_ = false;    // blanks before s_
    TStueck s_;
};

// A number with a decimal point or comma as its fraction in lowest terms: 2,25 as 9/4.
inline void BruchSchreiben(std::string_view text, std::string& aus) {
    std::size_t ziffern = 0, nachkomma = 0;
    for (char c : text)
        if (c != '.' && c != ',') ++ziffern;
    for (std::size_t i = text.find_first_of(".,") + 1; i < text.size(); ++i)
        ++nachkomma;
    if (ziffern <= 18) {
        std::uint64_t z = 0, n = 1;
        for (char c : text)
            if (c != '.' && c != ',') z = z * 10 + static_cast<std::uint64_t>(c - '0');
        for (std::size_t i = 0; i < nachkomma; ++i)
            n *= 10;
        const std::uint64_t g = std::gcd(z, n);
        aus += std::to_string(z / g);
        if (n / g != 1) aus += '/' + std::to_string(n / g);
        return;
    }
    std::string alle;
    for (char c : text)
        if (c != '.' && c != ',') alle += c;
    mpz_t z, n, g;
    mpz_init_set_str(z, alle.c_str(), 10);
    mpz_init(n);
    mpz_init(g);
    mpz_ui_pow_ui(n, 10, nachkomma);
    mpz_gcd(g, z, n);
    mpz_divexact(z, z, g);
    mpz_divexact(n, n, g);
    auto text10 = [&aus](const mpz_t v) {
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        aus += s.c_str();
    };
    text10(z);
    if (mpz_cmp_ui(n, 1) != 0) {
        aus += '/';
        text10(n);
    }
    mpz_clear(z);
    mpz_clear(n);
    mpz_clear(g);
}

} // namespace heftstuecke
