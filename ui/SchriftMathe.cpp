/*
 * Reads a font's constants for setting formulas, and the larger forms and pieces of its two
 * parentheses, into plain structures. MathTabelleLesen() builds a HarfBuzz face whose tables are
 * fetched on demand through Tabelle(), and a font on top of it from which TLeser reads. Lengths
 * are divided by the units per em, so the caller can scale them to any size. The HarfBuzz objects
 * live only during the call, and the result holds no reference to them.
 */
#include "SchriftMathe.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <hb-ot.h>
#include <hb.h>

#include <memory>

namespace {

// HarfBuzz asks for each table by its tag; Qt's raw font hands out the bytes.
hb_blob_t* Tabelle(hb_face_t*, hb_tag_t tag, void* daten) {
    // The user data is the QRawFont that MathTabelleLesen() passes in; it is only read here.
    const auto* schrift = static_cast<const QRawFont*>(daten);
    // The tag holds its four letters from the highest byte down, so 0x4D415448 becomes "MATH"; the
    // closing 0 ends the string for fontTable().
    const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                          static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
    const QByteArray bytes = schrift->fontTable(name);
    // HarfBuzz takes a null blob as an empty table, so a missing table is no error.
    if (bytes.isEmpty()) return nullptr;
    // The bytes die with this function, so the blob needs its own copy.
    return hb_blob_create(bytes.constData(), static_cast<unsigned>(bytes.size()),
                          HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
}

// One deleter for both handle types. Destroying drops a reference, and the font holds its own on
// the face.
struct TLoeser {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};

// Reads measures in fractions of an em. It borrows the font and must not outlive it; em is a
// double so that the divisions keep their fractions.
class TLeser {
  public:
    TLeser(hb_font_t* font, double em) : font_(font), em_(em) {}

    // For lengths only: 250 units at 1000 per em give 0.25. Percentages must not pass through
    // here, as they don't depend on the em.
    double Konstante(hb_ot_math_constant_t c) const {
        return hb_ot_math_get_constant(font_, c) / em_;
    }

    TGlyph Glyph(hb_codepoint_t nummer) const {
        // Stays zero if the glyph has no extents, which then gives height and depth 0.
        hb_glyph_extents_t e{};
        hb_font_get_glyph_extents(font_, nummer, &e);
        // HarfBuzz counts upwards and gives the height as a negative number. A top at 750 and a
        // height of -1000 put the bottom at -250, so the depth is -750 + 1000 = 250 units below
        // the baseline.
        return {nummer, hb_font_get_glyph_h_advance(font_, nummer) / em_, e.y_bearing / em_,
                (-e.y_bearing - e.height) / em_};
    }

    TDehnbar Dehnbar(hb_codepoint_t glyph) const {
        TDehnbar d;
        hb_ot_math_glyph_variant_t varianten[32];
        // Goes in as the array's capacity and comes back as the number written, so the loop reads
        // only filled entries. Variants beyond 32 are left out; a glyph without any leaves the
        // list empty. The pieces below work the same way.
        unsigned n = 32;
        hb_ot_math_get_glyph_variants(font_, glyph, HB_DIRECTION_TTB, 0, &n, varianten);
        for (unsigned i = 0; i < n; ++i)
            d.Varianten.push_back(Glyph(varianten[i].glyph));
        hb_ot_math_glyph_part_t stuecke[32];
        unsigned m = 32;
        hb_ot_math_get_glyph_assembly(font_, glyph, HB_DIRECTION_TTB, 0, &m, stuecke, nullptr);
        for (unsigned i = 0; i < m; ++i) {
            const hb_ot_math_glyph_part_t& s = stuecke[i];
            const TGlyph g = Glyph(s.glyph);
            // The connector lengths and the full advance run along the vertical stretch, while
            // width and depth come from the glyph itself. The extender flag marks a piece that may
            // be repeated to reach a height.
            d.Stuecke.push_back({s.glyph, s.start_connector_length / em_,
                                 s.end_connector_length / em_, s.full_advance / em_, g.Breite,
                                 g.Tiefe, (s.flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0});
        }
        return d;
    }

  private:
    hb_font_t* font_;
    double em_;
};

} // namespace

TMathTabelle MathTabelleLesen(const QRawFont& schrift) {
    TMathTabelle t;
    if (!schrift.isValid()) return t;
    // HarfBuzz wants a mutable pointer, hence the cast. No destroy callback is given, as the
    // caller keeps the raw font, which must outlive the face.
    std::unique_ptr<hb_face_t, TLoeser> face(
        hb_face_create_for_tables(Tabelle, const_cast<QRawFont*>(&schrift), nullptr));
    if (!hb_ot_math_has_data(face.get())) return t;
    // No scale is set, so positions come in font units, the basis for dividing by the units per
    // em. Declared after the face, the font is released first.
    std::unique_ptr<hb_font_t, TLoeser> font(hb_font_create(face.get()));
    const TLeser l(font.get(), hb_face_get_upem(face.get()));
    TMathKonstanten& k = t.Konstanten;
    // A percentage: 70 becomes 0.7. Dividing by 100.0 instead of 100 keeps it from being cut to 0.
    k.SkriptProzent =
        hb_ot_math_get_constant(font.get(), HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN) / 100.0;
    k.SkriptSkriptProzent =
        hb_ot_math_get_constant(font.get(), HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN) /
        100.0;
    k.TeilformelMinHoehe = l.Konstante(HB_OT_MATH_CONSTANT_DELIMITED_SUB_FORMULA_MIN_HEIGHT);
    k.Achse = l.Konstante(HB_OT_MATH_CONSTANT_AXIS_HEIGHT);
    k.HochVerschiebung = l.Konstante(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP);
    k.HochGedrueckt = l.Konstante(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED);
    k.HochUntenMin = l.Konstante(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN);
    k.HochAbfallMax = l.Konstante(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX);
    k.NachSkript = l.Konstante(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT);
    k.ZaehlerHoch = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP);
    k.ZaehlerHochDisplay =
        l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP);
    k.NennerTief = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN);
    k.NennerTiefDisplay =
        l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN);
    k.ZaehlerLuecke = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_GAP_MIN);
    k.ZaehlerLueckeDisplay = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN);
    k.NennerLuecke = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_GAP_MIN);
    k.NennerLueckeDisplay = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_DENOM_DISPLAY_STYLE_GAP_MIN);
    k.Bruchstrich = l.Konstante(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS);
    k.WurzelLuecke = l.Konstante(HB_OT_MATH_CONSTANT_RADICAL_VERTICAL_GAP);
    k.WurzelLueckeDisplay = l.Konstante(HB_OT_MATH_CONSTANT_RADICAL_DISPLAY_STYLE_VERTICAL_GAP);
    k.Wurzelstrich = l.Konstante(HB_OT_MATH_CONSTANT_RADICAL_RULE_THICKNESS);
    k.WurzelUeber = l.Konstante(HB_OT_MATH_CONSTANT_RADICAL_EXTRA_ASCENDER);
    // Without the cast this would be an integer division, and an overlap of 20 units at 1000 per
    // em would become 0 instead of 0.02.
    k.Ueberlappung = hb_ot_math_get_min_connector_overlap(font.get(), HB_DIRECTION_TTB) /
                     static_cast<double>(hb_face_get_upem(face.get()));
    const QList<quint32> klammern = schrift.glyphIndexesForString(QStringLiteral("()"));
    // Anything but one glyph for each parenthesis leaves both without variants and pieces, while
    // the constants still count.
    if (klammern.size() == 2) {
        t.Auf = l.Dehnbar(klammern[0]);
        t.Zu = l.Dehnbar(klammern[1]);
    }
    // Set at the end, so that the early returns above leave it false along with the default
    // constants.
    t.Da = true;
    return t;
}
