// The box layout against fixed font figures: what is set where, and how large.
#include "Formelsatz.h"
#include "Ableit.h"
#include "Baum.h"
#include "Einlesen.h"
#include "Formeltext.h"
#include "Knotengrenze.h"
#include "Kurvendiskussion.h"
#include "LatinModern.h"
#include "Lehrbuch.h"
#include "Rechenweg.h"
#include "Schulform.h"
#include "Vereinfachen.h"
#include "Zeilenbefehle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const TLatinModern Schrift;
const TMathKonstanten& K = Schrift.Konstanten();
constexpr double Groesse = 20;

// A box placed in the whole formula: its left end and baseline there.
struct TPlatz {
    double x, y;
    const TKasten* k;
    double Oben() const { return y - k->Hoehe; }
    double Unten() const { return y + k->Tiefe; }
    double Rechts() const { return x + k->Breite; }
};

void Sammeln(const TKasten& k, double x, double y, std::vector<TPlatz>& aus) {
    if (k.Art != TKastenArt::Gruppe) aus.push_back({x, y, &k});
    for (const TKastenTeil& t : k.Teile)
        Sammeln(t.Kasten, x + t.X, y + t.Y, aus);
}

// What is set, in the order of the layout (a fraction: numerator, bar, denominator):
// texts (italics marked by a trailing '/'), [ for a frame, ( ) for parentheses, √ for a root's
// hook, — for a bar; the glyphs a grown parenthesis is made of are left out.
std::string Spur(const std::vector<TPlatz>& plaetze) {
    std::string s;
    for (const TPlatz& p : plaetze) {
        if (p.k->Art == TKastenArt::Glyphe) continue;
        if (!s.empty()) s += ' ';
        switch (p.k->Art) {
        case TKastenArt::Text:
            s += p.k->Text;
            if (p.k->Schnitt == TSchnitt::Kursiv) s += '/';
            break;
        case TKastenArt::Strich: s += "\u2014"; break;
        case TKastenArt::Wurzelzeichen: s += "\u221A"; break;
        case TKastenArt::KlammerAuf: s += '('; break;
        case TKastenArt::KlammerZu: s += ')'; break;
        case TKastenArt::Rahmen: s += '['; break;
        case TKastenArt::Glyphe: s += 'g'; break;
        case TKastenArt::Gruppe: break;
        }
    }
    return s;
}

std::string Spur(const TKasten& k) {
    std::vector<TPlatz> plaetze;
    Sammeln(k, 0, 0, plaetze);
    return Spur(plaetze);
}

struct TSatz {
    TermZeiger term;
    TFormel formel;
    std::vector<TPlatz> plaetze;

    explicit TSatz(std::string_view notation, const TSchriftmass& mass = Schrift)
        : term(baum::Bauen(notation)), formel(FormelSetzen(term.get(), mass, Groesse)) {
        Sammeln(formel.Kasten, 0, 0, plaetze);
    }
    // The n-th box with this text, or of this kind.
    TPlatz Text(std::string_view text, int n = 0) const {
        for (const TPlatz& p : plaetze)
            if (p.k->Art == TKastenArt::Text && p.k->Text == text && n-- == 0) return p;
        ADD_FAILURE() << "kein Text " << text;
        return {0, 0, &formel.Kasten};
    }
    std::vector<TPlatz> Alle(TKastenArt art) const {
        std::vector<TPlatz> aus;
        for (const TPlatz& p : plaetze)
            if (p.k->Art == art) aus.push_back(p);
        return aus;
    }
    std::string Spur() const { return ::Spur(plaetze); }
};

// The whole box encloses every part.
void Umschliesst(const TSatz& s) {
    for (const TPlatz& p : s.plaetze) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.Rechts(), s.formel.Kasten.Breite + 1e-9);
        EXPECT_GE(p.Oben(), -s.formel.Kasten.Hoehe - 1e-9);
        EXPECT_LE(p.Unten(), s.formel.Kasten.Tiefe + 1e-9);
    }
}

TEST(Formelsatz, BruchUeberBruch) {
    TSatz s("/[/[a, b], /[c, d]]");
    Umschliesst(s);
    auto striche = s.Alle(TKastenArt::Strich);
    ASSERT_EQ(striche.size(), 3u);
    // In layout order: the numerator's bar, the main bar, the denominator's bar.
    const TPlatz oben = striche[0], haupt = striche[1], unten = striche[2];
    EXPECT_NEAR(haupt.Oben(), -(K.Achse + K.Bruchstrich / 2) * Groesse, 1e-9);
    EXPECT_GT(haupt.k->Breite, oben.k->Breite);
    EXPECT_GT(haupt.k->Breite, unten.k->Breite);
    EXPECT_LT(oben.Unten(), haupt.Oben());
    EXPECT_GT(unten.Oben(), haupt.Unten());
    // a over b above the main bar, c over d below it, each pair one over the other.
    EXPECT_LT(s.Text("a").Unten(), oben.Oben());
    EXPECT_LT(oben.Unten(), s.Text("b").Oben());
    EXPECT_LT(s.Text("b").Unten(), haupt.Oben());
    EXPECT_GT(s.Text("c").Oben(), haupt.Unten());
    EXPECT_GT(s.Text("d").Oben(), unten.Unten());
    EXPECT_NEAR(s.Text("a").x, s.Text("d").x, 1e-9); // all centred in one column
    EXPECT_TRUE(s.Alle(TKastenArt::KlammerAuf).empty());
}

TEST(Formelsatz, PotenzEinesBruchs) {
    TSatz s("^[/[a, b], 2]");
    Umschliesst(s);
    auto auf = s.Alle(TKastenArt::KlammerAuf), zu = s.Alle(TKastenArt::KlammerZu);
    ASSERT_EQ(auf.size(), 1u);
    ASSERT_EQ(zu.size(), 1u);
    // The parentheses grow round the fraction, short of its boxes by no more than the
    // rule allows.
    const double inhalt = s.Text("b").Unten() - s.Text("a").Oben();
    EXPECT_LE(auf[0].Oben(), s.Text("a").Oben() + (1 - KlammerAnteil) / 2 * inhalt);
    EXPECT_GE(auf[0].Unten(), s.Text("b").Unten() - (1 - KlammerAnteil) / 2 * inhalt);
    EXPECT_GT(auf[0].k->Hoehe + auf[0].k->Tiefe, Schrift.Oberlaenge(Groesse) * 1.5);
    // The exponent smaller, behind the closing parenthesis, raised off the line.
    const TPlatz zwei = s.Text("2");
    EXPECT_LT(zwei.k->Groesse, Groesse);
    EXPECT_GE(zwei.x, zu[0].Rechts());
    EXPECT_LT(zwei.Unten(), -K.Achse * Groesse);
    EXPECT_GT(zwei.Oben(), zu[0].Oben() - 0.5 * Groesse);
}

// Round a line's content the font's own parentheses at the line's size, no deeper than
// the line, also round a power; round a fraction grown ones (PotenzEinesBruchs).
TEST(Formelsatz, KlammernEinerZeile) {
    EXPECT_TRUE(TSatz("S[+[^[x, 3], 1]]").Alle(TKastenArt::KlammerAuf).empty());
    TSatz s("S[+[*[2, x], 1]]");
    EXPECT_TRUE(s.Alle(TKastenArt::KlammerAuf).empty());
    for (const char* klammer : {"(", ")"}) {
        const TPlatz p = s.Text(klammer);
        EXPECT_EQ(p.k->Groesse, Groesse);
        EXPECT_NEAR(p.Oben(), s.Text("x").Oben(), 1e-9);
        EXPECT_NEAR(p.Unten(), s.Text("x").Unten(), 1e-9);
    }
}

TEST(Formelsatz, WurzelEinerSumme) {
    TSatz s("^[+[x, 1], /[1, 2]]");
    Umschliesst(s);
    EXPECT_EQ(s.Spur(), "\u221A \u2014 x/ + 1");
    const TPlatz haken = s.Alle(TKastenArt::Wurzelzeichen)[0];
    const TPlatz balken = s.Alle(TKastenArt::Strich)[0];
    // The bar from the hook's top over the whole sum, above it.
    EXPECT_NEAR(balken.x, haken.Rechts(), 1e-9);
    EXPECT_NEAR(balken.Oben(), haken.Oben(), 1e-9);
    EXPECT_GE(balken.Rechts(), s.Text("1").Rechts());
    EXPECT_LT(balken.Unten(), s.Text("x").Oben());
    EXPECT_GE(haken.Unten(), s.Text("x").Unten());
    EXPECT_EQ(s.Text("1").k->Groesse, Groesse); // the summand, not an exponent
}

TEST(Formelsatz, FunktionEinerFunktion) {
    TSatz s("S[C[x]]");
    EXPECT_EQ(s.Spur(), "sin ( cos x/ )");
    // sin x: a thin space between the name and a plain argument.
    const double luecke = s.Text("x").x - s.Text("cos").Rechts();
    EXPECT_GT(luecke, 0.1 * Groesse);
    EXPECT_LT(luecke, 0.3 * Groesse);
}

TEST(Formelsatz, NegationEinesProdukts) {
    TSatz s("N[*[2, x]]");
    EXPECT_EQ(s.Spur(), "\u2212 2 x/");
    EXPECT_NEAR(s.Text("2").x, s.Text("\u2212").Rechts(), 1e-9);
    EXPECT_NEAR(s.Text("x").x, s.Text("2").Rechts(), 1e-9); // 2x: no sign, no gap
}

// The frame of 2x encloses its text with room to spare, and keeps clear of its
// neighbours.
TEST(Formelsatz, SymbolImRahmen) {
    TSatz s("*[3, 2x]");
    Umschliesst(s);
    const TPlatz rahmen = s.Alle(TKastenArt::Rahmen).at(0), text = s.Text("2x");
    EXPECT_LT(rahmen.x, text.x);
    EXPECT_GT(rahmen.Rechts(), text.Rechts());
    EXPECT_LT(rahmen.Oben(), text.Oben());
    EXPECT_GT(rahmen.Unten(), text.Unten());
    EXPECT_GT(rahmen.x, s.Text("3").Rechts());
}

TEST(Formelsatz, GeschachtelteExponenten) {
    TSatz s("^[x, ^[y, ^[z, w]]]");
    Umschliesst(s);
    const TPlatz x = s.Text("x"), y = s.Text("y"), z = s.Text("z"), w = s.Text("w");
    EXPECT_GT(x.k->Groesse, y.k->Groesse);
    EXPECT_GT(y.k->Groesse, z.k->Groesse);
    EXPECT_EQ(z.k->Groesse, w.k->Groesse); // the floor
    EXPECT_EQ(y.k->Groesse, Groesse * K.SkriptProzent);
    EXPECT_EQ(w.k->Groesse, Groesse * K.SkriptSkriptProzent);
    EXPECT_LT(y.y, x.y);
    EXPECT_LT(z.y, y.y);
    EXPECT_LT(w.y, z.y);
    EXPECT_LT(x.x, y.x);
    EXPECT_LT(y.x, z.x);
    EXPECT_LT(z.x, w.x);
}

// The exponent's baseline above its base's by the font's shift up; after a parenthesis
// or a fraction in parentheses at the base's top less the font's drop, at the corner;
// in a denominator (cramped) by the smaller shift.
TEST(Formelsatz, ExponentNachDerSchrift) {
    const double g = Groesse, gs = g * K.SkriptProzent;
    {
        TSatz s("^[x, 2]");
        EXPECT_NEAR(s.Text("x").y - s.Text("2").y, K.HochVerschiebung * g, 1e-9);
        EXPECT_EQ(s.Text("2").k->Groesse, gs);
    }
    for (const char* baum : {"^[+[x, N[1]], 2]", "^[/[a, b], 2]"}) {
        SCOPED_TRACE(baum);
        TSatz s(baum);
        const TKasten& basis = s.formel.Kasten.Teile.at(0).Kasten;
        const TPlatz zu =
            s.Alle(TKastenArt::KlammerZu).empty() ? s.Text(")") : s.Alle(TKastenArt::KlammerZu)[0];
        const TPlatz zwei = s.Text("2");
        EXPECT_NEAR(-zwei.y, std::max(K.HochVerschiebung * g, basis.Hoehe - K.HochAbfallMax * g),
                    1e-9);
        EXPECT_GT(-zwei.y, K.HochVerschiebung * g);
        EXPECT_GE(zwei.x, zu.Rechts() - 1e-9);
        EXPECT_LT(zwei.x, zu.Rechts() + 0.01 * g); // at the corner, not further off
    }
    // Cramped in the denominator: a denominator's x² rises less than the numerator's.
    TSatz s("/[^[x, 2], ^[y, 2]]");
    const double oben = s.Text("x").y - s.Text("2", 0).y, unten = s.Text("y").y - s.Text("2", 1).y;
    EXPECT_NEAR(oben, K.HochVerschiebung * g, 1e-9);
    EXPECT_NEAR(unten, K.HochGedrueckt * g, 1e-9);
}

// Primes at the top right corner of their base: after a grown parenthesis raised with
// its top, not at mid-height; on a letter where the face draws it.
TEST(Formelsatz, StrichAlsExponent) {
    TRechenschritt regel;
    regel.Regel = TRegel::Quotientenregel;
    TRechenschritt schritt;
    schritt.Term = "x/(x^2+1)";
    schritt.Ergebnis = "1";
    for (const TKasten& zeile :
         {RegelSetzen(regel, Schrift, Groesse), SchrittSetzen(schritt, Schrift, Groesse),
          AbleitungSetzen("x/(x^2+1)", "1", Schrift, Groesse)}) {
        SCOPED_TRACE(Spur(zeile));
        std::vector<TPlatz> p;
        Sammeln(zeile, 0, 0, p);
        const TKasten& basis = zeile.Teile.at(0).Kasten.Teile.at(0).Kasten;
        const auto zu = std::find_if(
            p.begin(), p.end(), [](const TPlatz& q) { return q.k->Art == TKastenArt::KlammerZu; });
        ASSERT_NE(zu, p.end());
        const auto strich = std::find_if(zu, p.end(), [](const TPlatz& q) {
            return q.k->Art == TKastenArt::Text && q.k->Text == "\u2032";
        });
        ASSERT_NE(strich, p.end());
        EXPECT_NEAR(strich->Oben(), -basis.Hoehe, 1e-9);
        EXPECT_LT(strich->Oben(), zu->Oben() + 0.05 * Groesse);
        EXPECT_GE(strich->x, zu->Rechts() - 1e-9);
        EXPECT_LT(strich->x, zu->Rechts() + 0.01 * Groesse);
    }
    TSatz u("u'");
    EXPECT_NEAR(u.Text("\u2032").y, u.Text("u").y, 1e-9);
    EXPECT_EQ(u.Text("\u2032").k->Groesse, Groesse);
}

// Numerator and denominator one style down: in a formula of its own a fraction's parts
// at full size, a fraction's in a fraction at script size, a third level at
// scriptscript; a fraction in an exponent built up at scriptscript size.
TEST(Formelsatz, StileDerBrueche) {
    TSatz s("/[/[/[a, b], c], d]");
    EXPECT_EQ(s.Text("d").k->Groesse, Groesse);
    EXPECT_EQ(s.Text("c").k->Groesse, Groesse * K.SkriptProzent);
    EXPECT_EQ(s.Text("a").k->Groesse, Groesse * K.SkriptSkriptProzent);
    EXPECT_EQ(s.Text("b").k->Groesse, Groesse * K.SkriptSkriptProzent);
    // Display style's numerator shift for the outer fraction, text style's within.
    const auto striche = s.Alle(TKastenArt::Strich);
    ASSERT_EQ(striche.size(), 3u);
    EXPECT_NEAR(s.Text("d").y, K.NennerTiefDisplay * Groesse, 1e-9);
    const TSatz flach("/[/[a, b], c]");
    EXPECT_LT(s.formel.Kasten.Hoehe + s.formel.Kasten.Tiefe,
              1.35 * (flach.formel.Kasten.Hoehe + flach.formel.Kasten.Tiefe));

    TSatz hoch("^[x, /[3, 2]]");
    EXPECT_EQ(hoch.Text("3").k->Groesse, Groesse * K.SkriptSkriptProzent);
    EXPECT_LE(hoch.Text("2").Unten(), -K.HochUntenMin * Groesse + 1e-9); // clear of the line
    EXPECT_LT(hoch.formel.Kasten.Hoehe, 1.2 * Groesse);
}

// A grown parenthesis of the font's glyphs, centred on the axis, covering its content
// as far as the rule asks and no taller than it needs: the smallest variant that does,
// and past the largest the pieces, joined with at least the font's overlap.
TEST(Formelsatz, KlammernAusDerSchrift) {
    const double g = Groesse, achse = K.Achse * g;
    const std::vector<TGlyph>& varianten = Schrift.Dehnbar('(')->Varianten;
    for (double halb : {0.9, 1.1, 1.4, 2.0, 4.0, 9.5}) {
        SCOPED_TRACE(halb);
        TKasten inhalt;
        inhalt.Breite = g;
        inhalt.Hoehe = achse + halb * g;
        inhalt.Tiefe = halb * g - achse;
        const TKasten k = InKlammern(inhalt, Schrift, g);
        ASSERT_EQ(k.Teile.size(), 3u);
        const TKasten& auf = k.Teile[0].Kasten;
        ASSERT_EQ(auf.Art, TKastenArt::KlammerAuf);
        const double hoehe = auf.Hoehe + auf.Tiefe;
        const double noetig =
            std::max(2 * halb * g * KlammerAnteil, 2 * halb * g - KlammerFehlbetrag * g);
        EXPECT_NEAR(auf.Hoehe - auf.Tiefe, 2 * achse, 1e-9); // centred on the axis
        EXPECT_GE(hoehe, noetig - 1e-9);
        ASSERT_FALSE(auf.Teile.empty());
        const double groesste = (varianten.back().Hoehe + varianten.back().Tiefe) * g;
        if (auf.Teile.size() == 1) {
            const TGlyph* v = nullptr;
            for (const TGlyph& w : varianten)
                if (w.Nummer == auf.Teile[0].Kasten.Glyph) v = &w;
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(hoehe, (v->Hoehe + v->Tiefe) * g, 1e-9);
            if (v != &varianten.front()) {
                EXPECT_LT(((v - 1)->Hoehe + (v - 1)->Tiefe) * g, noetig);
            }
            continue;
        }
        EXPECT_GT(noetig, groesste);
        EXPECT_LT(hoehe, noetig + 1e-9 + 0.5 * g); // no more than an extender's worth over
        // Bottom, extenders, top; each piece reaches into the one below it.
        EXPECT_EQ(auf.Teile.front().Kasten.Glyph, 2503u);
        EXPECT_EQ(auf.Teile.back().Kasten.Glyph, 2505u);
        EXPECT_NEAR(auf.Teile.front().Y + auf.Teile.front().Kasten.Tiefe, auf.Tiefe, 1e-9);
        EXPECT_NEAR(auf.Teile.back().Y - auf.Teile.back().Kasten.Hoehe, -auf.Hoehe, 1e-9);
        for (std::size_t i = 1; i < auf.Teile.size(); ++i) {
            const TKastenTeil &unten = auf.Teile[i - 1], &oben = auf.Teile[i];
            EXPECT_EQ(oben.Kasten.Glyph, i + 1 == auf.Teile.size() ? 2505u : 2504u);
            const double ueber = (oben.Y + oben.Kasten.Tiefe) - (unten.Y - unten.Kasten.Hoehe);
            EXPECT_GE(ueber, K.Ueberlappung * g - 1e-9);
        }
    }
}

// A face without size variants gets parentheses drawn to the content's height.
TEST(Formelsatz, GezeichneteKlammern) {
    const TFesteSchrift fest;
    TSatz s("^[/[a, b], 2]", fest);
    const TPlatz auf = s.Alle(TKastenArt::KlammerAuf).at(0);
    EXPECT_TRUE(auf.k->Teile.empty());
    EXPECT_LE(auf.Oben(), s.Text("a").Oben());
    EXPECT_GE(auf.Unten(), s.Text("b").Unten());
}

// The space between atoms from the table: medium round a binary sign, none in an
// exponent; thin after a function's name, also in an exponent; none after a leading
// minus, nor between a function's name and its parenthesis.
TEST(Formelsatz, AbstandDerAtome) {
    struct Fall {
        TAtom links, rechts;
        TStil stil;
        double achtzehntel;
    };
    for (const Fall& f : {Fall{TAtom::Ord, TAtom::Bin, TStil::Abgesetzt, 4},
                          {TAtom::Ord, TAtom::Bin, TStil::Skript, 0},
                          {TAtom::Rel, TAtom::Ord, TStil::Text, 5},
                          {TAtom::Rel, TAtom::Ord, TStil::SkriptSkript, 0},
                          {TAtom::Op, TAtom::Ord, TStil::Skript, 3},
                          {TAtom::Ord, TAtom::Op, TStil::Abgesetzt, 3},
                          {TAtom::Op, TAtom::Open, TStil::Abgesetzt, 0},
                          {TAtom::Close, TAtom::Op, TStil::Text, 3},
                          {TAtom::Punct, TAtom::Ord, TStil::Text, 3},
                          {TAtom::Open, TAtom::Bin, TStil::Text, 0}})
        EXPECT_DOUBLE_EQ(AtomAbstand(f.links, f.rechts, f.stil), f.achtzehntel / 18)
            << static_cast<int>(f.links) << ' ' << static_cast<int>(f.rechts);
    EXPECT_EQ(AlsNachfolger(TAtom::Ord, TAtom::Bin, true), TAtom::Ord);
    EXPECT_EQ(AlsNachfolger(TAtom::Open, TAtom::Bin, false), TAtom::Ord);
    EXPECT_EQ(AlsNachfolger(TAtom::Close, TAtom::Bin, false), TAtom::Bin);

    const double g = Groesse;
    TSatz summe("+[a, b]");
    EXPECT_NEAR(summe.Text("+").x - summe.Text("a").Rechts(), 4.0 / 18 * g, 1e-9);
    TSatz hoch("^[x, +[a, b]]");
    EXPECT_NEAR(hoch.Text("+").x, hoch.Text("a").Rechts(), 1e-9);
    TSatz produkt("*[x, S[x]]");
    EXPECT_NEAR(produkt.Text("sin").x - produkt.Text("x").Rechts(), 3.0 / 18 * g, 1e-9);
    TSatz minus("N[x]");
    EXPECT_NEAR(minus.Text("x").x, minus.Text("\u2212").Rechts(), 1e-9);
    TSatz klammer("S[*[2, x]]");
    EXPECT_NEAR(klammer.Text("(").x, klammer.Text("sin").Rechts(), 1e-9);
}

// Over the textbook's terms and their derivatives: every part inside its formula,
// every grown parenthesis as tall as its content needs.
TEST(Formelsatz, LehrbuchKlammernDecken) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    std::size_t gewachsen = 0;
    auto Pruefen = [&](const TKasten& k, auto&& selbst) -> void {
        if (k.Teile.size() == 3 && k.Teile[0].Kasten.Art == TKastenArt::KlammerAuf) {
            const TKasten &auf = k.Teile[0].Kasten, &inhalt = k.Teile[1].Kasten;
            const double halb = std::max(inhalt.Hoehe - K.Achse * auf.Groesse,
                                         inhalt.Tiefe + K.Achse * auf.Groesse);
            EXPECT_GE(auf.Hoehe + auf.Tiefe, 2 * halb * KlammerAnteil - 1e-9);
            ++gewachsen;
        }
        for (const TKastenTeil& t : k.Teile)
            selbst(t.Kasten, selbst);
    };
    for (const std::string& text : terme) {
        TermZeiger term = baum::Lesen(text);
        TermZeiger ableitung(Ableitung(term.get(), "x"));
        TermVereinfachen(ableitung.get());
        for (const TWurzel* t : {term.get(), ableitung.get()}) {
            TSatz s("x");
            s.formel = FormelSetzen(t, Schrift, Groesse);
            s.plaetze.clear();
            Sammeln(s.formel.Kasten, 0, 0, s.plaetze);
            SCOPED_TRACE(text);
            Umschliesst(s);
            Pruefen(s.formel.Kasten, Pruefen);
        }
    }
    EXPECT_GT(gewachsen, 20u);
}

struct TSpurfall {
    const char* baum;
    const char* spur;
};

// What the rules set, as the trace of the layout.
const TSpurfall Spurfaelle[] = {
    {"*[2, a, x]", "2 a/ x/"},                 // implied products
    {"*[2, 3]", "2 \u22C5 3"},                 // two numbers meet
    {"*[x, 2]", "x/ \u22C5 2"},                // a number after a factor
    {"*[a, ^[2, x]]", "a/ \u22C5 2 x/"},       // ... also as a power's base
    {"*[2, /[1, x]]", "2 \u22C5 1 \u2014 x/"}, // no mixed number
    {"*[S[x], C[x]]", "sin x/ \u22C5 cos x/"}, // the argument ends
    {"*[+[a, b], c]", "( a/ + b/ ) c/"},       // a sum in a product
    {"S[*[2, x]]", "sin ( 2 x/ )"},            // an argument not a single symbol
    {"L[2]", "ln 2"},                          // a number is one
    {"S[N[x]]", "sin ( \u2212 x/ )"},          //
    {"^[S[x], 2]", "( sin x/ ) 2"},            // sin x² would be sin(x²)
    {"^[x, /[1, 2]]", "\u221A \u2014 x/"},     // x^(1/2) as √x
    {"^[x, /[1, 3]]", "x/ 1 \u2014 3"},        // other fractions stay exponents
    {"^[e, x]", "e x/"},                       // e upright
    {"2x", "[ 2x"},                            // one symbol, not the product 2x
    {"ab", "[ ab"},                            // not a·b
    {"f(x)", "[ f(x)"},                        //
    {"*[a, b]", "a/ b/"},                      //
    {"u1", "u1/"},                             // a letter and digits reads as a name
    {"+[a, N[b], N[+[c, d]], N[N[f]]]", "a/ \u2212 b/ \u2212 ( c/ + d/ ) \u2212 ( \u2212 f/ )"},
    {"N[N[a]]", "\u2212 ( \u2212 a/ )"},
    {"/[*[a, b], +[c, d]]", "a/ b/ \u2014 c/ + d/"}, // no parentheses in a fraction
    {"*[N[a], b]", "( \u2212 a/ ) b/"},
};

TEST(Formelsatz, Regeln) {
    for (const TSpurfall& f : Spurfaelle) {
        TSatz s(f.baum);
        EXPECT_EQ(s.Spur(), f.spur) << f.baum;
        EXPECT_FALSE(s.formel.AlsZeile);
    }
}

// A product left with one factor by the cancelling is set as that factor.
TEST(Formelsatz, ProduktMitEinemFaktor) {
    TSatz s("/[*[y], *[z]]");
    EXPECT_EQ(s.Spur(), "y/ \u2014 z/");
}

TRechenschritt Schritt(TRegel regel) {
    TRechenschritt s;
    s.Regel = regel;
    return s;
}

// The lines of the derivation's window, from the texts the protocol keeps: read in the
// writer's order (2*x stays 2x, where the reader of user text makes it x*2).
TEST(Formelsatz, ZeilenAusTexten) {
    EXPECT_EQ(Spur(AbleitungSetzen("x^2*sin(x)", "2*x*sin(x)", Schrift, Groesse)),
              "( x/ 2 sin x/ ) \u2032 = 2 x/ sin x/");
    EXPECT_EQ(Spur(GleichungSetzen("f '(x)", "2*x", Schrift, Groesse)), "f/ \u2032 ( x/ ) = 2 x/");
    EXPECT_EQ(Spur(GleichungSetzen("u1'", "x", Schrift, Groesse)), "u1/ \u2032 = x/");
    EXPECT_EQ(Spur(RegelSetzen(Schritt(TRegel::Produktregel), Schrift, Groesse)),
              "( u/ v/ ) \u2032 = u/ \u2032 v/ + u/ v/ \u2032");
    EXPECT_EQ(Spur(RegelSetzen(Schritt(TRegel::Quotientenregel), Schrift, Groesse)),
              "( u/ \u2014 v/ ) \u2032 = u/ \u2032 v/ \u2212 u/ v/ \u2032 \u2014 v/ 2");
    EXPECT_EQ(Spur(RegelSetzen(Schritt(TRegel::SummenregelViele), Schrift, Groesse)),
              "( u1/ + u2/ + \u2026 + u\u2099/ ) \u2032 = u1/ \u2032 + u2/ \u2032 + \u2026 + "
              "u\u2099/ \u2032");
    const TFormel kaputt = FormelAusText("x+(", Schrift, Groesse);
    EXPECT_TRUE(kaputt.AlsZeile);
    EXPECT_EQ(kaputt.Kasten.Text, "x+(");
}

// What the derivation's window sets of a step, its rule and its parts: every general
// formula and part typeset, no raw text and no framed symbol (f(u) is no unknown name),
// and a school form result as a textbook sets it.
TEST(Formelsatz, RechenwegGesetzt) {
    const std::optional<TRechenweg> kette = RechenwegBilden("sin(x^2)", "x");
    const std::optional<TRechenweg> hoch = RechenwegBilden("x^x", "x");
    const std::optional<TRechenweg> tan = RechenwegBilden("tan(x^2)", "x");
    ASSERT_TRUE(kette && hoch && tan);
    const TRechenschritt& k = kette->Anfang;
    ASSERT_EQ(k.Regel, TRegel::Kettenregel);
    EXPECT_EQ(Spur(RegelSetzen(k, Schrift, Groesse)),
              "( f/ ( u/ ) ) \u2032 = f/ \u2032 ( u/ ) \u22C5 u/ \u2032");
    EXPECT_EQ(Spur(TeilSetzen(k.Teile[0], false, Schrift, Groesse)), "f/ ( u/ ) = sin u/");
    EXPECT_EQ(Spur(TeilSetzen(k.Teile[0], true, Schrift, Groesse)), "f/ \u2032 ( u/ ) = cos u/");
    EXPECT_EQ(Spur(TeilSetzen(k.Teile[1], true, Schrift, Groesse)), "u/ \u2032 = 2 x/");
    // x^x: the top row is the rewrite, its rule the rewrite's formula.
    const TRechenschritt& h = hoch->Anfang;
    ASSERT_TRUE(IstUmformung(h.Regel));
    EXPECT_EQ(Spur(SchrittSetzen(h, Schrift, Groesse)), "x/ x/ = e x/ ln x/");
    EXPECT_EQ(Spur(RegelSetzen(h, Schrift, Groesse)), "x/ x/ = e x/ ln x/");
    // The parts put in, a centred dot in each product; a sum in parentheses, a sign in
    // front only of the first part.
    const std::optional<TRechenweg> produkt = RechenwegBilden("x^2*sin(x)", "x");
    const std::optional<TRechenweg> quotient = RechenwegBilden("cos(x)/(x^2+1)", "x");
    ASSERT_TRUE(produkt && quotient);
    EXPECT_EQ(Spur(EinsetzungSetzen(produkt->Anfang, Schrift, Groesse)),
              "u/ \u2032 v/ + u/ v/ \u2032 = 2 x/ \u22C5 sin x/ + x/ 2 \u22C5 cos x/");
    EXPECT_EQ(Spur(EinsetzungSetzen(quotient->Anfang, Schrift, Groesse)),
              "u/ \u2032 v/ \u2212 u/ v/ \u2032 \u2014 v/ 2 = \u2212 sin x/ \u22C5 ( x/ 2 + 1 ) "
              "\u2212 cos x/ \u22C5 2 x/ \u2014 ( x/ 2 + 1 ) 2");
    const std::optional<TRechenweg> wurzel = RechenwegBilden("x^(1/2)", "x");
    ASSERT_TRUE(wurzel);
    EXPECT_EQ(Spur(EinsetzungSetzen(wurzel->Anfang, Schrift, Groesse)),
              "n/ x/ n/ \u2212 1 = 1 \u2014 2 \u22C5 x/ \u2212 1 \u2014 2");
    // 2*x/cos(x^2)^2 as one fraction 2x over (cos(x²))², not 2 · x/(cos(x²))².
    EXPECT_EQ(Spur(SchrittSetzen(tan->Anfang, Schrift, Groesse)),
              "( tan ( x/ 2 ) ) \u2032 = 2 x/ \u2014 ( cos ( x/ 2 ) ) 2");
}

// The preview shows the reader's reading: 2x one symbol, 0.5 the number 05, and the
// leaves of 2*x in the reader's order.
TEST(Formelsatz, Vorschau) {
    auto Vorschau = [](const char* text) {
        TFormel f = VorschauSetzen(text, Schrift, Groesse);
        return f.AlsZeile ? "Zeile: " + f.Kasten.Text : Spur(f.Kasten);
    };
    EXPECT_EQ(Vorschau("2x"), "[ 2x");
    EXPECT_EQ(Vorschau("2*x"), "x/ \u22C5 2");
    EXPECT_EQ(Vorschau("0.5*x"), "x/ \u22C5 05");
    EXPECT_EQ(Vorschau("x+"), "Zeile: Fehler im Term !");
    EXPECT_EQ(Vorschau(""), "");
}

// A reading that outgrows the command's node limit says so in place of the formula,
// in the preview and the formula of a line alike, instead of throwing past the view.
TEST(Formelsatz, BefehlsfehlerAlsZeile) {
    const TKnotenGrenze grenze("der Term", 5);
    const std::string meldung = TermZuGross("der Term", 5).what();
    TProtokoll protokoll;
    protokoll.Anhaengen(TZeilenArt::Ableitung, "x", "x+x+x+x+x+x");
    const TZeilensatz zeile(*protokoll.Eintrag(0), TSatzlesung::Jede);
    EXPECT_EQ(zeile.Fehler().value_or("-"), meldung);
    EXPECT_FALSE(zeile.Setzbar());
    for (const TFormel& f :
         {VorschauSetzen("x+x+x+x+x+x", Schrift, Groesse),
          FormelAusText("x+x+x+x+x+x", Schrift, Groesse), zeile.Formel(Schrift, Groesse)}) {
        EXPECT_TRUE(f.AlsZeile);
        EXPECT_EQ(f.Kasten.Text, meldung);
    }
}

// Below the last line of a command block its school form, from its own reading of the
// line as "Schulform kopieren" gives it: the lines of the first two cases read as
// typeset order 2e and y2 otherwise, and so would their school forms.
TEST(Zeilensatz, SchulformDarunter) {
    struct Fall {
        TZeilenArt art;
        const char* term;
        bool darunter;
    };
    for (const Fall& fall : {
             Fall{TZeilenArt::Ableitung, "y2*a^x*e^(-1+2e)*2e*pi*(e^2e*pi)^(-2)", true},
             Fall{TZeilenArt::VereinfachenErgebnis, "123456789012345678903+2e+x+y2", true},
             Fall{TZeilenArt::Ableitung, "2*x", false},    // its school form reads as the line
             Fall{TZeilenArt::Rohableitung, "2*x", false}, // not the last line of its block
         }) {
        SCOPED_TRACE(fall.term);
        TProtokoll protokoll;
        protokoll.Anhaengen(fall.art, "x", fall.term);
        const TZeilensatz zeile(*protokoll.Eintrag(0), TSatzlesung::Setzbare);
        const TKasten satz = zeile.Satz(Schrift, Groesse);
        const std::string darunter = Spur(zeile.SchulformDarunterSetzen(satz, Schrift, Groesse));
        if (!fall.darunter) {
            EXPECT_EQ(darunter, Spur(satz));
            continue;
        }
        const std::string schulform = ZeilenSchulform(protokoll, 0).value_or("-");
        EXPECT_EQ(darunter,
                  Spur(satz) + " Schulform: " +
                      Spur(GleichungSetzen(fall.art == TZeilenArt::Ableitung ? "f '(x)" : "",
                                           schulform, Schrift, Groesse)));
        EXPECT_NE(SchulformText(SatzTerm(fall.term).get(), "x"), schulform);
    }
}

TEST(Formelsatz, GrosseTermeAlsZeile) {
    std::string text = "x";
    for (std::size_t i = 0; i < SatzGrenze; ++i)
        text += "+x";
    TermZeiger term = baum::Lesen(text);
    TFormel f = FormelSetzen(term.get(), Schrift, Groesse);
    EXPECT_TRUE(f.AlsZeile);
    EXPECT_EQ(f.Kasten.Art, TKastenArt::Text);
    EXPECT_EQ(f.Kasten.Text, text.substr(0, ZeilenKopf) + "\u2026");
    EXPECT_TRUE(f.Kasten.Teile.empty());

    TermZeiger klein = baum::Lesen(text.substr(0, 200));
    EXPECT_FALSE(FormelSetzen(klein.get(), Schrift, Groesse).AlsZeile);
}

// The practice window's solution and the graph's legend set a school form as a textbook
// does, the number in the numerator; the command's own tree stays as it is.
TEST(Formelsatz, SchulformWieImBuch) {
    EXPECT_EQ(Spur(SchulformAusText("2*x/(x^2+1)", Schrift, Groesse).Kasten),
              "2 x/ \u2014 x/ 2 + 1");
    EXPECT_NE(Spur(FormelAusText("2*x/(x^2+1)", Schrift, Groesse).Kasten), "2 x/ \u2014 x/ 2 + 1");
    std::string text = "2*x/(x^2+1)";
    const TermZeiger baum = TermEinlesen(text);
    ASSERT_TRUE(baum);
    const std::string vorher = TermAlsText(baum.get());
    EXPECT_EQ(Spur(SchulformBaumSetzen(baum.get(), {}, Schrift, Groesse)), "2 x/ \u2014 x/ 2 + 1");
    EXPECT_EQ(TermAlsText(baum.get()), vorher);
}

// A line of the function analysis keeps the sign ± before the term it sets: x = ±√3,
// not x = √3.
TEST(Formelsatz, KurvenZeileBehaeltPlusMinus) {
    const std::string spur = Spur(KurvenZeileSetzen(
        "Wurzelziehen: x^2-3 = 0 \u21d4 x^2 = 3 \u21d4 x = \u00b13^(1/2)", Schrift, Groesse));
    EXPECT_NE(spur.find("\u00b1"), std::string::npos) << spur;
}

} // namespace
