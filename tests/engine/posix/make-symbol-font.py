"""Writes a TrueType symbol font to the file named by the first argument.

Its only character map is a Windows symbol map, which holds the codes F020 to F0FF, as symbol fonts' maps usually do.
The glyph of code F000 + b is a box whose height and advance grow with b, so that each byte draws a shape of its own;
the missing glyph is a hollow square.
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4, table__c_m_a_p

CODES = range(0xF020, 0xF100)
SIDE_BEARING = 60


def box(left, bottom, right, top, pen):
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()


def glyph_of(code):
    index = code - CODES[0]
    advance = 500 + 2 * index
    pen = TTGlyphPen(None)
    box(SIDE_BEARING, 0, advance - SIDE_BEARING, 150 + 3 * index, pen)
    return pen.glyph(), (advance, SIDE_BEARING)


def missing_glyph():
    pen = TTGlyphPen(None)
    box(50, 0, 450, 700, pen)
    # Drawn the other way round, the inner square is a hole.
    pen.moveTo((100, 50))
    pen.lineTo((400, 50))
    pen.lineTo((400, 650))
    pen.lineTo((100, 650))
    pen.closePath()
    return pen.glyph(), (500, 50)


def symbol_map(names):
    subtable = cmap_format_4(4)
    subtable.platformID, subtable.platEncID, subtable.language = 3, 0, 0
    subtable.cmap = names
    table = table__c_m_a_p()
    table.tableVersion = 0
    table.tables = [subtable]
    return table


def main(path):
    glyphs = {".notdef": missing_glyph()}
    names = {}
    for code in CODES:
        names[code] = f"box{code - 0xF000:02X}"
        glyphs[names[code]] = glyph_of(code)

    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupGlyf({name: glyph for name, (glyph, _) in glyphs.items()})
    builder.setupHorizontalMetrics({name: metrics for name, (_, metrics) in glyphs.items()})
    builder.setupHorizontalHeader(ascent=900, descent=-100)
    builder.setupNameTable({"familyName": "Boxes", "styleName": "Regular", "psName": "Boxes-Regular"}, mac=True)
    builder.font["cmap"] = symbol_map(names)
    builder.setupOS2(sTypoAscender=900, sTypoDescender=-100, usWinAscent=900, usWinDescent=100,
                      ulCodePageRange1=1 << 31)
    builder.setupPost()
    builder.save(path)


main(sys.argv[1])
