#include "Ueben.h"

#include "Formeltext.h"

namespace {

std::string Knapp(const std::string& text) {
    std::string k;
    for (char c : text)
        if (c != ' ') k += c;
    return k;
}

// A step's row, its parts' row below, then its parts' steps one level further in.
void SchritteSetzen(const TRechenschritt& s, int tiefe, const TSchriftmass& mass, double groesse,
                    std::vector<TKasten>& zeilen) {
    const double einzug = 1.5 * groesse * tiefe;
    zeilen.push_back(Nebeneinander(
        {Luecke(einzug),
         TextSetzen(std::string(RegelName(s)) + ":", TSchnitt::Aufrecht, mass, groesse),
         Luecke(0.6 * groesse), SchrittSetzen(s, mass, groesse)}));
    // Its parts and their derivatives, as a teacher writes them under the rule.
    std::vector<TKasten> teile{Luecke(einzug + groesse)};
    for (bool abgeleitet : {false, true})
        for (const TRechenteil& t : s.Teile)
            if (!abgeleitet || !t.Ableitung.empty()) {
                teile.push_back(TeilSetzen(t, abgeleitet, mass, groesse));
                teile.push_back(Luecke(1.2 * groesse));
            }
    if (teile.size() > 1) zeilen.push_back(Nebeneinander(std::move(teile)));
    for (const TRechenschritt& kind : s.Schritte)
        SchritteSetzen(kind, tiefe + 1, mass, groesse, zeilen);
    if (s.Gekuerzt)
        zeilen.push_back(
            Nebeneinander({Luecke(1.5 * groesse * (tiefe + 1)),
                           TextSetzen(GekuerztHinweis, TSchnitt::Aufrecht, mass, groesse)}));
}

} // namespace

void TUebung::NeueAufgabe() {
    fehlversuche_ = 0;
    abgeschlossen_ = false;
}

TUebung::TFolge TUebung::Geprueft(TUrteilArt art, const std::string& antwort,
                                  const TAufgabe& aufgabe) {
    TFolge folge;
    switch (art) {
    case TUrteilArt::Richtig:
    case TUrteilArt::Gleichwertig:
        folge.Gezaehlt = true;
        ++richtig_;
        ++versucht_;
        ++folge_;
        // An answer right in a longer form than the textbook's learns the shorter one.
        if (std::string knapp = Knapp(antwort);
            knapp != aufgabe.Ableitung && knapp.size() > aufgabe.Ableitung.size()) {
            folge.Tipp = "Kürzer in Schulform:";
            folge.Schulform = true;
        }
        abgeschlossen_ = true;
        break;
    case TUrteilArt::Falsch:
        folge.Gezaehlt = true;
        ++versucht_;
        folge_ = 0;
        ++fehlversuche_;
        folge.Tipp = "Tipp: " + std::string(RegelName(aufgabe.Regel, aufgabe.Funktion)) + ": " +
                     FormelLesbar(aufgabe.Formel);
        folge.LoesungZeigen = fehlversuche_ >= 2;
        break;
    case TUrteilArt::NichtEntscheidbar:
    case TUrteilArt::Fehlerhaft: break;
    }
    return folge;
}

void TUebung::LoesungGezeigt() {
    if (folge_ > 0 && fehlversuche_ < 2) folge_ = 0;
    abgeschlossen_ = true;
}

std::string TUebung::Angebot(int stufe) const {
    if (!AngebotFaellig()) return {};
    const std::string folge = std::to_string(folge_);
    if (stufe < HoechsteStufe)
        return folge + " richtige Antworten in Folge – weiter mit Stufe " +
               std::to_string(stufe + 1) + "?";
    return folge + " richtige Antworten in Folge auf der höchsten Stufe!";
}

std::string TUebung::Stand() const {
    return "Richtig: " + std::to_string(richtig_) + " von " + std::to_string(versucht_) +
           " · in Folge: " + std::to_string(folge_);
}

std::vector<TKasten> LoesungsZeilenSetzen(const TRechenweg* weg, const TAufgabe& aufgabe,
                                          const TSchriftmass& mass, double groesse) {
    std::vector<TKasten> zeilen;
    if (weg) SchritteSetzen(weg->Anfang, 0, mass, groesse, zeilen);
    zeilen.push_back(Nebeneinander({TextSetzen("Lösung:", TSchnitt::Aufrecht, mass, groesse),
                                    Luecke(0.6 * groesse),
                                    GleichungSetzen("f'(x)", aufgabe.Ableitung, mass, groesse)}));
    return zeilen;
}
