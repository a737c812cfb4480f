// The typeset formulas on screen: the layout's boxes measured with a mathematics font
// and painted with QPainter, a widget that shows one formula, and its picture.
#pragma once

#include "Formelsatz.h"
#include "SchriftMathe.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QWidget>

#include <map>
#include <string>
#include <tuple>

class QPainter;

// Latin Modern (fonts-lmodern) or STIX (fonts-stix), else DejaVu Serif; upright texts
// in the mathematics face, italics in its text face, sizes in pixels. The distances
// and the grown parentheses come from the mathematics face's MATH table.
class TFormelSchrift : public TSchriftmass {
  public:
    TFormelSchrift();

    QFont Schrift(TSchnitt schnitt, double groesse) const;
    // The mathematics face at this size, for its glyphs by number.
    const QRawFont& Roh(double groesse) const;
    // A text's outline with its baseline's left end at the origin, kept for the next paint.
    const QPainterPath& Pfad(const std::string& text, TSchnitt schnitt, double groesse) const;

    double Breite(std::string_view text, TSchnitt schnitt, double groesse) const override;
    double Oberlaenge(double groesse) const override;
    double Unterlaenge(double groesse) const override;
    TAusdehnung Ausdehnung(std::string_view text, TSchnitt schnitt, double groesse) const override;
    const TMathKonstanten& Konstanten() const override { return tabelle_.Konstanten; }
    const TDehnbar* Dehnbar(char zeichen) const override;
    // The thickness of a root's stroke and a frame.
    double Strichstaerke(double groesse) const;
    bool HatMathTabelle() const { return tabelle_.Da; }

    // The family names in use, for the information of tests and users.
    QString Aufrecht() const { return aufrecht_; }
    QString Kursiv() const { return kursiv_; }

  private:
    struct TMasse {
        double oben, unten;
    };
    const TMasse& Masse(double groesse) const;

    QString aufrecht_, kursiv_;
    TMathTabelle tabelle_;
    mutable std::map<int, TMasse> masse_;  // by pixel size
    mutable std::map<long, QRawFont> roh_; // by 64ths of a pixel
    // A character's ink above and below the baseline in ems, by character and cut.
    mutable std::map<std::pair<char32_t, TSchnitt>, TAusdehnung> tinte_;
    mutable std::map<std::tuple<std::string, TSchnitt, long>, QPainterPath> pfade_;
};

// The font object of the program's formulas, one for each thread that sets them.
const TFormelSchrift& FormelSchrift();

// Paints the box with its left end on the baseline at `ort`.
void FormelMalen(QPainter& maler, const TKasten& kasten, QPointF ort, const QColor& farbe);

// The box as a picture with a margin, on the background colour (transparent by default);
// a null picture where it would be too large for the toolkit to hold.
QImage FormelBild(const TKasten& kasten, double rand, const QColor& farbe,
                  const QColor& hintergrund = Qt::transparent, double pixelVerhaeltnis = 1);

// Shows one formula, left-aligned and centred in height; a
// text the layout cannot set is shown as its line (AlsZeile), for its owner to tell.
class TFormelFeld : public QWidget {
    Q_OBJECT

  public:
    explicit TFormelFeld(QWidget* parent = nullptr, double groesse = 16);

    // The box of a formula laid out at this widget's size; an empty box shows nothing.
    void KastenSetzen(TKasten kasten, bool alsZeile = false);
    const TKasten& Kasten() const { return kasten_; }
    bool AlsZeile() const { return alsZeile_; }
    double Groesse() const { return groesse_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double groesse_;
    TKasten kasten_;
    bool alsZeile_ = false;
};

// Lines of text and formulas one below the other, as the derivation's detail pane
// shows them: each line a text, a formula and a text after it, any of them empty.
class TFormelListe : public QWidget {
    Q_OBJECT

  public:
    struct TZeile {
        QString Vorsatz;
        TKasten Formel;
        QString Nachsatz;
        QString Text;   // the line as plain text
        QColor Farbe{}; // the formula's colour; the palette's text colour when invalid
        // A short line in the formula's colour and this style leads the row, as a
        // legend's sample of its curve; none for Qt::NoPen.
        Qt::PenStyle Linie = Qt::NoPen;
    };

    explicit TFormelListe(QWidget* parent = nullptr, double groesse = 15);

    void Setzen(std::vector<TZeile> zeilen);
    void clear() { Setzen({}); }
    const std::vector<TZeile>& Zeilen() const { return zeilen_; }
    // The lines' plain texts, one a line.
    QString toPlainText() const;
    double Groesse() const { return groesse_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A row's plain text as its tooltip, the whole of it where the row is cut short.
    bool event(QEvent* event) override;

  private:
    double ZeilenHoehe(const TZeile& zeile) const;
    double MusterBreite(const TZeile& zeile) const;

    double groesse_;
    std::vector<TZeile> zeilen_;
};
