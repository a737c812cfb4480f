#include "Heftschreibweise.h"

#include "HeftschreibweiseStuecke.h"
#include "Stapel.h"

#include <cstdint>
#include <utility>

// One pass over the text: a scanner hands the reader one piece at a time, and the reader
// writes Tirak's notation as it goes. Each part read is a stretch at the end of the
// output with the rank of its outermost operation; a part gets its parentheses when the
// operation it joins needs them, so the text has them only where the usual rules do.

namespace {

using namespace heftstuecke;

// ---------------------------------------------------------------------------------
// The reading

// The rank of a part's outermost operation, as parentheses go: a sum, a product or
// quotient (and a fraction such as 1/2), a negation, a power, and a number, name or
// function value.
enum TRang : std::uint8_t { Summe = 1, Produkt = 2, Neg = 3, Potenz = 4, Blatt = 5 };

constexpr std::size_t Kein = std::string::npos;

// A part read: the output from Anfang to its end, as yet without parentheses of its own.
// Two words, so that it travels in registers.
struct TTeil {
    std::size_t Anfang = 0;
    // The rank; a power or a quotient: the place of its outermost ^ or /, counted from
    // Anfang in 32 bits (0 for the other parts; a text of 4 GB is far beyond what any
    // front end reads); a quotient: its divisor's rank, and whether the divisor stands
    // in parentheses.
    std::uint64_t Merkmale = 0;

    std::uint32_t Versatz() const { return static_cast<std::uint32_t>(Merkmale); }
    std::uint8_t Rang() const { return static_cast<std::uint8_t>(Merkmale >> 32); }
    std::uint8_t NennerRang() const { return static_cast<std::uint8_t>(Merkmale >> 40); }
    bool NennerKlammern() const { return (Merkmale >> 48) & 1; }
    std::size_t Mitte() const { return Anfang + Versatz(); }
    bool IstQuotient() const { return Rang() == TRang::Produkt && Versatz() != 0; }
};

TTeil Teil(std::size_t anfang, std::uint8_t rang, std::size_t mitte = Kein,
           std::uint8_t nennerRang = 0, bool nennerKlammern = false) {
    const std::uint64_t versatz = mitte == Kein ? 0 : static_cast<std::uint32_t>(mitte - anfang);
    return {anfang, versatz | std::uint64_t{rang} << 32 | std::uint64_t{nennerRang} << 40 |
                        std::uint64_t{nennerKlammern} << 48};
}

struct TFehlschlag {};

class TLeser {
  public:
    TLeser(std::string_view text, std::string_view variable, std::string& aus,
           std::vector<THeftLesart>& lesarten, std::vector<THeftLesart>& zeichen)
        : t_(text), s_(text, variable, zeichen), aus_(aus), lesarten_(lesarten) {}

    bool Leer() const { return s_.Jetzt().Art() == TStueckArt::Ende; }

    void Ganz() {
        Summe();
        if (s_.Jetzt().Art() != TStueckArt::Ende) Scheitern(s_.Jetzt());
    }

    void BisZumEnde() { s_.BisZumEnde(); }

  private:
    bool IstZeichen(char c) const {
        return s_.Jetzt().Art() == TStueckArt::Zeichen && s_.Jetzt().Zeichen() == c;
    }

    [[noreturn]] void Scheitern(const TStueck& s) {
        if (s.Art() == TStueckArt::Fremd ||
            (s.Art() == TStueckArt::Name && Namensart(s_.Text(s)) == TNamensart::Fremd))
            Merken(THeftArt::Unbekannt, s.Stelle, s.Stelle + s.Laenge);
        throw TFehlschlag{};
    }

    void Merken(THeftArt art, std::size_t von, std::size_t bis, std::string gelesen = {},
                std::string anders = {}) {
        if (lesarten_.empty()) lesarten_.reserve(8);
        // Made in place: a record built aside and moved in costs its strings twice.
        THeftLesart& l = lesarten_.emplace_back();
        l.Art = art;
        l.Stelle = von;
        l.Laenge = bis - von;
        l.Text = t_.substr(von, bis - von);
        l.Gelesen = std::move(gelesen);
        l.Anders = std::move(anders);
    }

    // Parentheses around `teil`, the end of the output, when its rank is below what the
    // operation it joins needs.
    bool Klammern(TTeil& teil, std::uint8_t mindestens) {
        if (teil.Rang() >= mindestens) return false;
        aus_.insert(aus_.begin() + static_cast<std::ptrdiff_t>(teil.Anfang), '(');
        aus_ += ')';
        if (teil.Versatz() != 0) ++teil.Merkmale;
        return true;
    }
    std::string_view Aus(std::size_t von, std::size_t bis = Kein) const {
        return std::string_view(aus_).substr(von, bis == Kein ? Kein : bis - von);
    }
    // A written part as it stands under an operation that needs `mindestens`.
    static std::string Geklammert(std::string_view roh, std::uint8_t rang,
                                  std::uint8_t mindestens) {
        const bool klammern = rang < mindestens;
        std::string aus;
        aus.reserve(roh.size() + 2);
        if (klammern) aus += '(';
        aus += roh;
        if (klammern) aus += ')';
        return aus;
    }

    // Whether the piece begins a factor that joins the one before without a sign.
    bool BeginntFaktor() const {
        const TStueck& s = s_.Jetzt();
        return s.Art() == TStueckArt::Zahl || s.Art() == TStueckArt::Name ||
               s.Art() == TStueckArt::Wurzel ||
               (s.Art() == TStueckArt::Zeichen && s.Zeichen() == '(');
    }
    bool IstFunktionsname(const TStueck& s) const {
        const TNamensart art = Namensart(s_.Text(s));
        return art == TNamensart::Funktion || art == TNamensart::Wurzel ||
               art == TNamensart::Exponential;
    }

    TTeil Summe() {
        TTeil k = Produkt();
        while (IstZeichen('+') || IstZeichen('-')) {
            const char zeichen = s_.Jetzt().Zeichen();
            s_.Weiter();
            aus_ += zeichen;
            TTeil rechts = Produkt();
            if (zeichen == '-') Klammern(rechts, TRang::Produkt);
            k = Teil(k.Anfang, TRang::Summe);
        }
        return k;
    }

    TTeil Produkt() {
        const std::size_t anfang = s_.Jetzt().Stelle;
        TTeil k = Faktor();
        for (;;) {
            if (IstZeichen('*') || IstZeichen('/')) {
                const char zeichen = s_.Jetzt().Zeichen();
                s_.Weiter();
                Klammern(k, TRang::Produkt);
                const std::size_t stelle = aus_.size();
                aus_ += zeichen;
                TTeil rechts = Faktor();
                const bool klammern = Klammern(rechts, TRang::Neg);
                k = zeichen == '/' ? Teil(k.Anfang, TRang::Produkt, stelle, rechts.Rang(), klammern)
                                   : Teil(k.Anfang, TRang::Produkt);
                continue;
            }
            if (!BeginntFaktor()) return k;
            Klammern(k, TRang::Produkt);
            const std::size_t stern = aus_.size();
            aus_ += '*';
            TTeil rechts = Potenz();
            Klammern(rechts, TRang::Neg);
            if (k.IstQuotient()) NachBruchMerken(k, stern, anfang);
            k = Teil(k.Anfang, TRang::Produkt);
            Merken(THeftArt::Produkt, anfang, s_.Ende());
        }
    }

    // 1/2x: the product without a sign binds like one with a sign. The quotient `k`, then
    // from `stern` the "*" and the factor joined to it.
    [[gnu::noinline, gnu::cold]] void NachBruchMerken(const TTeil& k, std::size_t stern,
                                                      std::size_t anfang) {
        std::string_view nenner = Aus(k.Mitte() + 1, stern);
        if (k.NennerKlammern() && k.NennerRang() >= TRang::Produkt)
            nenner = nenner.substr(1, nenner.size() - 2);
        std::string anders(Aus(k.Anfang, k.Mitte() + 1));
        anders += '(';
        anders += nenner;
        anders += '*';
        anders += Aus(stern + 1);
        anders += ')';
        Merken(THeftArt::Mehrdeutig, anfang, s_.Ende(), std::string(Aus(k.Anfang)),
               std::move(anders));
    }

    // Most factors have no sign: that path stays short.
    TTeil Faktor() {
        if (IstZeichen('-') || IstZeichen('+')) return FaktorMitZeichen();
        return Potenz();
    }
    [[gnu::noinline]] TTeil FaktorMitZeichen() {
        if (IstZeichen('-')) {
            s_.Weiter();
            const std::size_t anfang = aus_.size();
            aus_ += '-';
            TTeil f = Faktor();
            Klammern(f, TRang::Neg);
            return Teil(anfang, TRang::Neg);
        }
        if (IstZeichen('+')) {
            s_.Weiter();
            return Faktor();
        }
        return Potenz();
    }

    // The superscript digits of the present piece, in parentheses when negative and
    // `klammern` holds.
    void HochSchreiben(bool klammern) {
        const TStueck& s = s_.Jetzt();
        std::string_view ziffern = s_.Text(s);
        if (s.Minus()) {
            ziffern.remove_prefix(HochMinus.size());
            aus_ += klammern ? "(-" : "-";
        }
        for (std::size_t n = 0; !ziffern.empty(); ziffern.remove_prefix(n))
            aus_ += static_cast<char>('0' + HochZiffer(ziffern, n));
        if (s.Minus() && klammern) aus_ += ')';
    }

    // Superscript digits behind an operand: x², (x+1)³, x⁻¹.
    TTeil Hochgestellt(TTeil k, std::size_t anfang) {
        if (s_.Jetzt().Art() != TStueckArt::Hoch) return k;
        return Hochzahlen(k, anfang);
    }
    [[gnu::noinline]] TTeil Hochzahlen(TTeil k, std::size_t anfang) {
        while (s_.Jetzt().Art() == TStueckArt::Hoch) {
            Klammern(k, TRang::Blatt);
            const std::size_t dach = aus_.size();
            aus_ += '^';
            HochSchreiben(true);
            s_.Weiter();
            k = Teil(k.Anfang, TRang::Potenz, dach);
            Merken(THeftArt::Hochzahl, anfang, s_.Ende());
        }
        return k;
    }

    // A tower of powers behind ^ (x^2^3): its lowest exponent as written without its
    // signs, their number, and the exponents above, as written.
    struct TTurm {
        bool Da = false;
        std::size_t Minus = 0;
        std::uint8_t UntenRang = 0;
        std::string Unten, Oben;
    };

    // The exponent behind ^: one operand with its own superscripts, a sign before it
    // without parentheses (x^-1), and powers to its right (x^2^3 as x^(2^3)), which
    // `turm` describes.
    TTeil Exponent(TTurm* turm) {
        const std::size_t anfang = s_.Jetzt().Stelle;
        if (IstZeichen('-') || IstZeichen('+')) {
            const bool minus = IstZeichen('-');
            s_.Weiter();
            const std::size_t stelle = aus_.size();
            if (minus) aus_ += '-';
            TTeil e = Exponent(turm);
            if (!minus) return e;
            Klammern(e, TRang::Neg);
            if (turm) ++turm->Minus;
            Merken(THeftArt::NegativeHochzahl, anfang, s_.Ende());
            return Teil(stelle, TRang::Neg);
        }
        TTeil e = Hochgestellt(Operand(), anfang);
        if (!IstZeichen('^')) return e;
        s_.Weiter();
        if (turm) {
            turm->Da = true;
            turm->Unten = Aus(e.Anfang);
            turm->UntenRang = e.Rang();
        }
        Klammern(e, TRang::Blatt);
        const std::size_t dach = aus_.size();
        aus_ += '^';
        TTeil oben = Exponent(nullptr);
        Klammern(oben, TRang::Blatt);
        if (turm) turm->Oben = Aus(dach + 1);
        return Teil(e.Anfang, TRang::Potenz, dach);
    }

    TTeil Potenz() {
        const std::size_t anfang = s_.Jetzt().Stelle;
        if (!voraus_.empty())
            if (const TVoraus* v = Vorausgelesen(anfang)) return Wiederholen(*v);
        TTeil k = Hochgestellt(Operand(), anfang);
        if (!IstZeichen('^')) return k;
        s_.Weiter();
        const bool geklammert = IstZeichen('(');
        Klammern(k, TRang::Blatt);
        const std::size_t dach = aus_.size();
        aus_ += '^';
        TTurm turm;
        TTeil e = Exponent(&turm);
        const bool exponentKlammern = Klammern(e, TRang::Blatt);
        if (turm.Da) TurmMerken(turm, k.Anfang, dach, anfang);
        k = Teil(k.Anfang, TRang::Potenz, dach);
        // e^2x: the exponent is the operand behind ^, and the product goes on after it; a
        // parenthesis behind it, as in (x+1)^2(x-1), is meant as a factor.
        const TStueck& naechstes = s_.Jetzt();
        if (!geklammert && !naechstes.Leer() &&
            (naechstes.Art() == TStueckArt::Zahl || naechstes.Art() == TStueckArt::Name))
            VorausMerken(k, e.Rang(), exponentKlammern, anfang);
        return k;
    }

    // x^2^3: the tower from the right, as the rules of powers have it; x^-2^3 the other
    // way is (x^(-2))^3. The power from `basis`, its ^ at `dach`.
    [[gnu::noinline, gnu::cold]] void TurmMerken(const TTurm& turm, std::size_t basis,
                                                 std::size_t dach, std::size_t anfang) {
        std::string unten =
            Geklammert(turm.Unten, turm.UntenRang, turm.Minus > 0 ? TRang::Neg : TRang::Blatt);
        if (turm.Minus > 0) unten = "(" + std::string(turm.Minus, '-') + unten + ")";
        std::string anders = "(" + std::string(Aus(basis, dach + 1)) + unten + ")^";
        anders += turm.Oben;
        Merken(THeftArt::Mehrdeutig, anfang, s_.Ende(), std::string(Aus(basis)), std::move(anders));
    }

    // e^2x, the power `k` with an exponent of `rang`: the factor behind it is read ahead
    // for the record, then read again as the product's.
    // A factor read ahead (e^2x), kept for the product that reads it next: read again,
    // each level of such factors within one another would double the work
    // (e^xsin(e^xsin(…))).
    struct TVoraus {
        std::size_t Stelle; // where it begins in the text
        std::string Text;   // as written, without parentheses of its own
        std::uint64_t Merkmale;
        std::vector<THeftLesart> Lesarten, Zeichen; // its records, its signs' records
        TScanner::TStand Danach;
    };
    const TVoraus* Vorausgelesen(std::size_t stelle) const {
        for (auto v = voraus_.rbegin(); v != voraus_.rend(); ++v)
            if (v->Stelle == stelle) return &*v;
        return nullptr;
    }
    [[gnu::noinline]] TTeil Wiederholen(const TVoraus& v) {
        const TTeil teil{aus_.size(), v.Merkmale};
        aus_ += v.Text;
        if (lesarten_.empty()) lesarten_.reserve(8);
        lesarten_.insert(lesarten_.end(), v.Lesarten.begin(), v.Lesarten.end());
        s_.Springen(v.Danach, v.Zeichen);
        return teil;
    }

    [[gnu::noinline, gnu::cold]] void VorausMerken(const TTeil& k, std::uint8_t rang,
                                                   bool exponentKlammern, std::size_t anfang) {
        const std::size_t dach = k.Mitte();
        const TScanner::TStand stand = s_.Stand();
        const std::size_t ende = aus_.size(), lesarten = lesarten_.size();
        const bool neu = !Vorausgelesen(s_.Jetzt().Stelle);
        TTeil weiter = Potenz();
        if (neu)
            voraus_.push_back(
                {stand.Stueck.Stelle,
                 std::string(Aus(ende)),
                 weiter.Merkmale,
                 {lesarten_.begin() + static_cast<std::ptrdiff_t>(lesarten), lesarten_.end()},
                 s_.ZeichenSeit(stand),
                 s_.Stand()});
        Klammern(weiter, TRang::Neg);
        const std::size_t bis = s_.Ende();
        std::string_view exponent = Aus(dach + 1, ende);
        if (exponentKlammern) exponent = exponent.substr(1, exponent.size() - 2);
        std::string gelesen(Aus(k.Anfang, ende));
        gelesen += '*';
        gelesen += Aus(ende);
        std::string anders(Aus(k.Anfang, dach + 1));
        anders += '(';
        anders += Geklammert(exponent, rang, TRang::Produkt);
        anders += '*';
        anders += Aus(ende);
        anders += ')';
        aus_.resize(ende);
        lesarten_.erase(lesarten_.begin() + static_cast<std::ptrdiff_t>(lesarten), lesarten_.end());
        s_.Zurueck(stand);
        Merken(THeftArt::Mehrdeutig, anfang, bis, std::move(gelesen), std::move(anders));
    }

    TTeil Klammer() {
        s_.Weiter();
        TTeil k = Summe();
        // A parenthesis left open at the end closes there, as calculators do.
        if (IstZeichen(')')) {
            s_.Weiter();
        } else if (s_.Jetzt().Art() != TStueckArt::Ende) {
            Scheitern(s_.Jetzt());
        }
        return k;
    }

    // The operand of a function without parentheses: the product of the operands behind
    // its name up to the next sign or function, as calculators read sin 2x.
    TTeil OhneKlammer(std::string_view name, std::size_t anfang) {
        TTeil k = Potenz();
        const TTeil erster = k;
        std::size_t ersterEnde = aus_.size(), letzter = Kein;
        bool ersterKlammern = false;
        while (BeginntFaktor() &&
               !(s_.Jetzt().Art() == TStueckArt::Name && IstFunktionsname(s_.Jetzt()))) {
            if (Klammern(k, TRang::Produkt)) {
                ersterKlammern = true;
                ersterEnde += 2;
            }
            aus_ += '*';
            letzter = aus_.size();
            TTeil rechts = Potenz();
            Klammern(rechts, TRang::Neg);
            k = Teil(k.Anfang, TRang::Produkt);
        }
        Merken(THeftArt::OhneKlammer, anfang, s_.Ende());
        const bool produkt = letzter != Kein;
        if (!produkt && erster.Rang() != TRang::Potenz) return k;
        std::string gelesen(name);
        gelesen += '(';
        gelesen += Aus(k.Anfang);
        gelesen += ')';
        std::string anders(name);
        anders += '(';
        if (produkt) {
            std::string_view a = Aus(k.Anfang, ersterEnde);
            if (ersterKlammern) a = a.substr(1, a.size() - 2);
            anders += a;
            anders += ")*";
            anders += Aus(letzter);
        } else {
            std::string_view basis = Aus(k.Anfang, k.Mitte());
            if (basis.starts_with('(')) basis = basis.substr(1, basis.size() - 2);
            anders += basis;
            anders += ")^";
            anders += Aus(k.Mitte() + 1);
        }
        Merken(THeftArt::Mehrdeutig, anfang, s_.Ende(), std::move(gelesen), std::move(anders));
        return k;
    }

    // sin(x), sin x, sin^2(x), sin²(x), sqrt(x), exp(x).
    TTeil Funktion(TNamensart art) {
        const std::size_t anfang = s_.Jetzt().Stelle;
        const std::string_view nameText = s_.Text(s_.Jetzt());
        s_.Weiter();
        // The power of the value comes before its operand in the text and after it in
        // the output: it is read, then kept aside.
        std::uint8_t potenzRang = 0;
        const std::size_t stelle = aus_.size();
        if (s_.Jetzt().Art() == TStueckArt::Hoch) {
            HochSchreiben(false);
            potenzRang = s_.Jetzt().Minus() ? TRang::Neg : TRang::Blatt;
            s_.Weiter();
        } else if (IstZeichen('^')) {
            s_.Weiter();
            potenzRang = Exponent(nullptr).Rang();
        }
        const std::string potenz(Aus(stelle));
        aus_.resize(stelle);
        // sin⁻¹ and sin^-1 are the inverse functions in every exercise book, which Tirak
        // does not have: no term, rather than 1/sin.
        if (potenzRang == TRang::Neg && potenz == "-1") {
            Merken(THeftArt::Unbekannt, anfang, s_.Ende());
            throw TFehlschlag{};
        }
        // A function's name is no foreign one: no record.
        if (s_.Jetzt().Art() == TStueckArt::Ende) throw TFehlschlag{};
        if (art == TNamensart::Exponential) {
            aus_ += "e^";
        } else if (art == TNamensart::Funktion) {
            aus_ += nameText;
            aus_ += '(';
        }
        TTeil k = IstZeichen('(') ? Klammer() : OhneKlammer(nameText, anfang);
        if (art == TNamensart::Wurzel) {
            Klammern(k, TRang::Blatt);
            k = Teil(stelle, TRang::Potenz, aus_.size());
            aus_ += "^(1/2)";
            Merken(THeftArt::Wurzel, anfang, s_.Ende());
        } else if (art == TNamensart::Exponential) {
            Klammern(k, TRang::Blatt);
            k = Teil(stelle, TRang::Potenz, stelle + 1);
            Merken(THeftArt::Exponential, anfang, s_.Ende());
        } else {
            aus_ += ')';
            k = Teil(stelle, TRang::Blatt);
        }
        if (potenzRang != 0) {
            Klammern(k, TRang::Blatt);
            k = Teil(k.Anfang, TRang::Potenz, aus_.size());
            aus_ += '^';
            aus_ += Geklammert(potenz, potenzRang, TRang::Blatt);
            Merken(THeftArt::FunktionsPotenz, anfang, s_.Ende());
        }
        return k;
    }

    TTeil Operand() {
        // The piece's fields one by one rather than a copy of it: the scanner has just
        // written them one by one.
        const TStueck& jetzt = s_.Jetzt();
        const std::size_t stelle = aus_.size();
        switch (jetzt.Art()) {
        case TStueckArt::Zahl: {
            const std::size_t von = jetzt.Stelle, laenge = jetzt.Laenge;
            const std::string_view zahl = s_.Text(jetzt);
            s_.Weiter();
            if (zahl.find_first_of(".,") == std::string_view::npos) {
                if (zahl.size() == 1)
                    aus_ += zahl[0];
                else
                    aus_ += zahl;
                return Teil(stelle, TRang::Blatt);
            }
            BruchSchreiben(zahl, aus_);
            Merken(THeftArt::Bruchzahl, von, von + laenge);
            return Teil(stelle, Aus(stelle).find('/') != std::string_view::npos ? TRang::Produkt
                                                                                : TRang::Blatt);
        }
        case TStueckArt::Name: {
            const std::string_view name = s_.Text(jetzt);
            const TNamensart art = Namensart(name);
            if (art == TNamensart::Funktion || art == TNamensart::Wurzel ||
                art == TNamensart::Exponential)
                return Funktion(art);
            if (art == TNamensart::Fremd) Scheitern(jetzt);
            s_.Weiter();
            if (name.size() == 1)
                aus_ += name[0];
            else
                aus_ += name;
            return Teil(stelle, TRang::Blatt);
        }
        case TStueckArt::Wurzel: {
            const TStueck s = jetzt;
            s_.Weiter();
            if (s_.Jetzt().Art() == TStueckArt::Ende) Scheitern(s);
            TTeil k;
            if (IstZeichen('(')) {
                k = Klammer();
            } else {
                const std::size_t anfang = s_.Jetzt().Stelle;
                k = Hochgestellt(Operand(), anfang);
            }
            Klammern(k, TRang::Blatt);
            k = Teil(stelle, TRang::Potenz, aus_.size());
            aus_ += "^(1/2)";
            Merken(THeftArt::Wurzel, s.Stelle, s_.Ende());
            return k;
        }
        case TStueckArt::Zeichen:
            if (jetzt.Zeichen() == '(') return Klammer();
            break;
        default: break;
        }
        Scheitern(jetzt);
    }

    std::string_view t_;
    TScanner s_;
    std::string& aus_;
    std::vector<THeftLesart>& lesarten_;
    std::vector<TVoraus> voraus_;
};

THeftLesung HeftLesenHier(std::string_view text, std::string_view variable) {
    THeftLesung lesung;
    std::string& aus = lesung.Text.emplace();
    if (const std::size_t platz = text.size() + text.size() / 2 + 4; platz > aus.capacity())
        aus.reserve(platz);
    // The records of the signs come first, as the scanner meets them.
    std::vector<THeftLesart> zeichen;
    TLeser leser(text, variable, aus, lesung.Lesarten, zeichen);
    bool gelesen = true;
    if (!leser.Leer()) {
        try {
            leser.Ganz();
        } catch (const TFehlschlag&) {
            gelesen = false;
            leser.BisZumEnde();
        }
    }
    if (!zeichen.empty())
        lesung.Lesarten.insert(lesung.Lesarten.begin(), std::make_move_iterator(zeichen.begin()),
                               std::make_move_iterator(zeichen.end()));
    if (!gelesen) lesung.Text.reset();
    return lesung;
}

} // namespace

THeftLesung HeftLesen(std::string_view text, std::string_view variable) {
    // The reading recurses along the nesting and the length of a sum, as the reader does:
    // a long text goes to the large stack.
    return stapel::FuerText(text, [&] { return HeftLesenHier(text, variable); });
}
