/*
 * Builds a font whose pixel height stays fixed whatever the screen's DPI.
 */
#include "Schrift.h"

QFont FensterSchrift() {
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    return schrift;
}
