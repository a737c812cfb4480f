/*
 * Turns a pupil's typed extreme points into numbers and compares them with the computed ones.
 * PunkteLesen walks the text once from left to right: separators, letters of the kind, index, then
 * the coordinates in parentheses, which KoordinateLesen parses and evaluates; the first error ends
 * the reading. ExtrempunktePruefen calls it, pairs the points with the right ones by x and gathers
 * its complaints into one verdict. PunkteVorschauSetzen goes through the raw text on its own, so a
 * half-typed list that PunkteLesen would reject still gets a preview. Both split coordinates by
 * the same rule, and their loops must stay in step.
 */
#include "Punktliste.h"

#include "Befehl.h"
#include "Einlesen.h"
#include "Formeltext.h"
#include "Heftschreibweise.h"
#include "Kleinschreibung.h"
#include "Wert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace {

bool Leer(char c) {
    return c == ' ' || c == '\t';
}

// Spaces and tabs go, but a line break at either end stays and is read as part of the text.
std::string Getrimmt(std::string_view s) {
    while (!s.empty() && Leer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Leer(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

bool Buchstabe(char c) {
    // The cast matters: isalpha is undefined for a negative char, which a byte of a UTF-8 sequence
    // can be.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The kind of a name as written, its index gone: nothing for a name no extreme point has.
std::optional<TPunktArt> ArtAusName(const std::string& name) {
    const std::string k = Kleinschreibung(name);
    if (k == "h" || k == "hp" || k == "hochpunkt" || k == "max" || k == "maximum")
        return TPunktArt::Hochpunkt;
    if (k == "t" || k == "tp" || k == "tiefpunkt" || k == "min" || k == "minimum")
        return TPunktArt::Tiefpunkt;
    return std::nullopt;
}

// An index behind the name: 1, _1, ₁₂.
std::size_t IndexLaenge(std::string_view s, std::size_t i) {
    // The length is in bytes, ready to be added to the caller's position: 2 for _1, 6 for ₁₂, 0
    // where no index stands. A lone underscore counts as 1.
    const std::size_t anfang = i;
    if (i < s.size() && s[i] == '_') ++i;
    for (;;) {
        if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 &&
                   static_cast<unsigned char>(s[i + 1]) == 0x82 &&
                   static_cast<unsigned char>(s[i + 2]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 2]) <= 0x89) {
            // A lowered digit takes three bytes in UTF-8, E2 82 80 for ₀ to E2 82 89 for ₉, hence
            // the bound on i + 2 before they are read.
            i += 3;
        } else {
            break;
        }
    }
    return i - anfang;
}

// The value of one coordinate, or the error's text after "die x-Koordinate".
std::optional<double> KoordinateLesen(const std::string& text, std::string& fehler) {
    const THeftLesung lesung = HeftLesen(text, "x");
    if (lesung.Text) {
        std::string tirak = *lesung.Text;
        // Declared before the term and so destroyed after it: the guard covers the parsing and the
        // evaluation alike.
        const TBefehlsschutz schutz(tirak, "die Koordinate");
        TermZeiger term = TermEinlesen(tirak);
        if (term) {
            // With no variable of its own, x is a symbol like any other letter.
            if (!TermSymbole(term.get(), "").empty()) {
                fehler = "„" + text + "“ ist keine Zahl";
                return std::nullopt;
            }
            const double wert = TermWert(term.get(), "", 0, {});
            // An infinite or NaN value is turned away here, because the differences taken later in
            // Gleich and Nahe would mean nothing.
            if (std::isfinite(wert)) return wert;
            fehler = "„" + text + "“ ist nicht definiert";
            return std::nullopt;
        }
    }
    fehler = "„" + text + "“ kann nicht gelesen werden";
    return std::nullopt;
}

bool Keine(const std::string& text) {
    // The whole trimmed text has to match. "keine." with a full stop goes on to the point reader
    // and fails there as an unknown kind.
    const std::string k = Kleinschreibung(text);
    return k == "keine" || k == "kein" || k == "keiner" || k == "kein extrempunkt" ||
           k == "keine extrempunkte" || k == "es gibt keine extrempunkte" || k == "-";
}

} // namespace

TPunktliste PunkteLesen(std::string_view text) {
    TPunktliste liste;
    const std::string ganz = Getrimmt(text);
    // An intended empty list returns with Fehler empty, while blank input gets an error, so a
    // caller tells the two apart by Fehler.
    if (Keine(ganz)) return liste;
    if (ganz.empty()) {
        liste.Fehler = "Geben Sie die Extrempunkte ein, etwa H(-1 | 2), T(1 | -2), oder „keine“.";
        return liste;
    }
    const std::string_view s = ganz;
    std::size_t i = 0;
    for (int nummer = 1;; ++nummer) {
        // Separators between points: commas, semicolons, "und".
        for (;;) {
            while (i < s.size() && (Leer(s[i]) || s[i] == ',' || s[i] == ';'))
                ++i;
            // The blank after the word is required, or a name beginning with these letters would
            // be cut. The loop repeats so that a mix such as ", und " is passed over whole. A
            // separator is not demanded: H(1|2)T(3|4) reads as two points. i is at most s.size()
            // here, as substr needs.
            if (s.substr(i, 4) == "und " || s.substr(i, 4) == "UND ")
                i += 4;
            else
                break;
        }
        if (i >= s.size()) break;
        const std::string punkt = "Punkt " + std::to_string(nummer) + ": ";
        auto melden = [&](const std::string& f) {
            // Points read so far are dropped, so a list with an error holds none and half an
            // answer is not judged. The lambda returns a copy of liste.
            liste.Punkte.clear();
            liste.Fehler = punkt + f;
            return liste;
        };
        const std::size_t nameAnfang = i;
        while (i < s.size() && Buchstabe(s[i]))
            ++i;
        // The kind is looked up by the letters alone, while name keeps the index for the messages:
        // H_1 gives "H" and "H_1".
        std::string buchstaben(s.substr(nameAnfang, i - nameAnfang));
        i += IndexLaenge(s, i);
        const std::string name(s.substr(nameAnfang, i - nameAnfang));
        while (i < s.size() && Leer(s[i]))
            ++i;
        if (buchstaben.empty())
            return melden("die Art fehlt: H für einen Hochpunkt, T für einen Tiefpunkt");
        const std::optional<TPunktArt> art = ArtAusName(buchstaben);
        if (!art) {
            // Names of inflection and saddle points are real names in the wrong place, so they get
            // a message of their own.
            const std::string k = Kleinschreibung(buchstaben);
            if (k == "w" || k == "wp" || k == "wendepunkt" || k == "s" || k == "sp" ||
                k == "sattelpunkt")
                return melden("„" + name +
                              "“ ist kein Extrempunkt; gefragt sind Hoch- und "
                              "Tiefpunkte (H, T)");
            return melden("„" + name + "“ ist keine Art eines Extrempunkts: H oder T");
        }
        if (i >= s.size() || s[i] != '(')
            return melden("nach „" + name + "“ fehlt die Klammer „(“");
        ++i;
        // The coordinates up to the matching parenthesis, split at depth 0.
        std::vector<std::string> teile(1);
        int tiefe = 0;
        bool zu = false;
        // Depth counts the parentheses opened inside the coordinates. In "(3^(1/2)|2)" the inner
        // "(" raises it to 1, its ")" finds 1, lowers it to 0 and is kept as text, the "|" at
        // depth 0 splits, and the last ")" finds 0 and ends the point.
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '(') ++tiefe;
            if (c == ')' && tiefe-- == 0) {
                zu = true;
                ++i;
                break;
            }
            // A comma does not split, since it may be a decimal comma: H(0,5 | 2) has the parts
            // 0,5 and 2, while H(1,2) stays one part and brings the message about "|" below.
            if (tiefe == 0 && (c == '|' || c == ';'))
                teile.emplace_back();
            else
                teile.back() += c;
        }
        if (!zu) return melden("die Klammer „)“ fehlt");
        for (std::string& t : teile)
            t = Getrimmt(t);
        if (teile.size() == 1) {
            if (teile[0].empty()) return melden("die Koordinaten fehlen");
            return melden("trennen Sie die x- und die y-Koordinate mit „|“, etwa " + name +
                          "(1 | 2)");
        }
        if (teile.size() > 2) return melden("mehr als zwei Koordinaten");
        if (teile[0].empty()) return melden("die x-Koordinate fehlt");
        if (teile[1].empty()) return melden("die y-Koordinate fehlt");
        TAntwortPunkt p;
        p.Art = *art;
        p.Name = name;
        p.XText = teile[0];
        p.YText = teile[1];
        std::string warum;
        // KoordinateLesen fills warum when it returns nothing, and its text completes the sentence
        // begun in the message.
        const std::optional<double> x = KoordinateLesen(p.XText, warum);
        if (!x) return melden("die x-Koordinate " + warum);
        const std::optional<double> y = KoordinateLesen(p.YText, warum);
        if (!y) return melden("die y-Koordinate " + warum);
        p.X = *x;
        p.Y = *y;
        liste.Punkte.push_back(std::move(p));
    }
    return liste;
}

namespace {

bool Gleich(double ihr, const TKoordinate& richtig) {
    // The tolerance is relative for values above 1 in size and absolute below: an inexact 250
    // allows 0.25, an inexact 0.2 allows 0.001. An exact 2 allows 2e-9, room for the rounding of
    // the evaluation.
    const double d = std::abs(ihr - richtig.Wert);
    const double mass = std::max(1.0, std::abs(richtig.Wert));
    return d <= (richtig.Exakt ? 1e-9 : 1e-3) * mass;
}

bool Nahe(double ihr, const TKoordinate& richtig) {
    // Wider than Gleich, to recognise a rounded value that has already failed there: 0,33 for an
    // exact 1/3 is off by about 0.0033, too much for 1e-9 but within 0.01, so the hint appears.
    return std::abs(ihr - richtig.Wert) <= 0.01 * std::max(1.0, std::abs(richtig.Wert));
}

const char* ArtName(TPunktArt art) {
    return art == TPunktArt::Hochpunkt ? "Hochpunkt" : "Tiefpunkt";
}

std::string Punkt(const TAntwortPunkt& p) {
    return p.Name + "(" + p.XText + " | " + p.YText + ")";
}

} // namespace

TUrteil ExtrempunktePruefen(std::string_view antwort, const std::vector<TKurvenpunkt>& richtig) {
    const TPunktliste liste = PunkteLesen(antwort);
    if (!liste.Fehler.empty()) return {TUrteilArt::Fehlerhaft, liste.Fehler};
    std::vector<std::string> falsch;
    std::vector<std::string> hinweise;
    std::vector<bool> gefunden(richtig.size(), false);
    bool gerundet = false;
    for (const TAntwortPunkt& p : liste.Punkte) {
        std::size_t j = 0;
        // Points are paired by x alone, so the order typed does not matter, and a wrong kind or y
        // can be named for the point it belongs to.
        while (j < richtig.size() && !Gleich(p.X, richtig[j].X))
            ++j;
        if (j == richtig.size()) {
            gerundet =
                gerundet || std::any_of(richtig.begin(), richtig.end(),
                                        [&](const TKurvenpunkt& r) { return Nahe(p.X, r.X); });
            falsch.push_back(Punkt(p) + " ist kein Extrempunkt: bei x = " + p.XText +
                             " liegt keiner");
            continue;
        }
        const TKurvenpunkt& r = richtig[j];
        // A repeated point brings this one complaint; its kind and y are not compared again.
        if (gefunden[j]) {
            falsch.push_back("der Extrempunkt bei x = " + p.XText + " steht zweimal");
            continue;
        }
        // Set before kind and y are compared: a point wrong in either has still been found and
        // must not be counted as missing below.
        gefunden[j] = true;
        if (r.Art != p.Art)
            falsch.push_back(Punkt(p) + ": bei x = " + p.XText + " liegt ein " + ArtName(r.Art) +
                             ", kein " + ArtName(p.Art));
        if (!Gleich(p.Y, r.Y)) {
            gerundet = gerundet || Nahe(p.Y, r.Y);
            falsch.push_back(Punkt(p) + ": die y-Koordinate stimmt nicht");
        }
    }
    int hoch = 0, tief = 0;
    // The conditional yields the counter itself, so ++ raises hoch or tief in place.
    for (std::size_t j = 0; j < richtig.size(); ++j)
        if (!gefunden[j]) ++(richtig[j].Art == TPunktArt::Hochpunkt ? hoch : tief);
    auto fehlt = [](int n, const char* einer, const char* viele) {
        return n == 1 ? std::string("ein ") + einer : std::to_string(n) + " " + viele;
    };
    if (hoch + tief > 0) {
        std::string s = hoch + tief == 1 ? "es fehlt " : "es fehlen ";
        if (hoch > 0) s += fehlt(hoch, "Hochpunkt", "Hochpunkte");
        if (hoch > 0 && tief > 0) s += " und ";
        if (tief > 0) s += fehlt(tief, "Tiefpunkt", "Tiefpunkte");
        falsch.push_back(s);
    }
    // Also reached by "keine" for a function without extreme points: there is no point to fault
    // and none missing.
    if (falsch.empty()) return {TUrteilArt::Richtig, "Richtig."};
    // With an empty list, a complaint can come only from missing points, so richtig is not empty
    // here. With richtig empty, the complaints come from points the pupil gave. The two hints
    // therefore exclude each other.
    if (liste.Punkte.empty()) hinweise.push_back("Die Funktion hat Extrempunkte.");
    if (richtig.empty()) hinweise.push_back("Die Funktion hat keine Extrempunkte.");
    if (gerundet)
        hinweise.push_back("Ein Wert ist gerundet? Geben Sie die Koordinaten exakt an, etwa "
                           "1/3, 3^(1/2) oder e^(-1).");
    std::string text = "Falsch: ";
    for (std::size_t i = 0; i < falsch.size(); ++i)
        text += (i ? "; " : "") + falsch[i];
    TUrteil urteil{TUrteilArt::Falsch, text + "."};
    urteil.Hinweise = std::move(hinweise);
    return urteil;
}

TKasten PunkteVorschauSetzen(std::string_view text, const TSchriftmass& mass, double groesse) {
    std::vector<TKasten> teile;
    std::string aussen;
    auto schrift = [&](const std::string& t) {
        if (!t.empty()) teile.push_back(TextSetzen(t, TSchnitt::Aufrecht, mass, groesse));
    };
    auto koordinate = [&](const std::string& k) {
        const std::string t = Getrimmt(k);
        if (t.empty()) return;
        TFormel f = HeftVorschauSetzen(t, "x", mass, groesse);
        if (f.AlsZeile)
            schrift(t);
        else
            teile.push_back(std::move(f.Kasten));
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '(') {
            aussen += text[i++];
            continue;
        }
        // Text outside the coordinates gathers in aussen and is set in one box with the
        // parenthesis. "H(1|2), T(" gives the boxes "H(", 1, " | ", 2 and "), T(".
        schrift(aussen + "(");
        aussen.clear();
        int tiefe = 0;
        std::string k;
        for (++i; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(') ++tiefe;
            if (c == ')' && tiefe-- == 0) break;
            if (tiefe == 0 && (c == '|' || c == ';')) {
                koordinate(k);
                k.clear();
                schrift(std::string(" ") + c + " ");
                continue;
            }
            k += c;
        }
        koordinate(k);
        // The inner loop stops on the closing parenthesis without passing it. At the end of the
        // text there was none, and the preview must not show one that was not typed.
        if (i < text.size()) {
            aussen += ')';
            ++i;
        }
    }
    schrift(aussen);
    return Nebeneinander(std::move(teile));
}
