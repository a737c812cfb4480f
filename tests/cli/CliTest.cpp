// tirak-cli end to end: the built program with its arguments and standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Ergebnis {
    std::string aus;
    std::string fehler;
    int status;
};

std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

std::string Quoten(const std::string& text) {
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Cli : public testing::Test {
  protected:
    void SetUp() override {
        char muster[] = "/tmp/tirak-cli-test-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        ordner_ = muster;
    }
    void TearDown() override { std::system(("rm -rf " + Quoten(ordner_)).c_str()); }

    std::string Pfad(const char* name) const { return ordner_ + "/" + name; }

    // Runs tirak-cli; without `eingabe` its standard input is empty. `vorsatz` is shell
    // text run before it in the same shell, such as a limit.
    Ergebnis Starten(const std::vector<std::string>& argumente, const std::string& eingabe = "",
                     const std::string& vorsatz = "") {
        std::ofstream(Pfad("ein"), std::ios::binary) << eingabe;
        std::string befehl = vorsatz + Quoten(TIRAK_CLI);
        for (const std::string& arg : argumente)
            befehl += " " + Quoten(arg);
        befehl += " <" + Quoten(Pfad("ein")) + " >" + Quoten(Pfad("aus")) + " 2>" +
                  Quoten(Pfad("fehler"));
        int roh = std::system(befehl.c_str());
        return {Lesen(Pfad("aus")), Lesen(Pfad("fehler")), WIFEXITED(roh) ? WEXITSTATUS(roh) : -1};
    }

    std::string ordner_;
};

struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    std::string eingabe;
    std::string aus;
    int status;
};

const std::string Sinus = "f(x)=sin(x)\nf '(x)=cos(x)*1\nf '(x)=cos(x)\n";

const Fall Faelle[] = {
    {"EinTerm", {"sin(x)"}, "", Sinus, 0},
    {"TermeTeilenEinProtokoll",
     {"sin(x)", "", "x"},
     "",
     Sinus + "Fehler im Term !\n\nf(x)=x\nf '(x)=1\nf '(x)=1\n",
     0},
    {"GrossschreibungWieImFenster",
     {"--variable", "T", "SIN(X)"},
     "",
     "f(t)=sin(x)\nf '(t)=cos(x)*0\nf '(t)=0\n",
     0},
    {"VariableMitGleichheitszeichen",
     {"--variable=a b", "x"},
     "",
     "f(a b)=x\nf '(a b)=0\nf '(a b)=0\n",
     0},
    {"Vereinfachen",
     {"--vereinfachen", "((x))", "2 * x"},
     "",
     "f(x)=(x)\n    =x\n\nf(x)=2*x\n    =2*x\n",
     0},
    {"VereinfachenOhneVariable",
     {"--variable", "", "--vereinfachen", "x"},
     "",
     "f(x)=x\n    =x\n",
     0},
    {"TermMitMinusNachDoppelstrich",
     {"--", "-x", "--vereinfachen"},
     "",
     "f(x)=-x\nf '(x)=-1\nf '(x)=-1\n\nf(x)=vereinfachen\nf '(x)=0\nf '(x)=0\n",
     0},
    // One term per line; a CR before the line end goes too, an empty line is an empty term.
    {"StandardEingabe",
     {},
     "SIN(X)\r\n\nx",
     Sinus + "Fehler im Term !\n\nf(x)=x\nf '(x)=1\nf '(x)=1\n",
     0},
    {"LeereStandardEingabe", {}, "", "", 0},
    // Ableitungen prüfen: a verdict per line, then the summary; equivalent counts as
    // right, a line without ";" as faulty.
    {"Pruefen",
     {"--pruefen"},
     "x^2;2*x\nX^3;3*X\n(x+1)^2;2*x+2\nln(x);1/ln(-x)\nx^2\nx^2;x*-1\n",
     "Richtig.\nFalsch: bei x = 0.5 ergibt Ihre Ableitung 1.5, richtig ist 0.75.\n"
     "Richtig (gleichwertig).\n"
     "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind.\n"
     "Fehler im Term !\nFehler im Term !\n"
     "2 richtig, 1 falsch, 1 nicht entscheidbar, 2 fehlerhaft\n",
     0},
    // The hints stand behind the verdict; a second ";" makes the line faulty.
    {"PruefenMitHinweisen",
     {"--pruefen"},
     "x^2;2x\nx^2;2*x;2\n",
     "Falsch: bei x = 0 und 2x = 1 ergibt Ihre Ableitung 1, richtig ist 0. Hinweis: „2x“ wird als "
     "ein "
     "Symbol gelesen; ein Produkt schreiben Sie 2*x.\n"
     "Fehler im Term ! Hinweis: Nur ein Semikolon je Zeile\n"
     "0 richtig, 1 falsch, 0 nicht entscheidbar, 1 fehlerhaft\n",
     0},
    {"PruefenArgumenteUndVariable",
     {"--variable", "T", "--pruefen", "t^2;t", "a*t^2;2*a*t"},
     "",
     "Falsch: bei t = 0.5 ergibt Ihre Ableitung 0.5, richtig ist 1.\nRichtig.\n"
     "1 richtig, 1 falsch, 0 nicht entscheidbar, 0 fehlerhaft\n",
     0},
    // The derivation after each term's lines, two spaces per level, each step's parts
    // below it and the rule with the parts put in, ending in the school form and, where
    // it reads otherwise, the protocol's last line; a faulty term has none.
    {"Rechenweg",
     {"--rechenweg", "x^2*sin(x)", "x+", "X^X"},
     "",
     "f(x)=x^2*sin(x)\n"
     "f '(x)=(x^2*(1/x*2+ln(x)*0))*sin(x)+x^2*(cos(x)*1)\n"
     "f '(x)=2*x*sin(x)+x^2*cos(x)\n"
     "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)\n"
     "    u = x^2, u' = 2*x\n"
     "    v = sin(x), v' = cos(x)\n"
     "    u'*v+u*v' = 2*x*sin(x)+x^2*cos(x)\n"
     "  Potenzregel: (x^2)' = 2*x\n"
     "      n = 2\n"
     "  Ableitung des Sinus: (sin(x))' = cos(x)\n"
     "Schulform: f '(x) = 2*x*sin(x)+x^2*cos(x)\n"
     "Fehler im Term !\n"
     "\n"
     "f(x)=x^x\n"
     "f '(x)=x^x*(1/x*x+ln(x)*1)\n"
     "f '(x)=x^x*(1+ln(x))\n"
     "Umformung: x^x = e^(x*ln(x))\n"
     "  Kettenregel: (e^(x*ln(x)))' = e^(x*ln(x))*(ln(x)+1)\n"
     "      äußere Funktion: f(u) = e^u, f '(u) = e^u\n"
     "      innere Funktion: u = x*ln(x), u' = ln(x)+1\n"
     "    Produktregel: (x*ln(x))' = ln(x)+1\n"
     "        u = x, u' = 1\n"
     "        v = ln(x), v' = 1/x\n"
     "        u'*v+u*v' = 1*ln(x)+x*1/x\n"
     "      Ableitung des Logarithmus: (ln(x))' = 1/x\n"
     "Schulform: f '(x) = x^x*(ln(x)+1)\n"
     "f '(x)=x^x*(1+ln(x))\n",
     0},
    {"RechenwegStandardEingabeMitVariable",
     {"--variable", "t", "--rechenweg"},
     "ln(cos(t))\n",
     "f(t)=ln(cos(t))\n"
     "f '(t)=(-sin(t)*1)/cos(t)\n"
     "f '(t)=-sin(t)/cos(t)\n"
     "Kettenregel: (ln(cos(t)))' = -sin(t)/cos(t)\n"
     "    äußere Funktion: f(u) = ln(u), f '(u) = 1/u\n"
     "    innere Funktion: u = cos(t), u' = -sin(t)\n"
     "  Ableitung des Kosinus: (cos(t))' = -sin(t)\n"
     "Schulform: f '(t) = -sin(t)/cos(t)\n",
     0},
    // Both: the school form line after the block, then the derivation.
    {"RechenwegUndSchulform",
     {"--rechenweg", "--schulform", "x/2"},
     "",
     "f(x)=x/2\n"
     "f '(x)=(1*2-x*0)/2^2\n"
     "f '(x)=2^(-1)\n"
     "f '(x) = 1/2\n"
     "Faktorregel: (x/2)' = 1/2\n"
     "    c = 1/2\n"
     "    u = x, u' = 1\n"
     "Schulform: f '(x) = 1/2\n"
     "f '(x)=2^(-1)\n",
     0},
    // One line in school form after each block; none after a faulty term.
    {"Schulform",
     {"--schulform", "(x^2+1)/(x-1)", "x+"},
     "",
     "f(x)=(x^2+1)/(x-1)\n"
     "f '(x)=((0+x^2*(1/x*2+ln(x)*0))*(-1+x)-(1+x^2)*(-0+1))/(-1+x)^2\n"
     "f '(x)=(2*x*(-1+x)-(1+x^2))*(-1+x)^(-2)\n"
     "f '(x) = (x^2-2*x-1)/(x-1)^2\n"
     "Fehler im Term !\n",
     0},
    {"SchulformVereinfachen",
     {"--schulform", "--vereinfachen", "x^3/3+x^2/2+x-x"},
     "",
     "f(x)=x^3/3+x^2/2+x-x\n"
     "    =x^3/3+x^2/2+x-x\n"
     "    = x^3/3+x^2/2\n",
     0},
    // Each line as LaTeX, an error as a comment, the derivation as one align* block.
    {"Latex",
     {"--latex", "--rechenweg", "x^2*sin(x)", "x+"},
     "",
     "f(x) = x^{2} \\sin x\n"
     "f'(x) = \\left(x^{2} \\left(\\frac{1}{x} \\cdot 2 + \\ln x \\cdot 0\\right)\\right) "
     "\\sin x + x^{2} \\left(\\cos x \\cdot 1\\right)\n"
     "f'(x) = 2 x \\sin x + x^{2} \\cos x\n"
     "\\begin{align*}\n"
     "\\left(x^{2} \\sin x\\right)' &= 2 x \\sin x + x^{2} \\cos x && \\text{Produktregel} \\\\\n"
     "\\left(x^{2}\\right)' &= 2 x && \\quad \\text{Potenzregel} \\\\\n"
     "\\left(\\sin x\\right)' &= \\cos x && \\quad \\text{Ableitung des Sinus} \\\\\n"
     "f'(x) &= 2 x \\sin x + x^{2} \\cos x && \\text{Schulform}\n"
     "\\end{align*}\n"
     "% Fehler im Term !\n",
     0},
    // The variable e is italic as every variable; only Euler's number is upright.
    {"LatexVariableE",
     {"--latex", "--variable", "e", "e^2*x"},
     "",
     "f(e) = e^{2} x\n"
     "f'(e) = \\left(e^{2} \\left(\\frac{1}{e} \\cdot 2 + \\ln e \\cdot 0\\right)\\right) x + "
     "e^{2} \\cdot 0\n"
     "f'(e) = 2 e x\n",
     0},
    {"LatexVereinfachen",
     {"--latex", "--vereinfachen", "--variable", "t", "2*3*x"},
     "",
     "f(x) = 2 \\cdot 3 x\n= 6 x\n",
     0},
    // The school form's line is LaTeX too, so that the output pastes into a document.
    {"LatexSchulform",
     {"--latex", "--schulform", "x/(x+1)"},
     "",
     "f(x) = \\frac{x}{1 + x}\n"
     "f'(x) = \\frac{1 \\left(1 + x\\right) - x \\left(0 + 1\\right)}{\\left(1 + "
     "x\\right)^{2}}\n"
     "f'(x) = \\left(1 + x - x\\right) \\left(1 + x\\right)^{-2}\n"
     "f'(x) = \\frac{1}{\\left(x + 1\\right)^{2}}\n",
     0},
    {"LatexSchulformVereinfachen",
     {"--latex", "--schulform", "--vereinfachen", "(x+1)*(x-1)"},
     "",
     "f(x) = \\left(x + 1\\right) \\left(x - 1\\right)\n"
     "= \\left(1 + x\\right) \\left(-1 + x\\right)\n"
     "= \\left(x + 1\\right) \\left(x - 1\\right)\n",
     0},
    {"PruefenOhneEingabe",
     {"--pruefen"},
     "",
     "0 richtig, 0 falsch, 0 nicht entscheidbar, 0 fehlerhaft\n",
     0},
};

void PrintTo(const Fall& fall, std::ostream* os) {
    *os << fall.name;
}

class CliFall : public Cli, public testing::WithParamInterface<Fall> {};

TEST_P(CliFall, DruecktDasProtokoll) {
    const Fall& fall = GetParam();
    Ergebnis e = Starten(fall.argumente, fall.eingabe);
    EXPECT_EQ(e.aus, fall.aus);
    EXPECT_EQ(e.fehler, "");
    EXPECT_EQ(e.status, fall.status);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliFall, testing::ValuesIn(Faelle),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(Cli, FalscheAufrufe) {
    const std::vector<std::vector<std::string>> aufrufe = {{"--bogus", "x"},
                                                           {"-x"},
                                                           {"x", "--variable"},
                                                           {"--variable", "", "x"},
                                                           {"--pruefen", "--vereinfachen"},
                                                           {"--pruefen", "--variable", ""},
                                                           {"--rechenweg", "--pruefen"},
                                                           {"--vereinfachen", "--rechenweg"},
                                                           {"--schulform", "--pruefen"},
                                                           {"--latex", "--pruefen"},
                                                           {"--pruefen", "--hinweise"}};
    for (const auto& argumente : aufrufe) {
        SCOPED_TRACE(argumente.front());
        Ergebnis e = Starten(argumente);
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.aus, "");
        EXPECT_NE(
            e.fehler.find(
                "Aufruf: tirak-cli [--variable NAME] [--vereinfachen | --pruefen | --rechenweg] "
                "[--schulform] [--latex] [--hinweise] [--heft] [TERM ...]\n"
                "       tirak-cli --aufgaben N"),
            std::string::npos);
    }
}

// The sheet: numbered exercises, the solutions numbered the same way after them, the
// same seed the same sheet; every option of the sheet's with a bad value a German error.
// --loesen: the steps, then the solutions; lines from standard input too; an unread
// term gets the error line, a bad combination of options the usage.
TEST_F(Cli, GleichungenLoesen) {
    const Ergebnis e = Starten({"--loesen", "x^2-x-1", "t^2 = 4", "--variable", "t"});
    const Ergebnis x = Starten({"--loesen"}, "x^2-x-1\nx+\n");
    ASSERT_EQ(x.status, 0) << x.fehler;
    EXPECT_EQ(x.aus, "pq-Formel: x^2-x-1 = 0 mit p = -1, q = -1: x = -p/2 ± ((p/2)^2-q)^(1/2)\n"
                     "Diskriminante: D = (p/2)^2-q = 5/4 > 0: zwei Lösungen\n"
                     "x₁ = (1-5^(1/2))/2\n"
                     "x₂ = (1+5^(1/2))/2\n"
                     "Fehler im Term !\n");
    ASSERT_EQ(e.status, 0) << e.fehler;
    EXPECT_NE(e.aus.find("t₁ = -2\nt₂ = 2\n"), std::string::npos) << e.aus;
    const Ergebnis latex = Starten({"--loesen", "--latex", "x^2-2"});
    EXPECT_EQ(latex.aus.rfind("\\begin{align*}\n", 0), 0u) << latex.aus;
    EXPECT_NE(latex.aus.find("x_{2} &= \\sqrt{2}\n\\end{align*}"), std::string::npos) << latex.aus;
    EXPECT_EQ(Starten({"--loesen", "--stellen", "30", "x-cos(x)"}).aus,
              "Näherungsverfahren: Keine Lösungsformel für x-cos(x) = 0: Vorzeichenwechsel im "
              "Bereich -10 ≤ x ≤ 10, verfeinert mit Bisektion und Newton-Verfahren\n"
              "x₁ ≈ 0.739085133215160641655312087674\n");
    EXPECT_EQ(Starten({"--loesen", "--stellen=0", "x"}).status, 2);
    EXPECT_EQ(Starten({"--stellen", "5", "x"}).status, 2);
    EXPECT_EQ(Starten({"--loesen", "--pruefen", "x"}).status, 2);
    EXPECT_EQ(Starten({"--loesen", "--aufgaben", "3"}).status, 2);
}

// --kurvendiskussion: the write-up, one point a line; an unread term the error line, a
// term beyond the bounds its message on standard error and the next term goes on; with
// --latex a whole document per term; --stellen and the other modes are refused.
TEST_F(Cli, Kurvendiskussion) {
    const Ergebnis e = Starten({"--kurvendiskussion"}, "x^3-3*x\nx+\n");
    ASSERT_EQ(e.status, 0) << e.fehler;
    EXPECT_EQ(
        e.aus.rfind("Kurvendiskussion: f(x) = x^3-3*x\n\n1. Definitionsbereich\n  D = ℝ\n", 0), 0u)
        << e.aus;
    for (const char* zeile :
         {"\n  f ''(-1) = -6 < 0: Hochpunkt H(-1 | 2)\n",
          "\n  f '''(0) = 6 ≠ 0: Wendepunkt W(0 | 0)\n     Wendetangente: y = -3*x\n",
          "\n  f        | steigt   | H  | fällt   |   | fällt  | T | steigt\n"})
        EXPECT_NE(e.aus.find(zeile), std::string::npos) << zeile;
    EXPECT_EQ(e.aus.substr(e.aus.size() - 17), "Fehler im Term !\n");
    const Ergebnis t = Starten({"--kurvendiskussion", "--variable", "t", "t*e^(-t)"});
    EXPECT_NE(t.aus.find("Hochpunkt H(1 | 1/e) ≈ (1 | 0.3679)\n"), std::string::npos) << t.aus;
    EXPECT_NE(t.aus.find("Mit ≈ bezeichnete Werte sind näherungsweise berechnet.\n"),
              std::string::npos);
    const Ergebnis latex = Starten({"--kurvendiskussion", "--latex", "x^2", "x^3"});
    EXPECT_EQ(latex.aus.rfind("\\documentclass", 0), 0u);
    // Several functions make one document, a page each, that a teacher compiles whole.
    EXPECT_EQ(latex.aus.find("\\documentclass", 1), std::string::npos) << latex.aus;
    EXPECT_NE(latex.aus.find("\\newpage\n\\section*{Kurvendiskussion: $f(x) = x^{3}$}"),
              std::string::npos)
        << latex.aus;
    EXPECT_EQ(latex.aus.substr(latex.aus.size() - 15), "\\end{document}\n");
    for (const auto& falsch :
         std::vector<std::vector<std::string>>{{"--kurvendiskussion", "--loesen", "x"},
                                               {"--kurvendiskussion", "--stellen", "5", "x"},
                                               {"--kurvendiskussion", "--rechenweg", "x"},
                                               {"--kurvendiskussion", "--aufgaben", "3"}})
        EXPECT_EQ(Starten(falsch).status, 2) << falsch[1];
}

TEST_F(Cli, Aufgabenblatt) {
    const Ergebnis blatt =
        Starten({"--aufgaben", "6", "--thema", "Produktregel", "--stufe", "2", "--saat", "11"});
    ASSERT_EQ(blatt.status, 0) << blatt.fehler;
    EXPECT_EQ(blatt.fehler, "");
    std::istringstream zeilen(blatt.aus);
    std::string zeile;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(std::getline(zeilen, zeile));
        EXPECT_EQ(zeile.rfind(std::to_string(i) + ". f(x) = ", 0), 0u) << zeile;
        EXPECT_NE(zeile.find('*'), std::string::npos) << zeile;
    }
    EXPECT_FALSE(std::getline(zeilen, zeile));

    const Ergebnis mit =
        Starten({"--aufgaben=6", "--thema=produktregel", "--stufe=2", "--saat=11", "--loesungen"});
    ASSERT_EQ(mit.status, 0) << mit.fehler;
    ASSERT_EQ(mit.aus.rfind(blatt.aus, 0), 0u) << mit.aus;
    const std::string loesungen = mit.aus.substr(blatt.aus.size());
    EXPECT_EQ(loesungen.rfind("\nLösungen\n1. f '(x) = ", 0), 0u) << loesungen;
    EXPECT_NE(loesungen.find("\n6. f '(x) = "), std::string::npos) << loesungen;

    EXPECT_NE(
        Starten({"--aufgaben", "6", "--thema", "Produktregel", "--stufe", "2", "--saat", "12"}).aus,
        blatt.aus);
    // Without a seed the sheet is the same each time too.
    EXPECT_EQ(Starten({"--aufgaben", "4"}).aus, Starten({"--aufgaben", "4"}).aus);
}

TEST_F(Cli, AufgabenblattAlsLatex) {
    const Ergebnis e =
        Starten({"--aufgaben", "3", "--latex", "--loesungen", "--thema", "Quotientenregel"});
    ASSERT_EQ(e.status, 0) << e.fehler;
    EXPECT_EQ(e.aus.rfind("\\documentclass", 0), 0u);
    const std::size_t neu = e.aus.find("\\newpage");
    ASSERT_NE(neu, std::string::npos);
    EXPECT_EQ(e.aus.find("f'(x)"), e.aus.find("f'(x)", neu)) << "Lösungen vor der neuen Seite";
    EXPECT_NE(e.aus.find("\\frac"), std::string::npos);
    EXPECT_EQ(e.aus.substr(e.aus.size() - 15), "\\end{document}\n");
    EXPECT_EQ(Starten({"--aufgaben", "3", "--latex"}).aus.find("\\newpage"), std::string::npos);
}

TEST_F(Cli, AufgabenblattMitFalschenWerten) {
    const std::pair<std::vector<std::string>, const char*> faelle[] = {
        {{"--aufgaben", "0"}, "--aufgaben braucht eine Anzahl von 1 bis 50"},
        {{"--aufgaben", "51"}, "--aufgaben braucht eine Anzahl von 1 bis 50"},
        {{"--aufgaben", "3x"}, "--aufgaben braucht eine Anzahl von 1 bis 50"},
        {{"--aufgaben"}, "--aufgaben braucht eine Anzahl von 1 bis 50"},
        {{"--aufgaben", "3", "--stufe", "4"}, "--stufe braucht eine Stufe von 1 bis 3"},
        {{"--aufgaben", "3", "--stufe", ""}, "--stufe braucht eine Stufe von 1 bis 3"},
        {{"--aufgaben", "3", "--saat", "-1"}, "--saat braucht eine ganze Zahl ab 0"},
        {{"--aufgaben", "3", "--thema", "Ketten"}, "unbekanntes Thema \"Ketten\"; Themen: "},
        {{"--aufgaben", "3", "--thema"}, "--thema braucht einen Namen"},
        {{"--thema", "Faktorregel", "x^2"}, "gehen nur mit --aufgaben"},
        {{"--loesungen"}, "gehen nur mit --aufgaben"},
        {{"--aufgaben", "2", "x^2"}, "--aufgaben nimmt keine Terme"},
        {{"--aufgaben", "2", "--pruefen"}, "--aufgaben geht nur mit"},
        // The sheet's terms are always in x.
        {{"--variable=t", "--aufgaben", "2"}, "--latex, nicht mit --variable\n"},
        {{"--aufgaben", "2", "--latex", "--variable", "x"}, "--latex, nicht mit --variable\n"},
    };
    for (const auto& [argumente, meldung] : faelle) {
        SCOPED_TRACE(meldung);
        const Ergebnis e = Starten(argumente);
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.aus, "");
        EXPECT_EQ(e.fehler.rfind("tirak-cli: ", 0), 0u) << e.fehler;
        EXPECT_NE(e.fehler.find(meldung), std::string::npos) << e.fehler;
    }
}

// --hinweise tells on standard error, behind each term's lines, where the reading
// differs from what the term seems to say; the protocol stays the same.
TEST_F(Cli, HinweiseAufDieFehlerausgabe) {
    Ergebnis ohne = Starten({"--vereinfachen", "3x^2", "x^2", "sqrt(x)"});
    Ergebnis mit = Starten({"--vereinfachen", "--hinweise", "3x^2", "x^2", "sqrt(x)"});
    EXPECT_EQ(ohne.fehler, "");
    EXPECT_EQ(mit.aus, ohne.aus);
    EXPECT_EQ(mit.fehler,
              "tirak-cli: Hinweis: „3x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie "
              "3*x.\n"
              "tirak-cli: Hinweis: „sqrt(x)“ wird als ein Symbol gelesen; Wurzeln schreiben Sie "
              "als x^(1/2).\n");
    EXPECT_EQ(mit.status, 0);
    // Differentiating from standard input, the same.
    Ergebnis ableiten = Starten({"--hinweise"}, "0.5*x\n");
    EXPECT_EQ(ableiten.fehler, "tirak-cli: Hinweis: Der Punkt in „0.5“ wird überlesen (gelesen: "
                               "05); schreiben Sie 1/2.\n");
}

// --heft reads the terms as pupils write them; --hinweise names a text read one stated
// way and what Tirak cannot express. The lines are those of the same terms in Tirak's
// notation.
TEST_F(Cli, HeftSchreibweise) {
    Ergebnis heft = Starten({"--heft", "--hinweise"}, "3x^2+0,5x\nsqrt(x)\ne^2x\nlog(x)\n");
    Ergebnis tirak = Starten({}, "3*x^2+1/2*x\nx^(1/2)\ne^2*x\n");
    EXPECT_EQ(heft.aus, tirak.aus + "Fehler im Term !\n");
    EXPECT_EQ(heft.fehler,
              "tirak-cli: Hinweis: „e^2x“ liest Tirak als e^2*x; für e^(2*x) schreiben Sie "
              "e^(2*x).\n"
              "tirak-cli: Hinweis: „log“ kennt Tirak nicht; für den natürlichen Logarithmus "
              "schreiben Sie ln. Tirak kennt die Funktionen sin, cos, tan und ln, dazu e^(…), "
              "sqrt(…) und exp(…).\n");
    EXPECT_EQ(heft.status, 0);
}

// Of an option given twice the last value counts, as standard error says; the run
// is the same as with that value alone.
TEST_F(Cli, MehrfacheOptionGiltZuletzt) {
    struct Mehrfach {
        std::vector<std::string> doppelt, einfach;
        const char* meldung;
    };
    const Mehrfach faelle[] = {
        {{"--aufgaben", "3", "--aufgaben=5", "--saat", "2"},
         {"--aufgaben", "5", "--saat", "2"},
         "--aufgaben mehrmals angegeben; es gilt der letzte Wert „5“"},
        {{"--aufgaben", "2", "--thema", "Kettenregel", "--thema", "Produktregel"},
         {"--aufgaben", "2", "--thema", "Produktregel"},
         "--thema mehrmals angegeben; es gilt der letzte Wert „Produktregel“"},
        {{"--variable", "t", "--variable=u", "u^2*t"},
         {"--variable", "u", "u^2*t"},
         "--variable mehrmals angegeben; es gilt der letzte Wert „u“"},
    };
    for (const auto& [doppelt, einfach, meldung] : faelle) {
        SCOPED_TRACE(meldung);
        const Ergebnis e = Starten(doppelt);
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.aus, Starten(einfach).aus);
        EXPECT_EQ(e.fehler, "tirak-cli: " + std::string(meldung) + "\n");
    }
}

// Every mode whose output cannot be written ends with status 1 and the reason on
// standard error, the help too.
TEST_F(Cli, SchreibfehlerNenntDenGrund) {
    const std::pair<std::vector<std::string>, std::string> aufrufe[] = {
        {{"--help"}, ""},
        {{"x^2*sin(x)"}, ""},
        {{"--rechenweg", "--latex", "--schulform"}, "x^2\n"},
        {{"--vereinfachen", "--schulform", "x+x"}, ""},
        {{"--pruefen"}, "x^2;2*x\n"},
        {{"--aufgaben", "3", "--loesungen"}, ""},
    };
    const std::pair<const char*, const char*> ziele[] = {
        {">/dev/full", "kein Platz mehr auf dem Datenträger"},
        {">&-", "die Standardausgabe ist geschlossen oder nicht zum Schreiben geöffnet"},
    };
    for (const auto& [argumente, eingabe] : aufrufe) {
        for (const auto& [umleitung, grund] : ziele) {
            SCOPED_TRACE(argumente.front() + " " + umleitung);
            std::ofstream(Pfad("ein"), std::ios::binary) << eingabe;
            std::string befehl = Quoten(TIRAK_CLI);
            for (const std::string& arg : argumente)
                befehl += " " + Quoten(arg);
            befehl += " <" + Quoten(Pfad("ein")) + " " + umleitung + " 2>" + Quoten(Pfad("fehler"));
            const int roh = std::system(befehl.c_str());
            EXPECT_TRUE(WIFEXITED(roh) && WEXITSTATUS(roh) == 1) << roh;
            EXPECT_EQ(Lesen(Pfad("fehler")),
                      std::string("tirak-cli: Fehler beim Schreiben der Ausgabe: ") + grund + "\n");
        }
    }
}

// With SIGPIPE ignored, a reader that has gone ends the run at the first failed write,
// not after every line is computed (the check of these lines takes minutes).
TEST_F(Cli, GeschlosseneLeitungBeendetDenLauf) {
    const std::pair<std::vector<std::string>, const char*> laeufe[] = {
        {{"--pruefen"}, "x^2*sin(x);2*x*sin(x)+x^2*cos(x)\n"},
        {{"--rechenweg"}, "x^2*sin(x)/(x+1)\n"},
    };
    for (const auto& [argumente, zeile] : laeufe) {
        SCOPED_TRACE(argumente.front());
        {
            std::ofstream datei(Pfad("ein"));
            for (int i = 0; i < 200000; ++i)
                datei << zeile;
        }
        int leitung[2];
        ASSERT_EQ(pipe(leitung), 0);
        const pid_t kind = fork();
        if (kind == 0) {
            // An ignored signal stays ignored across exec.
            std::signal(SIGPIPE, SIG_IGN);
            close(leitung[0]);
            if (dup2(leitung[1], STDOUT_FILENO) < 0 || !freopen(Pfad("ein").c_str(), "r", stdin) ||
                !freopen(Pfad("fehler").c_str(), "w", stderr))
                _exit(127);
            std::vector<char*> argv{const_cast<char*>(TIRAK_CLI)};
            for (const std::string& arg : argumente)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(TIRAK_CLI, argv.data());
            _exit(127);
        }
        close(leitung[0]);
        close(leitung[1]);
        // A run that goes on into the dead pipe is stopped and fails, instead of
        // blocking the suite for minutes.
        int status = 0;
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (waitpid(kind, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > frist) {
                kill(kind, SIGKILL);
                waitpid(kind, &status, 0);
                FAIL() << "tirak-cli läuft nach dem Ende des Lesers weiter";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(Lesen(Pfad("fehler")), "tirak-cli: Fehler beim Schreiben der Ausgabe: der "
                                         "Empfänger hat die Ausgabe geschlossen\n");
    }
}

TEST_F(Cli, Hilfe) {
    Ergebnis e = Starten({"--help"});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.aus.rfind("Aufruf: tirak-cli", 0), 0u);
    EXPECT_EQ(e.fehler, "");
}

// The overflow is reported on standard error; the lines before it stay, the next term
// is processed, and with every input processed the exit status is 0.
TEST_F(Cli, UeberlaufGehtAufDieFehlerausgabe) {
    Ergebnis e = Starten({}, "1e4000*1e4000\nx\n");
    EXPECT_EQ(e.aus, "f(x)=1e4000*1e4000\n\nf(x)=x\nf '(x)=1\nf '(x)=1\n");
    EXPECT_EQ(e.fehler, "tirak-cli: Überlauf bei Fließkommaoperation\n");
    EXPECT_EQ(e.status, 0);

    // A term whose command failed has no derivation; the next one has.
    e = Starten({"--rechenweg"}, "1e4000*1e4000\nx\n");
    EXPECT_EQ(e.aus, "f(x)=1e4000*1e4000\n\nf(x)=x\nf '(x)=1\nf '(x)=1\nVariable: (x)' = 1\n"
                     "Schulform: f '(x) = 1\n");
    EXPECT_EQ(e.fehler, "tirak-cli: Überlauf bei Fließkommaoperation\n");
    EXPECT_EQ(e.status, 0);
}

// A term of the input field's full length whose derivative would outgrow the node
// limit: the message goes to standard error, the input line stays, the next term is
// processed, and the process ends normally (in the sanitizer build, without a leak).
TEST_F(Cli, KnotengrenzeGehtAufDieFehlerausgabe) {
    const std::string ebenen = [] {
        std::string t;
        for (int i = 0; i < 8190; ++i)
            t += "x^(";
        return t;
    }();
    const std::string turm = ebenen + "x^(x)" + std::string(8191, ')');
    ASSERT_EQ(turm.size(), 32766u); // as long as the input field allows with this pattern
    Ergebnis e = Starten({}, turm + "\nx\n");
    // Written with the fewest parentheses: the innermost power needs none.
    const std::string gelesen = ebenen + "x^x" + std::string(8190, ')');
    EXPECT_EQ(e.aus, "f(x)=" + gelesen + "\n\nf(x)=x\nf '(x)=1\nf '(x)=1\n");
    EXPECT_EQ(e.fehler, "tirak-cli: Term zu groß: die Ableitung hätte mehr als 8000000 Knoten\n");
    EXPECT_EQ(e.status, 0);
}

// Under a cap of 64 MB on the address space: a 40 MB line cannot be read, and a line of
// 4 million summands cannot become a term. Each ends with its German message on
// standard error; the lines before and after are processed as usual.
TEST_F(Cli, ZeileOhneSpeicherEndetAllein) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space cap";
#endif
    const std::string lang(40000000, 'x');
    std::string summen;
    for (int i = 0; i < 4000000; ++i)
        summen += "x+";
    summen += "x";
    const std::string deckel = "ulimit -v 65536; ";
    const std::string meldungen = "tirak-cli: Zeile zu lang: der Speicher reicht nicht aus\n"
                                  "tirak-cli: Term zu groß: der Speicher reicht nicht aus\n";

    Ergebnis e = Starten({}, "x^2\n" + lang + "\n" + summen + "\nsin(x)\n", deckel);
    EXPECT_EQ(e.aus, "f(x)=x^2\nf '(x)=x^2*(1/x*2+ln(x)*0)\nf '(x)=2*x\n\n" + Sinus);
    EXPECT_EQ(e.fehler, meldungen);
    EXPECT_EQ(e.status, 0);

    // The check gives every line its verdict, so that verdicts and lines stay in step.
    e = Starten({"--pruefen"}, "x^2;2*x\n" + lang + "\n" + summen + ";1\nsin(x);cos(x)\n", deckel);
    EXPECT_EQ(e.aus, "Richtig.\nNicht entscheidbar: Zeile zu lang\n"
                     "Nicht entscheidbar: Term zu groß\nRichtig.\n"
                     "2 richtig, 0 falsch, 2 nicht entscheidbar, 0 fehlerhaft\n");
    EXPECT_EQ(e.fehler, meldungen);
    EXPECT_EQ(e.status, 0);
}

long SpitzenspeicherKb(Cli& cli, int zeilen, const std::string& pfad) {
    {
        std::ofstream datei(pfad);
        for (int i = 0; i < zeilen; ++i)
            datei << "x^2*sin(x)\n";
    }
    pid_t kind = fork();
    if (kind == 0) {
        if (!freopen(pfad.c_str(), "r", stdin) || !freopen("/dev/null", "w", stdout)) _exit(127);
        // The sanitizer's quarantine of freed blocks would otherwise grow with the run.
        setenv("ASAN_OPTIONS", "quarantine_size_mb=1:detect_leaks=0", 1);
        execl(TIRAK_CLI, TIRAK_CLI, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    (void)cli;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return verbrauch.ru_maxrss;
}

// The protocol is printed, not kept: ten times the lines need no more memory.
TEST_F(Cli, SpeicherWaechstNichtMitDenZeilen) {
    long wenig = SpitzenspeicherKb(*this, 20000, Pfad("wenig"));
    long viel = SpitzenspeicherKb(*this, 200000, Pfad("viel"));
    EXPECT_LT(viel, wenig + 4096) << wenig << " kB for 20000 lines, " << viel << " kB for 200000";
}

} // namespace
