/*
 * Measures and paints typeset formulas with Qt. TFormelSchrift picks the faces and gives the
 * measures, caching the costly ones; TMaler walks a tree of boxes and paints it, and the picture,
 * the field and the list reach it through FormelMalen. A box is placed by the left end of its
 * baseline, with y growing downwards: Hoehe reaches up from there, Tiefe down. The caches have no
 * lock, so each thread works with the instance FormelSchrift gives it.
 */
#include "Formelbild.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The order of the list is the order of preference: the first family that is installed wins,
// however the database sorts them.
QString Erste(const QStringList& familien, const QString& sonst) {
    const QStringList da = QFontDatabase::families();
    for (const QString& f : familien)
        if (da.contains(f)) return f;
    return sonst;
}

// QFont takes whole pixel sizes above zero, so 19.2 becomes 19 and anything below 1 becomes 1.
int Pixel(double groesse) {
    return std::max(1, static_cast<int>(std::lround(groesse)));
}

} // namespace

// The table is read through Schrift, which uses aufrecht_, so that member has to be initialised
// before tabelle_; the order of declaration in the class decides this, not the order written here.
TFormelSchrift::TFormelSchrift()
    : aufrecht_(Erste({QStringLiteral("Latin Modern Math"), QStringLiteral("STIX Math"),
                       QStringLiteral("STIX"), QStringLiteral("STIXGeneral")},
                      QStringLiteral("DejaVu Serif"))),
      kursiv_(Erste({QStringLiteral("Latin Modern Roman"), QStringLiteral("STIX"),
                     QStringLiteral("STIXGeneral")},
                    QStringLiteral("DejaVu Serif"))),
      tabelle_(MathTabelleLesen(QRawFont::fromFont(Schrift(TSchnitt::Aufrecht, 100)))) {}

// Cached by size in 64ths of a pixel: 19.2 gives 1228.8, kept under 1229. The raw font is made at
// 100 pixels and then set to the wanted size, because unlike QFont it takes fractions.
const QRawFont& TFormelSchrift::Roh(double groesse) const {
    const long schluessel = std::lround(groesse * 64);
    auto it = roh_.find(schluessel);
    if (it != roh_.end()) return it->second;
    QRawFont roh = QRawFont::fromFont(Schrift(TSchnitt::Aufrecht, 100));
    roh.setPixelSize(groesse);
    return roh_.emplace(schluessel, std::move(roh)).first->second;
}

// The outline starts at the origin, so one entry serves every place the text stands; the caller
// moves the painter. A reference is good only until a later call empties the cache, so use it at
// once and do not store it.
const QPainterPath& TFormelSchrift::Pfad(const std::string& text, TSchnitt schnitt,
                                         double groesse) const {
    auto schluessel = std::make_tuple(text, schnitt, std::lround(groesse * 64));
    auto it = pfade_.find(schluessel);
    if (it != pfade_.end()) return it->second;
    // A bound on what is kept: the texts of the formulas on screen, not of all ever set.
    if (pfade_.size() >= 4096) pfade_.clear();
    QPainterPath pfad;
    pfad.addText(QPointF(0, 0), Schrift(schnitt, groesse), QString::fromStdString(text));
    return pfade_.emplace(std::move(schluessel), std::move(pfad)).first->second;
}

// Answers for the two parentheses only; nullptr means that the sign has no stretchable form or
// that the font brought no table.
const TDehnbar* TFormelSchrift::Dehnbar(char zeichen) const {
    if (!tabelle_.Da) return nullptr;
    return zeichen == '(' ? &tabelle_.Auf : zeichen == ')' ? &tabelle_.Zu : nullptr;
}

QFont TFormelSchrift::Schrift(TSchnitt schnitt, double groesse) const {
    QFont f(schnitt == TSchnitt::Kursiv ? kursiv_ : aufrecht_);
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(Pixel(groesse));
    f.setItalic(schnitt == TSchnitt::Kursiv);
    // Signs the face lacks come from DejaVu.
    f.setFamilies({f.family(), QStringLiteral("DejaVu Serif")});
    return f;
}

// Measured at the whole pixel size that Schrift sets, the same one that Pfad and drawText use, so
// a text's box matches its ink.
double TFormelSchrift::Breite(std::string_view text, TSchnitt schnitt, double groesse) const {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QFontMetricsF(Schrift(schnitt, groesse)).horizontalAdvance(s);
}

// Measured on the glyphs, not taken from the font's ascent, which in a mathematics font
// makes room for its tallest signs.
const TFormelSchrift::TMasse& TFormelSchrift::Masse(double groesse) const {
    // Keyed by the whole pixel size, as the font is. Qt's rectangles have a negative top above the
    // baseline, hence the sign: at 20 pixels a top of -15 gives 15 + 1.2 = 16.2.
    const int px = Pixel(groesse);
    auto it = masse_.find(px);
    if (it != masse_.end()) return it->second;
    const QFontMetricsF m(Schrift(TSchnitt::Aufrecht, px));
    const QRectF hoch = m.tightBoundingRect(QStringLiteral("0Hdf"));
    const QRectF tief = m.tightBoundingRect(QStringLiteral("gjpy"));
    TMasse masse{-hoch.top() + 0.06 * px, tief.bottom() + 0.04 * px};
    return masse_.emplace(px, masse).first->second;
}

double TFormelSchrift::Oberlaenge(double groesse) const {
    return Masse(groesse).oben;
}
double TFormelSchrift::Unterlaenge(double groesse) const {
    return Masse(groesse).unten;
}
// Each character's ink measured once at a large size, in ems; the text's the largest.
TSchriftmass::TAusdehnung TFormelSchrift::Ausdehnung(std::string_view text, TSchnitt schnitt,
                                                     double groesse) const {
    TAusdehnung a;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Goes by code points, so that a letter stored as two UTF-16 units is measured as one
    // character.
    for (const char32_t c : s.toUcs4()) {
        auto it = tinte_.find({c, schnitt});
        if (it == tinte_.end()) {
            constexpr int Gross = 200;
            const QRectF r =
                QFontMetricsF(Schrift(schnitt, Gross)).tightBoundingRect(QString::fromUcs4(&c, 1));
            TAusdehnung e;
            // A blank has no ink and keeps the default extent. A sign wholly above the baseline
            // would have a negative depth, which counts as 0. Ink reaching 140 of the 200 pixels
            // up is stored as 0.7 em and gives 22.4 at size 32.
            if (!r.isEmpty())
                e = {std::max(0.0, -r.top() / Gross), std::max(0.0, r.bottom() / Gross)};
            it = tinte_.emplace(std::make_pair(c, schnitt), e).first;
        }
        a.Hoehe = std::max(a.Hoehe, it->second.Hoehe * groesse);
        a.Tiefe = std::max(a.Tiefe, it->second.Tiefe * groesse);
    }
    return a;
}

double TFormelSchrift::Strichstaerke(double groesse) const {
    // Never thinner than one unit, however small the formula is.
    return std::max(1.0, tabelle_.Konstanten.Wurzelstrich * groesse);
}

// One a thread: the measures are cached without a lock, and the windows' workers set and
// paint formulas too.
const TFormelSchrift& FormelSchrift() {
    // The caches fill even through const methods, so the reference must stay on the thread that
    // asked for it.
    thread_local const TFormelSchrift schrift;
    return schrift;
}

namespace {

// The root's hook: a short rise, a long stroke down to the bottom and up to the top
// right corner, where the bar begins.
void HakenMalen(QPainter& maler, const QRectF& r, double strich) {
    QPainterPath pfad;
    pfad.moveTo(r.left(), r.top() + 0.62 * r.height());
    pfad.lineTo(r.left() + 0.18 * r.width(), r.top() + 0.55 * r.height());
    pfad.lineTo(r.left() + 0.45 * r.width(), r.bottom());
    // Ends half a stroke below the top, in the middle of a bar of the same thickness that begins
    // at the box's upper edge.
    pfad.lineTo(r.right(), r.top() + strich / 2);
    maler.strokePath(pfad, QPen(maler.brush(), strich, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// A parenthesis as a crescent, thicker in the middle, as tall as its box, with room
// on its inner side.
void KlammerMalen(QPainter& maler, const QRectF& r, bool auf, double strich) {
    // Two curves between the same ends, out along the belly and back nearer the inner side. A
    // quadratic curve goes only halfway to its control point, so moving that point by 2 * dick
    // makes the middle dick thick. With w = 10 and dick = 1.5 an opening one has its ends at 7.2
    // and its control point at 0.5; its middle runs from 3.85 to 5.35. For a closing one dick is
    // negative and everything is mirrored.
    const double w = r.width();
    const double ende = auf ? r.left() + 0.72 * w : r.right() - 0.72 * w;
    const double bauch = auf ? r.left() + 0.05 * w : r.right() - 0.05 * w;
    // As heavy as the font's own parentheses beside them, a little more as they grow.
    const double dick = (auf ? 1 : -1) * std::max({1.6 * strich, 0.15 * w, 0.02 * r.height()});
    const double y0 = r.top() + 0.02 * r.height(), y1 = r.bottom() - 0.02 * r.height();
    QPainterPath pfad;
    pfad.moveTo(ende, y0);
    pfad.quadTo(bauch, r.center().y(), ende, y1);
    pfad.quadTo(bauch + 2 * dick, r.center().y(), ende, y0);
    maler.fillPath(pfad, maler.brush());
}

// On the device's pixels: a rule's edges and a text's baseline snapped to them, so
// that they read sharp, and a thin outline added to the glyphs at screen sizes, where
// the face's hairlines would fade to grey.
class TMaler {
  public:
    // Takes the painter's transformation once, so it has to be set before and must not change
    // during the painting. The scale is the vertical one, kept above zero because Balken and
    // Umriss divide by it.
    explicit TMaler(QPainter& maler)
        : maler_(maler), geraet_(maler.deviceTransform()), zurueck_(geraet_.inverted()),
          massstab_(std::max(1e-9, std::abs(geraet_.m22()))) {}

    void Malen(const TKasten& k, QPointF ort);

  private:
    // Only y is rounded; x stays exact, so that the distances between neighbours do not jump.
    QPointF Gerastert(QPointF ort) const {
        const QPointF p = geraet_.map(ort);
        return zurueck_.map(QPointF(p.x(), std::round(p.y())));
    }
    // A bar at least one device pixel thick, its edges on the pixel grid.
    QRectF Balken(const QRectF& r) const {
        // Top edge and thickness are rounded separately, so equal bars come out equally thick
        // wherever they lie. At scale 1 a bar at 10.4 with height 1.3 covers 10 to 11.
        const double oben = std::round(geraet_.map(r.topLeft()).y());
        const double dicke = std::max(1.0, std::round(r.height() * massstab_));
        const double y0 = zurueck_.map(QPointF(0, oben)).y();
        return QRectF(r.left(), y0, r.width(), dicke / massstab_);
    }
    // The outline's width in the painter's units; none where the glyphs are large.
    double Umriss(double groesse) const {
        // The size that counts is the one on the device: at scale 2 a 20 pixel text is 40 high and
        // gets none. At scale 1 a size of 14 gives 0.175 + 0.12 = 0.295, and the width falls
        // towards 0.12 just below 28. Dividing by the scale turns device pixels into the painter's
        // units.
        const double pixel = groesse * massstab_;
        return pixel >= 28 ? 0 : 0.35 * (28 - pixel) / 28 / massstab_ + 0.12 / massstab_;
    }
    void Fuellen(const QPainterPath& pfad, double groesse) {
        maler_.fillPath(pfad, maler_.brush());
        if (const double w = Umriss(groesse); w > 0)
            maler_.strokePath(pfad,
                              QPen(maler_.brush(), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void Glyphe(unsigned nummer, double groesse, QPointF ort);

    QPainter& maler_;
    QTransform geraet_, zurueck_;
    double massstab_;
};

// The number is a glyph index of the upright face, the one Roh loads, and means nothing in another
// font. The place is not snapped to the pixels as a text's baseline is, so pieces set one upon
// another keep their exact distances.
void TMaler::Glyphe(unsigned nummer, double groesse, QPointF ort) {
    const QRawFont& roh = FormelSchrift().Roh(groesse);
    if (Umriss(groesse) > 0) {
        Fuellen(roh.pathForGlyph(nummer).translated(ort), groesse);
        return;
    }
    QGlyphRun lauf;
    lauf.setRawFont(roh);
    lauf.setGlyphIndexes({nummer});
    lauf.setPositions({QPointF(0, 0)});
    maler_.drawGlyphRun(ort, lauf);
}

// Paints the box's own sign first and then its parts, whatever its kind; a group has no sign of
// its own.
void TMaler::Malen(const TKasten& k, QPointF ort) {
    const QRectF r(ort.x(), ort.y() - k.Hoehe, k.Breite, k.Hoehe + k.Tiefe);
    const double strich = FormelSchrift().Strichstaerke(k.Groesse);
    switch (k.Art) {
    case TKastenArt::Gruppe: break;
    case TKastenArt::Text: {
        const QPointF grund = Gerastert(ort);
        if (Umriss(k.Groesse) > 0) {
            // The cached outline lies at the origin, so the painter moves there and back instead
            // of copying the path. The way back matters: the parts painted below count from the
            // old origin.
            maler_.translate(grund);
            Fuellen(FormelSchrift().Pfad(k.Text, k.Schnitt, k.Groesse), k.Groesse);
            maler_.translate(-grund);
        } else {
            maler_.setFont(FormelSchrift().Schrift(k.Schnitt, k.Groesse));
            maler_.drawText(grund, QString::fromStdString(k.Text));
        }
        break;
    }
    case TKastenArt::Glyphe: Glyphe(k.Glyph, k.Groesse, ort); break;
    case TKastenArt::Strich: maler_.fillRect(Balken(r), maler_.brush()); break;
    case TKastenArt::Wurzelzeichen: HakenMalen(maler_, r, strich); break;
    case TKastenArt::KlammerAuf:
    case TKastenArt::KlammerZu:
        // Grown from the font's glyphs, its parts; else drawn.
        if (k.Teile.empty()) KlammerMalen(maler_, r, k.Art == TKastenArt::KlammerAuf, strich);
        break;
    case TKastenArt::Rahmen: {
        // Drawn half a pen's width inside the box, so that the line does not spill over its edge.
        // The brush is put aside for this, or the frame would be filled and hide what lies under
        // it.
        const double s = 0.6 * strich;
        maler_.save();
        maler_.setBrush(Qt::NoBrush);
        maler_.setPen(QPen(maler_.pen().color(), s));
        maler_.drawRoundedRect(r.adjusted(s / 2, s / 2, -s / 2, -s / 2), 2 * s, 2 * s);
        maler_.restore();
        break;
    }
    }
    // A part's place is relative to this box's baseline, so a negative Y lifts it, as for a
    // numerator.
    for (const TKastenTeil& t : k.Teile)
        Malen(t.Kasten, ort + QPointF(t.X, t.Y));
}

} // namespace

// Pen and brush both get the colour, since drawn text takes the pen while outlines and bars take
// the brush. The painter is handed back as it came, so callers can go on with their own pen and
// clipping.
void FormelMalen(QPainter& maler, const TKasten& kasten, QPointF ort, const QColor& farbe) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.setPen(farbe);
    maler.setBrush(farbe);
    TMaler(maler).Malen(kasten, ort);
    maler.restore();
}

QImage FormelBild(const TKasten& kasten, double rand, const QColor& farbe,
                  const QColor& hintergrund, double pixelVerhaeltnis) {
    const QSizeF groesse(kasten.Breite + 2 * rand, kasten.Hoehe + kasten.Tiefe + 2 * rand);
    // At least one pixel each way, so that an empty box without a margin still gives a valid
    // picture.
    QImage bild((groesse * pixelVerhaeltnis).toSize().expandedTo(QSize(1, 1)),
                QImage::Format_ARGB32_Premultiplied);
    // A picture beyond what the toolkit can hold stays empty, unpainted.
    if (bild.isNull()) return bild;
    // Set before the painter is made, so that it paints in the box's units and the ratio enlarges
    // them.
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(hintergrund);
    QPainter maler(&bild);
    FormelMalen(maler, kasten, QPointF(rand, rand + kasten.Hoehe), farbe);
    return bild;
}

TFormelFeld::TFormelFeld(QWidget* parent, double groesse) : QWidget(parent), groesse_(groesse) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Tells the layout and asks for a repaint, but does not change the widget's own size; where no
// layout manages it, the caller resizes it.
void TFormelFeld::KastenSetzen(TKasten kasten, bool alsZeile) {
    kasten_ = std::move(kasten);
    alsZeile_ = alsZeile;
    updateGeometry();
    update();
}

// At least 1.2 em high inside the margins, so an empty field keeps the height of a line: at 32
// pixels it asks for 19 by 58.
QSize TFormelFeld::sizeHint() const {
    const double rand = 0.3 * groesse_;
    return QSizeF(kasten_.Breite + 2 * rand,
                  std::max(kasten_.Hoehe + kasten_.Tiefe, 1.2 * groesse_) + 2 * rand)
        .toSize();
}

// With no least width a layout may make the field narrower than its formula; the height is not
// given up.
QSize TFormelFeld::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void TFormelFeld::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const double rand = 0.3 * groesse_;
    // Centred in height, but held to the left margin in width.
    const double oben = (height() - (kasten_.Hoehe + kasten_.Tiefe)) / 2;
    FormelMalen(
        maler, kasten_, QPointF(rand, oben + kasten_.Hoehe),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
}

TFormelListe::TFormelListe(QWidget* parent, double groesse) : QWidget(parent), groesse_(groesse) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void TFormelListe::Setzen(std::vector<TZeile> zeilen) {
    zeilen_ = std::move(zeilen);
    // Fills at least the parent's area. Without a parent the empty QSize is smaller than any hint,
    // so the hint alone decides.
    resize(sizeHint().expandedTo(parentWidget() ? parentWidget()->size() : QSize()));
    updateGeometry();
    update();
}

QString TFormelListe::toPlainText() const {
    QStringList texte;
    for (const TZeile& z : zeilen_)
        texte << z.Text;
    return texte.join(QLatin1Char('\n'));
}

// sizeHint, paintEvent and the tooltip search each add up these heights from 0.3 em; a change to
// the start or the height must reach all three, or the tooltips belong to the wrong rows.
double TFormelListe::ZeilenHoehe(const TZeile& z) const {
    const double text = fontMetrics().height();
    return std::max(text, z.Formel.Hoehe + z.Formel.Tiefe) + 0.35 * groesse_;
}

// Of the 2.6 em the line sample takes 2, and 0.6 separates it from the text.
double TFormelListe::MusterBreite(const TZeile& z) const {
    return z.Linie == Qt::NoPen ? 0 : 2.6 * groesse_;
}

QSize TFormelListe::sizeHint() const {
    const QFontMetrics m = fontMetrics();
    double breite = 0, hoehe = 0.3 * groesse_;
    for (const TZeile& z : zeilen_) {
        breite = std::max(breite, MusterBreite(z) + m.horizontalAdvance(z.Vorsatz) +
                                      z.Formel.Breite + m.horizontalAdvance(z.Nachsatz));
        hoehe += ZeilenHoehe(z);
    }
    // The extra width is 0.3 em and 4 pixels on each side. At size 20 a content of 100 asks for
    // 120; painted from 10 on it ends at 110, short of the limit of 116, so rounded text widths do
    // not bring on the ellipsis.
    return QSizeF(breite + 0.6 * groesse_ + 8, hoehe + 0.3 * groesse_).toSize();
}

// Texts and formulas share a baseline: the formula's, placed in the middle of its line.
// A row wider than the list is cut short with an ellipsis.
void TFormelListe::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const QColor farbe = palette().color(QPalette::Text);
    const QFontMetricsF m(font());
    const QString auslassung = QStringLiteral("…");
    const double rechts = width() - 4.0;
    double y = 0.3 * groesse_;
    for (const TZeile& z : zeilen_) {
        const double h = ZeilenHoehe(z);
        const double hoehe = std::max(z.Formel.Hoehe, m.ascent());
        const double tiefe = std::max(z.Formel.Tiefe, m.descent());
        // What the row has left over is split evenly above and below: with h = 40, 20 above the
        // baseline and 8 below, the baseline lies at y + 6 + 20.
        const double grundlinie = y + (h - hoehe - tiefe) / 2 + hoehe;
        double x = 0.3 * groesse_ + 4;
        const bool gekuerzt = x + MusterBreite(z) + m.horizontalAdvance(z.Vorsatz) +
                                  z.Formel.Breite + m.horizontalAdvance(z.Nachsatz) >
                              rechts;
        maler.save();
        // Cuts where the ellipsis will begin, so nothing shows through under it. The restore below
        // has to come before the ellipsis is drawn, as it lies outside this clipping.
        if (gekuerzt) maler.setClipRect(QRectF(0, y, rechts - m.horizontalAdvance(auslassung), h));
        if (z.Linie != Qt::NoPen) {
            QPen stift(z.Farbe.isValid() ? z.Farbe : farbe, 2);
            stift.setStyle(z.Linie);
            maler.setPen(stift);
            // At half the height of a small x, so that the sample runs through the middle of the
            // letters beside it.
            const double mitte = grundlinie - m.xHeight() / 2;
            maler.drawLine(QPointF(x, mitte), QPointF(x + 2 * groesse_, mitte));
            x += MusterBreite(z);
        }
        maler.setPen(farbe);
        maler.drawText(QPointF(x, grundlinie), z.Vorsatz);
        x += m.horizontalAdvance(z.Vorsatz);
        FormelMalen(maler, z.Formel, QPointF(x, grundlinie), z.Farbe.isValid() ? z.Farbe : farbe);
        x += z.Formel.Breite;
        maler.setPen(farbe);
        maler.drawText(QPointF(x, grundlinie), z.Nachsatz);
        maler.restore();
        if (gekuerzt) {
            maler.setPen(farbe);
            maler.drawText(QPointF(rechts - m.horizontalAdvance(auslassung), grundlinie),
                           auslassung);
        }
        y += h;
    }
}

bool TFormelListe::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* hilfe = static_cast<QHelpEvent*>(event);
    double y = 0.3 * groesse_;
    for (const TZeile& z : zeilen_) {
        const double h = ZeilenHoehe(z);
        // The lower edge belongs to the next row, so that a point on the border finds exactly one.
        // The tooltip gives the row's text form in full, also where the painted row was cut short.
        if (hilfe->pos().y() >= y && hilfe->pos().y() < y + h) {
            QToolTip::showText(hilfe->globalPos(), z.Text, this);
            return true;
        }
        y += h;
    }
    // Between the rows the list's own tooltip, if it has one.
    if (toolTip().isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(hilfe->globalPos(), toolTip(), this);
    return true;
}
