// The graph window: f, f ' and f '' of a term over a view that the user zooms and pans,
// with sliders for the term's parameters, its extremes and inflection points marked and
// listed, and a field where the user checks a derivative of their own. A thin front end
// of the worksheet's curves; it is a separate window beside the main window.
#pragma once

#include "GraphRechner.h"
#include "Kurven.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcustomplot.h>

class QCheckBox;
class QFrame;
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
    ~TGraphForm() override;

    // Whether a view is being computed; the plot shows the last one finished meanwhile.
    bool Rechnet() const { return wartet_ != gezeigtNummer_; }

    // Puts a term and a variable into the fields and draws them in the first view.
    void Uebernehmen(const QString& term, const QString& variable);
    // The same for the term of a "Differenzieren" just done: the curves go on from the
    // command's value (which kept its term as read) instead of reading the text again.
    void Uebernehmen(const QString& term, const QString& variable,
                     std::shared_ptr<const TBefehl> befehl);
    // Writes the plot as PNG, or as PDF or SVG for a name ending in .pdf or .svg; a
    // failure is shown in a message box and changes nothing else.
    bool BildSpeichern(const QString& datei);

    QLineEdit* TermEdit;
    QLineEdit* VarEdit;
    QPushButton* ZeichnenBut;
    QLabel* MeldungLabel;
    QLabel* TermLabel;
    // Around the plot; shows the keyboard focus of the plot.
    QFrame* PlotRahmen;
    QCustomPlot* Plot;
    QCPGraph* FKurve;
    QCPGraph* F1Kurve;
    QCPGraph* F2Kurve;
    QCPGraph* IhreKurve;
    QCPGraph* ExtremPunkte;
    QCPGraph* WendePunkte;
    QCPGraph* NullPunkte;
    QCPGraph* AchsenPunkt;
    QLabel* AblesungLabel;
    QCheckBox* FBox;
    QCheckBox* F1Box;
    QCheckBox* F2Box;
    QPushButton* ZuruecksetzenBut;
    QPushButton* SpeichernBut;
    // Opens the function analysis of the term in the field.
    QPushButton* KurvenBut;
    QWidget* ParameterBox;
    QListWidget* MarkenListe;
    QLabel* AbleitungLabel;
    QLineEdit* AbleitungEdit;
    QPushButton* PruefenBut;
    QLabel* UrteilLabel;
    QLabel* HinweisLabel; // below the verdict: what the texts were read as, one per line
    TGraphFormeln* Formeln;

  signals:
    void KurvendiskussionGewuenscht(const QString& term, const QString& variable);

  public slots:
    // Reads the term and variable fields and draws them in the first view.
    void Zeichnen();
    void AnsichtZuruecksetzen();
    void BildSpeichernClick();
    void Pruefen();

  protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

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
    // What the window would show now: its terms, fields, parameters and view.
    TGraphAnfrage Anfrage() const;
    // Computes the curves again when the request differs from the one shown.
    void NachLayout();
    void Senden(TGraphAnfrage anfrage);
    void TermeFertig(std::uint64_t nummer, std::shared_ptr<const TGraphTerme> terme);
    void Fertig(std::uint64_t nummer, TGraphErgebnis ergebnis);
    void Anzeigen(const TGraphErgebnis& ergebnis);
    // Zooms by `faktor` (below 1: in) around the view's middle, or pans by a share of it.
    void TastenZoom(double faktor);
    void TastenVerschieben(double anteilX, double anteilY);
    void Ablesen(QMouseEvent* event);

    std::string termText_, variable_;
    // The terms drawn; none after an error.
    std::shared_ptr<const TGraphTerme> terme_;
    TParameter parameter_;
    std::vector<TRegler> regler_;
    QGridLayout* reglerRaster_;
    // The user's derivative since "Prüfen", and the x range of the view then.
    std::optional<std::string> ableitung_;
    bool ihreGezeigt_ = false; // the user's curve is drawn
    // Why it is not drawn, or the values of its own symbols it is drawn with.
    QString ihreFehlt_, ihreWerte_;
    TBereich pruefBereich_{-10, 10};
    // The verdicts judged, reused by every later view of the same check.
    std::shared_ptr<TUrteilSpeicher> urteile_ = std::make_shared<TUrteilSpeicher>();
    // The request last sent, as the view it asks for; the number of the one awaited and
    // of the one shown.
    std::optional<TGraphAnfrage> gesendet_;
    std::uint64_t wartet_ = 0, gezeigtNummer_ = 0;
    bool ersteAnsichtOffen_ = false, termeOffen_ = false;
    // Last, so that it ends its work before the window goes.
    std::unique_ptr<TGraphRechner> rechner_;
    // The value that the next drawing goes on from, when its text is the field's.
    std::shared_ptr<const TBefehl> befehl_;
};
