// "Formel anzeigen": a small window with one protocol line typeset in large type, to be
// copied as a picture or as LaTeX. Non-modal; the main window keeps one and shows each
// line in it.
#pragma once

#include <QWidget>

#include <cstddef>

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
    // a block, its school form where that reads otherwise.
    void Zeigen(const TProtokoll& protokoll, std::size_t zeile);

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

    QString latex_;
};
