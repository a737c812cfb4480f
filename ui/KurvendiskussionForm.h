// The "Kurvendiskussion" window: the whole function analysis of a term, typeset as the
// Rechenweg is, beside a small graph with every point of the analysis marked with its
// exact name and coordinates; copied as text or LaTeX, saved as PDF. The analysis runs on
// the window's worker; the window shows that it is working meanwhile. Non-modal; the
// main window keeps one and shows each analysis in it.
#pragma once

#include "Arbeiter.h"
#include "Kurven.h"
#include "Kurvendiskussion.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCustomPlot;
class QLabel;
class QPushButton;
class QScrollArea;
class TFormelListe;

// What the worker hands the window: the analysis, or the reason there is none, and the
// curve sampled over the view the graph window would open with.
struct TKurvenBild {
    std::optional<TKurvendiskussion> Analyse;
    std::string Fehler;
    TAnsicht Ansicht{};
    std::vector<double> X, Y;
};

class TKurvendiskussionForm : public QWidget {
    Q_OBJECT

  public:
    explicit TKurvendiskussionForm(QWidget* parent = nullptr);
    ~TKurvendiskussionForm() override;

    // Analyses the term on the worker and shows it when done, in place of the one before.
    void Zeigen(const QString& term, const QString& variable);
    // Whether an analysis is being computed.
    bool Rechnet() const { return rechnet_; }
    const std::optional<TKurvendiskussion>& Analyse() const { return bild_.Analyse; }

    // Saves the analysis and its graph as a PDF document; false, with the reason shown,
    // when the save failed (the earlier file is then as it was).
    bool PdfSpeichern(const QString& datei);

    static constexpr double Groesse = 15;

    QLabel* ArbeitLabel;
    QScrollArea* TextFlaeche;
    TFormelListe* Text;
    QCustomPlot* Plot;
    QPushButton* KopierenBut;
    QAction* TextKopierenAktion;
    QAction* LatexKopierenAktion;
    QPushButton* PdfBut;
    QPushButton* RechenwegBut;
    QPushButton* SchliessenBut;

  signals:
    // The Rechenweg of f ' is asked for.
    void RechenwegGewuenscht(const QString& term, const QString& variable);

  public slots:
    void KopierenClick();
    void LatexKopierenClick();
    void PdfSpeichernClick();

  private:
    void Fertig(std::uint64_t nummer, TKurvenBild bild);
    void Anzeigen();
    void PlotZeichnen();

    TArbeiter arbeiter_;
    std::uint64_t auftrag_ = 0;
    bool rechnet_ = false;
    QString term_, variable_;
    TKurvenBild bild_;
};
