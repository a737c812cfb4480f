// The worksheet behind the main window, free of any widget toolkit: the input field,
// the variable field, the protocol and the differentiate button's state, with the four
// commands that work on them. The window and the command-line front end both drive it.
#pragma once

#include "Kleinschreibung.h"
#include "Protokoll.h"

#include <string>

class TArbeitsblatt {
  public:
    explicit TArbeitsblatt(bool alleZeilenBehalten = true) : ProtokollBox(alleZeilenBehalten) {}

    std::string FunktionEdit;
    std::string VarEdit = "x";
    bool AbleitButEnabled = true;
    TProtokoll ProtokollBox;

    // The commands. An engine error (Gleitkommaueberlauf, or TermZuGross when the
    // command's terms would outgrow the node limit) leaves them at the failing step
    // and travels on to the caller; the command's terms are released, the lines
    // appended so far stay.
    void Differenzieren();
    void Vereinfachen();
    void UebernehmenClick();
    void VarEditChange();
};
