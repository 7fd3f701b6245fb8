#!/usr/bin/python3
"""Makes the tests' own faces, with metrics that none of Debian's have.

make_fonts.py CAPTIONS_DIR SIGNS_DIR writes

  CAPTIONS_DIR/tall_line.ttf   "Zelmar Tall Line": narrow glyphs of the
      usual height on a line three times as high as they are, so that in
      every control's room the line's height binds long before the width;
  CAPTIONS_DIR/short_caps.ttf  "Zelmar Short Caps": capitals a fifth of the
      line high, whose ink fits rooms the line is far too high for;
  SIGNS_DIR/hinted_signs.ttf   "Symbol": a Symbol-encoded face with the four
      suit signs at codes 167 to 170, whose hinting at large sizes moves the
      outline's sides outwards. Qt measures a glyph larger than 64 pixels
      unhinted, but draws it from the outline it loads at the face's own
      size (a pixel to the design unit), hinted: there these signs reach a
      pixel further either side than their measured bounds.

The signs' face has a folder of its own: it is the "Symbol" of any font set
it is in.
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

UNITS_PER_EM = 1000
# Two builds give the same bytes: the head table's times are fixed, at
# 2003-01-01 in its seconds since 1904.
TIME_STAMP = 3124137600


def polygon(pen, points):
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def circle(centre_x, centre_y, radius, corners=24):
    # Clockwise from the leftmost point, as TrueType's outer contours run.
    return [(round(centre_x - radius * math.cos(2 * math.pi * i / corners)),
             round(centre_y + radius * math.sin(2 * math.pi * i / corners)))
            for i in range(corners)]


def glyphs_and_metrics(builder, outlines, advance, transform=(1, 0, 0, 1, 0, 0)):
    """The glyf and hmtx tables: outlines maps each glyph name to a
    function that draws it on a pen, or to None for an empty glyph; the
    outlines are drawn through transform."""
    glyphs, metrics = {}, {}
    for name, draw in outlines.items():
        pen = TTGlyphPen(None)
        if draw is not None:
            draw(TransformPen(pen, transform))
        glyphs[name] = pen.glyph()
    builder.setupGlyf(glyphs)
    for name in outlines:
        glyph = builder.font["glyf"][name]
        # TrueType places an outline by its left side bearing, which must
        # be where the outline starts.
        metrics[name] = (advance(name), getattr(glyph, "xMin", 0))
    builder.setupHorizontalMetrics(metrics)


def finish(builder, family, ascent, descent, path, **os2):
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    # Every ascent and descent a renderer may read says the same
    # (fsSelection: regular, and use the typographic metrics).
    builder.setupOS2(version=4, sTypoAscender=ascent, sTypoDescender=-descent,
                     sTypoLineGap=0, usWinAscent=ascent, usWinDescent=descent,
                     fsSelection=0x40 | 0x80, achVendID="ZLMR", **os2)
    builder.setupPost(underlinePosition=-100, underlineThickness=50)
    builder.font["head"].created = TIME_STAMP
    builder.font["head"].modified = TIME_STAMP
    builder.font.recalcTimestamp = False
    builder.save(path)


def caption_face(path, family, ink_width, advance, ink_top, ink_bottom, ascent, descent):
    """A face whose every printable ASCII character is a bar of ink
    ink_width across from ink_bottom to ink_top, in the middle of its
    advance, on a line from ascent above the baseline to descent below."""
    left = (advance - ink_width) // 2

    def bar(pen):
        polygon(pen, [(left, ink_bottom), (left, ink_top), (left + ink_width, ink_top),
                      (left + ink_width, ink_bottom)])

    names = {code: "c%02X" % code for code in range(0x21, 0x7F)}
    outlines = {".notdef": bar, "space": None}
    outlines.update({name: bar for name in names.values()})
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(list(outlines))
    builder.setupCharacterMap({0x20: "space", **names})
    glyphs_and_metrics(builder, outlines,
                       lambda name: advance // 2 if name == "space" else advance)
    finish(builder, family, ascent, descent, path)


# The suit signs, each of its own shape, 700 units across and 750 high on
# the baseline, drawn four fifths of that and a little below the baseline,
# as URW's Standard Symbols PS has them.
SIGN_TRANSFORM = (0.8, 0, 0, 0.8, 40, -40)


def spade(pen):
    # A heart turned over, on a stem with a foot.
    polygon(pen, circle(225, 330, 175))
    polygon(pen, circle(475, 330, 175))
    polygon(pen, [(50, 330), (350, 750), (650, 330)])
    polygon(pen, [(300, 0), (320, 200), (380, 200), (400, 0)])
    polygon(pen, [(200, 0), (200, 40), (500, 40), (500, 0)])


def heart(pen):
    polygon(pen, circle(225, 560, 175))
    polygon(pen, circle(475, 560, 175))
    polygon(pen, [(50, 560), (650, 560), (350, 0)])


def club(pen):
    polygon(pen, circle(350, 580, 160))
    polygon(pen, circle(190, 330, 160))
    polygon(pen, circle(510, 330, 160))
    polygon(pen, [(300, 0), (320, 400), (380, 400), (400, 0)])
    polygon(pen, [(200, 0), (200, 40), (500, 40), (500, 0)])


def diamond(pen):
    polygon(pen, [(100, 375), (350, 750), (600, 375), (350, 0)])


# How far the hinting moves each sign's sides out, in design units, and
# from which size on. Of the sizes Qt hints a face at, only that of its
# drawing outline (1000 pixels to the em) is so large; 12 units are a pixel
# of the signs in a table grown for a 12-point desktop font, 84 pixels to
# the em.
WIDENING_UNITS = 12
WIDENING_FROM_PPEM = 200


def widening_program(glyph):
    """Glyph instructions that from WIDENING_FROM_PPEM pixels to the em on
    move the points on the outline's left and right extremes
    WIDENING_UNITS outwards, across."""
    xs = [x for x, _ in glyph.coordinates]
    program = ["MPPEM[ ]", "PUSH[ ] %d" % WIDENING_FROM_PPEM, "GTEQ[ ]", "IF[ ]",
               "SVTCA[1]"]
    for extreme, direction in ((min(xs), -1), (max(xs), 1)):
        points = [i for i, x in enumerate(xs) if x == extreme]
        # SHPIX moves by pixels, in 26.6 fixed point: the units times the
        # pixels to the em over the units to the em.
        program += ["PUSH[ ] %d" % len(points), "SLOOP[ ]",
                    "PUSH[ ] %s" % " ".join(str(p) for p in points),
                    "MPPEM[ ]", "PUSH[ ] %d" % (64 * direction * WIDENING_UNITS), "MUL[ ]",
                    "PUSH[ ] %d" % UNITS_PER_EM, "DIV[ ]", "SHPIX[ ]"]
    program.append("EIF[ ]")
    code = ttProgram.Program()
    code.fromAssembly(program)
    return code


def hinted_signs(path):
    signs = {0xA7: ("club", club), 0xA8: ("diamond", diamond), 0xA9: ("heart", heart),
             0xAA: ("spade", spade)}
    outlines = {".notdef": None, "space": None}
    outlines.update({name: draw for name, draw in signs.values()})
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(list(outlines))
    # A symbol character map (Windows platform, encoding 0) has a symbol
    # face's codes at 0xF000 and up.
    cmap = {0xF020: "space"}
    cmap.update({0xF000 + code: name for code, (name, _) in signs.items()})
    builder.setupCharacterMap(cmap)
    cmap_table = builder.font["cmap"]
    cmap_table.tables = [table for table in cmap_table.tables if table.platformID == 3]
    cmap_table.tables[0].platEncID = 0
    glyphs_and_metrics(builder, outlines, lambda name: 650 if name in cmap.values() else 500,
                       SIGN_TRANSFORM)
    maxp = builder.font["maxp"]
    longest = 0
    for name in outlines:
        glyph = builder.font["glyf"][name]
        if glyph.numberOfContours > 0:
            glyph.program = widening_program(glyph)
            longest = max(longest, len(glyph.program.getBytecode()))
    maxp.maxSizeOfInstructions = longest
    maxp.maxStackElements = 64
    maxp.maxZones = 2
    # The interpreter moves points across only in a face that asks for
    # ClearType's native mode: selector 3 of INSTCTRL, in the CVT program.
    prep = ttProgram.Program()
    prep.fromAssembly(["PUSH[ ] 4 3", "INSTCTRL[ ]"])
    builder.font["prep"] = newTable("prep")
    builder.font["prep"].program = prep
    gasp = newTable("gasp")
    gasp.gaspRange = {0xFFFF: 0x000F}
    builder.font["gasp"] = gasp
    # Code page bit 31: the symbol character set.
    finish(builder, "Symbol", 750, 250, path, ulCodePageRange1=1 << 31,
           usFirstCharIndex=0xF020, usLastCharIndex=0xF0AA)


def main():
    captions, signs = sys.argv[1:3]
    os.makedirs(captions, exist_ok=True)
    os.makedirs(signs, exist_ok=True)
    caption_face(os.path.join(captions, "tall_line.ttf"), "Zelmar Tall Line", ink_width=300,
                 advance=400, ink_top=700, ink_bottom=-200, ascent=2000, descent=700)
    caption_face(os.path.join(captions, "short_caps.ttf"), "Zelmar Short Caps", ink_width=450,
                 advance=550, ink_top=400, ink_bottom=0, ascent=1500, descent=500)
    hinted_signs(os.path.join(signs, "hinted_signs.ttf"))


if __name__ == "__main__":
    main()
