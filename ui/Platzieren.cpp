#include "Platzieren.h"

#include "AblForm.h"
#include "Fensterplatz.h"
#include "GraphForm.h"
#include "UebenForm.h"

#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>

#include <algorithm>

namespace {

// The frame Tirak last gave a window, and the size it was designed for.
constexpr const char* PlatzEigenschaft = "tirakPlatz";
constexpr const char* EntwurfEigenschaft = "tirakEntwurf";
// The size its content needs, where it grew with it: not to be made smaller.
constexpr const char* InhaltEigenschaft = "tirakInhalt";

TRechteck Rechteck(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect AlsQRect(const TRechteck& r) {
    return {r.Links, r.Oben, r.Breite, r.Hoehe};
}

// The frame's margins; a window not yet shown has none yet, and gets the main window's,
// which the same window manager draws.
QMargins Rand(const QWidget* fenster, const QWidget* haupt) {
    const QRect rahmen = fenster->frameGeometry(), innen = fenster->geometry();
    QMargins rand(innen.left() - rahmen.left(), innen.top() - rahmen.top(),
                  rahmen.right() - innen.right(), rahmen.bottom() - innen.bottom());
    if (rand.isNull() && fenster != haupt) return Rand(haupt, haupt);
    return rand;
}

// The bands that nothing opened over the window may cover: its title bar, the main
// window whole, the graph's term field at its top and its answer field at its foot,
// the practice window's exercise down to its answer field.
void Baender(const QWidget* fenster, const QMargins& rand, int hoehe, int& kopf, int& fuss) {
    kopf = rand.top();
    fuss = 0;
    const auto Unterkante = [&](const QWidget* feld) {
        return rand.top() + feld->mapTo(fenster, QPoint(0, feld->height())).y();
    };
    if (qobject_cast<const TAbleitForm*>(fenster)) {
        kopf = hoehe;
    } else if (const auto* graph = qobject_cast<const TGraphForm*>(fenster)) {
        kopf = Unterkante(graph->TermEdit);
        fuss = hoehe - (Unterkante(graph->AbleitungEdit) - graph->AbleitungEdit->height());
    } else if (const auto* ueben = qobject_cast<const TUebenForm*>(fenster)) {
        kopf = Unterkante(ueben->AntwortEdit);
    }
}

TFensterLage Lage(const QWidget* fenster, const QWidget* haupt) {
    const QRect rahmen = fenster->frameGeometry();
    TFensterLage lage{Rechteck(rahmen), 0, 0};
    Baender(fenster, Rand(fenster, haupt), rahmen.height(), lage.Kopf, lage.Fuss);
    return lage;
}

// The frame Tirak gave the window is still where it was; else the user moved it.
bool VomNutzer(const QWidget* fenster) {
    const QVariant platz = fenster->property(PlatzEigenschaft);
    return platz.isValid() && platz.toRect().topLeft() != fenster->frameGeometry().topLeft();
}

TFensterWunsch Wunsch(QWidget* fenster, const QWidget* haupt) {
    if (!fenster->property(EntwurfEigenschaft).isValid())
        fenster->setProperty(EntwurfEigenschaft, fenster->size());
    const QSize entwurf = fenster->property(EntwurfEigenschaft).toSize();
    if (fenster->layout()) fenster->layout()->activate();
    QSize mindestens = fenster->minimumSizeHint().expandedTo(fenster->minimumSize());
    // Two thirds of the designed width and four fifths of its height, as the layout's
    // least grows once a window has its content; nine tenths for the graph, whose
    // verdict and hints would otherwise push its answer field down. The practice
    // window's solution pane takes what the screen leaves, down to the layout's least.
    int hoehe = entwurf.height() * 4 / 5;
    if (qobject_cast<const TGraphForm*>(fenster)) hoehe = entwurf.height() * 9 / 10;
    if (qobject_cast<const TUebenForm*>(fenster)) hoehe = 0;
    mindestens = mindestens.expandedTo(QSize(entwurf.width() * 2 / 3, hoehe))
                     .expandedTo(fenster->property(InhaltEigenschaft).toSize());
    const QMargins rand = Rand(fenster, haupt);
    const QSize mehr(rand.left() + rand.right(), rand.top() + rand.bottom());
    TFensterWunsch wunsch{entwurf.width() + mehr.width(),
                          entwurf.height() + mehr.height(),
                          mindestens.width() + mehr.width(),
                          mindestens.height() + mehr.height(),
                          0,
                          0};
    Baender(fenster, rand, wunsch.Hoehe, wunsch.Kopf, wunsch.Fuss);
    return wunsch;
}

void Setzen(QWidget* fenster, const QWidget* haupt, const TRechteck& rahmen) {
    const QMargins rand = Rand(fenster, haupt);
    fenster->resize(rahmen.Breite - rand.left() - rand.right(),
                    rahmen.Hoehe - rand.top() - rand.bottom());
    fenster->move(rahmen.Links, rahmen.Oben);
    fenster->setProperty(PlatzEigenschaft, AlsQRect(rahmen));
}

void Zeigen(QWidget* fenster) {
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

} // namespace

void EigenenPlatzMerken(QWidget* fenster) {
    fenster->setProperty(PlatzEigenschaft, fenster->frameGeometry());
}

namespace {

// Places `fenster` and those of `andere` that make room for it; the main window goes
// aside where the rule says.
void Anordnen(QWidget* haupt, QWidget* fenster, const std::vector<QWidget*>& andere,
              bool bisherigen) {
    const QScreen* schirm = haupt->screen();
    if (!schirm) return;
    const TRechteck frei = Rechteck(schirm->availableGeometry());
    std::vector<QWidget*> offen;
    std::vector<TOffenesFenster> offene;
    for (QWidget* f : andere)
        if (f && f != fenster && f->isVisible()) {
            offen.push_back(f);
            offene.push_back({Lage(f, haupt), Wunsch(f, haupt), VomNutzer(f)});
        }
    std::vector<TFensterLage> lagen;
    for (const TOffenesFenster& f : offene)
        lagen.push_back(f.Lage);
    lagen.push_back(Lage(haupt, haupt));
    // Shown before: where the user put it while it can be reached, else where it was
    // while that covers nothing.
    if (bisherigen && fenster->property(PlatzEigenschaft).isValid()) {
        const TFensterLage bisher = Lage(fenster, haupt);
        if (VomNutzer(fenster) ? AufDemSchirm(frei, bisher) : PlatzFrei(frei, bisher, lagen))
            return;
    }
    const TAnordnung anordnung =
        FensterAnordnen(frei, Lage(haupt, haupt), VomNutzer(haupt), offene, Wunsch(fenster, haupt));
    if (anordnung.Neu.Haupt) Setzen(haupt, haupt, *anordnung.Neu.Haupt);
    for (std::size_t i = 0; i < offen.size(); ++i)
        if (anordnung.Offene[i]) Setzen(offen[i], haupt, *anordnung.Offene[i]);
    for (std::size_t i : anordnung.Stapel)
        offen[i]->raise();
    Setzen(fenster, haupt, anordnung.Neu.Rahmen);
}

} // namespace

void FensterOeffnen(QWidget* haupt, QWidget* fenster, const std::vector<QWidget*>& andere) {
    if (!fenster->isVisible()) Anordnen(haupt, fenster, andere, true);
    Zeigen(fenster);
}

void GroesseGeaendert(QWidget* fenster) {
    QWidget* haupt = fenster->parentWidget();
    if (!haupt || !fenster->isVisible() || !fenster->property(PlatzEigenschaft).isValid() ||
        VomNutzer(fenster))
        return;
    // The new size is the one it asks for from now on, and the least.
    fenster->setProperty(EntwurfEigenschaft, fenster->size());
    fenster->setProperty(InhaltEigenschaft, fenster->size());
    std::vector<QWidget*> andere;
    for (QWidget* kind : haupt->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (kind != fenster && kind->windowType() == Qt::Window) andere.push_back(kind);
    Anordnen(haupt, fenster, andere, true);
}
