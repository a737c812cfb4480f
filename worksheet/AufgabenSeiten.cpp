#include "AufgabenSeiten.h"

#include <algorithm>
#include <limits>

namespace {

double Platz(const TSeitenmass& mass, bool erste) {
    return mass.Hoehe - (erste ? mass.ErsterKopf : mass.Folgekopf) - mass.Fuss;
}

// The entries page by page in order, each page filled while the next entry fits with
// the least room and the page holds fewer than `hoechstens`.
std::vector<std::vector<std::size_t>> Fuellen(const std::vector<double>& hoehen,
                                              const TSeitenmass& mass, std::size_t hoechstens) {
    std::vector<std::vector<std::size_t>> seiten(1);
    double belegt = 0;
    for (std::size_t i = 0; i < hoehen.size(); ++i) {
        const double noetig = hoehen[i] + mass.Luecke;
        std::vector<std::size_t>& seite = seiten.back();
        if (!seite.empty() &&
            (seite.size() >= hoechstens || belegt + noetig > Platz(mass, seiten.size() == 1))) {
            seiten.emplace_back();
            belegt = 0;
        }
        seiten.back().push_back(i);
        belegt += noetig;
    }
    return seiten;
}

} // namespace

std::string SeitenText(int nummer, int seiten) {
    return "Seite " + std::to_string(nummer) + " von " + std::to_string(seiten);
}

std::vector<TBlattseite> SeitenAufteilen(const std::vector<double>& hoehen, const TSeitenmass& mass,
                                         const std::string& titel) {
    // Filling each page to the brim leaves the last one nearly empty: as many pages as
    // that takes, but the fewest entries a page that still fit on them.
    std::vector<std::vector<std::size_t>> seiten =
        Fuellen(hoehen, mass, std::numeric_limits<std::size_t>::max());
    const std::size_t anzahl = seiten.size();
    for (std::size_t je = (hoehen.size() + anzahl - 1) / anzahl; je < hoehen.size(); ++je) {
        std::vector<std::vector<std::size_t>> gleichmaessig = Fuellen(hoehen, mass, je);
        if (gleichmaessig.size() == anzahl) {
            seiten = std::move(gleichmaessig);
            break;
        }
    }
    std::vector<TBlattseite> blatt;
    const int n = static_cast<int>(seiten.size());
    for (int s = 0; s < n; ++s) {
        const std::vector<std::size_t>& eintraege = seiten[static_cast<std::size_t>(s)];
        TBlattseite seite{
            s + 1, n, titel, SeitenText(s + 1, n), s == 0 ? mass.ErsterKopf : mass.Folgekopf, {}};
        double summe = 0;
        for (std::size_t i : eintraege)
            summe += hoehen[i];
        const double raum =
            eintraege.empty()
                ? 0
                : std::clamp((Platz(mass, s == 0) - summe) / static_cast<double>(eintraege.size()),
                             mass.Luecke, std::max(mass.Luecke, mass.HoechsteLuecke));
        double y = seite.InhaltOben;
        for (std::size_t i : eintraege) {
            seite.Eintraege.push_back({i, y, hoehen[i], raum});
            y += hoehen[i] + raum;
        }
        blatt.push_back(std::move(seite));
    }
    return blatt;
}
