/*
 * Hands Qt's German base texts to the application, which owns the translator from then on; a
 * failed load or install deletes it.
 */
#include "Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtTexteAufDeutsch(QCoreApplication& anwendung) {
    auto* texte = new QTranslator(&anwendung);
    if (!texte->load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(texte)) {
        delete texte;
        return false;
    }
    return true;
}
