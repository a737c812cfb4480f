/*
 * Composes a derivation as plain text lines. RechenwegZeilen builds the list with the help of the
 * line makers below it, and RechenwegText joins that same list, so the two cannot differ in
 * content. SchrittDetail stands apart and describes a single step.
 */
#include "RechenwegText.h"

std::vector<std::string> RechenwegZeilen(const TRechenweg& weg) {
    std::vector<std::string> zeilen = SchrittZeilen(weg.Anfang, true);
    zeilen.push_back(SchulformZeile(weg));
    if (ErgebnisZeigen(weg)) zeilen.push_back(ErgebnisZeile(weg));
    return zeilen;
}

std::string SchulformZeile(const TRechenweg& weg) {
    return "Schulform: f '(" + weg.Variable + ") = " + weg.Schulform;
}

std::string RechenwegText(const TRechenweg& weg) {
    std::string text;
    for (const std::string& zeile : RechenwegZeilen(weg)) {
        text += zeile;
        text += '\n';
    }
    return text;
}

bool ErgebnisZeigen(const TRechenweg& weg) {
    // A plain comparison of the texts: a difference in blanks alone already brings the second
    // line.
    return weg.Schulform != weg.Ableitung;
}

std::string ErgebnisZeile(const TRechenweg& weg) {
    return zeile::Vorsatz(TZeilenArt::Ableitung, weg.Variable) + weg.Ableitung;
}

std::vector<std::string> SchrittDetail(const TRechenschritt& schritt) {
    std::vector<std::string> zeilen{std::string(RegelName(schritt)), FormelText(schritt)};
    if (!schritt.Teile.empty()) zeilen.emplace_back();
    for (const TRechenteil& teil : schritt.Teile) {
        std::string zeile = teil.Name + " = " + teil.Term;
        if (!teil.Rolle.empty()) zeile += "   (" + teil.Rolle + ")";
        zeilen.push_back(std::move(zeile));
    }
    // A second pass, so that the derivatives follow after all the parts; a part without one is
    // passed over.
    for (const TRechenteil& teil : schritt.Teile)
        if (!teil.Ableitung.empty())
            zeilen.push_back(AbleitungsName(teil.Name) + " = " + teil.Ableitung);
    // This blank line comes even for a step without parts, unlike the first.
    zeilen.emplace_back();
    if (!schritt.Einsetzung.empty()) zeilen.push_back("Eingesetzt: " + EinsetzungZeile(schritt));
    zeilen.push_back(SchrittZeile(schritt));
    if (schritt.Gekuerzt) zeilen.emplace_back(GekuerztHinweis);
    return zeilen;
}
