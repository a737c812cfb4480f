#include "Heftschreibweise.h"

#include "Funktionen.h"
#include "Stapel.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <memory_resource>
#include <utility>

namespace {

// ---------------------------------------------------------------------------------
// Tokens

enum class TStueckArt : std::uint8_t { Zahl, Name, Hoch, Zeichen, Wurzel, Fremd, Ende };

struct TStueck {
    TStueckArt Art = TStueckArt::Ende;
    std::string Text; // Zahl: as written; Name: the name; Hoch: "2", "-1";
                      // Zeichen: one of + - * / ^ ( ); Fremd: the character
    std::size_t Stelle = 0, Laenge = 0;
    bool Leer = false;   // a blank stands before it
    bool ImWort = false; // Name: a later piece of one run of letters
};

// Characters of the exercise book, in UTF-8, and what they stand for.
struct TZeichenbild {
    std::string_view Bytes;
    char Zeichen; // a sign of Tirak's, or 0 for the root
};
constexpr std::array<TZeichenbild, 8> Zeichenbilder{{{"\u00b7", '*'},
                                                     {"\u00d7", '*'},
                                                     {"\u22c5", '*'},
                                                     {"\u00f7", '/'},
                                                     {"\u2212", '-'},
                                                     {"\u2013", '-'},
                                                     {"\u221a", 0},
                                                     {":", '/'}}};

// The superscript digits, ⁰ to ⁹, and the superscript minus.
constexpr std::array<std::string_view, 10> HochZiffern{"\u2070", "\u00b9", "\u00b2", "\u00b3",
                                                       "\u2074", "\u2075", "\u2076", "\u2077",
                                                       "\u2078", "\u2079"};
constexpr std::string_view HochMinus = "\u207b";

// Names that a run of letters keeps whole, besides the variable: the functions, their
// school forms, e and pi; and the names of functions Tirak does not have.
constexpr std::array<std::string_view, 3> Schulnamen{"sqrt", "exp", "pi"};
constexpr std::array<std::string_view, 16> FremdeNamen{
    "arcsin", "arccos", "arctan", "asin", "acos", "atan", "sinh", "cosh",
    "tanh",   "log",    "lg",     "abs",  "cot",  "sec",  "csc",  "lb"};

bool IstBuchstabe(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IstZiffer(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

class TZerleger {
  public:
    TZerleger(std::string_view text, std::string_view variable, std::vector<THeftLesart>& lesarten)
        : t_(text), variable_(variable), lesarten_(lesarten) {}

    std::vector<TStueck> Zerlegen() {
        std::vector<TStueck> stuecke;
        stuecke.reserve(t_.size() / 2 + 2);
        bool leer = false;
        while (i_ < t_.size()) {
            const std::size_t anfang = i_;
            if (t_[i_] == ' ' || t_[i_] == '\t') {
                ++i_;
                leer = true;
                continue;
            }
            // Superscripts and the exercise book's signs are the only characters beyond
            // ASCII that it reads, and ":" the only one within it beyond Tirak's.
            const bool besonders = static_cast<unsigned char>(t_[i_]) >= 0x80 || t_[i_] == ':';
            if (besonders && Hochzahl(stuecke)) {
            } else if (IstZiffer(t_[i_]) || ((t_[i_] == '.' || t_[i_] == ',') &&
                                             i_ + 1 < t_.size() && IstZiffer(t_[i_ + 1]))) {
                stuecke.push_back(Zahl());
            } else if (IstBuchstabe(t_[i_])) {
                Woerter(stuecke);
            } else if (std::string_view("+-*/^()[]{}").find(t_[i_]) != std::string_view::npos) {
                char c = t_[i_];
                if (c == '[' || c == '{') c = '(';
                if (c == ']' || c == '}') c = ')';
                stuecke.push_back({TStueckArt::Zeichen, std::string(1, c), i_, 1});
                ++i_;
            } else if (!besonders || !Zeichenbild(stuecke)) {
                const std::size_t laenge = Zeichenlaenge();
                stuecke.push_back(
                    {TStueckArt::Fremd, std::string(t_.substr(i_, laenge)), i_, laenge});
                i_ += laenge;
            }
            for (std::size_t k = stuecke.size(); k > 0 && stuecke[k - 1].Stelle >= anfang; --k)
                if (stuecke[k - 1].Stelle == anfang) stuecke[k - 1].Leer = leer;
            leer = false;
        }
        stuecke.push_back({TStueckArt::Ende, {}, t_.size(), 0});
        return stuecke;
    }

  private:
    // The bytes of the UTF-8 character at i_.
    std::size_t Zeichenlaenge() const {
        const auto c = static_cast<unsigned char>(t_[i_]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return std::min(n, t_.size() - i_);
    }

    bool Hochzahl(std::vector<TStueck>& stuecke) {
        const std::size_t anfang = i_;
        std::string hoch;
        if (t_.substr(i_).starts_with(HochMinus)) {
            hoch = "-";
            i_ += HochMinus.size();
        }
        bool ziffer = false;
        for (bool weiter = true; weiter && i_ < t_.size();) {
            weiter = false;
            for (std::size_t z = 0; z < HochZiffern.size(); ++z)
                if (t_.substr(i_).starts_with(HochZiffern[z])) {
                    hoch += static_cast<char>('0' + z);
                    i_ += HochZiffern[z].size();
                    weiter = ziffer = true;
                    break;
                }
        }
        if (!ziffer) {
            i_ = anfang;
            return false;
        }
        stuecke.push_back({TStueckArt::Hoch, hoch, anfang, i_ - anfang});
        return true;
    }

    TStueck Zahl() {
        const std::size_t anfang = i_;
        while (i_ < t_.size() && IstZiffer(t_[i_]))
            ++i_;
        if (i_ + 1 < t_.size() && (t_[i_] == '.' || t_[i_] == ',') && IstZiffer(t_[i_ + 1])) {
            ++i_;
            while (i_ < t_.size() && IstZiffer(t_[i_]))
                ++i_;
        }
        return {TStueckArt::Zahl, std::string(t_.substr(anfang, i_ - anfang)), anfang, i_ - anfang};
    }

    // The longest name the text goes on with at i_: the variable, a function, a school
    // name or a foreign one; else one letter.
    std::size_t Namenlaenge() const {
        const std::string_view rest = t_.substr(i_);
        std::size_t laenge = 1;
        auto pruefen = [&](std::string_view name) {
            if (name.size() > laenge && rest.starts_with(name)) laenge = name.size();
        };
        pruefen(variable_);
        for (const TFunktion& f : Funktionen)
            pruefen(f.Name);
        for (std::string_view name : Schulnamen)
            pruefen(name);
        for (std::string_view name : FremdeNamen)
            pruefen(name);
        return laenge;
    }

    // A run of letters, split into its names; the variable may hold digits too.
    void Woerter(std::vector<TStueck>& stuecke) {
        bool imWort = false;
        while (i_ < t_.size() && IstBuchstabe(t_[i_])) {
            const std::size_t laenge = Namenlaenge();
            stuecke.push_back(
                {TStueckArt::Name, std::string(t_.substr(i_, laenge)), i_, laenge, false, imWort});
            i_ += laenge;
            imWort = true;
        }
    }

    bool Zeichenbild(std::vector<TStueck>& stuecke) {
        for (const TZeichenbild& b : Zeichenbilder) {
            if (!t_.substr(i_).starts_with(b.Bytes)) continue;
            if (b.Zeichen == 0) {
                stuecke.push_back({TStueckArt::Wurzel, "sqrt", i_, b.Bytes.size()});
            } else {
                stuecke.push_back(
                    {TStueckArt::Zeichen, std::string(1, b.Zeichen), i_, b.Bytes.size()});
                lesarten_.push_back({THeftArt::Zeichen,
                                     i_,
                                     b.Bytes.size(),
                                     std::string(b.Bytes),
                                     std::string(1, b.Zeichen),
                                     {}});
            }
            i_ += b.Bytes.size();
            return true;
        }
        return false;
    }

    std::string_view t_;
    std::string_view variable_;
    std::vector<THeftLesart>& lesarten_;
    std::size_t i_ = 0;
};

// ---------------------------------------------------------------------------------
// The term as read, and its two texts

enum class TKnotenArt : std::uint8_t { Zahl, Name, Neg, Plus, Minus, Mal, Durch, Hoch, Funktion };

struct TKnoten;
// The nodes of one reading come from a buffer of its own, given back whole when the
// reading ends: a node's release only ends its life.
struct TAbbau {
    void operator()(TKnoten* k) const noexcept;
};
using TZeiger = std::unique_ptr<TKnoten, TAbbau>;

struct TKnoten {
    TKnotenArt Art;
    std::string Text; // Zahl: "3" or "1/2"; Name: the name; Funktion: its name
    TZeiger A, B;
};

void TAbbau::operator()(TKnoten* k) const noexcept {
    k->~TKnoten();
}

// The buffer of the reading running on this thread.
thread_local std::pmr::memory_resource* knotenSpeicher = nullptr;

TZeiger Neu(TKnotenArt art, std::string text, TZeiger a, TZeiger b) {
    void* platz = knotenSpeicher->allocate(sizeof(TKnoten), alignof(TKnoten));
    return TZeiger(new (platz) TKnoten{art, std::move(text), std::move(a), std::move(b)});
}

TZeiger Blatt(TKnotenArt art, std::string text) {
    return Neu(art, std::move(text), nullptr, nullptr);
}
TZeiger Paar(TKnotenArt art, TZeiger a, TZeiger b, std::string text = {}) {
    return Neu(art, std::move(text), std::move(a), std::move(b));
}

bool IstBruch(const TKnoten& k) {
    return k.Art == TKnotenArt::Zahl && k.Text.find('/') != std::string::npos;
}

int Rang(const TKnoten& k) {
    switch (k.Art) {
    case TKnotenArt::Plus:
    case TKnotenArt::Minus: return 1;
    case TKnotenArt::Mal:
    case TKnotenArt::Durch: return 2;
    case TKnotenArt::Neg: return 3;
    case TKnotenArt::Hoch: return 4;
    case TKnotenArt::Zahl: return IstBruch(k) ? 2 : 5;
    default: return 5;
    }
}

// Parentheses only where the usual rules need them: for a learner, and for the reader,
// which reads sums and products of many operands as one, as it reads Tirak's notation.
void Schreiben(const TKnoten& k, std::string& aus) {
    auto teil = [&aus](const TKnoten& t, int mindestens) {
        const bool klammern = Rang(t) < mindestens;
        if (klammern) aus += '(';
        Schreiben(t, aus);
        if (klammern) aus += ')';
    };
    auto zwei = [&](int links, char zeichen, int rechts) {
        teil(*k.A, links);
        aus += zeichen;
        teil(*k.B, rechts);
    };
    switch (k.Art) {
    case TKnotenArt::Zahl:
    case TKnotenArt::Name: aus += k.Text; return;
    case TKnotenArt::Neg:
        aus += '-';
        teil(*k.A, 3);
        return;
    case TKnotenArt::Funktion:
        aus += k.Text;
        aus += '(';
        Schreiben(*k.A, aus);
        aus += ')';
        return;
    case TKnotenArt::Plus: return zwei(1, '+', 1);
    case TKnotenArt::Minus: return zwei(1, '-', 2);
    case TKnotenArt::Mal: return zwei(2, '*', 3);
    case TKnotenArt::Durch: return zwei(2, '/', 3);
    case TKnotenArt::Hoch: return zwei(5, '^', 5);
    }
}

std::string Zeigen(const TKnoten& k) {
    std::string aus;
    Schreiben(k, aus);
    return aus;
}

TZeiger Kopie(const TKnoten& k) {
    return Neu(k.Art, k.Text, k.A ? Kopie(*k.A) : nullptr, k.B ? Kopie(*k.B) : nullptr);
}

// A number with a decimal point or comma as its fraction in lowest terms: 2,25 as 9/4.
std::string Bruch(const std::string& text) {
    std::string ziffern;
    std::size_t nachkomma = 0;
    bool komma = false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            komma = true;
        } else {
            ziffern += c;
            if (komma) ++nachkomma;
        }
    }
    mpz_t z, n, g;
    mpz_init_set_str(z, ziffern.c_str(), 10);
    mpz_init(n);
    mpz_init(g);
    mpz_ui_pow_ui(n, 10, nachkomma);
    mpz_gcd(g, z, n);
    if (mpz_sgn(g) != 0) {
        mpz_divexact(z, z, g);
        mpz_divexact(n, n, g);
    }
    auto text10 = [](const mpz_t v) {
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    };
    std::string bruch = text10(z);
    if (mpz_cmp_ui(n, 1) != 0) bruch += '/' + text10(n);
    mpz_clear(z);
    mpz_clear(n);
    mpz_clear(g);
    return bruch;
}

// ---------------------------------------------------------------------------------
// The reading

struct TFehlschlag {};

class TLeser {
  public:
    TLeser(std::string_view text, std::vector<TStueck> stuecke, std::vector<THeftLesart>& lesarten)
        : t_(text), s_(std::move(stuecke)), lesarten_(lesarten) {}

    TZeiger Ganz() {
        TZeiger k = Summe();
        if (Jetzt().Art != TStueckArt::Ende) Scheitern(Jetzt());
        return k;
    }

  private:
    const TStueck& Jetzt() const { return s_[i_]; }
    bool IstZeichen(char c) const {
        return Jetzt().Art == TStueckArt::Zeichen && Jetzt().Text[0] == c;
    }
    std::size_t Ende() const { return i_ == 0 ? 0 : s_[i_ - 1].Stelle + s_[i_ - 1].Laenge; }

    [[noreturn]] void Scheitern(const TStueck& s) {
        if (s.Art == TStueckArt::Fremd || (s.Art == TStueckArt::Name && Fremd(s.Text)))
            Merken(THeftArt::Unbekannt, s.Stelle, s.Stelle + s.Laenge, {});
        throw TFehlschlag{};
    }
    static bool Fremd(std::string_view name) {
        return std::find(FremdeNamen.begin(), FremdeNamen.end(), name) != FremdeNamen.end();
    }

    void Merken(THeftArt art, std::size_t von, std::size_t bis, std::string gelesen,
                std::string anders = {}) {
        lesarten_.push_back({art, von, bis - von, std::string(t_.substr(von, bis - von)),
                             std::move(gelesen), std::move(anders)});
    }

    // Whether the piece begins a factor that joins the one before without a sign.
    bool BeginntFaktor() const {
        const TStueck& s = Jetzt();
        return s.Art == TStueckArt::Zahl || s.Art == TStueckArt::Name ||
               s.Art == TStueckArt::Wurzel || (s.Art == TStueckArt::Zeichen && s.Text == "(");
    }

    TZeiger Summe() {
        TZeiger k = Produkt();
        while (IstZeichen('+') || IstZeichen('-')) {
            const TKnotenArt art = Jetzt().Text == "+" ? TKnotenArt::Plus : TKnotenArt::Minus;
            ++i_;
            k = Paar(art, std::move(k), Produkt());
        }
        return k;
    }

    TZeiger Produkt() {
        const std::size_t anfang = Jetzt().Stelle;
        TZeiger k = Faktor();
        for (;;) {
            if (IstZeichen('*') || IstZeichen('/')) {
                const TKnotenArt art = Jetzt().Text == "*" ? TKnotenArt::Mal : TKnotenArt::Durch;
                ++i_;
                k = Paar(art, std::move(k), Faktor());
                continue;
            }
            if (!BeginntFaktor()) return k;
            // 1/2x: the product without a sign binds like one with a sign.
            const bool nachBruch = k->Art == TKnotenArt::Durch;
            TZeiger rechts = Potenz();
            if (nachBruch) {
                TZeiger anders = Paar(TKnotenArt::Durch, Kopie(*k->A),
                                      Paar(TKnotenArt::Mal, Kopie(*k->B), Kopie(*rechts)));
                TZeiger gelesen = Paar(TKnotenArt::Mal, Kopie(*k), Kopie(*rechts));
                Merken(THeftArt::Mehrdeutig, anfang, Ende(), Zeigen(*gelesen), Zeigen(*anders));
            }
            k = Paar(TKnotenArt::Mal, std::move(k), std::move(rechts));
            Merken(THeftArt::Produkt, anfang, Ende(), {});
        }
    }

    TZeiger Faktor() {
        if (IstZeichen('-')) {
            ++i_;
            return Paar(TKnotenArt::Neg, Faktor(), nullptr);
        }
        if (IstZeichen('+')) {
            ++i_;
            return Faktor();
        }
        return Potenz();
    }

    // Superscript digits behind an operand: x², (x+1)³, x⁻¹.
    TZeiger Hochgestellt(TZeiger k, std::size_t anfang) {
        while (Jetzt().Art == TStueckArt::Hoch) {
            const std::string& h = Jetzt().Text;
            TZeiger e = h[0] == '-'
                            ? Paar(TKnotenArt::Neg, Blatt(TKnotenArt::Zahl, h.substr(1)), nullptr)
                            : Blatt(TKnotenArt::Zahl, h);
            ++i_;
            k = Paar(TKnotenArt::Hoch, std::move(k), std::move(e));
            Merken(THeftArt::Hochzahl, anfang, Ende(), {});
        }
        return k;
    }

    // The exponent behind ^: one operand with its own superscripts, a sign before it
    // without parentheses (x^-1), and powers to its right (x^2^3 as x^(2^3)), which set
    // `turm`.
    TZeiger Exponent(bool& turm) {
        const std::size_t anfang = Jetzt().Stelle;
        if (IstZeichen('-') || IstZeichen('+')) {
            const bool minus = IstZeichen('-');
            ++i_;
            TZeiger e = Exponent(turm);
            if (!minus) return e;
            TZeiger k = Paar(TKnotenArt::Neg, std::move(e), nullptr);
            Merken(THeftArt::NegativeHochzahl, anfang, Ende(), {});
            return k;
        }
        TZeiger e = Hochgestellt(Operand(), anfang);
        if (!IstZeichen('^')) return e;
        ++i_;
        bool hoeher = false;
        turm = true;
        return Paar(TKnotenArt::Hoch, std::move(e), Exponent(hoeher));
    }

    TZeiger Potenz() {
        const std::size_t anfang = Jetzt().Stelle;
        TZeiger k = Hochgestellt(Operand(), anfang);
        if (!IstZeichen('^')) return k;
        ++i_;
        const bool geklammert = IstZeichen('(');
        bool turm = false;
        TZeiger e = Exponent(turm);
        if (turm) {
            // x^2^3: the tower from the right, as the rules of powers have it; x^-2^3 the
            // other way is (x^(-2))^3.
            const TKnoten* turmHoch = e.get();
            std::size_t minus = 0;
            for (; turmHoch->Art == TKnotenArt::Neg; ++minus)
                turmHoch = turmHoch->A.get();
            TZeiger unten = Kopie(*turmHoch->A);
            for (; minus > 0; --minus)
                unten = Paar(TKnotenArt::Neg, std::move(unten), nullptr);
            TZeiger anders =
                Paar(TKnotenArt::Hoch, Paar(TKnotenArt::Hoch, Kopie(*k), std::move(unten)),
                     Kopie(*turmHoch->B));
            TZeiger gelesen = Paar(TKnotenArt::Hoch, Kopie(*k), Kopie(*e));
            Merken(THeftArt::Mehrdeutig, anfang, Ende(), Zeigen(*gelesen), Zeigen(*anders));
        }
        k = Paar(TKnotenArt::Hoch, std::move(k), std::move(e));
        // e^2x: the exponent is the operand behind ^, and the product goes on after it; a
        // parenthesis behind it, as in (x+1)^2(x-1), is meant as a factor.
        const TStueckArt naechstes = Jetzt().Art;
        if (!geklammert && !Jetzt().Leer &&
            (naechstes == TStueckArt::Zahl || naechstes == TStueckArt::Name)) {
            const std::size_t i = i_;
            std::vector<THeftLesart> vorher = lesarten_;
            TZeiger weiter = Potenz();
            TZeiger anders = Paar(TKnotenArt::Hoch, Kopie(*k->A),
                                  Paar(TKnotenArt::Mal, Kopie(*k->B), Kopie(*weiter)));
            TZeiger gelesen = Paar(TKnotenArt::Mal, Kopie(*k), Kopie(*weiter));
            const std::size_t bis = Ende();
            i_ = i;
            lesarten_ = std::move(vorher);
            Merken(THeftArt::Mehrdeutig, anfang, bis, Zeigen(*gelesen), Zeigen(*anders));
        }
        return k;
    }

    TZeiger Klammer() {
        ++i_;
        TZeiger k = Summe();
        // A parenthesis left open at the end closes there, as calculators do.
        if (IstZeichen(')')) {
            ++i_;
        } else if (Jetzt().Art != TStueckArt::Ende) {
            Scheitern(Jetzt());
        }
        return k;
    }

    // The operand of a function without parentheses: the product of the operands behind
    // its name up to the next sign or function, as calculators read sin 2x.
    TZeiger OhneKlammer(const std::string& name, std::size_t anfang) {
        TZeiger k = Potenz();
        const bool potenz = k->Art == TKnotenArt::Hoch;
        TZeiger erster = Kopie(*k);
        bool produkt = false;
        while (BeginntFaktor() &&
               !(Jetzt().Art == TStueckArt::Name && IstFunktionsname(Jetzt().Text))) {
            k = Paar(TKnotenArt::Mal, std::move(k), Potenz());
            produkt = true;
        }
        TZeiger gelesen = Paar(TKnotenArt::Funktion, Kopie(*k), nullptr, name);
        Merken(THeftArt::OhneKlammer, anfang, Ende(), {});
        if (potenz && !produkt) {
            TZeiger anders =
                Paar(TKnotenArt::Hoch, Paar(TKnotenArt::Funktion, Kopie(*erster->A), nullptr, name),
                     Kopie(*erster->B));
            Merken(THeftArt::Mehrdeutig, anfang, Ende(), Zeigen(*gelesen), Zeigen(*anders));
        } else if (produkt) {
            TZeiger anders =
                Paar(TKnotenArt::Mal, Paar(TKnotenArt::Funktion, std::move(erster), nullptr, name),
                     Kopie(*k->B));
            Merken(THeftArt::Mehrdeutig, anfang, Ende(), Zeigen(*gelesen), Zeigen(*anders));
        }
        return k;
    }

    static bool IstFunktionsname(std::string_view name) {
        for (const TFunktion& f : Funktionen)
            if (f.Name == name) return true;
        return name == "sqrt" || name == "exp";
    }

    // sin(x), sin x, sin^2(x), sin²(x), sqrt(x), exp(x).
    TZeiger Funktion() {
        const TStueck name = Jetzt();
        ++i_;
        const std::size_t anfang = name.Stelle;
        TZeiger potenz;
        if (Jetzt().Art == TStueckArt::Hoch) {
            const std::string& h = Jetzt().Text;
            potenz = h[0] == '-'
                         ? Paar(TKnotenArt::Neg, Blatt(TKnotenArt::Zahl, h.substr(1)), nullptr)
                         : Blatt(TKnotenArt::Zahl, h);
            ++i_;
        } else if (IstZeichen('^')) {
            ++i_;
            bool turm = false;
            potenz = Exponent(turm);
        }
        // sin⁻¹ and sin^-1 are the inverse functions in every exercise book, which Tirak
        // does not have: no term, rather than 1/sin.
        if (potenz && potenz->Art == TKnotenArt::Neg && potenz->A->Art == TKnotenArt::Zahl &&
            potenz->A->Text == "1") {
            Merken(THeftArt::Unbekannt, anfang, Ende(), {});
            throw TFehlschlag{};
        }
        if (Jetzt().Art == TStueckArt::Ende) Scheitern(name);
        TZeiger operand = IstZeichen('(') ? Klammer() : OhneKlammer(name.Text, anfang);
        TZeiger k;
        if (name.Text == "sqrt") {
            k = Paar(TKnotenArt::Hoch, std::move(operand), Blatt(TKnotenArt::Zahl, "1/2"));
            Merken(THeftArt::Wurzel, anfang, Ende(), {});
        } else if (name.Text == "exp") {
            k = Paar(TKnotenArt::Hoch, Blatt(TKnotenArt::Name, "e"), std::move(operand));
            Merken(THeftArt::Exponential, anfang, Ende(), {});
        } else {
            k = Paar(TKnotenArt::Funktion, std::move(operand), nullptr, name.Text);
        }
        if (potenz) {
            k = Paar(TKnotenArt::Hoch, std::move(k), std::move(potenz));
            Merken(THeftArt::FunktionsPotenz, anfang, Ende(), {});
        }
        return k;
    }

    TZeiger Operand() {
        const TStueck& s = Jetzt();
        switch (s.Art) {
        case TStueckArt::Zahl: {
            ++i_;
            if (s.Text.find_first_of(".,") == std::string::npos)
                return Blatt(TKnotenArt::Zahl, s.Text);
            TZeiger k = Blatt(TKnotenArt::Zahl, Bruch(s.Text));
            Merken(THeftArt::Bruchzahl, s.Stelle, s.Stelle + s.Laenge, {});
            return k;
        }
        case TStueckArt::Name:
            if (IstFunktionsname(s.Text)) return Funktion();
            if (Fremd(s.Text)) Scheitern(s);
            ++i_;
            return Blatt(TKnotenArt::Name, s.Text);
        case TStueckArt::Wurzel: {
            const std::size_t anfang = s.Stelle;
            ++i_;
            if (Jetzt().Art == TStueckArt::Ende) Scheitern(s);
            TZeiger operand = IstZeichen('(') ? Klammer() : Hochgestellt(Operand(), Jetzt().Stelle);
            TZeiger k = Paar(TKnotenArt::Hoch, std::move(operand), Blatt(TKnotenArt::Zahl, "1/2"));
            Merken(THeftArt::Wurzel, anfang, Ende(), {});
            return k;
        }
        case TStueckArt::Zeichen:
            if (s.Text == "(") return Klammer();
            break;
        default: break;
        }
        Scheitern(s);
    }

    std::string_view t_;
    std::vector<TStueck> s_;
    std::vector<THeftLesart>& lesarten_;
    std::size_t i_ = 0;
};

THeftLesung HeftLesenHier(std::string_view text, std::string_view variable) {
    // Room for the nodes of a textbook term on the stack; a longer one takes more.
    alignas(std::max_align_t) std::byte puffer[8192];
    std::pmr::monotonic_buffer_resource speicher(puffer, sizeof puffer);
    knotenSpeicher = &speicher;
    THeftLesung lesung;
    lesung.Lesarten.reserve(8);
    std::vector<TStueck> stuecke = TZerleger(text, variable, lesung.Lesarten).Zerlegen();
    if (stuecke.size() == 1) {
        lesung.Text = std::string();
        return lesung;
    }
    try {
        TZeiger baum = TLeser(text, std::move(stuecke), lesung.Lesarten).Ganz();
        lesung.Text = Zeigen(*baum);
    } catch (const TFehlschlag&) {
        lesung.Text.reset();
    }
    return lesung;
}

} // namespace

THeftLesung HeftLesen(std::string_view text, std::string_view variable) {
    // The reading recurses along the nesting and the length of a sum, as the reader does:
    // a long text goes to the large stack.
    return stapel::FuerText(text, [&] { return HeftLesenHier(text, variable); });
}
