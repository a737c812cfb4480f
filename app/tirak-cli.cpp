// Command-line front end: each term runs through the same worksheet command as in the
// window, and every protocol line is printed as it is appended.
#include "Arbeitsblatt.h"
#include "Fehlertext.h"
#include "Formeltext.h"
#include "Hinweise.h"
#include "Pruefung.h"
#include "RechenwegText.h"
#include "Zeilenbefehle.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* Aufruf =
    "Aufruf: tirak-cli [--variable NAME] [--vereinfachen | --pruefen | --rechenweg] [--schulform] "
    "[--latex] [--hinweise] [TERM ...]";

int Fehlaufruf(const std::string& meldung) {
    std::cerr << "tirak-cli: " << meldung << '\n' << Aufruf << '\n';
    return 2;
}

void Hilfe() {
    std::cout << Aufruf << "\n\n"
              << "Differenziert jeden TERM nach der Variablen (Vorgabe: x) oder vereinfacht ihn,\n"
                 "wie die Knöpfe \"Differenzieren\" und \"Vereinfachen\" im Fenster von Tirak,\n"
                 "und gibt jede Zeile des gemeinsamen Protokolls aus. Ohne TERM wird je Zeile\n"
                 "der Standardeingabe ein Term gelesen.\n\n"
                 "Mit --pruefen ist jeder TERM (jede Zeile) \"TERM;ABLEITUNG\": die Ableitung\n"
                 "wird mit der richtigen verglichen, das Urteil je Zeile ausgegeben, am Ende\n"
                 "die Zahl der richtigen, falschen, nicht entscheidbaren und fehlerhaften.\n\n"
                 "Mit --rechenweg folgt den Zeilen jedes Terms sein Rechenweg: je Regel eine\n"
                 "Zeile, darunter ihre Teile (u = ..., u' = ...), die Schritte der Teile zwei\n"
                 "Leerzeichen tiefer eingerückt, dann die Ableitung in Schulform und zuletzt\n"
                 "die vereinfachte Ableitung wie im Protokoll.\n\n"
                 "Mit --schulform folgt jedem Block eine Zeile mit dem Ergebnis, wie es im\n"
                 "Schulbuch steht: \"f '(x) = ...\" nach dem Differenzieren, \"    = ...\"\n"
                 "nach dem Vereinfachen.\n\n"
                 "Mit --latex wird jede Zeile des Protokolls als LaTeX ausgegeben (f(x) = …,\n"
                 "f'(x) = …), ebenso die Schulform, der Rechenweg als align*-Block mit einer\n"
                 "Regel je Zeile.\n\n"
                 "  --variable NAME   Variable, nach der differenziert wird\n"
                 "  --vereinfachen    Terme nur vereinfachen\n"
                 "  --pruefen         Ableitungen prüfen\n"
                 "  --rechenweg       nach jeder Ableitung den Rechenweg ausgeben\n"
                 "  --schulform       nach jedem Block das Ergebnis in Schulform ausgeben\n"
                 "  --latex           Zeilen und Rechenweg als LaTeX ausgeben\n"
                 "  --hinweise        auf die Standardfehlerausgabe schreiben, wo ein Term anders\n"
                 "                    gelesen wird, als er aussieht (2x, 0.5, x², sqrt(x))\n"
                 "  --help            diese Hilfe\n"
                 "  --                Ende der Optionen; danach beginnende Terme mit \"-\"\n";
}

// What the command line asks for.
struct TAuftrag {
    std::string variable = "x";
    bool vereinfachen = false;
    bool pruefen = false;
    bool rechenweg = false;
    bool schulform = false;
    bool latex = false;
    bool hinweise = false;
    std::vector<std::string> terme;
};

// Reads the options into `auftrag`. Returns the exit status when the program ends
// here (help shown, or a bad option), and nothing when the terms are to be processed.
std::optional<int> OptionenLesen(int argc, char* argv[], TAuftrag& auftrag) {
    bool optionenEnde = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionenEnde || arg.size() < 2 || arg[0] != '-') {
            auftrag.terme.emplace_back(arg);
        } else if (arg == "--") {
            optionenEnde = true;
        } else if (arg == "--help" || arg == "-h") {
            Hilfe();
            return std::cout.flush() ? 0 : 1;
        } else if (arg == "--vereinfachen") {
            auftrag.vereinfachen = true;
        } else if (arg == "--pruefen") {
            auftrag.pruefen = true;
        } else if (arg == "--rechenweg") {
            auftrag.rechenweg = true;
        } else if (arg == "--schulform") {
            auftrag.schulform = true;
        } else if (arg == "--latex") {
            auftrag.latex = true;
        } else if (arg == "--hinweise") {
            auftrag.hinweise = true;
        } else if (arg == "--variable") {
            if (++i == argc) return Fehlaufruf("--variable braucht einen Namen");
            auftrag.variable = argv[i];
        } else if (arg.substr(0, 11) == "--variable=") {
            auftrag.variable = arg.substr(11);
        } else {
            return Fehlaufruf("unbekannte Option " + std::string(arg));
        }
    }
    if (auftrag.vereinfachen + auftrag.pruefen + auftrag.rechenweg > 1)
        return Fehlaufruf(auftrag.rechenweg
                              ? (auftrag.vereinfachen
                                     ? "--vereinfachen und --rechenweg schließen einander aus"
                                     : "--pruefen und --rechenweg schließen einander aus")
                              : "--vereinfachen und --pruefen schließen einander aus");
    if (auftrag.pruefen && auftrag.schulform)
        return Fehlaufruf("--pruefen und --schulform schließen einander aus");
    if (auftrag.latex && auftrag.pruefen)
        return Fehlaufruf("--pruefen und --latex schließen einander aus");
    if (auftrag.variable.empty() && !auftrag.vereinfachen)
        return Fehlaufruf("ohne Variable kann nicht differenziert werden");
    return std::nullopt;
}

// What reading a line of standard input gave.
enum class TGelesen { Zeile, ZuLang, Ende };

// Reads the next line of standard input into `zeile`. A line that finds no memory is
// skipped up to its end, and the reading goes on behind it. A failure of the input
// itself throws std::ios_base::failure (standard input reports it by exception).
TGelesen ZeileLesen(std::string& zeile) {
    try {
        if (!std::getline(std::cin, zeile)) return TGelesen::Ende;
    } catch (const std::bad_alloc&) {
        std::string().swap(zeile);
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return TGelesen::ZuLang;
    }
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    return TGelesen::Zeile;
}

// Tells on standard error why a line ended early; the output so far goes first, so
// that both streams read in order when they share a terminal.
void Melden(const std::string& meldung) {
    std::cout.flush();
    std::cerr << "tirak-cli: " << meldung << '\n';
}

// Hands every term to `bearbeiten`, from the arguments or else line by line from
// standard input, and flushes the output; a line too long for the memory goes to
// `zuLang` instead. Returns the exit status.
int Durchlaufen(const TAuftrag& auftrag, const std::function<void(const std::string&)>& bearbeiten,
                const std::function<void()>& zuLang) {
    int status = 0;
    if (!auftrag.terme.empty()) {
        for (const std::string& term : auftrag.terme)
            bearbeiten(term);
    } else {
        // Typed input gets its answer line by line; piped input is printed in blocks.
        const bool dialog = isatty(STDIN_FILENO);
        std::string zeile;
        try {
            for (TGelesen g; (g = ZeileLesen(zeile)) != TGelesen::Ende;) {
                if (g == TGelesen::Zeile)
                    bearbeiten(zeile);
                else
                    zuLang();
                if (dialog) std::cout.flush();
            }
        } catch (const std::ios_base::failure&) {
            std::cerr << "tirak-cli: Fehler beim Lesen der Standardeingabe\n";
            status = 1;
        }
    }
    if (!std::cout.flush()) {
        std::cerr << "tirak-cli: Fehler beim Schreiben der Ausgabe\n";
        return 1;
    }
    return status;
}

// Whether the command's protocol has grown beyond `vorher` and ends in its derivative.
bool AbleitungGeschrieben(const TArbeitsblatt& blatt, std::size_t vorher) {
    if (blatt.ProtokollBox.Anzahl() == vorher) return false;
    const std::optional<TProtokollZeile> letzte =
        blatt.ProtokollBox.Eintrag(blatt.ProtokollBox.Anzahl() - 1);
    return letzte && letzte->Art == TZeilenArt::Ableitung;
}

// The derivation that "Differenzieren" formed beside its lines, when it wrote its
// derivative.
void RechenwegAusgeben(const std::optional<TRechenweg>& weg, bool latex) {
    if (!weg) return;
    if (latex) {
        std::cout << RechenwegAlsLatex(*weg) << '\n';
        return;
    }
    for (const std::string& zeile : RechenwegZeilen(*weg))
        std::cout << zeile << '\n';
}

// The school form of the block's last line, when the command wrote its result there.
void SchulformAusgeben(const TArbeitsblatt& blatt, std::size_t vorher, bool latex) {
    if (blatt.ProtokollBox.Anzahl() == vorher) return;
    const std::size_t letzte = blatt.ProtokollBox.Anzahl() - 1;
    if (std::optional<std::string> zeile = latex
                                               ? SchulformZeileAlsLatex(blatt.ProtokollBox, letzte)
                                               : SchulformZeile(blatt.ProtokollBox, letzte))
        std::cout << *zeile << '\n';
}

// Where the term is read otherwise than it looks, told behind its protocol lines.
void HinweiseMelden(const std::string& term) {
    const std::vector<THinweis> hinweise = Lesehinweise(term);
    if (hinweise.empty()) return;
    std::cout.flush();
    for (const THinweis& h : hinweise)
        std::cerr << "tirak-cli: Hinweis: " << h.Text << '\n';
}

// Runs the command on every term and prints every protocol line.
int BefehleAusfuehren(const TAuftrag& auftrag) {
    TArbeitsblatt blatt(false);
    blatt.VarEdit = Kleinschreibung(auftrag.variable);
    blatt.VarEditChange();
    if (auftrag.latex) {
        blatt.ProtokollBox.ZeileAngehaengt = [&blatt](const std::string&) {
            const TProtokoll& p = blatt.ProtokollBox;
            if (std::optional<TProtokollZeile> z = p.Eintrag(p.Anzahl() - 1))
                std::cout << ZeileAlsLatex(*z) << '\n';
        };
    } else {
        blatt.ProtokollBox.ZeileAngehaengt = [](const std::string& zeile) {
            std::cout << zeile << '\n';
        };
    }
    return Durchlaufen(
        auftrag,
        [&](const std::string& term) {
            try {
                blatt.FunktionEdit = Kleinschreibung(term);
                const std::size_t vorher = blatt.ProtokollBox.Anzahl();
                if (auftrag.vereinfachen) {
                    blatt.Vereinfachen();
                    if (auftrag.schulform) SchulformAusgeben(blatt, vorher, auftrag.latex);
                } else if (auftrag.rechenweg) {
                    // One road for the lines and the steps.
                    std::optional<TRechenweg> weg;
                    try {
                        weg = blatt.DifferenzierenMitRechenweg();
                    } catch (...) {
                        // The steps failed after the command's lines: its school form
                        // stands before the error, as it does for the command alone.
                        if (auftrag.schulform && AbleitungGeschrieben(blatt, vorher))
                            SchulformAusgeben(blatt, vorher, auftrag.latex);
                        throw;
                    }
                    if (auftrag.schulform) SchulformAusgeben(blatt, vorher, auftrag.latex);
                    RechenwegAusgeben(weg, auftrag.latex);
                } else {
                    blatt.Differenzieren();
                    if (auftrag.schulform) SchulformAusgeben(blatt, vorher, auftrag.latex);
                }
            } catch (const std::exception& e) {
                // The term has been processed: its lines so far stand, the error is
                // told, and the next term follows with the memory of this one given back.
                std::string().swap(blatt.FunktionEdit);
                Melden(FehlerText(e));
            }
            // The hints follow also a term whose command failed.
            try {
                if (auftrag.hinweise) HinweiseMelden(term);
            } catch (const std::exception& e) {
                Melden(FehlerText(e));
            }
        },
        [] { Melden(ZeileZuLangMeldung); });
}

// Judges every "TERM;ABLEITUNG", prints each verdict and then the summary; a line
// without ";" counts as faulty. Every symbol but the variable starts at 1.
int PruefungenAusfuehren(const TAuftrag& auftrag) {
    const std::string variable = Kleinschreibung(auftrag.variable);
    int richtig = 0, falsch = 0, offen = 0, fehlerhaft = 0;
    auto zaehlen = [&](const TUrteil& urteil) {
        switch (urteil.Art) {
        case TUrteilArt::Richtig:
        case TUrteilArt::Gleichwertig: ++richtig; break;
        case TUrteilArt::Falsch: ++falsch; break;
        case TUrteilArt::NichtEntscheidbar: ++offen; break;
        case TUrteilArt::Fehlerhaft: ++fehlerhaft; break;
        }
        std::cout << MitHinweisen(urteil.Text, urteil.Hinweise) << '\n';
    };
    // A line that cannot be judged for want of memory still gets its verdict line, so
    // that the verdicts stand line by line beside the input.
    auto ausgefallen = [&](const char* urteil, const std::string& meldung) {
        Melden(meldung);
        zaehlen({TUrteilArt::NichtEntscheidbar, urteil});
    };
    int status = Durchlaufen(
        auftrag,
        [&](const std::string& zeile) {
            TUrteil urteil{TUrteilArt::Fehlerhaft, FehlerZeile};
            try {
                std::size_t trenner = zeile.find(';');
                if (trenner != std::string::npos)
                    urteil = AbleitungPruefen(zeile.substr(0, trenner), zeile.substr(trenner + 1),
                                              variable, {});
            } catch (const std::exception& e) {
                if (ZuGross(e)) {
                    ausgefallen("Nicht entscheidbar: Term zu groß", FehlerText(e));
                    return;
                }
                // As for a command: the error is told, the line counts as faulty, and
                // the next line follows.
                Melden(FehlerText(e));
                ++fehlerhaft;
                return;
            }
            zaehlen(urteil);
        },
        [&] { ausgefallen("Nicht entscheidbar: Zeile zu lang", ZeileZuLangMeldung); });
    std::cout << richtig << " richtig, " << falsch << " falsch, " << offen
              << " nicht entscheidbar, " << fehlerhaft << " fehlerhaft\n";
    if (!std::cout.flush() && status == 0) {
        std::cerr << "tirak-cli: Fehler beim Schreiben der Ausgabe\n";
        return 1;
    }
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    // Piped input is read in blocks; the output is flushed where a dialog needs it.
    std::cin.tie(nullptr);
    // A failure of the input itself is told apart from a line that finds no memory.
    std::cin.exceptions(std::ios::badbit);
    TAuftrag auftrag;
    if (std::optional<int> ende = OptionenLesen(argc, argv, auftrag)) return *ende;
    return auftrag.pruefen ? PruefungenAusfuehren(auftrag) : BefehleAusfuehren(auftrag);
}
