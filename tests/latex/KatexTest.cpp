// The LaTeX that Tirak writes, read by a real LaTeX parser: KaTeX, as the repository's
// package-lock.json pins it (scripts/setup.sh installs it), reads every protocol line
// of the textbook corpus, random terms and the corpus' derivations, and reads each
// term back as the structure it was written from. Where pdflatex is installed, one
// document holding all of them compiles, and so does each function analysis.
#include "Arbeitsblatt.h"
#include "Aufgaben.h"
#include "Baum.h"
#include "Befehl.h"
#include "Formeltext.h"
#include "Kurvendiskussion.h"
#include "Latex.h"
#include "Lehrbuch.h"
#include "Loesen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path Ordner = TIRAK_LATEX_ORDNER;

// The bracket notation, with a product of one factor written as that factor, as the
// LaTeX writer sets it.
std::string Gesetzt(const TWurzel* k) {
    if (IstBlatt(k)) return std::string(k->Wert.Text());
    if (k->Art == '*' && !k->Sohn->Bruder) return Gesetzt(k->Sohn);
    std::string s(1, k->Art);
    s += '[';
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder) {
        if (o != k->Sohn) s += ", ";
        s += Gesetzt(o);
    }
    return s + ']';
}

// One case a line for tests/latex/lesen.js: the structure and the LaTeX, or "-" and a
// LaTeX text only to be read, its line breaks written as \n.
class TFaelle {
  public:
    void Term(const TWurzel* term) {
        const std::string latex = TermAlsLatex(term);
        aus_ << Gesetzt(term) << '\t' << latex << '\n';
        dokument_.push_back(latex);
    }
    void Text(const std::string& latex) {
        std::string zeile;
        for (char c : latex)
            zeile += c == '\n' ? std::string("\\n") : std::string(1, c);
        aus_ << "-\t" << zeile << '\n';
        dokument_.push_back(latex);
    }
    std::string Alle() const { return aus_.str(); }
    const std::vector<std::string>& Dokument() const { return dokument_; }

  private:
    std::ostringstream aus_;
    std::vector<std::string> dokument_;
};

struct TLauf {
    int status;
    std::string ausgabe;
};

TLauf Ausfuehren(const std::string& befehl, const std::string& eingabe) {
    const fs::path ein = fs::temp_directory_path() / ("tirak-katex-" + std::to_string(getpid()));
    const fs::path aus = ein.string() + ".aus";
    std::ofstream(ein) << eingabe;
    const int status =
        std::system((befehl + " < '" + ein.string() + "' > '" + aus.string() + "' 2>&1").c_str());
    std::ifstream datei(aus);
    std::stringstream gelesen;
    gelesen << datei.rdbuf();
    fs::remove(ein);
    fs::remove(aus);
    return {status, gelesen.str()};
}

TLauf Lesen(const std::string& faelle) {
    return Ausfuehren("node '" + (Ordner / "lesen.js").string() + "'", faelle);
}

class Katex : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Ordner / "node_modules" / "katex"))
            << "KaTeX fehlt: scripts/setup.sh installiert es (npm ci in tests/latex)";
    }
};

TEST_F(Katex, LehnDasFalscheAb) {
    const std::string katex = "'" + (Ordner / "node_modules" / ".bin" / "katex").string() + "'";
    EXPECT_EQ(Ausfuehren(katex, "\\frac{1}{x}").status, 0);
    EXPECT_NE(Ausfuehren(katex, "\\frac{1}{x").status, 0);
    // The reader of lesen.js: a parse error, and a structure that is not the term's.
    EXPECT_NE(Lesen("-\t\\left(x\n").status, 0);
    EXPECT_NE(Lesen("*[x, 2]\t2 x\n").status, 0);
    EXPECT_EQ(Lesen("*[x, 2]\tx \\cdot 2\n").status, 0);
}

// Every protocol line of the corpus, random terms and the corpus' derivations.
TFaelle AlleFaelle() {
    TFaelle faelle;
    TArbeitsblatt blatt;
    for (const std::string& text : baum::Lehrbuch()) {
        blatt.FunktionEdit = text;
        blatt.Differenzieren();
        if (std::optional<TDifferenzierBlock> block = blatt.LetzterDifferenzierBlock())
            if (std::optional<TRechenweg> weg = RechenwegBilden(block->Term, block->Variable))
                faelle.Text(RechenwegAlsLatex(*weg));
    }
    for (std::size_t i = 0; i < blatt.ProtokollBox.Anzahl(); ++i) {
        const TProtokollZeile zeile = *blatt.ProtokollBox.Eintrag(i);
        if (zeile.Term.empty()) continue;
        TermZeiger term = SatzTerm(std::string(zeile.Term));
        EXPECT_TRUE(term) << zeile.Text;
        if (term) faelle.Term(term.get());
        faelle.Text(ZeileAlsLatex(zeile));
    }
    // the solutions of f '(x) = 0, steps and all
    for (const std::string& text : baum::Lehrbuch()) {
        const TBefehl b(text, "x", TBefehlsweg::Ableiten);
        if (b.AnzahlAbleitungen() == 1) faelle.Text(LoesungsLatex(Loesen(b.Ableitung(0), "x")));
    }
    std::mt19937 zufall(19);
    for (int i = 0; i < 400; ++i)
        if (TermZeiger term = baum::Lesen(baum::Zufallsterm(zufall, 4))) faelle.Term(term.get());
    return faelle;
}

TEST_F(Katex, LiestAlles) {
    const TLauf lauf = Lesen(AlleFaelle().Alle());
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
}

// The formulas of exercise sheets of every topic and level, with their solutions: each
// term and derivative read back as its structure, each item's formula as a whole.
TEST_F(Katex, LiestAufgabenblaetter) {
    TFaelle faelle;
    for (TThema thema : AlleThemen)
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
            const std::vector<TAufgabe> aufgaben = AufgabenBilden(thema, stufe, 20, 5);
            for (const TAufgabe& a : aufgaben)
                for (const std::string& text : {a.Term, a.Ableitung}) {
                    TermZeiger term = SatzTerm(text);
                    ASSERT_TRUE(term) << text;
                    faelle.Term(term.get());
                }
            const std::string blatt = AufgabenblattLatex(aufgaben, thema, stufe, true);
            for (std::size_t anfang = blatt.find('$'); anfang != std::string::npos;) {
                const std::size_t ende = blatt.find('$', anfang + 1);
                ASSERT_NE(ende, std::string::npos);
                faelle.Text(blatt.substr(anfang + 1, ende - anfang - 1));
                anfang = blatt.find('$', ende + 1);
            }
        }
    const TLauf lauf = Lesen(faelle.Alle());
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
}

// The function analyses of each class, as the documents tirak-cli --kurvendiskussion
// --latex writes: every formula in $…$ and every block of steps read by KaTeX.
const char* const KurvenFunktionen[] = {"x^3-3*x",   "x^2*(x-3)", "(x^2-1)/(x-1)", "(x^2+1)/x",
                                        "1/(x^2-4)", "x*e^(-x)",  "(x^2-1)*e^x",   "ln(x)/x",
                                        "x*ln(x)",   "x-cos(x)",  "tan(x)",        "x^4-2*x^2"};

TEST_F(Katex, LiestKurvendiskussionen) {
    TFaelle faelle;
    for (const char* f : KurvenFunktionen) {
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(f, "x");
        ASSERT_TRUE(k) << f;
        std::string dokument = KurvendiskussionLatex(*k);
        for (std::size_t anfang;
             (anfang = dokument.find("\\begin{align*}")) != std::string::npos;) {
            const std::size_t ende = dokument.find("\\end{align*}", anfang);
            ASSERT_NE(ende, std::string::npos) << f;
            faelle.Text(dokument.substr(anfang, ende + 12 - anfang));
            dokument.erase(anfang, ende + 12 - anfang);
        }
        std::size_t formeln = 0;
        for (std::size_t anfang = dokument.find('$'); anfang != std::string::npos; ++formeln) {
            const std::size_t ende = dokument.find('$', anfang + 1);
            ASSERT_NE(ende, std::string::npos) << f;
            faelle.Text(dokument.substr(anfang + 1, ende - anfang - 1));
            anfang = dokument.find('$', ende + 1);
        }
        EXPECT_GT(formeln, 20u) << f;
    }
    const TLauf lauf = Lesen(faelle.Alle());
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
}

// A sheet compiles as the complete document it is, on as many pages as its page
// numbers say: no page overflows onto one the plan did not count.
TEST(Pdflatex, UebersetztEinAufgabenblatt) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex fehlt: das Blatt wird nicht übersetzt";
    const fs::path ordner = fs::temp_directory_path() / ("tirak-blatt-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    const std::pair<TThema, std::size_t> blaetter[] = {{TThema::Gemischt, 30},
                                                       {TThema::Quotient, 50},
                                                       {TThema::Kette, 4},
                                                       {TThema::Kurvendiskussion, 12}};
    for (const auto& [thema, anzahl] : blaetter) {
        const std::string tex =
            AufgabenblattLatex(AufgabenBilden(thema, 3, anzahl, 2), thema, 3, true);
        std::ofstream(ordner / "blatt.tex") << tex;
        const TLauf pdf =
            Ausfuehren("cd '" + ordner.string() +
                           "' && pdflatex -interaction=nonstopmode -halt-on-error blatt.tex",
                       "");
        EXPECT_EQ(pdf.status, 0) << pdf.ausgabe;
        EXPECT_TRUE(fs::exists(ordner / "blatt.pdf"));
        std::size_t seiten = 0;
        for (std::size_t i = tex.find("\\fancyfoot"); i != std::string::npos;
             i = tex.find("\\fancyfoot", i + 1))
            ++seiten;
        // "Output written on blatt.pdf (7 pages, ...)".
        const std::string geschrieben = "blatt.pdf (" + std::to_string(seiten) + " pages";
        EXPECT_NE(pdf.ausgabe.find(geschrieben), std::string::npos)
            << ThemaName(thema) << ": " << seiten << " Seiten geplant";
    }
    fs::remove_all(ordner);
}

TEST(Pdflatex, UebersetztAlles) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex fehlt: das Dokument wird nicht übersetzt";
    const fs::path ordner = fs::temp_directory_path() / ("tirak-pdf-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    const TFaelle faelle = AlleFaelle();
    {
        std::ofstream tex(ordner / "alle.tex");
        tex << "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n"
               "\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\allowdisplaybreaks\n\\begin{"
               "document}\n";
        for (const std::string& latex : faelle.Dokument()) {
            if (latex.rfind("\\begin{align*}", 0) == 0)
                tex << latex << "\n\n";
            else if (latex.rfind('%', 0) != 0)
                tex << "\\[" << latex << "\\]\n\n";
        }
        tex << "\\end{document}\n";
    }
    const TLauf pdf = Ausfuehren(
        "cd '" + ordner.string() + "' && pdflatex -interaction=nonstopmode -halt-on-error alle.tex",
        "");
    const std::size_t n = pdf.ausgabe.size();
    EXPECT_EQ(pdf.status, 0) << pdf.ausgabe.substr(n > 4000 ? n - 4000 : 0);
    EXPECT_GT(fs::exists(ordner / "alle.pdf") ? fs::file_size(ordner / "alle.pdf") : 0, 10000u)
        << pdf.ausgabe.substr(n > 4000 ? n - 4000 : 0);
    fs::remove_all(ordner);
}

// Each analysis compiles as the document a teacher gets.
TEST(Pdflatex, UebersetztKurvendiskussionen) {
    if (std::system("command -v pdflatex > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex fehlt: die Dokumente werden nicht übersetzt";
    const fs::path ordner =
        fs::temp_directory_path() / ("tirak-kurven-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    for (const char* f : KurvenFunktionen) {
        SCOPED_TRACE(f);
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(f, "x");
        ASSERT_TRUE(k);
        std::ofstream(ordner / "kurve.tex") << KurvendiskussionLatex(*k);
        fs::remove(ordner / "kurve.pdf");
        const TLauf pdf =
            Ausfuehren("cd '" + ordner.string() +
                           "' && pdflatex -interaction=nonstopmode -halt-on-error kurve.tex",
                       "");
        const std::size_t n = pdf.ausgabe.size();
        EXPECT_EQ(pdf.status, 0) << pdf.ausgabe.substr(n > 3000 ? n - 3000 : 0);
        EXPECT_TRUE(fs::exists(ordner / "kurve.pdf"));
    }
    fs::remove_all(ordner);
}

} // namespace
