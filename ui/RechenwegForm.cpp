#include "RechenwegForm.h"

#include "RechenwegText.h"
#include "Schrift.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// What an item shows, kept in its first column.
constexpr int SchrittRolle = Qt::UserRole;      // the step, or none for the last line and the note
constexpr int GefuelltRolle = Qt::UserRole + 1; // whether its steps' items exist

// Rows and detail lines beyond these many characters are cut short with "…": laying
// out lines of hundreds of thousands of characters would stall the window. The copied
// text keeps them whole.
constexpr qsizetype ZeilenLaenge = 1000;
constexpr qsizetype DetailLaenge = 20000;

QString Gekuerzt(const std::string& text, qsizetype laenge) {
    QString zeile = QString::fromStdString(text);
    if (zeile.size() > laenge) {
        zeile.truncate(laenge);
        zeile += QChar(0x2026);
    }
    return zeile;
}

const TRechenschritt* Schritt(const QTreeWidgetItem* item) {
    return reinterpret_cast<const TRechenschritt*>(item->data(0, SchrittRolle).value<quintptr>());
}

QTreeWidgetItem* NeuesItem(const TRechenschritt* schritt, const std::string& text) {
    auto* item = new QTreeWidgetItem(QStringList{Gekuerzt(text, ZeilenLaenge)});
    item->setData(0, SchrittRolle, QVariant::fromValue(reinterpret_cast<quintptr>(schritt)));
    const bool kinder = schritt && (!schritt->Schritte.empty() || schritt->Gekuerzt);
    item->setData(0, GefuelltRolle, !kinder);
    item->setChildIndicatorPolicy(kinder ? QTreeWidgetItem::ShowIndicator
                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

QString Zeilen(const std::vector<std::string>& zeilen) {
    QStringList liste;
    for (const std::string& zeile : zeilen)
        liste << Gekuerzt(zeile, DetailLaenge);
    return liste.join(QLatin1Char('\n'));
}

} // namespace

TRechenwegForm::TRechenwegForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("RechenwegForm"));
    setWindowTitle(QStringLiteral("Rechenweg – Tirak"));
    setFont(FensterSchrift());
    createBaum();
    createKnoepfe();
    resize(640, 480);
}

TRechenwegForm::~TRechenwegForm() = default;

void TRechenwegForm::createBaum() {
    Teilung = new QSplitter(Qt::Vertical, this);
    Teilung->setObjectName(QStringLiteral("Teilung"));
    Teilung->setChildrenCollapsible(false);

    SchrittBaum = new QTreeWidget(Teilung);
    SchrittBaum->setObjectName(QStringLiteral("SchrittBaum"));
    SchrittBaum->setHeaderHidden(true);
    SchrittBaum->setColumnCount(1);
    SchrittBaum->setUniformRowHeights(true);
    SchrittBaum->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long rows scroll sideways instead of being cut off.
    SchrittBaum->header()->setStretchLastSection(false);
    SchrittBaum->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(SchrittBaum, &QTreeWidget::itemExpanded, this, &TRechenwegForm::Fuellen);
    connect(SchrittBaum, &QTreeWidget::currentItemChanged, this, &TRechenwegForm::DetailZeigen);

    Detail = new QPlainTextEdit(Teilung);
    Detail->setObjectName(QStringLiteral("Detail"));
    Detail->setReadOnly(true);
    Detail->setLineWrapMode(QPlainTextEdit::NoWrap);
    Teilung->setStretchFactor(0, 3);
    Teilung->setStretchFactor(1, 2);
}

void TRechenwegForm::createKnoepfe() {
    KopierenBut = new QPushButton(QStringLiteral("Kopieren"), this);
    KopierenBut->setObjectName(QStringLiteral("KopierenBut"));
    KopierenBut->setToolTip(QStringLiteral("Den ganzen Rechenweg als Text kopieren"));
    SchliessenBut = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBut->setObjectName(QStringLiteral("SchliessenBut"));
    connect(KopierenBut, &QPushButton::clicked, this, &TRechenwegForm::KopierenClick);
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(KopierenBut);
    knoepfe->addStretch();
    knoepfe->addWidget(SchliessenBut);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Teilung);
    spalte->addLayout(knoepfe);
}

void TRechenwegForm::Zeigen(TRechenweg weg) {
    // The items point into the steps: they go first.
    SchrittBaum->clear();
    weg_ = std::make_unique<TRechenweg>(std::move(weg));
    QTreeWidgetItem* anfang = NeuesItem(&weg_->Anfang, SchrittZeile(weg_->Anfang));
    SchrittBaum->addTopLevelItem(anfang);
    SchrittBaum->addTopLevelItem(NeuesItem(nullptr, SchulformZeile(*weg_)));
    // The derivation's last word, the protocol's line, stands out.
    QTreeWidgetItem* ergebnis = NeuesItem(nullptr, ErgebnisZeile(*weg_));
    QFont fett = ergebnis->font(0);
    fett.setBold(true);
    ergebnis->setFont(0, fett);
    SchrittBaum->addTopLevelItem(ergebnis);
    // Opening an item fills it; the first levels are opened top down.
    QList<QTreeWidgetItem*> stufe{anfang};
    for (int tiefe = 0; tiefe < OffeneStufen && !stufe.isEmpty(); ++tiefe) {
        QList<QTreeWidgetItem*> naechste;
        for (QTreeWidgetItem* item : std::as_const(stufe)) {
            item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i)
                naechste << item->child(i);
        }
        stufe = std::move(naechste);
    }
    SchrittBaum->setCurrentItem(anfang);
    SchrittBaum->scrollToItem(anfang);
}

void TRechenwegForm::Fuellen(QTreeWidgetItem* item) {
    if (item->data(0, GefuelltRolle).toBool()) return;
    item->setData(0, GefuelltRolle, true);
    const TRechenschritt* schritt = Schritt(item);
    if (!schritt) return;
    QList<QTreeWidgetItem*> kinder;
    kinder.reserve(static_cast<qsizetype>(schritt->Schritte.size()) + 1);
    for (const TRechenschritt& kind : schritt->Schritte)
        kinder << NeuesItem(&kind, SchrittZeile(kind));
    if (schritt->Gekuerzt) {
        QTreeWidgetItem* hinweis = NeuesItem(nullptr, GekuerztHinweis);
        QFont schrift = hinweis->font(0);
        schrift.setItalic(true);
        hinweis->setFont(0, schrift);
        kinder << hinweis;
    }
    item->addChildren(kinder);
}

void TRechenwegForm::DetailZeigen() {
    const QTreeWidgetItem* item = SchrittBaum->currentItem();
    if (!item) {
        Detail->clear();
        return;
    }
    if (const TRechenschritt* schritt = Schritt(item)) {
        Detail->setPlainText(Zeilen(SchrittDetail(*schritt)));
    } else if (item->parent()) {
        Detail->setPlainText(item->text(0));
    } else if (item == SchrittBaum->topLevelItem(SchrittBaum->topLevelItemCount() - 1)) {
        Detail->setPlainText(
            Zeilen({"Die vereinfachte Ableitung, wie im Protokoll:", ErgebnisZeile(*weg_)}));
    } else {
        Detail->setPlainText(
            Zeilen({"Die Ableitung, wie sie ein Schulbuch schreibt:", SchulformZeile(*weg_)}));
    }
}

void TRechenwegForm::KopierenClick() {
    if (weg_) QApplication::clipboard()->setText(QString::fromStdString(RechenwegText(*weg_)));
}
