/*
 * Draws a card table of five columns inside one widget, from the rectangles, fonts and strings of
 * a copied TableLook. The constructor turns the strings it draws itself into static texts. Deal
 * and ToggleKeep change only the column state and the trading flag, and ask for no repaint. A
 * paint event hands its rectangle to Paint, which reads that state and redraws the parts meeting
 * the rectangle, from the background up.
 */
#include "floor_paint.h"

#include <qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {

// Plain text is set outright, so Qt does not inspect the string for rich text markup.
QStaticText Prepared(const QString& text) {
  QStaticText prepared(text);
  prepared.setTextFormat(Qt::PlainText);
  return prepared;
}

// An etched border: a shadow line and a light line beside it.
constexpr int kBorderWidth = 2;
// Where the frame's caption starts, from the frame's left edge.
constexpr int kCaptionLeft = 8;

}  // namespace

PaintedTable::PaintedTable(const TableLook& look) : look_(look) {
  setWindowTitle(QStringLiteral("floor"));
  setFixedSize(look.size);
  // Every pixel is painted here: Qt need not fill the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Filled in the look's order, so one index picks both a sign's text here and its colour in
  // look_.signs.
  for (const QString& rank : look.rankTexts) rankTexts_.push_back(Prepared(rank));
  for (const TableLook::Sign& sign : look.signs) signTexts_.push_back(Prepared(sign.text));
  frameCaption_ = Prepared(look.frameCaption);
  // drawStaticText knows no mnemonics: without the removal, "&Keep" would show its ampersand.
  keepCaption_ = Prepared(QString(look.keepCaption).remove(QLatin1Char('&')));
  openingStatus_ = Prepared(look.openingStatus);
  tradingStatus_ = Prepared(look.tradingStatus);
  setFocusPolicy(Qt::StrongFocus);
  setFocus();
}

void PaintedTable::Deal() {
  // Both bounds are inclusive: 13 texts give 0 to 12. Each list needs at least one text, as size()
  // - 1 on an empty one wraps round.
  std::uniform_int_distribution<std::size_t> rank(0, rankTexts_.size() - 1);
  std::uniform_int_distribution<std::size_t> sign(0, signTexts_.size() - 1);
  // Each column is drawn independently, so a hand may hold the same rank and sign twice. The
  // generator keeps its default seed, so every table deals the same sequence.
  for (Column& column : columns_) column = {rank(random_), sign(random_), false};
  trading_ = true;
}

void PaintedTable::ToggleKeep(std::size_t column) {
  columns_[column].kept = !columns_[column].kept;
}

QRect PaintedTable::KeepRect(std::size_t column) const {
  return look_.keeps[column].translated(look_.frame.topLeft());
}

void PaintedTable::PaintButton(QPainter& painter, const QRect& rect, const QString& caption,
                               bool enabled) const {
  QStyleOptionButton option;
  option.initFrom(this);
  // initFrom copies the whole table's state, including its focus, which would otherwise show on
  // the buttons.
  option.state &= ~QStyle::State_HasFocus;
  if (!enabled) option.state &= ~QStyle::State_Enabled;
  option.rect = rect;
  option.text = caption;
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

// A square indicator at the box's left, ticked when kept, and the caption
// beside it: as the game's boxes look, in plain QPainter calls.
void PaintedTable::PaintKeep(QPainter& painter, std::size_t column) const {
  const QRect keep = KeepRect(column);
  const int side = std::min(keep.height(), style()->pixelMetric(QStyle::PM_IndicatorWidth));
  // Centred in the height: a side of 13 in a box 20 high starts 3 pixels down.
  const QRect box(keep.left(), keep.top() + (keep.height() - side) / 2, side, side);
  painter.fillRect(box, palette().base());
  painter.setPen(palette().color(QPalette::WindowText));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk to
  // stay on the filled square.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  if (columns_[column].kept) {
    const QRectF mark = QRectF(box).adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    // With a side of 20 the mark is 12 square, and the tick runs from (4, 10.6) through (8.56, 16)
    // to (16, 4), measured from the box's corner.
    const QPointF tick[] = {{mark.left(), mark.top() + mark.height() * 0.55},
                            {mark.left() + mark.width() * 0.38, mark.bottom()},
                            {mark.right(), mark.top()}};
    // Keeps the thick pen and the antialiasing from the caption drawn below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawPolyline(tick, 3);
    painter.restore();
  }
  const QPoint caption(box.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                       keep.top() + (keep.height() - keepCaption_.size().toSize().height()) / 2);
  painter.drawStaticText(caption, keepCaption_);
  // The first box has the focus, drawn as the game draws it from the start.
  if (column == 0) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Set whatever the real focus is; styles such as Fusion leave the rectangle out without the
    // keyboard flag.
    focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    focus.rect = QRect(caption, keepCaption_.size().toSize()).adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void PaintedTable::Paint(QPainter& painter, const QRect& dirty) const {
  painter.fillRect(dirty, palette().window());
  painter.setFont(font());
  const QPoint origin = look_.frame.topLeft();

  // The frame's border runs through the middle of its caption's line.
  const int lineTop = fontMetrics().height() / 2;
  const QRect border = look_.frame.adjusted(0, lineTop, 0, 0);
  // The border is skipped when dirty lies wholly inside it, as for a change to one card well
  // within the frame.
  if (!border.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth).contains(dirty)) {
    qDrawShadeRect(&painter, border, palette(), /*sunken=*/true, kBorderWidth / 2, 0);
  }
  const QRect caption(origin + QPoint(kCaptionLeft, 0), frameCaption_.size().toSize());
  if (caption.intersects(dirty)) {
    // Clears the stretch of border running behind the caption.
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawStaticText(caption.topLeft(), frameCaption_);
  }

  // The cards are cut off at the frame's edges, as the frame's children are.
  painter.save();
  painter.setClipRect(look_.frame);
  // All faces go down before any text, so a sign reaching over the next column is not covered by
  // that column's face.
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    if (const QRect face = look_.faces[k].translated(origin); face.intersects(dirty)) {
      painter.fillRect(face, Qt::white);
    }
  }
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const Column& column = columns_[k];
    const TableLook::Sign& sign = look_.signs[column.sign];
    painter.setPen(sign.colour);
    if (const QRect rank = look_.ranks[k].translated(origin); rank.intersects(dirty)) {
      const QStaticText& text = rankTexts_[column.rank];
      painter.setFont(look_.rankFont);
      painter.drawStaticText(QPointF(rank.right() + 1 - text.size().width(), rank.top()), text);
    }
    if (const QRect suit = look_.suits[k].translated(origin); suit.intersects(dirty)) {
      painter.setFont(look_.suitFont);
      painter.drawStaticText(suit.topLeft(), signTexts_[column.sign]);
    }
  }
  // Also brings back the table's own font, which the Keep captions and the status need after the
  // card fonts.
  painter.restore();

  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const QRect keep = KeepRect(k);
    if (keep.intersects(dirty)) PaintKeep(painter, k);
  }
  if (look_.trade.intersects(dirty))
    PaintButton(painter, look_.trade, look_.tradeCaption, trading_);
  if (look_.dealNew.intersects(dirty)) {
    PaintButton(painter, look_.dealNew, look_.dealNewCaption, true);
  }
  if (look_.status.intersects(dirty)) {
    // The first Deal sets the flag and nothing clears it, so the opening status does not return.
    const QStaticText& text = trading_ ? tradingStatus_ : openingStatus_;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawStaticText(
        QPointF(look_.status.left(),
                look_.status.top() + (look_.status.height() - text.size().height()) / 2),
        text);
  }
}

void PaintedTable::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // rect() bounds the whole dirty region, so parts lying between two separate updates are visited
  // too.
  Paint(painter, event->rect());
}
