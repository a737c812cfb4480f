// The font both windows are designed for.
#pragma once

#include <QFont>

// "MS Sans Serif" with a character height of 11 pixels; where it is missing, the
// system's sans-serif font stands in.
QFont FensterSchrift();
