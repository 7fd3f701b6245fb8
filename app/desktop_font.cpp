#include "desktop_font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Pango's style words and what each sets (pango_font_description_from_string
// takes them in any case, with or without their hyphens).
enum class Field { kWeight, kStyle, kStretch, kVariant, kNone };
struct StyleWord {
  const char* word;  // lower case, without hyphens
  Field field;
  int value;
};
constexpr std::array kStyleWords{
    StyleWord{"thin", Field::kWeight, 100},
    StyleWord{"ultralight", Field::kWeight, 200},
    StyleWord{"extralight", Field::kWeight, 200},
    StyleWord{"light", Field::kWeight, 300},
    StyleWord{"semilight", Field::kWeight, 350},
    StyleWord{"demilight", Field::kWeight, 350},
    StyleWord{"book", Field::kWeight, 380},
    StyleWord{"regular", Field::kWeight, 400},
    StyleWord{"medium", Field::kWeight, 500},
    StyleWord{"semibold", Field::kWeight, 600},
    StyleWord{"demibold", Field::kWeight, 600},
    StyleWord{"bold", Field::kWeight, 700},
    StyleWord{"ultrabold", Field::kWeight, 800},
    StyleWord{"extrabold", Field::kWeight, 800},
    StyleWord{"heavy", Field::kWeight, 900},
    StyleWord{"black", Field::kWeight, 900},
    StyleWord{"ultraheavy", Field::kWeight, 1000},
    StyleWord{"extraheavy", Field::kWeight, 1000},
    StyleWord{"roman", Field::kStyle, QFont::StyleNormal},
    StyleWord{"italic", Field::kStyle, QFont::StyleItalic},
    StyleWord{"oblique", Field::kStyle, QFont::StyleOblique},
    StyleWord{"ultracondensed", Field::kStretch, QFont::UltraCondensed},
    StyleWord{"extracondensed", Field::kStretch, QFont::ExtraCondensed},
    StyleWord{"condensed", Field::kStretch, QFont::Condensed},
    StyleWord{"semicondensed", Field::kStretch, QFont::SemiCondensed},
    StyleWord{"semiexpanded", Field::kStretch, QFont::SemiExpanded},
    StyleWord{"expanded", Field::kStretch, QFont::Expanded},
    StyleWord{"extraexpanded", Field::kStretch, QFont::ExtraExpanded},
    StyleWord{"ultraexpanded", Field::kStretch, QFont::UltraExpanded},
    StyleWord{"smallcaps", Field::kVariant, QFont::SmallCaps},
    // Normal in every field, which each field is by default.
    StyleWord{"normal", Field::kNone, 0},
};

const StyleWord* FindStyleWord(QStringView word) {
  const QString key = word.toString().toLower().remove(QLatin1Char('-'));
  for (const StyleWord& style : kStyleWords) {
    if (key == QLatin1String(style.word)) return &style;
  }
  return nullptr;
}

void Apply(const StyleWord& style, QFont& font) {
  switch (style.field) {
    case Field::kWeight:
      font.setWeight(static_cast<QFont::Weight>(style.value));
      break;
    case Field::kStyle:
      font.setStyle(static_cast<QFont::Style>(style.value));
      break;
    case Field::kStretch:
      font.setStretch(style.value);
      break;
    case Field::kVariant:
      font.setCapitalization(static_cast<QFont::Capitalization>(style.value));
      break;
    case Field::kNone:
      break;
  }
}

}  // namespace

std::optional<QFont> PangoFont(QStringView description, double scaling, const QString& tooLarge,
                               const QString& scaledTooLarge) {
  // As Pango reads it: the size is the last word, the style words are the
  // words before it back to the first that is none, and the rest is the
  // family list.
  QList<QStringView> words = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return std::nullopt;
  QStringView sizeWord = words.takeLast();
  const bool pixels = sizeWord.endsWith(QLatin1String("px"));
  if (pixels) sizeWord.chop(2);
  bool isNumber = false;
  const double size = QLocale::c().toDouble(sizeWord, &isNumber);
  if (!isNumber || !(size > 0)) return std::nullopt;

  // Pango's defaults, which the words may change: the normal weight and
  // upright letters; the stretch and the small capitals only where named.
  QFont font;
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  std::vector<const StyleWord*> styles;
  while (!words.isEmpty()) {
    const StyleWord* style = FindStyleWord(words.last());
    if (style == nullptr) break;
    styles.push_back(style);
    words.removeLast();
  }
  // The words nearest the size were read first; Pango lets a later word of
  // a field win.
  for (auto style = styles.rbegin(); style != styles.rend(); ++style) Apply(**style, font);

  // The words are views into the name: the families end where its last one does.
  const qsizetype familiesEnd = words.isEmpty() ? 0 : words.last().end() - description.begin();
  QStringList families;
  for (const QStringView family : description.left(familiesEnd).split(QLatin1Char(','))) {
    if (!family.trimmed().isEmpty()) families << family.trimmed().toString();
  }
  if (families.isEmpty()) return std::nullopt;
  font.setFamilies(families);

  // Checked as doubles, before the size becomes a number of pixels.
  if (!(size <= QWIDGETSIZE_MAX)) throw DesktopFontTooLarge(tooLarge.toStdString());
  if (!(size * scaling <= QWIDGETSIZE_MAX)) throw DesktopFontTooLarge(scaledTooLarge.toStdString());
  if (pixels) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * scaling))));
  } else {
    font.setPointSizeF(size * scaling);
  }
  return font;
}

bool GtkDesktop(QStringView currentDesktop, QStringView platformTheme,
                std::initializer_list<const char*> desktops) {
  if (!platformTheme.isEmpty() && platformTheme != QLatin1String("gtk3") &&
      platformTheme != QLatin1String("gnome")) {
    return false;
  }
  for (const QStringView desktop : currentDesktop.split(QLatin1Char(':'))) {
    for (const char* name : desktops) {
      if (desktop.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

void SetDesktopFont(const QFont& font, const QString& setting) {
  // Named where the table refuses the font (window/table_fit.cpp); given
  // before the font, which lays the table out again.
  QCoreApplication::instance()->setProperty("zelmarDesktopFontSetting", setting);
  QApplication::setFont(font);
}
