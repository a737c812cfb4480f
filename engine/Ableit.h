// The term engine's entry header: read a term from text (Einlesen.h), write it back
// (Ausgabe.h), form its derivative (Ableitung.h), simplify it (Vereinfachen.h), compute
// its values (Wert.h), release it (Term.h, with the owning handle for the code that
// calls the engine). Every entry point handles terms of any depth that the reader
// accepts; deep ones are worked on a stack of their own. The code that serves a user
// goes through the commands' road (Befehl.h), which reads, derives and simplifies
// under one guard.
#pragma once

#include "Ableitung.h"
#include "Ausgabe.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Term.h"
#include "Vereinfachen.h"
#include "Wert.h"
#include "Zahlen.h"
