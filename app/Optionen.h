// The one table of each program's options and texts: `--help` is written from it at run
// time and the manual page at build time (tirak-handbuch), so that the two agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One option as `--help` lists it; its description in the lines the help wraps it to.
struct TOption {
    std::string Name;
    std::string Wert; // the value's placeholder ("NAME"), empty for a switch
    std::vector<std::string> Zeilen;
};

// A paragraph of the help; the manual page puts it under its section.
struct TAbsatz {
    enum class TAbschnitt { Beschreibung, Betriebsarten };
    TAbschnitt Abschnitt;
    std::vector<std::string> Zeilen;
};

// What the manual page says beyond the help: one meaning each.
struct TEintrag {
    std::string Was;
    std::string Bedeutung;
};

struct TProgrammtext {
    std::string Programm;
    std::string Kurz;                // the manual page's NAME line after the dash
    std::vector<std::string> Aufruf; // the usage lines, without "Aufruf: "
    std::vector<TAbsatz> Absaetze;
    std::vector<TOption> Optionen;
    // Only in the manual page.
    std::vector<TEintrag> Status;
    std::vector<TEintrag> Beispiele; // the command and what it does
    std::vector<std::string> SieheAuch;
};

// The build's one version number.
std::string_view TirakVersion();

// The exercises' topics as the help and the errors list them.
std::string Themenliste();

const TProgrammtext& CliText();
const TProgrammtext& FensterText();

// "Aufruf: tirak-cli ...", the continuation lines under it, each line ending in "\n".
std::string AufrufText(const TProgrammtext& text);
// The whole `--help`.
std::string HilfeText(const TProgrammtext& text);
// "tirak-cli 1.0\n".
std::string VersionText(const TProgrammtext& text);
// The manual page in roff (man(7)); `datum` as YYYY-MM-DD.
std::string Handbuchseite(const TProgrammtext& text, std::string_view datum);
