// The "Rechenweg" window: the derivation step by step as a tree, the top step first,
// each step's rule, formula and parts beside it, all typeset, and a button that copies
// the whole derivation as indented text or as LaTeX. Non-modal; the main window keeps one and shows
// each derivation in it.
#pragma once

#include "Rechenweg.h"

#include "Formelsatz.h"

#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>

class QAction;
class QModelIndex;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TFormelListe;

class TRechenwegForm : public QWidget {
    Q_OBJECT

  public:
    explicit TRechenwegForm(QWidget* parent = nullptr);
    ~TRechenwegForm() override;

    // Shows this derivation in place of the one before, the top step selected. A
    // derivation formed on a worker comes shared, its release queued back there.
    void Zeigen(std::shared_ptr<const TRechenweg> weg);
    void Zeigen(TRechenweg weg);

    // The levels below the top step whose steps are shown open at first.
    static constexpr int OffeneStufen = 2;

    // The formulas' size in pixels to the em.
    static constexpr double Groesse = 14;

    QSplitter* Teilung;
    QTreeWidget* SchrittBaum;
    QScrollArea* DetailFlaeche;
    TFormelListe* Detail;
    // "Kopieren" offers the derivation as text or as LaTeX.
    QPushButton* KopierenBut;
    QAction* TextKopierenAktion;
    QAction* LatexKopierenAktion;
    QPushButton* SchliessenBut;

    // The typeset row of an item with a step or the result, laid out once; nullptr for
    // the note of a cut derivation.
    const TKasten* Satz(const QModelIndex& index);

  public slots:
    // Puts the whole derivation on the clipboard as the indented text lines.
    void KopierenClick();
    // Puts it there as an align* block of LaTeX.
    void LatexKopierenClick();

  private:
    void createBaum();
    void createKnoepfe();
    // Gives the item of a step the items of its steps, once; deep derivations are so
    // filled only as far as the user opens them.
    void Fuellen(QTreeWidgetItem* item);
    void DetailZeigen();

    std::shared_ptr<const TRechenweg> weg_;
    // The rows' boxes by their step, and the result's by the derivation.
    std::unordered_map<const void*, TKasten> saetze_;
    // The derivative in school form, where the window shows it.
    std::string schulform_;
};
