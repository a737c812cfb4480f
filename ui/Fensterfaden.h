// The way back from a window's worker (Arbeiter.h) to the window's own thread.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

// Runs f on the thread of `ziel`, from its event loop, unless `ziel` is gone by then;
// what f holds is then destroyed on that thread.
template <class F> void ImFensterfaden(QObject* ziel, F f) {
    QMetaObject::invokeMethod(ziel, std::move(f), Qt::QueuedConnection);
}
