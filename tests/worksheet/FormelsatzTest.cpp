// The box layout against fixed font figures: what is set where, and how large.
#include "Formelsatz.h"
#include "Baum.h"
#include "FesteSchrift.h"
#include "Formeltext.h"
#include "Knotengrenze.h"
#include "Rechenweg.h"
#include "Schulform.h"
#include "Zeilenbefehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TFesteSchrift Schrift;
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
// hook, — for a bar.
std::string Spur(const std::vector<TPlatz>& plaetze) {
    std::string s;
    for (const TPlatz& p : plaetze) {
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

    explicit TSatz(std::string_view notation)
        : term(baum::Bauen(notation)), formel(FormelSetzen(term.get(), Schrift, Groesse)) {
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
    EXPECT_NEAR(haupt.y - haupt.k->Hoehe, -Schrift.Achse(Groesse) - 0.5, 0.1);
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
    // The parentheses grow round the whole fraction.
    EXPECT_LE(auf[0].Oben(), s.Text("a").Oben());
    EXPECT_GE(auf[0].Unten(), s.Text("b").Unten());
    EXPECT_GT(auf[0].k->Hoehe + auf[0].k->Tiefe, Schrift.Oberlaenge(Groesse) * 1.5);
    // The exponent smaller, behind the closing parenthesis, raised off the line.
    const TPlatz zwei = s.Text("2");
    EXPECT_LT(zwei.k->Groesse, Groesse);
    EXPECT_GE(zwei.x, zu[0].Rechts());
    EXPECT_LT(zwei.Unten(), -Schrift.Achse(Groesse));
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
    EXPECT_EQ(w.k->Groesse, Groesse * HochFaktoren[std::size(HochFaktoren) - 1]);
    EXPECT_LT(y.y, x.y);
    EXPECT_LT(z.y, y.y);
    EXPECT_LT(w.y, z.y);
    EXPECT_LT(x.x, y.x);
    EXPECT_LT(y.x, z.x);
    EXPECT_LT(z.x, w.x);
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

} // namespace
