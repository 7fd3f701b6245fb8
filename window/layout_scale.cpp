#include "layout_scale.h"

#include <QFont>
#include <QStringList>
#include <algorithm>

#include "check_box.h"
#include "command_button.h"
#include "fit_font.h"
#include "form_layout.h"
#include "frame.h"
#include "hand_evaluation.h"
#include "text_label.h"

namespace {

constexpr double kScaleStep = 1.0 / 16;
// Far beyond the largest desktop font: a layout this large would not fit a
// screen anyway.
constexpr double kLargestScale = 8;

QStringList StatusTexts(const ControlRow& status) {
  QStringList texts{QString::fromLatin1(status.caption), QString::fromLatin1(kTradingStatus)};
  for (int category = static_cast<int>(HandCategory::RoyalFlush);
       category <= static_cast<int>(HandCategory::NoHand); ++category) {
    texts << QString::fromUtf8(HandMessage(static_cast<HandCategory>(category)));
  }
  return texts;
}

// How much a caption fills its control in font, in the layout at scale, as
// the control's kind measures it.
double Filling(const QStyle& style, const QFont& font, const LayoutScale& scale,
               const ControlRow& row, const QString& caption) {
  const QSize size = scale.Rect(row.box).size();
  switch (row.name) {
    case Control::Frame1: {
      const TwipsBox& start = FrameContentStart();
      return Frame::CaptionFilling(caption, font, size, scale.Point(start.left, start.top));
    }
    case Control::cmdKeep:
      return CheckBox::CaptionFilling(style, caption, font, size, scale.Factor());
    case Control::cmdTrade:
    case Control::cmdDealNew:
      return CommandButton::CaptionFilling(style, caption, font, size);
    case Control::lblStatus:
      return TextLabel::CaptionFilling(font, caption, size);
    case Control::lblVal:
    case Control::lblSuit:
      break;
  }
  return 0;
}

// Hands how much each caption of the window fills its control in font, in
// the layout at scale, to take, until take returns false; whether it never
// did. A control the size of the one before it, with its caption, fills it
// as much, and is not measured again: the Keep boxes, mostly.
template <typename Take>
bool EachCaption(const QStyle& style, const QFont& font, const QStringList& statusTexts,
                 const LayoutScale& scale, Take&& take) {
  const ControlRow* measured = nullptr;
  for (const ControlRow& row : kControls) {
    if (row.fitsBy == FitsBy::Points) continue;
    if (measured != nullptr && measured->name == row.name &&
        scale.Rect(measured->box).size() == scale.Rect(row.box).size()) {
      continue;
    }
    measured = &row;
    if (row.fitsBy == FitsBy::Caption) {
      if (!take(Filling(style, font, scale, row, QString::fromLatin1(row.caption)))) return false;
      continue;
    }
    for (const QString& text : statusTexts) {
      if (!take(Filling(style, font, scale, row, text))) return false;
    }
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
  EachCaption(style, font, StatusTexts(Row(Control::lblStatus)), scale, [&most](double filling) {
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
  const QStringList statusTexts = StatusTexts(Row(Control::lblStatus));
  double scale = 1;
  while (scale < kLargestScale && !CaptionsFit(style, smallest, statusTexts, LayoutScale(scale))) {
    scale += kScaleStep;
  }
  return LayoutScale(scale);
}
