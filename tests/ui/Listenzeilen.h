// The texts a list widget shows, for the window tests to compare.
#pragma once

#include <QListWidget>
#include <QStringList>

inline QStringList Zeilen(const QListWidget* liste) {
    QStringList zeilen;
    for (int i = 0; i < liste->count(); ++i)
        zeilen << liste->item(i)->text();
    return zeilen;
}
