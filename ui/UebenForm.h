// The practice window "Üben": exercises of a chosen topic and level, typeset; the
// learner's derivative checked, with the verdict's point and hints, a tip naming the
// rule of the first step after a wrong answer and the whole Rechenweg after a second;
// a score for the window's life, the next level offered after three right answers in a
// row, and sheets of exercises written as PDF. Non-modal, beside the main window. The
// sets of exercises and the sheets are made on workers of their own, so that the window
// answers meanwhile.
#pragma once

#include "Arbeiter.h"
#include "Aufgaben.h"
#include "Pruefung.h"
#include "Ueben.h"

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class TFormelFeld;

// The question before a sheet: how many exercises, and whether the solutions follow.
class TBlattDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TBlattDialog(QWidget* parent = nullptr);

    QSpinBox* AnzahlBox;
    QCheckBox* LoesungenBox;
};

class TUebenForm : public QWidget {
    Q_OBJECT

  public:
    // The seed decides the exercises; the same seed gives the same ones.
    explicit TUebenForm(QWidget* parent = nullptr, std::uint64_t saat = 0);

    // The exercise on show; an empty one while a new set is being formed.
    const TAufgabe& Aufgabe() const;
    int Richtig() const { return uebung_.Richtig(); }
    int Versucht() const { return uebung_.Versucht(); }
    int InFolge() const { return uebung_.InFolge(); }
    // Whether an answer is being checked or the solution formed.
    bool Rechnet() const { return pruefAuftrag_ != 0 || loesungAuftrag_ != 0; }
    // Whether a new set of exercises is being formed; no exercise takes answers meanwhile.
    bool SatzKommt() const { return satzAuftrag_ != 0; }
    // Whether a sheet is being written.
    bool BlattLaeuft() const { return blattAuftrag_ != 0; }

    // Starts writing a sheet of `anzahl` exercises of the chosen topic and level as PDF,
    // with room to work below each and, where `loesungen`, the solutions on pages of
    // their own; the file is replaced only when the whole sheet is written. BlattLabel
    // tells when it is written, a message box why it failed. A newer sheet, or the
    // window's end, stops it unwritten.
    void ArbeitsblattSpeichern(const QString& datei, int anzahl, bool loesungen = true);

    QComboBox* ThemaBox;
    QComboBox* StufeBox;
    QLabel* AufgabeLabel;
    TFormelFeld* AufgabeFeld;
    QLabel* AntwortLabel;
    QLineEdit* AntwortEdit;
    QPushButton* PruefenBut;
    TFormelFeld* VorschauFeld;
    QLabel* UrteilLabel;
    QLabel* TippLabel;
    // The tip of a rule, typeset; its accessible name is the tip as text.
    TFormelFeld* TippFeld;
    TFormelFeld* SchulformFeld;
    QScrollArea* LoesungsBereich;
    QWidget* LoesungsZeilen;
    QLabel* StandLabel;
    QLabel* StufenLabel;
    QPushButton* StufeBut;
    QPushButton* LoesungBut;
    QPushButton* NaechsteBut;
    QPushButton* PdfBut;
    QPushButton* SchliessenBut;
    // The sheet being written, or the one written last.
    QLabel* BlattLabel;

    // The rows of the Rechenweg on show, top step first; empty while it is hidden.
    const std::vector<TFormelFeld*>& LoesungsFormeln() const { return loesungsFormeln_; }

  public slots:
    void Pruefen();
    void LoesungZeigen();
    void NaechsteAufgabe();
    // The next level, as offered after three right answers in a row.
    void StufeErhoehen();
    // Asks for the count and the file, then writes the sheet.
    void ArbeitsblattClick();

    // Shows the window, or raises it, with the focus in the answer field (on "Nächste
    // Aufgabe" while the exercise is over), where typing and Enter go on with it.
    void Oeffnen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createAuswahl(QVBoxLayout* spalte);
    void createAufgabe(QVBoxLayout* spalte);
    void createAntwort(QVBoxLayout* spalte);
    void createKnoepfe(QVBoxLayout* spalte);
    void createTabfolge();
    void AntwortFokussieren();

    // A fresh set for the chosen topic and level, its first exercise shown.
    void NeuerSatz();
    void AufgabeZeigen();
    void StandZeigen();
    // The exercise is over: no more answers to it, the next one a key away.
    void Abschliessen();
    void LoesungsZeilenLeeren();
    // The verdict on the answer, once the worker has judged it.
    void Geprueft(const TUrteil& urteil, const std::string& antwort);
    // Drops the check or the solution on its way, for another exercise.
    void PruefenVerwerfen();
    // The solution's rows, once the worker has formed and set them.
    void LoesungSetzen(std::vector<TKasten> zeilen, const std::optional<std::string>& fehler);
    // The new set, once its worker has formed it; `fehler` where none could be.
    void SatzAngekommen(std::vector<TAufgabe> satz, const std::optional<std::string>& fehler);
    // The busy cursor while any of the window's jobs runs.
    void ZeigerSetzen();

    std::uint64_t saat_;
    std::vector<TAufgabe> aufgaben_;
    std::size_t index_ = 0;
    TUebung uebung_; // the practice run's rules
    std::vector<TFormelFeld*> loesungsFormeln_;
    std::uint64_t pruefAuftrag_ = 0;   // the check awaited, 0 for none
    std::uint64_t loesungAuftrag_ = 0; // the solution awaited, 0 for none
    std::uint64_t satzAuftrag_ = 0;    // the set awaited, 0 for none
    std::uint64_t blattAuftrag_ = 0;   // the sheet being written, 0 for none
    // Last, so that they end their running jobs before the window's other members go:
    // the check and the solution, the sets, the sheets.
    TArbeiter arbeiter_, satzArbeiter_, blattArbeiter_;
};
