// Waits for the sheet that the practice window writes on its worker.
#pragma once

#include "UebenForm.h"

#include <QLabel>
#include <QTest>

// Whether the sheet was written; a message box on the way is left to ModalAbwarten.
inline bool BlattAbwarten(const TUebenForm& ueben) {
    if (!QTest::qWaitFor([&] { return !ueben.BlattLaeuft(); }, 60000)) return false;
    return ueben.BlattLabel->text().startsWith(QStringLiteral("Gespeichert: "));
}
