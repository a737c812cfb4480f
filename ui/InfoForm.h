// The information dialog: the program's name and notes about it. Fixed size, only a
// close button; it is created once and only hidden when closed.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TInfo : public QDialog {
    Q_OBJECT

  public:
    explicit TInfo(QWidget* parent = nullptr);

    QLabel* Name;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* Memo;
};
