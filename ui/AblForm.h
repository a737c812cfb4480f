// The main window: a thin front end of the worksheet. Every handler hands the fields'
// texts to the worksheet, runs its command and shows the worksheet's state again.
#pragma once

#include "Arbeitsblatt.h"

#include <QWidget>

#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TGraphForm;
class TInfo;
class TRechenwegForm;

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
    QListWidget* ProtokollBox;
    // The term and variable of the "Differenzieren" block that the protocol line at
    // position `zeile` belongs to, as RechenwegZeigen takes them; nothing for the lines
    // of other commands.
    std::optional<std::pair<QString, QString>> DifferenzierBlock(int zeile) const;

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

  public:
    // The graph window once it has been opened, else nullptr.
    TGraphForm* GraphFenster() const { return Graph; }
    // The "Rechenweg" window once it has been opened, else nullptr.
    TRechenwegForm* RechenwegFenster() const { return Rechenweg; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

  private:
    void createKnoepfe();
    void createFelder();
    void createProtokoll();
    void createTabfolge();
    void createVerbindungen();

    void ResizeForm();
    // Runs one worksheet command; an error it raises ends here, in a message box.
    template <class Befehl> void Ausfuehren(Befehl befehl);
    void Anzeigen();

    TArbeitsblatt blatt_;
    TInfo* Info = nullptr;
    TGraphForm* Graph = nullptr;
    TRechenwegForm* Rechenweg = nullptr;
};
