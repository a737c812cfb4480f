// The errors that end a command: a number beyond the range of long double
// (Gleitkommaueberlauf, Zahlen.h) and terms beyond the command's bounds (TermZuGross,
// Knotengrenze.h). Both carry the user's German message; a front end catches this
// base to show it, and lets every other error pass on.
#pragma once

class TBefehlsfehler {
  public:
    virtual ~TBefehlsfehler() = default;
    // The message for the user, as the error's what() gives it.
    virtual const char* Meldung() const noexcept = 0;

  protected:
    TBefehlsfehler() = default;
    TBefehlsfehler(const TBefehlsfehler&) = default;
    TBefehlsfehler& operator=(const TBefehlsfehler&) = default;
};
