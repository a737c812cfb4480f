// The built programs' --help and --version against the manual pages built beside them:
// usage, paragraphs, options and version must say the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Each program runs through the shell, and its help text and the roff source of its page are
// parsed separately into parallel lists of usage lines, paragraphs, options and descriptions. Both
// parsers undo line wrapping and the page parser also strips markup, so the tests can compare
// plain strings entry by entry. A further test compares the version output with the page's head,
// and the last one lets groff check the page. The tests run once for each entry of the program
// table, whose name also selects the page.
struct Lauf {
    std::string aus;
    int status;
};

// The shell interprets befehl, so callers quote paths and add 2>&1 themselves if they want stderr
// in aus. Status stays -1 if the pipe cannot be opened or the shell does not exit normally.
Lauf Ausfuehren(const std::string& befehl) {
    Lauf lauf{"", -1};
    FILE* rohr = popen(befehl.c_str(), "r");
    if (!rohr) return lauf;
    char puffer[4096];
    for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, rohr)) > 0;)
        lauf.aus.append(puffer, n);
    // Reading to the end comes first, so the child cannot block on a full pipe while pclose waits
    // for it.
    const int roh = pclose(rohr);
    lauf.status = WIFEXITED(roh) ? WEXITSTATUS(roh) : -1;
    return lauf;
}

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);)
        zeilen.push_back(zeile);
    return zeilen;
}

// A roff line as it reads: fonts and escapes dropped.
std::string Klartext(const std::string& roff) {
    std::string r;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        // A backslash that ends the line has nothing to escape and is kept. Otherwise
        // \fB\-\-name\fR WERT becomes --name WERT.
        if (roff[i] != '\\' || i + 1 == roff.size()) {
            r += roff[i];
            continue;
        }
        const char c = roff[++i];
        if (c == 'f')
            ++i; // \fB, \fI, \fR
        else if (c == '-')
            r += '-';
        else if (c == 'e')
            r += '\\';
        else if (c != '&')
            r += c;
    }
    return r;
}

// What --help says, read back from its layout.
struct THilfe {
    std::vector<std::string> aufruf;
    std::vector<std::string> absaetze;       // each joined to one line
    std::vector<std::string> optionen;       // "--name WERT"
    std::vector<std::string> beschreibungen; // each joined to one line
};

// Branch order matters: usage and option lines are recognised by their indentation before the rest
// counts as paragraph text, and an empty line closes a paragraph.
THilfe HilfeLesen(const std::string& text) {
    THilfe h;
    std::string absatz;
    for (const std::string& zeile : Zeilen(text)) {
        if (zeile.rfind("Aufruf: ", 0) == 0) {
            h.aufruf.push_back(zeile.substr(8));
        } else if (h.absaetze.empty() && absatz.empty() && zeile.rfind("       tirak", 0) == 0) {
            h.aufruf.push_back(zeile.substr(7));
        } else if (zeile.rfind("  -", 0) == 0) {
            // The name ends at the first double blank, so the single blank before WERT stays in
            // it. For "  --help  Text" ende is 8, giving --help and Text. The description must
            // start on this line, otherwise the second substr throws.
            const std::size_t ende = zeile.find("  ", 2);
            h.optionen.push_back(zeile.substr(2, ende - 2));
            h.beschreibungen.push_back(zeile.substr(zeile.find_first_not_of(' ', ende)));
        } else if (zeile.rfind("    ", 0) == 0 && !h.optionen.empty()) {
            h.beschreibungen.back() += " " + zeile.substr(zeile.find_first_not_of(' '));
        } else if (zeile.empty()) {
            if (!absatz.empty()) h.absaetze.push_back(absatz);
            absatz.clear();
        } else {
            absatz += (absatz.empty() ? "" : " ") + zeile;
        }
    }
    return h;
}

// What the manual page says, by its sections.
struct TSeite {
    std::string kopf; // the .TH line
    std::vector<std::string> aufruf;
    std::vector<std::string> absaetze;
    std::vector<std::string> optionen;
    std::vector<std::string> beschreibungen;
};

// A file that cannot be opened yields an empty TSeite, which then fails the comparisons in the
// tests.
TSeite SeiteLesen(const std::string& pfad) {
    std::ifstream datei(pfad);
    TSeite s;
    std::string abschnitt, absatz;
    bool kopfFolgt = false;
    // Text of other sections is gathered too, but discarded here.
    auto absatzEnde = [&] {
        if (!absatz.empty() && (abschnitt == "BESCHREIBUNG" || abschnitt == "BETRIEBSARTEN"))
            s.absaetze.push_back(absatz);
        absatz.clear();
    };
    for (std::string zeile; std::getline(datei, zeile);) {
        if (zeile.rfind(".TH ", 0) == 0) {
            s.kopf = zeile;
        } else if (zeile.rfind(".SH ", 0) == 0) {
            // This must precede the change of abschnitt, because the pending paragraph belongs to
            // the old section.
            absatzEnde();
            abschnitt = zeile.substr(4);
        } else if (zeile == ".PP") {
            absatzEnde();
        } else if (zeile == ".TP") {
            kopfFolgt = true;
        } else if (zeile[0] == '.') {
            // Other macro lines are dropped together with any text on them.
            continue;
        } else if (abschnitt == "ÜBERSICHT") {
            s.aufruf.push_back(Klartext(zeile));
        } else if (abschnitt == "OPTIONEN" && kopfFolgt) {
            s.optionen.push_back(Klartext(zeile));
            // The empty entry keeps both lists the same length and gives the following text lines
            // something to append to.
            s.beschreibungen.emplace_back();
            kopfFolgt = false;
        } else if (abschnitt == "OPTIONEN") {
            s.beschreibungen.back() +=
                (s.beschreibungen.back().empty() ? "" : " ") + Klartext(zeile);
        } else {
            absatz += (absatz.empty() ? "" : " ") + Klartext(zeile);
        }
    }
    // No macro follows the last paragraph, so it is closed here.
    absatzEnde();
    return s;
}

// The page writes the help's phrases as sentences.
std::string AlsSatz(std::string text) {
    // Only ASCII letters change: "zeigt" becomes "Zeigt.", while a leading umlaut stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text + ".";
}

struct TProgramm {
    const char* name;
    const char* pfad;
};

// GoogleTest finds this by argument lookup and would otherwise print the struct's raw bytes.
void PrintTo(const TProgramm& programm, std::ostream* aus) {
    *aus << programm.name;
}

class Handbuch : public testing::TestWithParam<TProgramm> {};

TEST_P(Handbuch, SagtDasselbeWieDieHilfe) {
    const TProgramm p = GetParam();
    const Lauf hilfe = Ausfuehren(std::string("'") + p.pfad + "' --help");
    ASSERT_EQ(hilfe.status, 0);
    const THilfe h = HilfeLesen(hilfe.aus);
    const TSeite s = SeiteLesen(std::string(TIRAK_HANDBUCH) + "/" + p.name + ".1");

    // Without these assertions, two empty lists would compare equal and the test would pass
    // without checking anything.
    ASSERT_FALSE(h.aufruf.empty());
    EXPECT_EQ(s.aufruf, h.aufruf);
    ASSERT_FALSE(h.absaetze.empty());
    EXPECT_EQ(s.absaetze, h.absaetze);
    ASSERT_FALSE(h.optionen.empty());
    EXPECT_EQ(s.optionen, h.optionen);
    // The loop indexes both lists, so a difference in length has to stop the test first.
    ASSERT_EQ(s.beschreibungen.size(), h.beschreibungen.size());
    for (std::size_t i = 0; i < h.beschreibungen.size(); ++i)
        EXPECT_EQ(s.beschreibungen[i], AlsSatz(h.beschreibungen[i])) << h.optionen[i];
    for (const char* option : {"--help", "--version"})
        EXPECT_NE(std::find(h.optionen.begin(), h.optionen.end(), option), h.optionen.end())
            << option;
}

// --version needs no display, and the page's head names the same version.
TEST_P(Handbuch, VersionDesBaus) {
    const TProgramm p = GetParam();
    // With xcb forced and no display set, starting the Qt GUI would fail. Merging stderr makes any
    // stray message break the exact comparison.
    const Lauf version =
        Ausfuehren(std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '") + p.pfad +
                   "' --version 2>&1");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.aus, std::string(p.name) + " " + TIRAK_VERSION_ERWARTET + "\n");
    const TSeite s = SeiteLesen(std::string(TIRAK_HANDBUCH) + "/" + p.name + ".1");
    // The quotes are part of the search, so a longer version with the same beginning does not
    // match.
    EXPECT_NE(s.kopf.find("\"Tirak " TIRAK_VERSION_ERWARTET "\""), std::string::npos) << s.kopf;
}

// groff reads the page without a warning.
TEST_P(Handbuch, GroffOhneWarnung) {
    if (Ausfuehren("command -v groff").status != 0) GTEST_SKIP() << "groff fehlt";
    // -z suppresses the formatted page, so the output holds only messages, and -ww enables all
    // warnings.
    const Lauf lauf = Ausfuehren(std::string("groff -man -Tutf8 -K utf8 -ww -z '") +
                                 TIRAK_HANDBUCH + "/" + GetParam().name + ".1' 2>&1");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "");
}

std::vector<TProgramm> Programme() {
    std::vector<TProgramm> p{{"tirak-cli", TIRAK_CLI}};
#ifdef TIRAK_FENSTER
    p.push_back({"tirak", TIRAK_FENSTER});
#endif
    return p;
}

// GoogleTest does not accept a hyphen in parameter names, so tirak-cli becomes tirak_cli.
std::string TestName(const testing::TestParamInfo<TProgramm>& programm) {
    std::string name = programm.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programme, Handbuch, testing::ValuesIn(Programme()), TestName);

} // namespace
