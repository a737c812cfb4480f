#include "Befehl.h"

#include "Ableitung.h"
#include "Einlesen.h"
#include "Knotenvorrat.h"
#include "Schulform.h"
#include "Vereinfachen.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

TBefehlsschutz::TBefehlsschutz(std::string_view text, const char* was)
    : grenze_(was), bereich_(text) {}

std::optional<TBefehlsterme> BefehlsTermeBilden(std::string& text, const std::string& variable,
                                                TBefehlsweg weg, const TBefehlsblick& blick,
                                                TLeseprotokoll* protokoll,
                                                std::optional<std::ptrdiff_t> lesegrenze) {
    const TBefehlsschutz schutz(text,
                                weg <= TBefehlsweg::Vereinfachen ? "der Term" : "die Ableitung");
    auto zeigen = [&](TBefehlsstufe stufe, const TermZeiger& term) {
        if (blick) blick(stufe, term.get());
    };
    TBefehlsterme terme;
    if (lesegrenze) {
        const TKnotenGrenze lesen("der Term", *lesegrenze);
        terme.Term = TermEinlesen(text, protokoll);
    } else {
        terme.Term = TermEinlesen(text, protokoll);
    }
    if (!terme.Term) return std::nullopt;
    zeigen(TBefehlsstufe::Gelesen, terme.Term);
    if (weg == TBefehlsweg::Lesen) return terme;
    TermVereinfachen(terme.Term.get());
    zeigen(TBefehlsstufe::Vereinfacht, terme.Term);
    const std::size_t anzahl = weg == TBefehlsweg::ZweimalAbleiten ? 2
                               : weg == TBefehlsweg::Ableiten      ? 1
                                                                   : 0;
    const TWurzel* letzter = terme.Term.get();
    while (terme.Ableitungen.size() < anzahl) {
        TermZeiger ableitung = Ableitung(letzter, variable);
        if (!ableitung) break;
        zeigen(TBefehlsstufe::Roh, ableitung);
        TermVereinfachen(ableitung.get());
        zeigen(TBefehlsstufe::Abgeleitet, ableitung);
        letzter = ableitung.get();
        terme.Ableitungen.push_back(std::move(ableitung));
    }
    return terme;
}

struct TBefehl::TInnen {
    TMotorKontext kontext;
    std::string text, variable;
    bool gelesen = false;
    TermZeiger term;
    std::vector<TermZeiger> ableitungen;
    std::vector<std::optional<TermZeiger>> schulformen;
    std::vector<std::string> schulfehler;
    std::optional<std::string> fehler;
    std::exception_ptr geworfen;
    bool zuGross = false;
    TLesung lesung;

    TInnen() { kontext.Vorrat = knotenvorrat::NeuerPool(); }
    // The terms go back into the store, and the store with them.
    ~TInnen() {
        {
            const motorkontext::Bereich bereich(kontext);
            term.reset();
            ableitungen.clear();
            schulformen.clear();
            if (knotenvorrat::Lebend() != 0) {
                std::fputs("tirak: a command's value is released with records of its store "
                           "still in use\n",
                           stderr);
                std::abort();
            }
        }
        knotenvorrat::PoolFreigeben(kontext.Vorrat);
    }
    TInnen(const TInnen&) = delete;
    TInnen& operator=(const TInnen&) = delete;
};

TBefehl::TBefehl(std::string text, std::string variable, TBefehlsweg weg,
                 const TBefehlsblick& blick, bool lesarten,
                 std::optional<std::ptrdiff_t> lesegrenze)
    : innen_(std::make_unique<TInnen>()) {
    TInnen& i = *innen_;
    i.variable = std::move(variable);
    i.lesung.Eingabe = text;
    auto gesehen = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe == TBefehlsstufe::Gelesen) i.lesung.Gelesen = true;
        if (blick) blick(stufe, term);
    };
    const motorkontext::Bereich bereich(i.kontext);
    try {
        std::optional<TBefehlsterme> terme = BefehlsTermeBilden(
            text, i.variable, weg, gesehen, lesarten ? &i.lesung.Protokoll : nullptr, lesegrenze);
        if (terme) {
            i.gelesen = true;
            i.term = std::move(terme->Term);
            i.ableitungen = std::move(terme->Ableitungen);
        }
    } catch (const TBefehlsfehler& fehler) {
        // The reader has taken the text: only a read term goes on to a step that fails.
        i.gelesen = true;
        i.fehler = fehler.Meldung();
        i.zuGross = dynamic_cast<const TermZuGross*>(&fehler) != nullptr;
        i.geworfen = std::current_exception();
    }
    i.text = std::move(text);
}

TBefehl::~TBefehl() = default;
TBefehl::TBefehl(TBefehl&&) noexcept = default;
TBefehl& TBefehl::operator=(TBefehl&&) noexcept = default;

const std::string& TBefehl::Text() const {
    return innen_->text;
}
const std::string& TBefehl::Variable() const {
    return innen_->variable;
}
bool TBefehl::Gelesen() const {
    return innen_->gelesen;
}
const TWurzel* TBefehl::Term() const {
    return innen_->term.get();
}
std::size_t TBefehl::AnzahlAbleitungen() const {
    return innen_->ableitungen.size();
}
const TWurzel* TBefehl::Ableitung(std::size_t i) const {
    return i < innen_->ableitungen.size() ? innen_->ableitungen[i].get() : nullptr;
}
const std::optional<std::string>& TBefehl::Fehler() const {
    return innen_->fehler;
}
bool TBefehl::ZuGross() const {
    return innen_->zuGross;
}
void TBefehl::FehlerWerfen() const {
    if (innen_->geworfen) std::rethrow_exception(innen_->geworfen);
}
const TLesung& TBefehl::Lesung() const {
    return innen_->lesung;
}

TMotorKontext& TBefehl::Kontext() {
    return innen_->kontext;
}

const TWurzel* TBefehl::Schulform(std::size_t stufe, std::string* fehler) {
    TInnen& i = *innen_;
    const TWurzel* term = stufe == 0 ? Term() : Ableitung(stufe - 1);
    if (!term) return nullptr;
    if (i.schulformen.size() <= stufe) {
        i.schulformen.resize(stufe + 1);
        i.schulfehler.resize(stufe + 1);
    }
    if (!i.schulformen[stufe]) {
        const motorkontext::Bereich bereich(i.kontext);
        try {
            const TBefehlsschutz schutz(i.text, "der Term");
            i.schulformen[stufe] = ::Schulform(term, i.variable);
        } catch (const TBefehlsfehler& f) {
            i.schulformen[stufe] = TermZeiger();
            i.schulfehler[stufe] = f.Meldung();
        }
    }
    if (fehler) *fehler = i.schulfehler[stufe];
    return i.schulformen[stufe]->get();
}
