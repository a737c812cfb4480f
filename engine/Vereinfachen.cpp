#include "Ableit.h"

// Placeholder until the simplifier lands.
void TermVereinfachen(TWurzel*) {}
