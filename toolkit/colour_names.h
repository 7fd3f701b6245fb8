#pragma once

#include <QString>

class QColor;

// A colour in words, for a screen reader: the nearest of a small table of
// common colour names and the colour's hex value, as in "red, #ff0000". The
// table holds plain words a player would use (black, navy blue, light green,
// peach), not the jargon of web colours; nearest is by CIEDE2000, the
// difference that people see between two colours, so that a dark blue is not
// called black for being near it in plain RGB.

// The nearest name alone: "red".
QString ColourName(const QColor& colour);

// The name and the hex value: "red, #ff0000". Alpha is ignored.
QString SpokenColour(const QColor& colour);

// A colour in CIELAB, under the D65 white of sRGB.
struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};
Lab LabFromColour(const QColor& colour);

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double Ciede2000(const Lab& one, const Lab& other);
