#include "text_measure.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "cached.h"
#include "fit_font.h"

namespace {

// How far a text's ink reaches left of where it starts and how wide it is
// from there, in whole pixels.
struct InkSpan {
  int overhang;
  int width;
};

InkSpan Span(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const double left = std::floor(std::min(0.0, ink.left()));
  const double right = std::ceil(std::max(metrics.horizontalAdvance(text), ink.right()));
  return {static_cast<int>(-left), static_cast<int>(right - left)};
}

// A measure whose needs are kept for each text in the last font asked for:
// the scale search measures the window's captions in one font at each scale
// it tries, where only their rooms change.
template <typename Measure>
class KeptMeasure : public TextMeasure {
 public:
  QSize Needed(const QFont& font, const QString& text) const override {
    return needs_.Get(font, text, [&] { return Measure()(font, text); });
  }

 private:
  mutable CachedEach<QSize, QFont, QString> needs_;
};

struct Advance {
  QSize operator()(const QFont& font, const QString& text) const {
    return QFontMetrics(font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text);
  }
};

struct Ink {
  QSize operator()(const QFont& font, const QString& text) const {
    return QSize(Span(font, text).width, QFontMetrics(font).height());
  }
};

class InkAboveBaseline : public TextMeasure {
 public:
  QSize Needed(const QFont& font, const QString& text) const override {
    const QRect ink = QFontMetrics(font).tightBoundingRect(text);
    return QSize(ink.width(), -ink.top());
  }
};

}  // namespace

double TextMeasure::Filling(const QFont& font, const QString& text, const QSize& room) const {
  return ::Filling(Needed(font, text), room);
}

QFont TextMeasure::Fit(const QFont& font, const QString& text, const QSize& room,
                       double unevenness) const {
  return FitFont(
      font, [&](const QFont& f) { return Filling(f, text, room); }, unevenness);
}

// Each never destroyed: a font kept in one must not outlive the
// application's font database.
const TextMeasure& AdvanceMeasure() {
  static const auto* const measure = new KeptMeasure<Advance>;
  return *measure;
}

const TextMeasure& InkMeasure() {
  static const auto* const measure = new KeptMeasure<Ink>;
  return *measure;
}

int InkOverhang(const QFont& font, const QString& text) {
  return Span(font, text).overhang;
}

const TextMeasure& InkAboveBaselineMeasure() {
  static const auto* const measure = new InkAboveBaseline;
  return *measure;
}
