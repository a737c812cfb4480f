// The "Rechenweg" window: the derivation step by step as a tree, the top step first,
// each step's rule, formula and parts beside it, and a button that copies the whole
// derivation as indented text. Non-modal; the main window keeps one and shows each
// derivation in it.
#pragma once

#include "Rechenweg.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

class TRechenwegForm : public QWidget {
    Q_OBJECT

  public:
    explicit TRechenwegForm(QWidget* parent = nullptr);
    ~TRechenwegForm() override;

    // Shows this derivation in place of the one before, the top step selected.
    void Zeigen(TRechenweg weg);

    // The levels below the top step whose steps are shown open at first.
    static constexpr int OffeneStufen = 2;

    QSplitter* Teilung;
    QTreeWidget* SchrittBaum;
    QPlainTextEdit* Detail;
    QPushButton* KopierenBut;
    QPushButton* SchliessenBut;

  public slots:
    // Puts the whole derivation on the clipboard as the indented text lines.
    void KopierenClick();

  private:
    void createBaum();
    void createKnoepfe();
    // Gives the item of a step the items of its steps, once; deep derivations are so
    // filled only as far as the user opens them.
    void Fuellen(QTreeWidgetItem* item);
    void DetailZeigen();

    std::unique_ptr<TRechenweg> weg_;
};
