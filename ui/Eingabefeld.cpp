#include "Eingabefeld.h"

#include "Kleinschreibung.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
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

// Whether `taste` starts an enabled command of the field's window that works while the
// field has the focus.
bool FensterTaste(const QWidget* feld, const QKeySequence& taste) {
    const QWidget* fenster = feld->window();
    for (const QShortcut* kurz : fenster->findChildren<QShortcut*>())
        if (kurz->isEnabled() && kurz->context() != Qt::WidgetShortcut &&
            kurz->keys().contains(taste))
            return true;
    // An action of the field's own, or one of an enclosing widget that reaches the field.
    for (const QWidget* w = feld; w; w = w == fenster ? nullptr : w->parentWidget())
        for (const QAction* aktion : w->actions())
            if (aktion->isEnabled() && aktion->shortcuts().contains(taste) &&
                (w == feld || aktion->shortcutContext() != Qt::WidgetShortcut))
                return true;
    return false;
}

// Turns down the field's claim on a key of its window (the shortcut override), so that
// the window's command runs.
class TTastenVorrang : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* taste = static_cast<QKeyEvent*>(event);
        const QKeySequence folge(taste->keyCombination());
        if (!FensterTaste(static_cast<QWidget*>(objekt), folge)) return false;
        event->ignore();
        return true;
    }
};

} // namespace

QLineEdit* NeuesEingabefeld(QWidget* parent, const char* name) {
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setValidator(new TKleinValidator(feld));
    // Terms taken over from the protocol can be far longer than the default limit.
    feld->setMaxLength(std::numeric_limits<int>::max());
    feld->installEventFilter(new TTastenVorrang(feld));
    return feld;
}
