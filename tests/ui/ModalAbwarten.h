// Closes the modal windows that the window tests open, so that their exec() returns.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs `pruefen` on the modal window that the next action opens, then closes it, so a
// modal exec() never blocks the test. Returns whether a modal window was seen.
class ModalAbwarten {
  public:
    explicit ModalAbwarten(std::function<void(QWidget*)> pruefen) : pruefen_(std::move(pruefen)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                if (++versuche_ > 3000) timer_.stop(); // 30 s, for a loaded machine
                return;
            }
            timer_.stop();
            gesehen_ = true;
            pruefen_(modal);
            modal->close();
        });
        timer_.start();
    }
    bool Gesehen() const { return gesehen_; }

  private:
    std::function<void(QWidget*)> pruefen_;
    QTimer timer_;
    int versuche_ = 0;
    bool gesehen_ = false;
};
