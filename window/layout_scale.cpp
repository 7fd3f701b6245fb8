#include "layout_scale.h"

#include <QFont>
#include <QStringList>
#include <algorithm>

#include "check_box.h"
#include "command_button.h"
#include "form_layout.h"
#include "frame.h"
#include "hand_evaluation.h"
#include "text_label.h"

namespace {

constexpr double kScaleStep = 1.0 / 16;
// Far beyond the largest desktop font: a layout this large would not fit a
// screen anyway.
constexpr double kLargestScale = 8;

QStringList StatusTexts() {
  QStringList texts{QString::fromLatin1(kOpeningStatus), QString::fromLatin1(kTradingStatus)};
  for (int category = static_cast<int>(HandCategory::RoyalFlush);
       category <= static_cast<int>(HandCategory::NoHand); ++category) {
    texts << QString::fromUtf8(HandMessage(static_cast<HandCategory>(category)));
  }
  return texts;
}

// Hands how much each caption of the window fills its control in font, in
// the layout at scale, to take, until take returns false; whether it never
// did.
template <typename Take>
bool EachCaption(const QStyle& style, const QFont& font, const QStringList& statusTexts,
                 const LayoutScale& scale, Take&& take) {
  const auto size = [&scale](const TwipsBox& box) { return scale.Rect(box).size(); };
  if (!take(CommandButton::CaptionFilling(style, QString::fromLatin1(kDealNewCaption), font,
                                          size(kDealNew))) ||
      !take(CommandButton::CaptionFilling(style, QString::fromLatin1(kTradeCaption), font,
                                          size(kTrade))) ||
      !take(CheckBox::CaptionFilling(style, QString::fromLatin1(kKeepCaption), font,
                                     size(KeepBox(kCardColumns[0])), scale.Factor())) ||
      !take(Frame::CaptionFilling(QString::fromLatin1(kFrame1Caption), font, size(kFrame1),
                                  scale.Point(kCardColumns[0].valueLeft, kValueTop)))) {
    return false;
  }
  for (const QString& text : statusTexts) {
    if (!take(TextLabel::InkFilling(font, text, size(kStatus)))) return false;
  }
  return true;
}

// Stops at the first caption that does not fit.
bool CaptionsFit(const QStyle& style, const QFont& font, const QStringList& statusTexts,
                 const LayoutScale& scale) {
  return EachCaption(style, font, statusTexts, scale, [](double filling) { return filling <= 1; });
}

}  // namespace

double CaptionsFilling(const QStyle& style, const QFont& font, const LayoutScale& scale) {
  double most = 0;
  EachCaption(style, font, StatusTexts(), scale, [&most](double filling) {
    most = std::max(most, filling);
    return filling <= 1;
  });
  return most;
}

bool CaptionsFit(const QStyle& style, const QFont& font, const LayoutScale& scale) {
  return CaptionsFilling(style, font, scale) <= 1;
}

QFont SmallestCaptionFont(const QFont& font) {
  return FontStepsDown(font, StepsToFraction(font, kSmallestCaption));
}

LayoutScale ChooseLayoutScale(const QStyle& style, const QFont& font) {
  // Each control draws its caption at the largest size that fits, which is
  // then at least the smallest.
  const QFont smallest = SmallestCaptionFont(font);
  const QStringList statusTexts = StatusTexts();
  double scale = 1;
  while (scale < kLargestScale && !CaptionsFit(style, smallest, statusTexts, LayoutScale(scale))) {
    scale += kScaleStep;
  }
  return LayoutScale(scale);
}
