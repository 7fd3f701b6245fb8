#include "suit_label.h"

#include <QPainter>
#include <QStyle>

#include "card_ink.h"
#include "suit_table.h"

SuitLabel::SuitLabel(QWidget* parent) : Label(parent) {}

SuitLabel::SuitLabel(QWidget* parent, const SuitFace& face) : SuitLabel(parent) {
  SetFace(face);
}

void SuitLabel::SetFace(const SuitFace& face) {
  face_ = face;
  setFont(face.Font());
  update();
}

QString SuitLabel::Display(std::string_view bytes) const {
  return face_.Display(bytes);
}

void SuitLabel::paintEvent(QPaintEvent*) {
  // Begun on the label, the painter has its ForeColor as the pen.
  QPainter painter(this);
  DrawCardInk(painter, *this, [this](QPainter& ink) {
    if (face_.SignSource() == SuitFace::Source::Outlines) {
      DrawSuitSigns(ink, contentsRect(), text());
      return;
    }
    // As QLabel draws a plain text without margin or indent.
    style()->drawItemText(
        &ink, contentsRect(),
        QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextForceLeftToRight,
        palette(), isEnabled(), text(), foregroundRole());
  });
}
