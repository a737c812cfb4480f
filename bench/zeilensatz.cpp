// The typeset views of protocol lines, written out for comparing two builds byte for
// byte (cmp): every line of standard input is a term, differentiated by the variable
// given as the argument, or simplified for "--vereinfachen". For every protocol line
// with a term: the formula tooltip's and the Formel window's stages as their jobs form
// them (each box with its whole geometry, in hexadecimal floating point), the Formel
// window's LaTeX, and the copies (the school form, the line as LaTeX, the school-form
// line and its LaTeX). On standard error: how many readings each view took.
//
//   tirak_zeilensatz [VARIABLE | --vereinfachen] <terme.txt >ansichten.txt
#include "Arbeitsblatt.h"
#include "Einlesen.h"
#include "Fehlertext.h"
#include "FesteSchrift.h"
#include "Formeltext.h"
#include "Zeilenbefehle.h"

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Groesse = 20;
const TFesteSchrift Schrift;

// One stage of a view: a box, or the text shown in its place.
struct TStufe {
    std::optional<TKasten> Kasten;
    std::string Text;
    bool AlsZeile = false;
    std::string Latex;
};

TStufe Bild(TKasten kasten, bool alsZeile = false, std::string latex = {}) {
    return {std::move(kasten), {}, alsZeile, std::move(latex)};
}

TStufe Meldung(std::string text) {
    return {std::nullopt, std::move(text), false, {}};
}

// The tooltip's job (ui/AblForm.cpp) without its picture.
std::vector<TStufe> Tipp(const TProtokoll& allein) {
    std::vector<TStufe> stufen;
    std::optional<TZeilensatz> zeilensatz;
    TKasten satz;
    bool setzbar = false, schulform = false;
    std::optional<std::string> fehler = BefehlsfehlerText([&] {
        zeilensatz.emplace(*allein.Eintrag(0), TSatzlesung::Setzbare);
        setzbar = zeilensatz->Setzbar();
        if (!setzbar) return;
        satz = zeilensatz->Satz(Schrift, Groesse);
        schulform = zeilensatz->SchulformDarunter();
    });
    if (fehler) return {Meldung(*fehler)};
    if (!setzbar) return {Meldung(SatzHinweis)};
    stufen.push_back(Bild(satz));
    if (!schulform) return stufen;
    fehler = BefehlsfehlerText(
        [&] { satz = zeilensatz->SchulformDarunterSetzen(std::move(satz), Schrift, Groesse); });
    if (fehler)
        stufen.push_back(Meldung(*fehler));
    else
        stufen.push_back(Bild(std::move(satz)));
    return stufen;
}

// The Formel window's job (ui/FormelForm.cpp).
std::vector<TStufe> Fenster(const TProtokoll& allein) {
    std::vector<TStufe> stufen;
    std::optional<TZeilensatz> zeile;
    TKasten satz;
    bool zuGross = false, schulform = false;
    std::string latex;
    std::optional<std::string> fehler = BefehlsfehlerText([&] {
        zeile.emplace(*allein.Eintrag(0), TSatzlesung::Jede);
        if (zeile->Fehler()) return;
        TFormel formel = zeile->Formel(Schrift, Groesse);
        zuGross = formel.AlsZeile;
        satz = zeile->Satz(std::move(formel), Schrift, Groesse);
        schulform = zeile->SchulformDarunter();
        latex = zeile->Latex();
    });
    if (!fehler && zeile) fehler = zeile->Fehler();
    if (fehler) return {Meldung(*fehler)};
    stufen.push_back(Bild(satz, zuGross, latex));
    if (!schulform) return stufen;
    fehler = BefehlsfehlerText(
        [&] { satz = zeile->SchulformDarunterSetzen(std::move(satz), Schrift, Groesse); });
    if (fehler)
        stufen.push_back(Meldung(*fehler));
    else
        stufen.push_back(Bild(std::move(satz), zuGross, latex));
    return stufen;
}

void KastenSchreiben(const TKasten& k, int tiefe, double x, double y) {
    std::printf("%*s%d %a %a %a %a %a %d %a [%s]\n", 2 * tiefe, "", static_cast<int>(k.Art), x, y,
                k.Breite, k.Hoehe, k.Tiefe, static_cast<int>(k.Schnitt), k.Groesse, k.Text.c_str());
    for (const TKastenTeil& teil : k.Teile)
        KastenSchreiben(teil.Kasten, tiefe + 1, teil.X, teil.Y);
}

void StufenSchreiben(const char* ansicht, const std::vector<TStufe>& stufen) {
    for (const TStufe& stufe : stufen) {
        std::printf("%s %d [%s] [%s]\n", ansicht, stufe.AlsZeile, stufe.Text.c_str(),
                    stufe.Latex.c_str());
        if (stufe.Kasten) KastenSchreiben(*stufe.Kasten, 1, 0, 0);
    }
}

void KopieSchreiben(const char* kopie, const std::function<std::optional<std::string>()>& bilden) {
    std::optional<std::string> text;
    const std::optional<std::string> fehler = BefehlsfehlerText([&] { text = bilden(); });
    std::printf("%s [%s] [%s]\n", kopie, fehler.value_or("").c_str(), text.value_or("-").c_str());
}

struct TLesezahlen {
    std::uint64_t Zeilen = 0, Tipp = 0, Fenster = 0, Kopien = 0;
};

void Ansichten(const TProtokoll& protokoll, TLesezahlen& zaehlung) {
    const TProtokoll allein = ZeileAllein(protokoll, protokoll.Anzahl() - 1);
    const TProtokollZeile zeile = *allein.Eintrag(0);
    if (zeile.Term.empty()) return;
    ++zaehlung.Zeilen;
    std::printf("Zeile %d %s\n", static_cast<int>(zeile.Art), std::string(zeile.Text).c_str());
    std::uint64_t vorher = Lesungen();
    StufenSchreiben("Tipp", Tipp(allein));
    zaehlung.Tipp += Lesungen() - vorher;
    vorher = Lesungen();
    StufenSchreiben("Fenster", Fenster(allein));
    zaehlung.Fenster += Lesungen() - vorher;
    vorher = Lesungen();
    KopieSchreiben("Schulform", [&] { return ZeilenSchulform(allein, 0); });
    KopieSchreiben("Latex", [&] { return std::optional(ZeileAlsLatex(zeile)); });
    KopieSchreiben("SchulformZeile", [&] { return SchulformZeile(allein, 0); });
    KopieSchreiben("SchulformLatex", [&] { return SchulformZeileAlsLatex(allein, 0); });
    zaehlung.Kopien += Lesungen() - vorher;
}

} // namespace

int main(int argc, char** argv) {
    const std::string lauf = argc > 1 ? argv[1] : "x";
    const bool vereinfachen = lauf == "--vereinfachen";
    TArbeitsblatt blatt(false);
    TLesezahlen zaehlung;
    blatt.ProtokollBox.ZeileAngehaengt = [&](const std::string&) {
        Ansichten(blatt.ProtokollBox, zaehlung);
    };
    if (!vereinfachen) {
        blatt.VarEdit = lauf;
        blatt.VarEditChange();
    }
    std::string term;
    while (std::getline(std::cin, term)) {
        blatt.FunktionEdit = Kleinschreibung(term);
        const std::optional<std::string> fehler = BefehlsfehlerText([&] {
            if (vereinfachen)
                blatt.Vereinfachen();
            else
                blatt.Differenzieren();
        });
        if (fehler) std::printf("Befehl [%s]\n", fehler->c_str());
    }
    std::fprintf(stderr,
                 "%" PRIu64 " Zeilen, Lesungen: Tipp %" PRIu64 ", Formel-Fenster %" PRIu64
                 ", vier Kopien %" PRIu64 "\n",
                 zaehlung.Zeilen, zaehlung.Tipp, zaehlung.Fenster, zaehlung.Kopien);
}
