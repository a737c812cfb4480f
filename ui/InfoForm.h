// The information dialog: the program's name and notes about it. Fixed size, a
// "Schließen" button and the title bar's close button only; it is created once and only
// hidden when closed.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TInfo : public QDialog {
    Q_OBJECT

  public:
    explicit TInfo(QWidget* parent = nullptr);

    QLabel* Name;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* Memo;
    QPushButton* SchliessenBut;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool platziert_ = false;
};
