// The graph window: f, f ' and f '' of a term over a view that the user zooms and pans,
// with sliders for the term's parameters, its extremes and inflection points marked and
// listed, and a field where the user checks a derivative of their own. A thin front end
// of the worksheet's curves; it is a separate window beside the main window.
#pragma once

#include "Kurven.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include <qcustomplot.h>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class TGraphFormeln;

class TGraphForm : public QWidget {
    Q_OBJECT

  public:
    explicit TGraphForm(QWidget* parent = nullptr);

    // Puts a term and a variable into the fields and draws them in the first view.
    void Uebernehmen(const QString& term, const QString& variable);
    // Writes the plot as PNG, or as PDF or SVG for a name ending in .pdf or .svg; a
    // failure is shown in a message box and changes nothing else.
    bool BildSpeichern(const QString& datei);

    QLineEdit* TermEdit;
    QLineEdit* VarEdit;
    QPushButton* ZeichnenBut;
    QLabel* MeldungLabel;
    QCustomPlot* Plot;
    QCPGraph* FKurve;
    QCPGraph* F1Kurve;
    QCPGraph* F2Kurve;
    QCPGraph* IhreKurve;
    QCPGraph* ExtremPunkte;
    QCPGraph* WendePunkte;
    QLabel* AblesungLabel;
    QCheckBox* FBox;
    QCheckBox* F1Box;
    QCheckBox* F2Box;
    QPushButton* ZuruecksetzenBut;
    QPushButton* SpeichernBut;
    QWidget* ParameterBox;
    QListWidget* MarkenListe;
    QLineEdit* AbleitungEdit;
    QPushButton* PruefenBut;
    QLabel* UrteilLabel;
    TGraphFormeln* Formeln;

  public slots:
    // Reads the term and variable fields and draws them in the first view.
    void Zeichnen();
    void AnsichtZuruecksetzen();
    void BildSpeichernClick();
    void Pruefen();

  private:
    struct TRegler {
        std::string Name;
        QSlider* Schieber;
        QDoubleSpinBox* Feld;
    };

    void createKopf();
    void createPlot();
    void createSchalter();
    void createUnterteil();
    void createFormeln();
    void createVerbindungen();
    void LegendeSetzen();

    void Leeren(const QString& meldung);
    void ReglerAufbauen();
    void ParameterSetzen(const std::string& name, double wert);
    // Samples the curves again when the view, the plot's size or a parameter changed.
    void NachLayout();
    void Ablesen(QMouseEvent* event);
    void IhreKurveSetzen(std::optional<TWertProgramm> programm);
    void Urteilen();
    bool SvgSpeichern(const QString& datei);

    std::string termText_, variable_;
    TGraphTerme terme_;
    bool zeichenbar_ = false;
    TParameter parameter_;
    std::vector<TRegler> regler_;
    QGridLayout* reglerRaster_;
    std::optional<TWertProgramm> ihre_;
    // What the curves were last sampled for.
    QCPRange abgetastetX_, abgetastetY_;
    QSize abgetastetGroesse_;
    bool veraltet_ = true;
};
