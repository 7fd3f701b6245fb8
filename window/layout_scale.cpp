#include "layout_scale.h"

#include <QFont>
#include <QStringList>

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

bool CaptionsFit(const QStyle& style, const QFont& font, const QStringList& statusTexts,
                 const LayoutScale& scale) {
  const auto size = [&scale](const TwipsBox& box) { return scale.Rect(box).size(); };
  if (!CommandButton::CaptionFits(style, QString::fromLatin1(kDealNewCaption), font,
                                  size(kDealNew)) ||
      !CommandButton::CaptionFits(style, QString::fromLatin1(kTradeCaption), font, size(kTrade)) ||
      !CheckBox::CaptionFits(style, QString::fromLatin1(kKeepCaption), font,
                             size(KeepBox(kCardColumns[0])), scale.Factor()) ||
      !Frame::CaptionFits(QString::fromLatin1(kFrame1Caption), font, size(kFrame1),
                          scale.Point(kCardColumns[0].valueLeft, kValueTop))) {
    return false;
  }
  for (const QString& text : statusTexts) {
    if (!TextLabel::InkFits(font, text, size(kStatus))) return false;
  }
  return true;
}

}  // namespace

bool CaptionsFit(const QStyle& style, const QFont& font, const LayoutScale& scale) {
  return CaptionsFit(style, font, StatusTexts(), scale);
}

LayoutScale ChooseLayoutScale(const QStyle& style, const QFont& font) {
  // The smallest size a caption may be drawn at: each control draws its
  // caption at the largest size that fits, which is then at least this.
  const QFont smallest = FontStepsDown(font, StepsToFraction(font, kSmallestCaption));
  const QStringList statusTexts = StatusTexts();
  double scale = 1;
  while (scale < kLargestScale && !CaptionsFit(style, smallest, statusTexts, LayoutScale(scale))) {
    scale += kScaleStep;
  }
  return LayoutScale(scale);
}
