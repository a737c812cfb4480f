/*
 * Keeps the score of a practice run and lays out what is shown after an answer. TUebung holds the
 * state: Geprueft turns a verdict into counters and a TFolge for its caller, while NeueAufgabe
 * clears what belongs to a single exercise. Geprueft does not look at Offen itself, so a caller
 * asks that first. The functions after the class's methods keep no state; they build text and
 * boxes for the tip and the solution, with the helpers above setting the steps recursively and
 * lowering the indices.
 */
#include "Ueben.h"

#include "AufgabenKurven.h"
#include "Formeltext.h"
#include "Zahltext.h"

#include <algorithm>
#include <cctype>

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
    // The indent grows with the depth: at size 10, level 2 starts 30 in.
    const double einzug = 1.5 * groesse * tiefe;
    zeilen.push_back(Nebeneinander(
        {Luecke(einzug),
         TextSetzen(std::string(RegelName(s)) + ":", TSchnitt::Aufrecht, mass, groesse),
         Luecke(0.6 * groesse), SchrittSetzen(s, mass, groesse)}));
    // Its parts and their derivatives, as a teacher writes them under the rule.
    std::vector<TKasten> teile{Luecke(einzug + groesse)};
    // Two passes over the parts put all of them first and their derivatives after; the second
    // skips a part that has none.
    for (bool abgeleitet : {false, true})
        for (const TRechenteil& t : s.Teile)
            if (!abgeleitet || !t.Ableitung.empty()) {
                teile.push_back(TeilSetzen(t, abgeleitet, mass, groesse));
                teile.push_back(Luecke(1.2 * groesse));
            }
    // The list starts with the indent's gap, so a size of 1 means no part was added and the row is
    // left out.
    if (teile.size() > 1) zeilen.push_back(Nebeneinander(std::move(teile)));
    for (const TRechenschritt& kind : s.Schritte)
        SchritteSetzen(kind, tiefe + 1, mass, groesse, zeilen);
    // The note follows the steps of the parts, since it belongs to the whole step, and is indented
    // like them.
    if (s.Gekuerzt)
        zeilen.push_back(
            Nebeneinander({Luecke(1.5 * groesse * (tiefe + 1)),
                           TextSetzen(GekuerztHinweis, TSchnitt::Aufrecht, mass, groesse)}));
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// The parts u1, u2, …, un of the sum rule as u with a lowered, smaller index (u₁, uₙ),
// their primes behind; the text of a name carries no index of its own. Returns by how
// much the box grew, and moves what stands right of a changed part by as much.
double IndizesSetzen(TKasten& k, const TSchriftmass& mass) {
    double gewachsen = 0;
    for (std::size_t i = 0; i < k.Teile.size(); ++i) {
        // The right edge is taken before the recursion, because the child's box may grow in it.
        // The siblings beyond that edge are then moved by the growth; 1e-9 absorbs rounding where
        // boxes touch.
        const double rechts = k.Teile[i].X + k.Teile[i].Kasten.Breite;
        const double d = IndizesSetzen(k.Teile[i].Kasten, mass);
        if (d == 0) continue;
        for (TKastenTeil& t : k.Teile)
            if (&t != &k.Teile[i] && t.X >= rechts - 1e-9) t.X += d;
        // A lowered index can reach below the old box, so the group's depth has to follow its
        // children.
        if (k.Art == TKastenArt::Gruppe)
            k.Tiefe = std::max(k.Tiefe, k.Teile[i].Y + k.Teile[i].Kasten.Tiefe);
        gewachsen += d;
    }
    k.Breite += gewachsen;
    if (k.Art != TKastenArt::Text || k.Schnitt != TSchnitt::Kursiv) return gewachsen;
    const std::string& text = k.Text;
    if (text.size() < 2 || text[0] != 'u') return gewachsen;
    static constexpr std::string_view KleinN = "\u2099";
    std::string index;
    std::size_t i = 1;
    // The index n comes as a plain letter or as the lowered sign, which takes several bytes, so
    // the position behind it differs.
    if (text.compare(1, KleinN.size(), KleinN) == 0 || text[1] == 'n') {
        index = "n";
        i = text[1] == 'n' ? 2 : 1 + KleinN.size();
    } else {
        while (i < text.size() && IstZiffer(text[i]))
            index += text[i++];
    }
    // What follows the index may be primes and nothing else. "u12'" gives the index 12 and one
    // prime; "u'" has no index and "u2x" has another letter behind, so both stay as they are.
    const std::string striche = text.substr(i);
    if (index.empty() || striche.find_first_not_of("'\u2032") != std::string::npos)
        return gewachsen;
    const double g = k.Groesse;
    TKasten basis = TextSetzen("u", TSchnitt::Kursiv, mass, g);
    TKasten tief =
        TextSetzen(index, index == "n" ? TSchnitt::Kursiv : TSchnitt::Aufrecht, mass, 0.7 * g);
    // A positive Y lies below the base line. At size 10 the index is set at size 7 and lowered by
    // 2.5.
    const double senkung = 0.25 * g;
    TKasten neu;
    neu.Hoehe = basis.Hoehe;
    neu.Tiefe = std::max(basis.Tiefe, senkung + tief.Tiefe);
    neu.Teile.push_back({0, 0, basis});
    neu.Teile.push_back({basis.Breite, senkung, tief});
    neu.Breite = basis.Breite + tief.Breite;
    if (!striche.empty()) {
        TKasten strich = TextSetzen(striche, TSchnitt::Aufrecht, mass, g);
        neu.Hoehe = std::max(neu.Hoehe, strich.Hoehe);
        neu.Teile.push_back({neu.Breite, 0, strich});
        neu.Breite += strich.Breite;
    }
    // The growth has to be taken before k is overwritten. From here on text, a reference into k,
    // no longer holds the old name; striche is a copy for that reason too.
    const double d = neu.Breite - k.Breite;
    k = std::move(neu);
    return gewachsen + d;
}

std::string TippKopf(const TAufgabe& aufgabe) {
    return "Tipp: " + std::string(RegelName(aufgabe.Regel, aufgabe.Funktion)) + ":";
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
        if (std::string knapp = Knapp(antwort); aufgabe.Thema != TThema::Kurvendiskussion &&
                                                knapp != aufgabe.Ableitung &&
                                                knapp.size() > aufgabe.Ableitung.size()) {
            // Blanks are taken out of the answer before the lengths are compared. With the school
            // form 2*x, "2 * x" matches and brings no tip, while "x + x + 0" counts 5 characters
            // against 3 and does.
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
        if (aufgabe.Thema == TThema::Kurvendiskussion) {
            folge.Tipp = KurvenTipp;
        } else {
            folge.Tipp = TippKopf(aufgabe) + " " + FormelLesbar(aufgabe.Formel);
            folge.TippFormel = true;
        }
        // The count is of this exercise alone. A wrong answer leaves the exercise open;
        // LoesungGezeigt closes it.
        folge.LoesungZeigen = fehlversuche_ >= 2;
        break;
    case TUrteilArt::NichtEntscheidbar:
    // Neither score nor run nor the wrong tries change, so the pupil can answer again at no cost.
    case TUrteilArt::Fehlerhaft: break;
    }
    return folge;
}

void TUebung::LoesungGezeigt() {
    // Looking at the solution early costs the run: with 2 in a row and no wrong try, folge_ falls
    // to 0. After two wrong tries they have reset it already.
    if (folge_ > 0 && fehlversuche_ < 2) folge_ = 0;
    abgeschlossen_ = true;
}

std::string TUebung::Angebot(int stufe) const {
    // Asking does not use the offer up: it comes again on each call until the run changes, by
    // another verdict, a shown solution or StufeErhoeht.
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

std::string DeutscheZahlen(std::string_view text) {
    return ZahlenDeutsch(text);
}

TKasten TippSetzen(const TAufgabe& aufgabe, const TSchriftmass& mass, double groesse) {
    TKasten kopf = TextSetzen(TippKopf(aufgabe), TSchnitt::Aufrecht, mass, groesse);
    // A rewrite's formula is that of the exercise's own term, kept as its text.
    if (IstUmformung(aufgabe.Regel))
        return Nebeneinander(
            {std::move(kopf), Luecke(0.6 * groesse),
             TextSetzen(FormelLesbar(aufgabe.Formel), TSchnitt::Aufrecht, mass, groesse)});
    TKasten regel = RegelSetzen(TippSchritt(aufgabe), mass, groesse);
    // Works on the rule's box alone and before the row is put together, so that Nebeneinander sees
    // the final width.
    IndizesSetzen(regel, mass);
    return Nebeneinander({std::move(kopf), Luecke(0.6 * groesse), std::move(regel)});
}

// The rule's own letters: the variable's for the rules of x itself, u for the inner
// function, as the derivation names them in a term of x alone.
TRechenschritt TippSchritt(const TAufgabe& aufgabe) {
    TRechenschritt schritt;
    schritt.Regel = aufgabe.Regel;
    schritt.Funktion = aufgabe.Funktion;
    schritt.Buchstabe = aufgabe.Regel == TRegel::Kettenregel ? "u" : AufgabenVariable;
    return schritt;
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

std::vector<TKasten> KurvenLoesungSetzen(const TAufgabe& aufgabe, const TSchriftmass& mass,
                                         double groesse) {
    std::vector<TKasten> zeilen;
    const std::optional<TKurvendiskussion> k = Kurvendiskussion(aufgabe.Term, AufgabenVariable);
    if (k)
        for (const TKurvenAbschnitt& a : k->Abschnitte) {
            // The derivatives the conditions need, then the extreme points' own steps.
            const bool ableitungen = a.Titel.rfind("5.", 0) == 0;
            // The sections are picked by the number their title begins with, so a renumbering of
            // the analysis' titles has to be followed here.
            if (!ableitungen && a.Titel.rfind("6.", 0) != 0) continue;
            zeilen.push_back(TextSetzen(a.Titel, TSchnitt::Aufrecht, mass, groesse));
            for (const TKurvenZeile& z : a.Zeilen) {
                // Among the derivatives the third is left out, as the tip asks for f '' or the
                // change of sign.
                if (z.Text.empty() || (ableitungen && z.Text.rfind("f '''", 0) == 0)) continue;
                zeilen.push_back(Nebeneinander(
                    {Luecke(1.5 * groesse), KurvenZeileSetzen(z.Text, mass, groesse)}));
            }
        }
    // This row comes even when the analysis returned nothing, as it draws on the points stored
    // with the exercise.
    zeilen.push_back(Nebeneinander(
        {TextSetzen("Lösung:", TSchnitt::Aufrecht, mass, groesse), Luecke(0.6 * groesse),
         KurvenZeileSetzen(ExtrempunkteText(aufgabe.Extrempunkte), mass, groesse)}));
    return zeilen;
}
