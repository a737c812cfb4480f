// Command-line front end: each term runs through the same worksheet command as in the
// window, and every protocol line is printed as it is appended.
#include "Arbeitsblatt.h"
#include "Aufgaben.h"
#include "Fehlertext.h"
#include "Formeltext.h"
#include "Hinweise.h"
#include "Kurvendiskussion.h"
#include "Loesungsbefehl.h"
#include "Optionen.h"
#include "Pruefung.h"
#include "RechenwegText.h"
#include "Zeilenbefehle.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <poll.h>
#include <streambuf>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The most exercises one sheet holds.
constexpr int MeisteAufgaben = 50;

// Standard output with a buffer of its own, so that a failed write keeps its reason
// and the run stops there instead of computing output that no one receives.
class TStandardausgabe : public std::streambuf {
  public:
    TStandardausgabe() { setp(puffer_.data(), puffer_.data() + puffer_.size()); }

    // errno of the first failed write; 0 while every write succeeded.
    int Fehler() const { return fehler_; }

    // Whether output waits and the last write is longer ago than a reader should wait:
    // a slow run shows its lines as it goes, and a reader that has gone is noticed soon.
    bool Faellig() const {
        return pptr() != pbase() && std::chrono::steady_clock::now() - zuletzt_ > Frist;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!Leeren()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Leeren() ? 0 : -1; }

  private:
    static constexpr std::chrono::milliseconds Frist{100};

    // Writes out the buffer; after the first failure nothing more is written.
    bool Leeren() {
        for (const char* p = pbase(); fehler_ == 0 && p < pptr();) {
            const ssize_t n = write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
            if (n > 0) {
                p += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // An output left non-blocking by another program: wait until it takes more.
                pollfd bereit{STDOUT_FILENO, POLLOUT, 0};
                poll(&bereit, 1, -1);
            } else if (n == 0 || errno != EINTR) {
                fehler_ = n < 0 ? errno : EIO;
            }
        }
        setp(puffer_.data(), puffer_.data() + puffer_.size());
        zuletzt_ = std::chrono::steady_clock::now();
        return fehler_ == 0;
    }

    std::array<char, 65536> puffer_{};
    int fehler_ = 0;
    std::chrono::steady_clock::time_point zuletzt_ = std::chrono::steady_clock::now();
};

TStandardausgabe& Ausgabe() {
    static TStandardausgabe ausgabe;
    return ausgabe;
}

// Why a write failed, in the user's words.
std::string SchreibGrund(int fehler) {
    switch (fehler) {
    case EPIPE: return "der Empfänger hat die Ausgabe geschlossen";
    case EBADF: return "die Standardausgabe ist geschlossen oder nicht zum Schreiben geöffnet";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "das Kontingent auf dem Datenträger ist erschöpft";
    case EFBIG: return "die Datei würde zu groß";
    case EIO: return "Ein-/Ausgabefehler des Geräts";
    default: return "Systemfehler " + std::to_string(fehler);
    }
}

// Tells why the output failed; returns the exit status.
int Schreibfehler() {
    std::cerr << "tirak-cli: Fehler beim Schreiben der Ausgabe";
    if (Ausgabe().Fehler() != 0) std::cerr << ": " << SchreibGrund(Ausgabe().Fehler());
    std::cerr << '\n';
    return 1;
}

int Fehlaufruf(const std::string& meldung) {
    std::cerr << "tirak-cli: " << meldung << '\n' << AufrufText(CliText());
    return 2;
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
    bool heft = false;
    bool loesen = false;
    bool kurvendiskussion = false;
    int stellen = 10; // of an approximate solution, after the point
    std::vector<std::string> terme;
    // An exercise sheet in place of the commands: the count, or nothing.
    std::optional<int> aufgaben;
    TThema thema = TThema::Gemischt;
    int stufe = 1;
    std::uint64_t saat = 1;
    bool loesungen = false;
    bool blattOption = false; // --thema, --stufe, --saat or --loesungen given
    // Every option with a value as given, in order; of one name given twice, the last
    // counts.
    std::vector<std::pair<std::string, std::string>> werte;
    bool Gegeben(std::string_view name) const {
        for (const auto& [n, w] : werte)
            if (n == name) return true;
        return false;
    }
};

// A whole number from `von` to `bis`, the whole text read.
template <class Zahl> std::optional<Zahl> ZahlLesen(std::string_view text, Zahl von, Zahl bis) {
    Zahl z{};
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), z);
    if (fehler != std::errc() || ende != text.data() + text.size() || z < von || z > bis)
        return std::nullopt;
    return z;
}

// The value of an option of the sheet, from "--name WERT" or "--name=WERT".
std::optional<std::string_view> OptionsWert(int argc, char* argv[], int& i, std::string_view name) {
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 == argc) return std::nullopt;
        return std::string_view(argv[++i]);
    }
    return arg.substr(name.size() + 1);
}

// Tells for each option given more than once which value counts: the last one.
void MehrfachMelden(const TAuftrag& auftrag) {
    const auto& werte = auftrag.werte;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        auto gleich = [&](const auto& w) { return w.first == werte[i].first; };
        if (std::none_of(werte.begin(), werte.begin() + i, gleich) ||
            std::any_of(werte.begin() + i + 1, werte.end(), gleich))
            continue;
        std::cerr << "tirak-cli: " << werte[i].first << " mehrmals angegeben; es gilt der letzte "
                  << "Wert „" << werte[i].second << "“\n";
    }
}

bool IstOption(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                           arg[name.size()] == '=');
}

// Reads an option of the sheet; an error text when its value is bad, else empty.
std::optional<std::string> BlattOptionLesen(int argc, char* argv[], int& i, TAuftrag& auftrag) {
    const std::string_view arg = argv[i];
    if (IstOption(arg, "--aufgaben")) {
        const std::optional<std::string_view> wert = OptionsWert(argc, argv, i, "--aufgaben");
        if (wert) auftrag.werte.emplace_back("--aufgaben", *wert);
        std::optional<int> n = wert ? ZahlLesen(*wert, 1, MeisteAufgaben) : std::nullopt;
        if (!n) return "--aufgaben braucht eine Anzahl von 1 bis " + std::to_string(MeisteAufgaben);
        auftrag.aufgaben = n;
        return std::string();
    }
    auftrag.blattOption = true;
    if (IstOption(arg, "--thema")) {
        const std::optional<std::string_view> wert = OptionsWert(argc, argv, i, "--thema");
        if (wert) auftrag.werte.emplace_back("--thema", *wert);
        if (!wert) return "--thema braucht einen Namen; Themen: " + Themenliste();
        const std::optional<TThema> thema = ThemaAusName(*wert);
        if (!thema)
            return "unbekanntes Thema \"" + std::string(*wert) + "\"; Themen: " + Themenliste();
        auftrag.thema = *thema;
    } else if (IstOption(arg, "--stufe")) {
        const std::optional<std::string_view> wert = OptionsWert(argc, argv, i, "--stufe");
        if (wert) auftrag.werte.emplace_back("--stufe", *wert);
        const std::optional<int> s = wert ? ZahlLesen(*wert, 1, HoechsteStufe) : std::nullopt;
        if (!s) return std::string("--stufe braucht eine Stufe von 1 bis 3");
        auftrag.stufe = *s;
    } else if (IstOption(arg, "--saat")) {
        const std::optional<std::string_view> wert = OptionsWert(argc, argv, i, "--saat");
        if (wert) auftrag.werte.emplace_back("--saat", *wert);
        const std::optional<std::uint64_t> k =
            wert ? ZahlLesen<std::uint64_t>(*wert, 0, UINT64_MAX) : std::nullopt;
        if (!k) return std::string("--saat braucht eine ganze Zahl ab 0");
        auftrag.saat = *k;
    } else if (arg == "--loesungen") {
        auftrag.loesungen = true;
    } else {
        return std::nullopt;
    }
    return std::string();
}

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
            std::cout << HilfeText(CliText());
            return 0;
        } else if (arg == "--version") {
            std::cout << VersionText(CliText());
            return 0;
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
        } else if (arg == "--loesen") {
            auftrag.loesen = true;
        } else if (arg == "--kurvendiskussion") {
            auftrag.kurvendiskussion = true;
        } else if (IstOption(arg, "--stellen")) {
            const std::optional<std::string_view> wert = OptionsWert(argc, argv, i, "--stellen");
            const std::optional<int> n = wert ? ZahlLesen(*wert, 1, 60) : std::nullopt;
            if (!n) return Fehlaufruf("--stellen braucht eine Anzahl von 1 bis 60");
            auftrag.werte.emplace_back("--stellen", *wert);
            auftrag.stellen = *n;
        } else if (arg == "--hinweise") {
            auftrag.hinweise = true;
        } else if (arg == "--heft") {
            auftrag.heft = true;
        } else if (arg == "--variable") {
            if (++i == argc) return Fehlaufruf("--variable braucht einen Namen");
            auftrag.variable = argv[i];
            auftrag.werte.emplace_back("--variable", auftrag.variable);
        } else if (arg.substr(0, 11) == "--variable=") {
            auftrag.variable = arg.substr(11);
            auftrag.werte.emplace_back("--variable", auftrag.variable);
        } else if (std::optional<std::string> fehler = BlattOptionLesen(argc, argv, i, auftrag)) {
            if (!fehler->empty()) return Fehlaufruf(*fehler);
        } else {
            return Fehlaufruf("unbekannte Option " + std::string(arg));
        }
    }
    if (auftrag.aufgaben) {
        // The sheet's terms are always in x, so a variable would have no effect either.
        const char* fremd = auftrag.vereinfachen            ? "--vereinfachen"
                            : auftrag.pruefen               ? "--pruefen"
                            : auftrag.rechenweg             ? "--rechenweg"
                            : auftrag.schulform             ? "--schulform"
                            : auftrag.hinweise              ? "--hinweise"
                            : auftrag.heft                  ? "--heft"
                            : auftrag.loesen                ? "--loesen"
                            : auftrag.kurvendiskussion      ? "--kurvendiskussion"
                            : auftrag.Gegeben("--stellen")  ? "--stellen"
                            : auftrag.Gegeben("--variable") ? "--variable"
                                                            : nullptr;
        if (fremd)
            return Fehlaufruf("--aufgaben geht nur mit --thema, --stufe, --saat, --loesungen "
                              "und --latex, nicht mit " +
                              std::string(fremd));
        if (!auftrag.terme.empty()) return Fehlaufruf("--aufgaben nimmt keine Terme");
        return std::nullopt;
    }
    if (auftrag.blattOption)
        return Fehlaufruf("--thema, --stufe, --saat und --loesungen gehen nur mit --aufgaben");
    if (auftrag.loesen && (auftrag.vereinfachen || auftrag.pruefen || auftrag.rechenweg ||
                           auftrag.schulform || auftrag.hinweise || auftrag.heft))
        return Fehlaufruf("--loesen geht nur mit --variable, --stellen und --latex");
    if (auftrag.kurvendiskussion &&
        (auftrag.loesen || auftrag.vereinfachen || auftrag.pruefen || auftrag.rechenweg ||
         auftrag.schulform || auftrag.hinweise || auftrag.heft || auftrag.Gegeben("--stellen")))
        return Fehlaufruf("--kurvendiskussion geht nur mit --variable und --latex");
    if (auftrag.Gegeben("--stellen") && !auftrag.loesen)
        return Fehlaufruf("--stellen geht nur mit --loesen");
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
    if (auftrag.hinweise && auftrag.pruefen)
        return Fehlaufruf("--pruefen und --hinweise schließen einander aus (jedes Urteil nennt "
                          "seine Hinweise schon)");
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
// that both streams read in order when they share a terminal. A run whose output
// failed ends with that error alone.
void Melden(const std::string& meldung) {
    if (!std::cout.flush()) return;
    std::cerr << "tirak-cli: " << meldung << '\n';
}

// Hands every term to `bearbeiten`, from the arguments or else line by line from
// standard input, until the first failed write of the output; a line too long for the
// memory goes to `zuLang` instead. Returns the exit status of the reading.
int Durchlaufen(const TAuftrag& auftrag, const std::function<void(const std::string&)>& bearbeiten,
                const std::function<void()>& zuLang) {
    // Typed input gets its answer line by line; other output waits for its block, or for
    // a slow run until it is due.
    const bool dialog = auftrag.terme.empty() && isatty(STDIN_FILENO);
    auto weiter = [dialog] {
        if (dialog || Ausgabe().Faellig()) std::cout.flush();
        return static_cast<bool>(std::cout);
    };
    if (!auftrag.terme.empty()) {
        for (const std::string& term : auftrag.terme) {
            bearbeiten(term);
            if (!weiter()) break;
        }
        return 0;
    }
    std::string zeile;
    try {
        for (TGelesen g; (g = ZeileLesen(zeile)) != TGelesen::Ende;) {
            if (g == TGelesen::Zeile)
                bearbeiten(zeile);
            else
                zuLang();
            if (!weiter()) break;
        }
    } catch (const std::ios_base::failure&) {
        std::cerr << "tirak-cli: Fehler beim Lesen der Standardeingabe\n";
        return 1;
    }
    return 0;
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
// From the command's own reading where it had one; else the text is read for them.
void HinweiseMelden(const std::string& term, const TArbeitsblatt& blatt) {
    const std::optional<TLesung>& lesung = blatt.LetzteLesung();
    const std::vector<THinweis> hinweise = lesung && lesung->Eingabe == Kleinschreibung(term)
                                               ? Lesehinweise(*lesung)
                                               : Lesehinweise(term);
    if (hinweise.empty() || !std::cout.flush()) return;
    for (const THinweis& h : hinweise)
        std::cerr << "tirak-cli: Hinweis: " << h.Text << '\n';
}

// Runs the command on every term and prints every protocol line.
int BefehleAusfuehren(const TAuftrag& auftrag) {
    TArbeitsblatt blatt(false);
    blatt.VarEdit = Kleinschreibung(auftrag.variable);
    blatt.VarEditChange();
    blatt.WieImHeft = auftrag.heft;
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
            } catch (const TBefehlsfehler& e) {
                // The term has been processed: its lines so far stand, the error is
                // told, and the next term follows with the memory of this one given back.
                std::string().swap(blatt.FunktionEdit);
                Melden(e.Meldung());
            } catch (const std::bad_alloc&) {
                std::string().swap(blatt.FunktionEdit);
                Melden(SpeicherMeldung);
            } catch (const std::length_error&) {
                std::string().swap(blatt.FunktionEdit);
                Melden(SpeicherMeldung);
            }
            // The hints follow also a term whose command failed.
            if (auftrag.hinweise)
                if (std::optional<std::string> fehler =
                        BefehlsfehlerText([&] { HinweiseMelden(term, blatt); }))
                    Melden(*fehler);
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
            if (std::optional<TBefehlsabbruch> abbruch = Befehlsabbruch([&] {
                    std::size_t trenner = zeile.find(';');
                    if (trenner != std::string::npos)
                        urteil =
                            AbleitungPruefen(zeile.substr(0, trenner), zeile.substr(trenner + 1),
                                             variable, {}, -10, 10, {auftrag.heft, auftrag.heft});
                })) {
                if (abbruch->ZuGross) {
                    ausgefallen("Nicht entscheidbar: Term zu groß", abbruch->Text);
                    return;
                }
                // As for a command: the error is told, the line counts as faulty, and
                // the next line follows.
                Melden(abbruch->Text);
                ++fehlerhaft;
                return;
            }
            zaehlen(urteil);
        },
        [&] { ausgefallen("Nicht entscheidbar: Zeile zu lang", ZeileZuLangMeldung); });
    std::cout << richtig << " richtig, " << falsch << " falsch, " << offen
              << " nicht entscheidbar, " << fehlerhaft << " fehlerhaft\n";
    return status;
}

// Solves every equation: its steps, then its solutions, one a line, or its error.
int GleichungenLoesen(const TAuftrag& auftrag) {
    const std::string variable = Kleinschreibung(auftrag.variable);
    return Durchlaufen(
        auftrag,
        [&](const std::string& zeile) {
            std::optional<TLoesung> loesung;
            if (std::optional<std::string> fehler = BefehlsfehlerText([&] {
                    TLoesenWunsch wunsch;
                    wunsch.Stellen = auftrag.stellen;
                    loesung = TextLoesen(Kleinschreibung(zeile), variable, wunsch);
                })) {
                Melden(*fehler);
                return;
            }
            if (!loesung) {
                std::cout << FehlerZeile << '\n';
                return;
            }
            if (auftrag.latex) {
                std::cout << LoesungsLatex(*loesung) << '\n';
                return;
            }
            for (const std::string& z : LoesungsZeilen(*loesung))
                std::cout << z << '\n';
        },
        [] { Melden(ZeileZuLangMeldung); });
}

// Analyses every function: the write-up as lines, or its error; with --latex all of
// them in one LaTeX document, one section and page each.
int KurvenDiskutieren(const TAuftrag& auftrag) {
    const std::string variable = Kleinschreibung(auftrag.variable);
    bool begonnen = false;
    auto abschnitt = [&] {
        std::cout << (begonnen ? "\\newpage\n" : KurvendiskussionLatexKopf());
        begonnen = true;
    };
    const int status = Durchlaufen(
        auftrag,
        [&](const std::string& zeile) {
            std::optional<TKurvendiskussion> k;
            if (std::optional<std::string> fehler = BefehlsfehlerText(
                    [&] { k = Kurvendiskussion(Kleinschreibung(zeile), variable); })) {
                Melden(*fehler);
                return;
            }
            if (!k) {
                if (auftrag.latex) abschnitt();
                std::cout << FehlerZeile << (auftrag.latex ? "\n\n" : "\n");
                return;
            }
            if (auftrag.latex) {
                abschnitt();
                std::cout << KurvendiskussionLatexTeil(*k);
                return;
            }
            for (const std::string& z : KurvendiskussionZeilen(*k))
                std::cout << z << '\n';
        },
        [] { Melden(ZeileZuLangMeldung); });
    if (begonnen) std::cout << KurvendiskussionLatexFuss();
    return status;
}

// Writes the sheet of exercises.
int BlattAusgeben(const TAuftrag& auftrag) {
    const std::vector<TAufgabe> aufgaben = AufgabenBilden(
        auftrag.thema, auftrag.stufe, static_cast<std::size_t>(*auftrag.aufgaben), auftrag.saat);
    if (aufgaben.size() < static_cast<std::size_t>(*auftrag.aufgaben))
        std::cerr << "tirak-cli: nur " << aufgaben.size() << " verschiedene Aufgaben zu "
                  << ThemaName(auftrag.thema) << ", Stufe " << auftrag.stufe << '\n';
    std::cout << (auftrag.latex ? AufgabenblattLatex(aufgaben, auftrag.thema, auftrag.stufe,
                                                     auftrag.loesungen)
                                : AufgabenblattText(aufgaben, auftrag.loesungen));
    return 0;
}

// Standard output goes through Ausgabe() while the program runs; the library's own
// buffer is put back before the statics end, since the flush at exit uses it.
struct TAusgabeEinsetzen {
    std::streambuf* alt = std::cout.rdbuf(&Ausgabe());
    ~TAusgabeEinsetzen() { std::cout.rdbuf(alt); }
};

int Ausfuehren(int argc, char* argv[]) {
    TAuftrag auftrag;
    if (std::optional<int> ende = OptionenLesen(argc, argv, auftrag)) return *ende;
    MehrfachMelden(auftrag);
    if (auftrag.aufgaben) return BlattAusgeben(auftrag);
    if (auftrag.loesen) return GleichungenLoesen(auftrag);
    if (auftrag.kurvendiskussion) return KurvenDiskutieren(auftrag);
    return auftrag.pruefen ? PruefungenAusfuehren(auftrag) : BefehleAusfuehren(auftrag);
}

} // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    const TAusgabeEinsetzen einsetzen;
    // Piped input is read in blocks; the output is flushed where a dialog needs it.
    std::cin.tie(nullptr);
    // A failure of the input itself is told apart from a line that finds no memory.
    std::cin.exceptions(std::ios::badbit);
    const int status = Ausfuehren(argc, argv);
    // Every run's output, the help's too, ends here: a failed write is an error.
    if (!std::cout.flush()) return Schreibfehler();
    return status;
}
