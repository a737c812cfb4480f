/*
 * Fills a window with a derivation as a tree of typeset rows and shows the selected row's detail
 * below it. Zeigen() drops the old items and boxes, takes over the derivation and adds the
 * top-level rows. Expanding an item, by the user or by Zeigen(), runs Fuellen(), which creates its
 * children. A change of the current item runs DetailZeigen(), while the delegate asks Satz() for
 * the box of each row it measures or paints. Items hold bare addresses into the derivation that
 * weg_ keeps alive, so items and cached boxes must go before weg_ is replaced.
 */
#include "RechenwegForm.h"

#include "Formelbild.h"
#include "Formeltext.h"
#include "RechenwegText.h"
#include "Schrift.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// What an item shows, kept in its first column.
constexpr int SchrittRolle = Qt::UserRole;       // the step, or none for the last line and the note
// True from the start for an item without steps to show, so that Fuellen() returns at once for it.
constexpr int GefuelltRolle = Qt::UserRole + 1;  // whether its steps' items exist
constexpr int ErgebnisRolle = Qt::UserRole + 2;  // the derivation's last line
// Read for both painting and measuring. The protocol's result row has none, and the empty string
// then read adds no width.
constexpr int VorsatzRolle = Qt::UserRole + 3;   // the text before the formula: the rule
constexpr int SchulformRolle = Qt::UserRole + 4; // the derivative in school form

// Rows and detail lines beyond these many characters are cut short with "…": laying
// out lines of hundreds of thousands of characters would stall the window. The copied
// text keeps them whole.
constexpr qsizetype ZeilenLaenge = 1000;
constexpr qsizetype DetailLaenge = 20000;

// The length counts UTF-16 units, and the ellipsis comes on top: with a limit of 1000, a text of
// 1000 stays whole and one of 1001 becomes 1000 plus "…".
QString Gekuerzt(const std::string& text, qsizetype laenge) {
    QString zeile = QString::fromStdString(text);
    if (zeile.size() > laenge) {
        zeile.truncate(laenge);
        zeile += QChar(0x2026);
    }
    return zeile;
}

// The address travels through the item's data as an integer; 0 comes back as nullptr, which marks
// a row without a step. The pointer holds only as long as weg_ keeps that derivation.
const TRechenschritt* Schritt(const QTreeWidgetItem* item) {
    return reinterpret_cast<const TRechenschritt*>(item->data(0, SchrittRolle).value<quintptr>());
}

// Makes an item that belongs to no tree yet; the caller adds it. Its children are not made here,
// only announced by the expand indicator.
QTreeWidgetItem* NeuesItem(const TRechenschritt* schritt, const std::string& text) {
    auto* item = new QTreeWidgetItem(QStringList{Gekuerzt(text, ZeilenLaenge)});
    item->setData(0, SchrittRolle, QVariant::fromValue(reinterpret_cast<quintptr>(schritt)));
    if (schritt)
        item->setData(0, VorsatzRolle,
                      QString::fromStdString(std::string(RegelName(*schritt)) + ": "));
    // A cut step may have no steps at all and still needs the indicator, because opening it
    // reveals the note about the cut.
    const bool kinder = schritt && (!schritt->Schritte.empty() || schritt->Gekuerzt);
    item->setData(0, GefuelltRolle, !kinder);
    item->setChildIndicatorPolicy(kinder ? QTreeWidgetItem::ShowIndicator
                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

// A row without a formula: the same shortened text serves as its visible start and as its plain
// text.
TFormelListe::TZeile Textzeile(const std::string& text) {
    return {Gekuerzt(text, DetailLaenge), {}, {}, Gekuerzt(text, DetailLaenge)};
}

// Pairs a typeset formula with the plain-text line that says the same, the latter shortened to the
// detail limit.
TFormelListe::TZeile Formelzeile(QString vorsatz, TKasten formel, QString nachsatz,
                                 const std::string& text) {
    return {std::move(vorsatz), std::move(formel), std::move(nachsatz),
            Gekuerzt(text, DetailLaenge)};
}

// The detail of a step, line for line as SchrittDetail has it, the terms typeset.
std::vector<TFormelListe::TZeile> DetailZeilen(const TRechenschritt& s) {
    const TSchriftmass& m = FormelSchrift();
    const double g = TRechenwegForm::Groesse;
    const std::vector<std::string> texte = SchrittDetail(s);
    // One index runs through all the text lines, so the blocks below must follow the order and the
    // conditions by which SchrittDetail() emits them; otherwise formulas get the wrong text or the
    // index passes the end. With two parts, one of them having a derivative, and a substitution: 0
    // is the opening line, 1 the rule, 2 the parts' heading, 3 and 4 the parts, 5 the derivative,
    // 6 a text line, 7 the substitution and 8 the whole step.
    std::size_t i = 0;
    std::vector<TFormelListe::TZeile> zeilen;
    zeilen.push_back(Textzeile(texte[i++]));
    zeilen.push_back(Formelzeile({}, RegelSetzen(s, m, g), {}, texte[i++]));
    if (!s.Teile.empty()) zeilen.push_back(Textzeile(texte[i++]));
    for (const TRechenteil& teil : s.Teile)
        zeilen.push_back(Formelzeile(
            {}, TeilSetzen(teil, false, m, g),
            teil.Rolle.empty() ? QString()
                               : QStringLiteral("   (%1)").arg(QString::fromStdString(teil.Rolle)),
            texte[i++]));
    for (const TRechenteil& teil : s.Teile)
        if (!teil.Ableitung.empty())
            zeilen.push_back(Formelzeile({}, TeilSetzen(teil, true, m, g), {}, texte[i++]));
    zeilen.push_back(Textzeile(texte[i++]));
    if (!s.Einsetzung.empty())
        zeilen.push_back(
            Formelzeile(QStringLiteral("Eingesetzt: "), EinsetzungSetzen(s, m, g), {}, texte[i++]));
    zeilen.push_back(Formelzeile(QString::fromStdString(std::string(RegelName(s)) + ": "),
                                 SchrittSetzen(s, m, g), {}, texte[i++]));
    // Lines left over after the step's own formula have no typeset counterpart and stay plain
    // text.
    for (; i < texte.size(); ++i)
        zeilen.push_back(Textzeile(texte[i]));
    return zeilen;
}

// Paints a row as its rule's name followed by the typeset step, on the item's usual
// background and selection.
class TSchrittDelegat : public QStyledItemDelegate {
  public:
    // The form is also the parent and thus owns the delegate, so form_ stays valid for the
    // delegate's life.
    explicit TSchrittDelegat(TRechenwegForm* form) : QStyledItemDelegate(form), form_(form) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TKasten* satz = form_->Satz(index);
        // Rows without a box, such as the note of a cut derivation, are drawn as ordinary text
        // with the item's own font.
        if (!satz) return QStyledItemDelegate::paint(maler, option, index);
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // With the text emptied after initStyleOption() has filled it in, the style draws just
        // background, selection and focus; the row's plain text would otherwise lie under the
        // formula.
        o.text.clear();
        const QWidget* widget = o.widget;
        QStyle* stil = widget ? widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, widget);
        const bool gewaehlt = o.state & QStyle::State_Selected;
        const QColor farbe = o.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text);
        const QRect r = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
        const QString vorsatz = index.data(VorsatzRolle).toString();
        const QFontMetricsF m(o.font);
        // Prefix and formula share one baseline, so the taller ascent and the deeper descent of
        // the two set the row's extent, which is then centred. In a row 30 high starting at 0,
        // with 14 above and 6 below the baseline, the baseline lies at (30 - 20) / 2 + 14 = 19 and
        // the content spans 5 to 25.
        const double hoehe = std::max(satz->Hoehe, m.ascent());
        const double tiefe = std::max(satz->Tiefe, m.descent());
        const double grundlinie = r.top() + (r.height() - hoehe - tiefe) / 2 + hoehe;
        maler->save();
        maler->setFont(o.font);
        maler->setPen(farbe);
        maler->drawText(QPointF(r.left() + 2, grundlinie), vorsatz);
        FormelMalen(*maler, *satz, QPointF(r.left() + 2 + m.horizontalAdvance(vorsatz), grundlinie),
                    farbe);
        maler->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TKasten* satz = form_->Satz(index);
        if (!satz) return QStyledItemDelegate::sizeHint(option, index);
        const QFontMetricsF m(option.font);
        // The width must cover what paint() draws: the inset of 2, the prefix and the formula,
        // with the rest of the 12 as margin. The column takes its width from this, so too small a
        // value would cut the formula off. A prefix of 60 and a formula of 100 give 172.
        const double breite =
            m.horizontalAdvance(index.data(VorsatzRolle).toString()) + satz->Breite + 12;
        const double hoehe = std::max(m.height(), satz->Hoehe + satz->Tiefe) + 6;
        return QSizeF(breite, hoehe).toSize();
    }

  private:
    TRechenwegForm* form_;
};

} // namespace

TRechenwegForm::TRechenwegForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("RechenwegForm"));
    setWindowTitle(QStringLiteral("Rechenweg – Tirak"));
    setFont(FensterSchrift());
    // The tree comes first, since createKnoepfe() puts the finished splitter into the window's
    // layout.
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
    // Rows with fractions are taller than the others.
    SchrittBaum->setUniformRowHeights(false);
    SchrittBaum->setItemDelegate(new TSchrittDelegat(this));
    SchrittBaum->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long rows scroll sideways instead of being cut off.
    SchrittBaum->header()->setStretchLastSection(false);
    SchrittBaum->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The signal also comes when code expands an item, which Zeigen() relies on to open the first
    // levels.
    connect(SchrittBaum, &QTreeWidget::itemExpanded, this, &TRechenwegForm::Fuellen);
    connect(SchrittBaum, &QTreeWidget::currentItemChanged, this, &TRechenwegForm::DetailZeigen);

    DetailFlaeche = new QScrollArea(Teilung);
    DetailFlaeche->setObjectName(QStringLiteral("DetailFlaeche"));
    DetailFlaeche->setBackgroundRole(QPalette::Base);
    // Made without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it.
    Detail = new TFormelListe(nullptr, Groesse);
    Detail->setObjectName(QStringLiteral("Detail"));
    DetailFlaeche->setWidget(Detail);
    // Extra height is shared 3 to 2 between tree and detail.
    Teilung->setStretchFactor(0, 3);
    Teilung->setStretchFactor(1, 2);
}

void TRechenwegForm::createKnoepfe() {
    KopierenBut = new QPushButton(QStringLiteral("Kopieren"), this);
    KopierenBut->setObjectName(QStringLiteral("KopierenBut"));
    KopierenBut->setToolTip(
        QStringLiteral("Den ganzen Rechenweg als Text oder als LaTeX kopieren"));
    auto* menue = new QMenu(KopierenBut);
    menue->setObjectName(QStringLiteral("KopierenMenue"));
    TextKopierenAktion = menue->addAction(QStringLiteral("Als Text kopieren"));
    LatexKopierenAktion = menue->addAction(QStringLiteral("Als LaTeX kopieren"));
    connect(TextKopierenAktion, &QAction::triggered, this, &TRechenwegForm::KopierenClick);
    connect(LatexKopierenAktion, &QAction::triggered, this, &TRechenwegForm::LatexKopierenClick);
    // With a menu set, pressing the button opens it, so the copying hangs on the two actions and
    // not on the button's click.
    KopierenBut->setMenu(menue);
    SchliessenBut = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBut->setObjectName(QStringLiteral("SchliessenBut"));
    connect(SchliessenBut, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a dialog does, so the window needs its own
    // shortcut.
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

// Moves the derivation into shared ownership before any item exists, so the addresses the items
// store are those of its final place.
void TRechenwegForm::Zeigen(TRechenweg weg) {
    Zeigen(std::make_shared<const TRechenweg>(std::move(weg)));
}

void TRechenwegForm::Zeigen(std::shared_ptr<const TRechenweg> weg) {
    // The items point into the steps: they go first.
    SchrittBaum->clear();
    // Boxes are cached by address. A new derivation may reuse an old one's addresses, and the
    // school form has the same key each time, so stale boxes would show up in the new rows.
    saetze_.clear();
    schulform_.clear();
    weg_ = std::move(weg);
    // The title names the term, cut short as the window's bar would.
    QString term = QString::fromStdString(weg_->Anfang.Term);
    // A term of 50 characters stays whole; one of 51 becomes 47 and the ellipsis. The full term is
    // still in the tree and the detail.
    if (term.size() > 50) term = term.left(47) + QStringLiteral("…");
    // Both values go into a single arg() call, so a percent sign with a digit in the first is not
    // taken for a placeholder.
    setWindowTitle(QStringLiteral("Rechenweg: f(%1) = %2 – Tirak")
                       .arg(QString::fromStdString(weg_->Variable), term));
    QTreeWidgetItem* anfang = NeuesItem(&weg_->Anfang, SchrittZeile(weg_->Anfang));
    SchrittBaum->addTopLevelItem(anfang);
    // The school form, then the protocol's line where it reads otherwise; the last of
    // them, the derivation's last word, stands out.
    QTreeWidgetItem* letzte = nullptr;
    if (std::optional<std::string> schulform = RechenwegSchulform(*weg_)) {
        // Stored before the row is added, because Satz() typesets from this member and uses its
        // address as the row's key.
        schulform_ = *schulform;
        letzte = NeuesItem(nullptr, "Schulform: f '(" + weg_->Variable + ") = " + schulform_);
        letzte->setData(0, SchulformRolle, true);
        letzte->setData(0, VorsatzRolle, QStringLiteral("Schulform: "));
        SchrittBaum->addTopLevelItem(letzte);
    }
    // Without a school form the result row is always added, so letzte is not null when the font is
    // set below.
    if (!letzte || ErgebnisGesetztZeigen(*weg_)) {
        letzte = NeuesItem(nullptr, ErgebnisZeile(*weg_));
        letzte->setData(0, ErgebnisRolle, true);
        SchrittBaum->addTopLevelItem(letzte);
    }
    QFont fett = letzte->font(0);
    fett.setBold(true);
    letzte->setFont(0, fett);
    // Opening an item fills it; the first levels are opened top down.
    QList<QTreeWidgetItem*> stufe{anfang};
    // Works level by level: the first pass opens the top step, the second its steps, whose own
    // steps are then visible but closed. setExpanded() fills the item through Fuellen() before
    // returning, so childCount() already counts the new children; this needs the item to be in the
    // tree.
    for (int tiefe = 0; tiefe < OffeneStufen && !stufe.isEmpty(); ++tiefe) {
        QList<QTreeWidgetItem*> naechste;
        for (QTreeWidgetItem* item : std::as_const(stufe)) {
            item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i)
                naechste << item->child(i);
        }
        stufe = std::move(naechste);
    }
    // Selecting the top step runs DetailZeigen(), which reads weg_ and the finished rows; hence it
    // comes at the end.
    SchrittBaum->setCurrentItem(anfang);
    SchrittBaum->scrollToItem(anfang);
}

void TRechenwegForm::Fuellen(QTreeWidgetItem* item) {
    if (item->data(0, GefuelltRolle).toBool()) return;
    // Set before the children are made, so that closing and opening the item again adds no second
    // set.
    item->setData(0, GefuelltRolle, true);
    const TRechenschritt* schritt = Schritt(item);
    if (!schritt) return;
    QList<QTreeWidgetItem*> kinder;
    kinder.reserve(static_cast<qsizetype>(schritt->Schritte.size()) + 1);
    // The loop variable must stay a reference: the item keeps the address of the step itself, and
    // that of a copy would dangle.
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

// Tells the kinds of row apart by elimination: an item with a step, the school form, then a
// stepless item under a parent, which can only be the note of a cut, and finally the protocol's
// result. The order matters, since steps have parents too.
void TRechenwegForm::DetailZeigen() {
    const QTreeWidgetItem* item = SchrittBaum->currentItem();
    if (!item) {
        Detail->clear();
    } else if (const TRechenschritt* schritt = Schritt(item)) {
        Detail->Setzen(DetailZeilen(*schritt));
    } else if (item->data(0, SchulformRolle).toBool()) {
        // When the protocol's result has a row of its own, the two read differently, and the
        // heading may claim only the textbook for this one.
        Detail->Setzen({Textzeile(ErgebnisGesetztZeigen(*weg_)
                                      ? "Die vereinfachte Ableitung, wie sie im Schulbuch steht:"
                                      : "Die vereinfachte Ableitung, wie sie im Schulbuch und "
                                        "im Protokoll steht:"),
                        Formelzeile({}, *Satz(SchrittBaum->indexFromItem(item)), {},
                                    item->text(0).toStdString())});
    } else if (item->parent()) {
        Detail->Setzen({Textzeile(item->text(0).toStdString())});
    } else {
        const std::string zeile = ErgebnisZeile(*weg_);
        Detail->Setzen({Textzeile("Die vereinfachte Ableitung, wie im Protokoll:"),
                        Formelzeile({}, *Satz(SchrittBaum->indexFromItem(item)), {}, zeile)});
    }
    // The new detail starts at its top left, wherever the previous one had been scrolled to.
    DetailFlaeche->horizontalScrollBar()->setValue(0);
    DetailFlaeche->verticalScrollBar()->setValue(0);
}

// Typesets a row on first request and afterwards answers from saetze_. The pointer survives later
// insertions, since an unordered_map does not move its elements when it rehashes, but it ends with
// the next Zeigen().
const TKasten* TRechenwegForm::Satz(const QModelIndex& index) {
    const TRechenschritt* schritt =
        reinterpret_cast<const TRechenschritt*>(index.data(SchrittRolle).value<quintptr>());
    const bool ergebnis = index.data(ErgebnisRolle).toBool();
    const bool schulform = index.data(SchulformRolle).toBool();
    if (!weg_ || (!schritt && !ergebnis && !schulform)) return nullptr;
    // A step's box is filed under the step's address, the school form's under that of schulform_,
    // and the result's under the derivation.
    const void* schluessel = schritt     ? static_cast<const void*>(schritt)
                             : schulform ? static_cast<const void*>(&schulform_)
                                         : weg_.get();
    auto it = saetze_.find(schluessel);
    if (it != saetze_.end()) return &it->second;
    std::string name = zeile::Vorsatz(TZeilenArt::Ableitung, weg_->Variable);
    // Drops the prefix's last character before GleichungSetzen() takes it as the left side; the
    // prefix must not be empty here.
    name.pop_back();
    TKasten satz =
        schritt ? SchrittSetzen(*schritt, FormelSchrift(), Groesse)
                : GleichungSetzen(name,
                                  schulform ? BaumSetzen(weg_->SchulformBaum.get(), schulform_,
                                                         FormelSchrift(), Groesse)
                                            : BaumSetzen(weg_->AbleitungBaum.get(), weg_->Ableitung,
                                                         FormelSchrift(), Groesse),
                                  FormelSchrift(), Groesse);
    return &saetze_.emplace(schluessel, std::move(satz)).first->second;
}

// Builds the text from the derivation and not from the items, so shortened rows and steps never
// opened don't limit it. Before the first Zeigen() the clipboard is left as it is.
void TRechenwegForm::KopierenClick() {
    if (weg_) QApplication::clipboard()->setText(QString::fromStdString(RechenwegText(*weg_)));
}

void TRechenwegForm::LatexKopierenClick() {
    if (weg_) QApplication::clipboard()->setText(QString::fromStdString(RechenwegAlsLatex(*weg_)));
}
