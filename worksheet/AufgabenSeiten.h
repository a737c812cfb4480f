// The pages of a printed sheet: which exercise stands on which page at which height,
// free of any toolkit, so that the PDF of the practice window and the LaTeX of
// tirak-cli share one plan. Every length is in one unit of the caller's choosing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TSeitenmass {
    double Hoehe = 0;      // the page inside its margins
    double ErsterKopf = 0; // the first page's title, name line and instruction
    double Folgekopf = 0;  // a continuation page's heading
    double Fuss = 0;       // the line of the page number at the foot
    // The room below each entry: at least the least, spread evenly over a page up to
    // the most, so that no page stands half empty.
    double Luecke = 0;
    double HoechsteLuecke = 0;
};

struct TSeiteneintrag {
    std::size_t Index; // the entry's place in the sheet, from 0
    double Oben;       // its top, from the top of the page inside its margins
    double Hoehe;
    double Raum; // the room below it, the same for every entry of its page
};

struct TBlattseite {
    int Nummer; // from 1
    int Seiten; // of the whole sheet
    // The heading: the first page's title, or a continuation page's, which names the
    // sheet again beside the page.
    std::string Kopf;
    std::string SeitenText; // "Seite 2 von 3", at the foot of every page
    double InhaltOben;      // where the entries begin, below the heading
    std::vector<TSeiteneintrag> Eintraege;
};

// "Seite 2 von 3".
std::string SeitenText(int nummer, int seiten);

// The pages of entries of the given heights under the title: as few pages as hold
// them with the least room, their entries spread evenly over these pages, in order.
// An entry higher than a page can take stands alone on its page. No entries give one
// page with its heading and nothing else.
std::vector<TBlattseite> SeitenAufteilen(const std::vector<double>& hoehen, const TSeitenmass& mass,
                                         const std::string& titel);
