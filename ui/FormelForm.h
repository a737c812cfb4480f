// "Formel anzeigen": a small window with one protocol line typeset in large type, to be
// copied as a picture or as LaTeX. Non-modal; the main window keeps one and shows each
// line in it.
#pragma once

#include "Arbeiter.h"
#include "Formelsatz.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>

class QLabel;
class QPushButton;
class QScrollArea;
class TFormelFeld;
class TProtokoll;

class TFormelForm : public QWidget {
    Q_OBJECT

  public:
    explicit TFormelForm(QWidget* parent = nullptr);

    // The protocol's line at this position, which holds a term; below the last line of
    // a block, its school form where that reads otherwise. Set on the window's worker:
    // until it is there, the window says so, the line first, then its school form.
    void Zeigen(const TProtokoll& protokoll, std::size_t zeile);
    // Whether the formula is still being set.
    bool Rechnet() const { return auftrag_ != 0; }

    // The formula as a picture: black on white, at twice the screen's resolution, so
    // that it stays sharp in a document.
    QImage Bild() const;
    const QString& Latex() const { return latex_; }

    static constexpr double Groesse = 32; // pixels to the em

    QScrollArea* Flaeche;
    TFormelFeld* FormelFeld;
    QLabel* HinweisLabel;
    QPushButton* BildKopierenBut;
    QPushButton* LatexKopierenBut;
    QPushButton* SchliessenBut;

  public slots:
    void BildKopieren();
    void LatexKopieren();

  private:
    static constexpr int AnfangsBreite = 560, AnfangsHoehe = 240;

    void GroesseAnpassen();
    void Angekommen(std::uint64_t nummer, TKasten kasten, bool zuGross, const QString& latex,
                    const QString& fehler, bool fertig);

    QString latex_;
    std::uint64_t auftrag_ = 0; // the job awaited, 0 for none
    // Last, so that it ends its running job before the window's other members go.
    TArbeiter arbeiter_;
};
