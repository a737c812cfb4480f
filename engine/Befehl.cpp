/*
 * Forms a command's terms from its text and keeps the outcome as a movable value.
 * BefehlsTermeBilden opens the guard, reads, simplifies and derives; TBefehl runs it in a context
 * of its own and stores the terms, the error and the counters at the end of the road. Weiter and
 * Fortsetzen both go through FortsetzenAls, which copies the terms under a new guard and sets its
 * counters as if the road had not stopped. Nodes must be released while the context of their store
 * is current.
 */
#include "Befehl.h"

#include "Ableitung.h"
#include "Einlesen.h"
#include "Knotenvorrat.h"
#include "Schulform.h"
#include "Vereinfachen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

TBefehlsschutz::TBefehlsschutz(std::string_view text, const char* was)
    : grenze_(was), bereich_(text) {}

namespace {

// What a limit's message names for a road to `weg`.
const char* Gegenstand(TBefehlsweg weg) {
    // Depends on the order of the enumerators, as does the std::max in Weiter.
    return weg <= TBefehlsweg::Vereinfachen ? "der Term" : "die Ableitung";
}

std::size_t Ableitungszahl(TBefehlsweg weg) {
    return weg == TBefehlsweg::ZweimalAbleiten ? 2 : weg == TBefehlsweg::Ableiten ? 1 : 0;
}

void Zeigen(const TBefehlsblick& blick, TBefehlsstufe stufe, const TermZeiger& term) {
    if (blick) blick(stufe, term.get());
}

// Derives the last of the terms and simplifies the derivative, until there are `anzahl`
// derivatives or the rules cannot form the next.
void Ableiten(TBefehlsterme& terme, const std::string& variable, std::size_t anzahl,
              const TBefehlsblick& blick) {
    // Counts the derivatives already there, so a road that goes on from one derivative to two
    // forms only the second.
    while (terme.Ableitungen.size() < anzahl) {
        const TWurzel* letzter =
            terme.Ableitungen.empty() ? terme.Term.get() : terme.Ableitungen.back().get();
        TermZeiger ableitung = Ableitung(letzter, variable);
        if (!ableitung) break;
        Zeigen(blick, TBefehlsstufe::Roh, ableitung);
        TermVereinfachen(ableitung.get());
        Zeigen(blick, TBefehlsstufe::Abgeleitet, ableitung);
        terme.Ableitungen.push_back(std::move(ableitung));
    }
}

TermZeiger UngezaehltKopieren(const TWurzel* term) {
    const TUngezaehlt ungezaehlt;
    return TermZeiger(KnotenKopieren(term));
}

} // namespace

std::optional<TBefehlsterme> BefehlsTermeBilden(std::string& text, const std::string& variable,
                                                TBefehlsweg weg, const TBefehlsblick& blick,
                                                TLeseprotokoll* protokoll,
                                                std::optional<std::ptrdiff_t> lesegrenze) {
    const TBefehlsschutz schutz(text, Gegenstand(weg));
    TBefehlsterme terme;
    // The narrower limit lives for this block alone; simplifying and deriving run under schutz
    // only.
    if (lesegrenze) {
        const TKnotenGrenze lesen("der Term", *lesegrenze);
        terme.Term = TermEinlesen(text, protokoll);
    } else {
        terme.Term = TermEinlesen(text, protokoll);
    }
    if (!terme.Term) return std::nullopt;
    Zeigen(blick, TBefehlsstufe::Gelesen, terme.Term);
    if (weg != TBefehlsweg::Lesen) {
        TermVereinfachen(terme.Term.get());
        Zeigen(blick, TBefehlsstufe::Vereinfacht, terme.Term);
        Ableiten(terme, variable, Ableitungszahl(weg), blick);
    }
    // Read while schutz is alive, as the counters are those of its road only until it closes.
    terme.Ende = knotengrenze::Jetzt();
    return terme;
}

struct TBefehl::TInnen {
    TMotorKontext kontext;
    std::string text, variable;
    TBefehlsweg weg = TBefehlsweg::Lesen;
    bool gelesen = false;
    TermZeiger gelesenBaum;
    TermZeiger term;
    std::vector<TermZeiger> ableitungen;
    // An empty optional means not yet tried; one that holds a null pointer means tried and failed,
    // so a failure is not repeated.
    std::vector<std::optional<TermZeiger>> schulformen;
    std::vector<std::string> schulfehler;
    std::optional<std::string> fehler;
    std::exception_ptr geworfen;
    bool zuGross = false;
    TLesung lesung;
    knotengrenze::Stand ende{};

    // The error of a command that ended the road, kept as it was thrown.
    void Behalten(const TBefehlsfehler& f) {
        fehler = f.Meldung();
        zuGross = dynamic_cast<const TermZuGross*>(&f) != nullptr;
        // Works only inside a catch handler, where there is a current exception. The pointer keeps
        // the error's own type for FehlerWerfen.
        geworfen = std::current_exception();
    }

    TInnen() { kontext.Vorrat = knotenvorrat::NeuerPool(); }
    // The terms go back into the store, and the store with them.
    ~TInnen() {
        {
            // The nodes must return to this value's store, so its context is made current for
            // their release and left again before the store is freed.
            const motorkontext::Bereich bereich(kontext);
            gelesenBaum.reset();
            term.reset();
            ableitungen.clear();
            schulformen.clear();
            // Freeing the store under nodes still in use would leave pointers into released
            // memory, so the program stops instead.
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

TBefehl::TBefehl() : innen_(std::make_unique<TInnen>()) {}

TBefehl::TBefehl(std::string text, std::string variable, TBefehlsweg weg,
                 const TBefehlsblick& blick, TBefehlswunsch wunsch)
    : TBefehl() {
    TInnen& i = *innen_;
    i.variable = std::move(variable);
    i.weg = weg;
    // Copied before the reader cleans `text` in place.
    i.lesung.Eingabe = text;
    std::ptrdiff_t gelesenKnoten = 0;
    auto gesehen = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe == TBefehlsstufe::Gelesen) {
            i.lesung.Gelesen = true;
            if (wunsch.Gelesen) {
                // Must happen at this step, since the simplifier changes the same tree next.
                i.gelesenBaum = UngezaehltKopieren(term);
                gelesenKnoten = static_cast<std::ptrdiff_t>(Knotenzahl(i.gelesenBaum.get()));
            }
        }
        if (blick) blick(stufe, term);
    };
    // An error that is not caught below still runs the destructor, because the delegated
    // constructor has finished; this context is left first, then the store is released.
    const motorkontext::Bereich bereich(i.kontext);
    try {
        std::optional<TBefehlsterme> terme =
            BefehlsTermeBilden(text, i.variable, weg, gesehen,
                               wunsch.Lesarten ? &i.lesung.Protokoll : nullptr, wunsch.Lesegrenze);
        if (terme) {
            i.gelesen = true;
            i.term = std::move(terme->Term);
            i.ableitungen = std::move(terme->Ableitungen);
            // Where the road stood, as it stands without the copy.
            i.ende = terme->Ende;
            // The copy's nodes are part of the live count and would otherwise be charged to every
            // later step.
            i.ende.lebend -= gelesenKnoten;
        }
    } catch (const TBefehlsfehler& fehler) {
        // The reader has taken the text: only a read term goes on to a step that fails.
        i.gelesen = true;
        i.Behalten(fehler);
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
const TWurzel* TBefehl::TermGelesen() const {
    return innen_->gelesenBaum.get();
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
    // Slots are made up to this stage; stages skipped on the way stay untried.
    if (i.schulformen.size() <= stufe) {
        i.schulformen.resize(stufe + 1);
        i.schulfehler.resize(stufe + 1);
    }
    if (!i.schulformen[stufe]) {
        const motorkontext::Bereich bereich(i.kontext);
        try {
            const TBefehlsschutz schutz(i.text, "der Term");
            // The qualifier is needed because the member function of the same name hides the free
            // one.
            i.schulformen[stufe] = ::Schulform(term, i.variable);
        } catch (const TBefehlsfehler& f) {
            i.schulformen[stufe] = TermZeiger();
            i.schulfehler[stufe] = f.Meldung();
        }
    }
    // Becomes an empty text when the form was made; a failure kept from an earlier call gives its
    // message again.
    if (fehler) *fehler = i.schulfehler[stufe];
    return i.schulformen[stufe]->get();
}

void TBefehl::Fortsetzen(const std::function<void(TBefehlsterme&)>& f) const {
    FortsetzenAls(innen_->weg, f);
}

// The guard names what the road to `weg` names; the terms are copied under it, and then
// its count is set to where the road's count stood at its end.
void TBefehl::FortsetzenAls(TBefehlsweg weg, const std::function<void(TBefehlsterme&)>& f) const {
    const TInnen& i = *innen_;
    FehlerWerfen();
    const TBefehlsschutz schutz(i.text, Gegenstand(weg));
    TBefehlsterme terme;
    if (i.term) {
        // The road's steps count against this guard's bound, and so against a guard
        // around it; its nodes are the copies.
        const std::ptrdiff_t arbeit = knotengrenze::Jetzt().arbeit;
        terme.Term = TermZeiger(KnotenKopieren(i.term.get()));
        for (const TermZeiger& ableitung : i.ableitungen)
            terme.Ableitungen.emplace_back(KnotenKopieren(ableitung.get()));
        knotengrenze::Stand& stand = knotengrenze::Jetzt();
        // The copies stand for the road's own nodes, so the live count is set to what the road
        // held, not added to it.
        stand.lebend = i.ende.lebend;
        // arbeit counts down. With arbeitGenannt 1000 and 400 left at the road's end, 600 steps
        // were used; a guard that opened with 700 left goes on with 100. The value was saved
        // before copying, so copying costs nothing.
        stand.arbeit = arbeit - (i.ende.arbeitGenannt - i.ende.arbeit);
        terme.Ende = i.ende;
    }
    // Terms that f leaves in place are released before the guard closes, as `terme` was declared
    // after it.
    f(terme);
}

TBefehl TBefehl::Weiter(TBefehlsweg weg) const {
    const TInnen& i = *innen_;
    TBefehl neu;
    TInnen& n = *neu.innen_;
    n.text = i.text;
    n.variable = i.variable;
    // A road is never shortened: a smaller `weg` gives a copy at the same stage.
    n.weg = std::max(weg, i.weg);
    n.gelesen = i.gelesen;
    n.lesung = i.lesung;
    n.fehler = i.fehler;
    n.zuGross = i.zuGross;
    n.geworfen = i.geworfen;
    n.ende = i.ende;
    const motorkontext::Bereich bereich(n.kontext);
    // Copied outside the guard that FortsetzenAls opens, so it does not count against the further
    // steps.
    if (i.gelesenBaum) n.gelesenBaum = TermZeiger(KnotenKopieren(i.gelesenBaum.get()));
    // Without a term the reader rejected the text or an error ended the road; both are already
    // copied above.
    if (!i.term) return neu;
    // A road that ended early, the rules forming no derivative, ends there again.
    const std::size_t anzahl =
        i.ableitungen.size() < Ableitungszahl(i.weg) ? i.ableitungen.size() : Ableitungszahl(n.weg);
    try {
        FortsetzenAls(n.weg, [&](TBefehlsterme& terme) {
            if (i.weg == TBefehlsweg::Lesen && n.weg != TBefehlsweg::Lesen)
                TermVereinfachen(terme.Term.get());
            Ableiten(terme, n.variable, anzahl, {});
            // The terms were copied and formed in n's context, so they belong to its store and can
            // stay there after the guard closes.
            n.term = std::move(terme.Term);
            n.ableitungen = std::move(terme.Ableitungen);
            n.ende = knotengrenze::Jetzt();
        });
    } catch (const TBefehlsfehler& fehler) {
        // As in the constructor, a road that ends with an error keeps no terms, only the error.
        n.term.reset();
        n.ableitungen.clear();
        n.Behalten(fehler);
    }
    return neu;
}
