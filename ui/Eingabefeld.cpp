#include "Eingabefeld.h"

#include "Kleinschreibung.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace {

class TKleinValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        QString klein = QString::fromStdString(Kleinschreibung(text.toStdString()));
        if (klein != text) text = klein;
        return Acceptable;
    }
};

} // namespace

QLineEdit* NeuesEingabefeld(QWidget* parent, const char* name) {
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setValidator(new TKleinValidator(feld));
    // Terms taken over from the protocol can be far longer than the default limit.
    feld->setMaxLength(std::numeric_limits<int>::max());
    return feld;
}
