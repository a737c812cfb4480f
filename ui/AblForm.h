// The main window: a thin front end of the worksheet. Every handler hands the fields'
// texts to the worksheet, runs its command and shows the worksheet's state again.
#pragma once

#include "Arbeiter.h"
#include "Arbeitsblatt.h"
#include "Rechenweg.h"
#include "Zeilenbefehle.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QShortcut;
class TFormelForm;
class TGraphForm;
class TInfo;
class TKurvendiskussionForm;
class TRechenwegForm;
class TUebenForm;

class TAbleitForm : public QWidget {
    Q_OBJECT

  public:
    explicit TAbleitForm(QWidget* parent = nullptr);

    // The information dialog that InfoButClick shows; created after the window.
    void InfoZuordnen(TInfo* info) { Info = info; }

    QGroupBox* GroupBox1;
    QGroupBox* FunktionBox;
    QPushButton* AbleitBut;
    QLineEdit* FunktionEdit;
    QLabel* Label2;
    QLineEdit* VarEdit;
    QPushButton* VereinfachenBut;
    QPushButton* InfoBut;
    QPushButton* GraphBut;
    QPushButton* UebenBut;
    QListWidget* ProtokollBox;
    // Below the protocol: after "Differenzieren" and "Vereinfachen", where the input is
    // read otherwise than it seems to say (Hinweise.h); empty when it is read as it looks.
    QLabel* HinweisZeile;
    // The protocol's context menu and its entries; each entry's shortcut works without
    // the menu too, the line entries' only while the protocol has the focus.
    QMenu* ProtokollMenue;
    QAction* UebernehmenAktion;
    QAction* TermKopierenAktion;
    QAction* SchulformKopierenAktion;
    QAction* ZeileKopierenAktion;
    QAction* ProtokollKopierenAktion;
    QAction* ProtokollSpeichernAktion;
    QAction* GraphAktion;
    QAction* RechenwegAktion;
    QAction* KurvendiskussionAktion;
    QAction* FormelAktion;
    // "Schreibweise wie im Heft": the term field read as pupils write it; remembered
    // between runs.
    QAction* HeftAktion;
    QAction* LatexKopierenAktion;
    // The tooltip over a protocol line: its term typeset.
    QLabel* FormelTipp;

    // Writes the whole protocol into the file, replacing it only when every line has
    // been written; on failure it says why in a message box. True when saved.
    bool ProtokollSpeichern(const QString& datei);

  public slots:
    void Differenzieren();
    void VarEditChange();
    void Vereinfachen();
    void InfoButClick();
    void UebernehmenClick();
    // Derives the term step by step and shows the derivation in the "Rechenweg" window.
    // A term the reader rejects, or an engine error, is told in a message box.
    void RechenwegZeigen(QString term, QString variable);
    // Ctrl+R: the derivation of the last "Differenzieren" block; nothing happens without
    // one.
    void LetztenRechenwegZeigen();
    // Opens the graph window, or raises it, and draws the term there; the protocol and
    // the input field stay as they are.
    void GraphZeigen(const QString& term, const QString& variable);
    // The graph button and Ctrl+G: the input field's term with the variable field's name.
    void GraphButClick();
    // Opens the "Kurvendiskussion" window, or raises it, with the analysis of the term.
    void KurvendiskussionZeigen(const QString& term, const QString& variable);
    // Ctrl+K: the input field's term with the variable field's name.
    void KurvendiskussionTaste();
    // The practice window "Üben" (the button and Ctrl+U), opened or raised.
    void UebenZeigen();

    void TermKopieren();
    // The line's term in school form, as a textbook prints it.
    void SchulformKopieren();
    void ZeileKopieren();
    void ProtokollKopieren();
    // Asks for the file name, then saves.
    void ProtokollSpeichernUnter();
    void GraphZeichnen();
    void RechenwegAnzeigen();
    // "Kurvendiskussion": of the line's term, as the graph takes it.
    void KurvendiskussionAnzeigen();
    // "Formel anzeigen": the line typeset large in a window of its own.
    void FormelAnzeigen();
    // "Als LaTeX kopieren": the line as LaTeX, "f'(x) = …".
    void LatexKopieren();
    void HeftUmschalten();

  public:
    // The graph window once it has been opened, else nullptr.
    TGraphForm* GraphFenster() const { return Graph; }
    // The "Rechenweg" window once it has been opened, else nullptr.
    TRechenwegForm* RechenwegFenster() const { return Rechenweg; }
    // The "Kurvendiskussion" window once it has been opened, else nullptr.
    TKurvendiskussionForm* KurvenFenster() const { return Kurven; }
    // The "Formel" window once it has been opened, else nullptr.
    TFormelForm* FormelFenster() const { return Formel; }
    // The practice window once it has been opened, else nullptr.
    TUebenForm* UebenFenster() const { return Ueben; }
    // Whether a copy or a Rechenweg is being formed; the window shows a busy cursor then.
    bool Rechnet() const { return kopieAuftrag_ != 0 || rechenwegAuftrag_ != 0; }
    // Whether the tooltip shows its line's final formula, not a note that it is set.
    bool TippFertig() const {
        return tippZeile_ >= 0 && tippZeile_ == tippStandZeile_ && tippFertig_;
    }

  signals:
    // The term of the selected (else the last) line's command block, to be drawn.
    void GraphGewuenscht(const QString& term, const QString& variable);
    // The input text as typed and the variable of that line's Differenzieren block, to
    // be shown step by step (connected to RechenwegZeigen).
    void RechenwegGewuenscht(const QString& term, const QString& variable);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

  private:
    void createKnoepfe();
    void createFelder();
    void createProtokoll();
    void createTabfolge();
    void createVerbindungen();
    void createProtokollMenue();
    QAction* NeueAktion(const QString& text, const QList<QKeySequence>& tasten,
                        Qt::ShortcutContext bereich, void (TAbleitForm::*handler)());

    void ResizeForm();
    // Runs one worksheet command; an error it raises ends here, in a message box.
    template <class Befehl> void Ausfuehren(Befehl befehl);
    void Anzeigen();
    void HinweiseZeigen(const QString& term);
    void HinweisKuerzen();
    // Hands the list's selection to the worksheet's protocol.
    void AuswahlMelden();
    // The line the entry would work on, when the entry applies to it.
    std::optional<std::size_t> ZeileFuer(TZeilenBefehl befehl);
    // Enables exactly the entries that apply to the line they would work on.
    void AktionenAnpassen();
    void ProtokollMenueOeffnen(const QPoint& stelle);
    QPoint MenueStelleAnDerAuswahl() const;
    void ZeileAnzeigen(const std::string& zeile);
    void RechenwegFolgen(const QString& term, const QString& variable,
                         std::shared_ptr<const TBefehl> befehl);
    // Forms the derivation on the worker; `folgen` for the open window's following of a
    // new command, which tells no error of its own.
    // Goes on from `befehl` when it is the command on this text, else reads the text.
    void RechenwegBeauftragen(const QString& term, const QString& variable, bool folgen,
                              std::shared_ptr<const TBefehl> befehl);
    void RechenwegFertig(std::uint64_t nummer, std::shared_ptr<const TRechenweg> weg,
                         const QString& fehler, bool folgen);
    // Shows the typeset term of the line under the mouse, or hides the tooltip.
    void FormelTippZeigen(const QPoint& stelle);
    // Sets the line's tooltip on the worker, the line first, then its school form.
    void TippSetzen(int zeile);
    void TippAngekommen(std::uint64_t nummer, int zeile, const QImage& bild, const QString& text,
                        bool fertig);
    void TippAnzeigen(const QImage& bild, const QString& text);
    void TippStellen(const QPoint& stelle);
    // Puts the text that `bilden` forms on the worker on the clipboard; an error of a
    // command in a message box.
    void KopieBeauftragen(std::function<std::optional<std::string>(const TProtokoll&)> bilden,
                          std::size_t zeile);
    void KopieFertig(std::uint64_t nummer, const std::optional<std::string>& text,
                     const QString& fehler);
    // The busy cursor while a copy or a Rechenweg is being formed.
    void ArbeitAnzeigen();
    // The windows it opens, those not opened yet as nullptr.
    std::vector<QWidget*> Fenster() const;

    TArbeitsblatt blatt_;
    TInfo* Info = nullptr;
    TGraphForm* Graph = nullptr;
    TRechenwegForm* Rechenweg = nullptr;
    TKurvendiskussionForm* Kurven = nullptr;
    TFormelForm* Formel = nullptr;
    int tippZeile_ = -1; // the line the tooltip shows, -1 while hidden
    TUebenForm* Ueben = nullptr;
    QString hinweis_; // the hint line's whole text, which it shows cut to its width
    // Ctrl+G for the input field's term and Ctrl+R for the last derivation; they step
    // aside while the protocol, with its own Ctrl+G and Ctrl+R for a line, has the focus.
    QShortcut* GraphTaste = nullptr;
    QShortcut* RechenwegTaste = nullptr;
    QShortcut* KurvenTaste = nullptr;
    // The file last saved to; empty until then.
    QString speicherName_;
    // The numbers of the jobs awaited, 0 for none.
    std::uint64_t tippAuftrag_ = 0, kopieAuftrag_ = 0, rechenwegAuftrag_ = 0;
    // What the tooltip last got for the line tippStandZeile_: a picture or a text, the
    // final one or one while its school form is formed.
    int tippStandZeile_ = -1;
    QImage tippBild_;
    QString tippText_;
    bool tippFertig_ = false;
    QPoint tippStelle_; // where the pointer rests, on the screen
    // Last, so that each ends its running job before the window's other members go.
    TArbeiter tippArbeiter_, kopieArbeiter_, rechenwegArbeiter_;
};
