/*
 * Typesets one protocol line in a scrollable window and offers it to the clipboard as a picture or
 * as LaTeX. Zeigen does the preparation: it puts the typeset box into FormelFeld, stores the LaTeX
 * text in latex_ and fits the window to the result. The copy handlers take no line of their own
 * and work on what the last Zeigen left there, so it has to run before them.
 */
#include "FormelForm.h"

#include "Formelbild.h"
#include "Formeltext.h"
#include "Schrift.h"

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QPushButton* NeuerKnopf(QWidget* parent, const char* name, const QString& text) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    return knopf;
}

} // namespace

TFormelForm::TFormelForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormelForm"));
    setWindowTitle(QStringLiteral("Formel – Tirak"));
    setFont(FensterSchrift());

    FormelFeld = new TFormelFeld(nullptr, Groesse);
    FormelFeld->setObjectName(QStringLiteral("FormelFeld"));
    FormelFeld->setAutoFillBackground(true);
    FormelFeld->setBackgroundRole(QPalette::Base);
    Flaeche = new QScrollArea(this);
    Flaeche->setObjectName(QStringLiteral("Flaeche"));
    Flaeche->setBackgroundRole(QPalette::Base);
    // The scroll area takes ownership of the field here, which is why the field was created
    // without a parent.
    Flaeche->setWidget(FormelFeld);
    Flaeche->setAlignment(Qt::AlignCenter);
    HinweisLabel = new QLabel(QString::fromUtf8(SatzHinweis), this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->hide();

    BildKopierenBut = NeuerKnopf(this, "BildKopierenBut", QStringLiteral("Als Bild kopieren"));
    LatexKopierenBut = NeuerKnopf(this, "LatexKopierenBut", QStringLiteral("Als LaTeX kopieren"));
    SchliessenBut = NeuerKnopf(this, "SchliessenBut", QStringLiteral("Schließen"));
    connect(BildKopierenBut, &QPushButton::clicked, this, &TFormelForm::BildKopieren);
    connect(LatexKopierenBut, &QPushButton::clicked, this, &TFormelForm::LatexKopieren);
    // Closing merely hides the window, since delete-on-close is not set; the same object can be
    // filled and shown again.
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BildKopierenBut);
    knoepfe->addWidget(LatexKopierenBut);
    knoepfe->addStretch();
    knoepfe->addWidget(SchliessenBut);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Flaeche, 1);
    spalte->addWidget(HinweisLabel);
    spalte->addLayout(knoepfe);
    resize(AnfangsBreite, AnfangsHoehe);
}

// The entry is dereferenced unchecked, so the position must be that of a line the protocol still
// keeps.
void TFormelForm::Zeigen(const TProtokoll& protokoll, std::size_t position) {
    const TProtokollZeile zeile = *protokoll.Eintrag(position);
    // The term is set once on its own just to read AlsZeile, which decides the field's flag and
    // whether the hint appears.
    const bool zuGross = FormelAusText(zeile.Term, FormelSchrift(), Groesse).AlsZeile;
    FormelFeld->KastenSetzen(ZeileMitSchulformSetzen(protokoll, position, FormelSchrift(), Groesse),
                             zuGross);
    // The scroll area does not resize its widget by default, so the field must take its new size
    // itself.
    FormelFeld->resize(FormelFeld->sizeHint());
    // Must precede GroesseAnpassen, which adds the hint's height only when the hint is to be
    // shown.
    HinweisLabel->setVisible(zuGross);
    latex_ = QString::fromStdString(ZeileAlsLatex(zeile));
    GroesseAnpassen();
}

// Large enough to show the whole formula without scrolling, as far as the screen
// allows, and never smaller than the window first opens.
void TFormelForm::GroesseAnpassen() {
    const QMargins rand = layout()->contentsMargins();
    // A layout may report a spacing of -1, which would otherwise shrink the sum.
    const int abstand = std::max(0, layout()->spacing());
    const int rahmen = 2 * Flaeche->frameWidth();
    const QSize formel = FormelFeld->sizeHint();
    int hoehe = rand.top() + formel.height() + rahmen + abstand +
                BildKopierenBut->sizeHint().height() + rand.bottom();
    // isVisibleTo also holds while the window itself is still hidden; isVisible would then be
    // false and the hint's height would be missed.
    if (HinweisLabel->isVisibleTo(this)) hoehe += HinweisLabel->sizeHint().height() + abstand;
    QSize gewuenscht(rand.left() + formel.width() + rahmen + rand.right(), hoehe);
    gewuenscht = gewuenscht.expandedTo(QSize(AnfangsBreite, AnfangsHoehe));
    const QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen();
    if (bildschirm) {
        const QSize fensterrahmen = frameGeometry().size() - size();
        // Applied after the minimum, so a small screen wins over the opening size. With 1920 x
        // 1080 available, the limit is 1728 x 972 less the window frame.
        gewuenscht =
            gewuenscht.boundedTo(bildschirm->availableGeometry().size() * 0.9 - fensterrahmen);
    }
    resize(gewuenscht);
}

QImage TFormelForm::Bild() const {
    return FormelBild(FormelFeld->Kasten(), 0.3 * Groesse, Qt::black, Qt::white, 2);
}

void TFormelForm::BildKopieren() {
    auto* daten = new QMimeData;
    const QImage bild = Bild();
    daten->setImageData(bild);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    // The PNG bytes go in beside the image data for programs that ask for that format; they must
    // be complete by now, hence the save first.
    daten->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(daten);
}

void TFormelForm::LatexKopieren() {
    QApplication::clipboard()->setText(latex_);
}
