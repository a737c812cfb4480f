#include "AblForm.h"

#include "Eingabefeld.h"
#include "GraphForm.h"
#include "InfoForm.h"
#include "RechenwegForm.h"
#include "Schrift.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>

#include <algorithm>
#include <exception>

namespace {

// Protocol lines are 13 pixels high.
class TZeilenDelegat : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize groesse = QStyledItemDelegate::sizeHint(option, index);
        groesse.setHeight(13);
        return groesse;
    }
};

QPushButton* NeuerKnopf(QWidget* parent, const char* name, const QString& text, int links) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setGeometry(links, 40, 81, 17);
    return knopf;
}

} // namespace

TAbleitForm::TAbleitForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AbleitForm"));
    setWindowTitle(QStringLiteral("Symbolisches Differenzieren mit Tirak"));
    setFont(FensterSchrift());

    GroupBox1 = new QGroupBox(QStringLiteral(" Protokoll "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FunktionBox = new QGroupBox(QStringLiteral(" f (x) = "), this);
    FunktionBox->setObjectName(QStringLiteral("FunktionBox"));
    createKnoepfe();
    createFelder();
    createProtokoll();
    createTabfolge();
    createVerbindungen();

    setMinimumSize(400, 160);
    resize(604, 546);
    if (QScreen* bildschirm = screen()) {
        QRect frei = bildschirm->availableGeometry();
        move(frei.center() - QPoint(width() / 2, height() / 2));
    }
}

void TAbleitForm::createKnoepfe() {
    AbleitBut = NeuerKnopf(FunktionBox, "AbleitBut", QStringLiteral("Differenzieren"), 8);
    AbleitBut->setDefault(true);
    VereinfachenBut =
        NeuerKnopf(FunktionBox, "VereinfachenBut", QStringLiteral("Vereinfachen"), 96);
    InfoBut = NeuerKnopf(FunktionBox, "InfoBut", QStringLiteral("Information"), 184);
    GraphBut = NeuerKnopf(FunktionBox, "GraphBut", QStringLiteral("Graph"), 272);
}

void TAbleitForm::createFelder() {
    FunktionEdit = NeuesEingabefeld(FunktionBox, "FunktionEdit");
    FunktionEdit->setGeometry(8, 16, 345, 17);
    Label2 = new QLabel(QStringLiteral("nach"), FunktionBox);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Where the designed font is missing, the fallback may need a few more pixels; the
    // label may grow up to the variable field.
    Label2->setGeometry(
        8, 64, std::clamp(Label2->fontMetrics().horizontalAdvance(Label2->text()), 24, 31), 13);
    VarEdit = NeuesEingabefeld(FunktionBox, "VarEdit");
    VarEdit->setGeometry(40, 64, 49, 17);
    VarEdit->setText(QString::fromStdString(blatt_.VarEdit));
    Label2->setBuddy(VarEdit);
}

void TAbleitForm::createProtokoll() {
    ProtokollBox = new QListWidget(GroupBox1);
    ProtokollBox->setObjectName(QStringLiteral("ProtokollBox"));
    ProtokollBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtokollBox->setUniformItemSizes(true);
    ProtokollBox->setItemDelegate(new TZeilenDelegat(ProtokollBox));
    ProtokollBox->viewport()->installEventFilter(this);
    blatt_.ProtokollBox.ZeileAngehaengt = [this](const std::string& zeile) {
        ProtokollBox->addItem(QString::fromStdString(zeile));
    };
}

void TAbleitForm::createTabfolge() {
    setTabOrder(FunktionEdit, AbleitBut);
    setTabOrder(AbleitBut, VereinfachenBut);
    setTabOrder(VereinfachenBut, InfoBut);
    setTabOrder(InfoBut, GraphBut);
    setTabOrder(GraphBut, VarEdit);
    setTabOrder(VarEdit, ProtokollBox);
    FunktionEdit->setFocus();
}

void TAbleitForm::createVerbindungen() {
    connect(AbleitBut, &QPushButton::clicked, this, &TAbleitForm::Differenzieren);
    connect(VereinfachenBut, &QPushButton::clicked, this, &TAbleitForm::Vereinfachen);
    connect(InfoBut, &QPushButton::clicked, this, &TAbleitForm::InfoButClick);
    connect(GraphBut, &QPushButton::clicked, this, &TAbleitForm::GraphButClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this,
            &TAbleitForm::GraphButClick);
    connect(VarEdit, &QLineEdit::textChanged, this, &TAbleitForm::VarEditChange);
    // The differentiate button is the window's default: Enter in either field presses
    // it, and a disabled button ignores the click.
    connect(FunktionEdit, &QLineEdit::returnPressed, AbleitBut, &QPushButton::click);
    connect(VarEdit, &QLineEdit::returnPressed, AbleitBut, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
            &TAbleitForm::LetztenRechenwegZeigen);
}

void TAbleitForm::Differenzieren() {
    const QString term = FunktionEdit->text(), variable = VarEdit->text();
    Ausfuehren([this] { blatt_.Differenzieren(); });
    // An open graph window shows what the user just did.
    if (Graph && Graph->isVisible()) Graph->Uebernehmen(term, variable);
}

void TAbleitForm::VarEditChange() {
    Ausfuehren([this] { blatt_.VarEditChange(); });
}

void TAbleitForm::Vereinfachen() {
    Ausfuehren([this] { blatt_.Vereinfachen(); });
}

void TAbleitForm::UebernehmenClick() {
    Ausfuehren([this] { blatt_.UebernehmenClick(); });
}

void TAbleitForm::GraphZeigen(const QString& term, const QString& variable) {
    if (!Graph) Graph = new TGraphForm(this);
    Graph->Uebernehmen(term, variable);
    Graph->show();
    Graph->raise();
    Graph->activateWindow();
}

void TAbleitForm::GraphButClick() {
    GraphZeigen(FunktionEdit->text(), VarEdit->text());
}

void TAbleitForm::InfoButClick() {
    if (Info) Info->exec();
}

void TAbleitForm::RechenwegZeigen(QString term, QString variable) {
    std::optional<TRechenweg> weg;
    QString fehler;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            weg = RechenwegBilden(term.toStdString(), variable.toStdString());
            if (!weg) fehler = QString::fromUtf8(FehlerZeile);
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        QApplication::restoreOverrideCursor();
    }
    if (!fehler.isNull()) {
        QMessageBox::critical(this, QStringLiteral("Tirak"), fehler);
        return;
    }
    if (!Rechenweg) Rechenweg = new TRechenwegForm(this);
    Rechenweg->Zeigen(std::move(*weg));
    Rechenweg->show();
    Rechenweg->raise();
    Rechenweg->activateWindow();
}

void TAbleitForm::LetztenRechenwegZeigen() {
    if (std::optional<TDifferenzierBlock> block = blatt_.LetzterDifferenzierBlock())
        RechenwegZeigen(QString::fromStdString(block->Term),
                        QString::fromStdString(block->Variable));
}

std::optional<std::pair<QString, QString>> TAbleitForm::DifferenzierBlock(int zeile) const {
    if (zeile < 0) return std::nullopt;
    std::optional<TDifferenzierBlock> block =
        blatt_.DifferenzierBlock(static_cast<std::size_t>(zeile));
    if (!block) return std::nullopt;
    return std::pair{QString::fromStdString(block->Term), QString::fromStdString(block->Variable)};
}

template <class Befehl> void TAbleitForm::Ausfuehren(Befehl befehl) {
    blatt_.FunktionEdit = FunktionEdit->text().toStdString();
    blatt_.VarEdit = VarEdit->text().toStdString();
    const QList<QListWidgetItem*> auswahl = ProtokollBox->selectedItems();
    if (auswahl.isEmpty())
        blatt_.ProtokollBox.Auswahl.reset();
    else
        blatt_.ProtokollBox.Auswahl = static_cast<std::size_t>(ProtokollBox->row(auswahl.front()));
    const int vorher = ProtokollBox->count();
    QString fehler;
    try {
        befehl();
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    Anzeigen();
    if (ProtokollBox->count() != vorher) ProtokollBox->scrollToBottom();
    if (!fehler.isNull()) QMessageBox::critical(this, QStringLiteral("Tirak"), fehler);
}

void TAbleitForm::Anzeigen() {
    const QString funktion = QString::fromStdString(blatt_.FunktionEdit);
    if (FunktionEdit->text() != funktion) FunktionEdit->setText(funktion);
    AbleitBut->setEnabled(blatt_.AbleitButEnabled);
    if (!blatt_.ProtokollBox.Auswahl) ProtokollBox->clearSelection();
}

void TAbleitForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeForm();
}

void TAbleitForm::ResizeForm() {
    if (width() < 400 || height() < 160) resize(std::max(width(), 400), std::max(height(), 160));
    FunktionBox->setGeometry(0, 0, width(), 89);
    GroupBox1->setGeometry(0, 89, width(), height() - 89);
    ProtokollBox->setGeometry(2, 15, GroupBox1->width() - 4, GroupBox1->height() - 17);
    FunktionEdit->resize(FunktionBox->width() - 16, FunktionEdit->height());
}

// A double-click anywhere in the protocol, on a line or below the last one, takes a
// line over.
bool TAbleitForm::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == ProtokollBox->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        UebernehmenClick();
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}
