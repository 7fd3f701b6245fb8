#include "suit_label.h"

#include <QPainter>

#include "accessible_roles.h"
#include "suit_table.h"

SuitLabel::SuitLabel(QWidget* parent, const SuitFace& face) : Label(parent), face_(face) {
  setFont(face.Font());
  UseAccessibleRoles();
}

std::pair<int, int> SuitLabel::SignColumns() const {
  if (columnsFor_ != size()) {
    columns_ = face_.SignColumns(size());
    columnsFor_ = size();
  }
  return columns_;
}

QString SuitLabel::Display(std::string_view bytes) const {
  return face_.Display(bytes);
}

void SuitLabel::paintEvent(QPaintEvent* event) {
  if (face_.SignSource() != SuitFace::Source::Outlines) {
    QLabel::paintEvent(event);
    return;
  }
  // Begun on the label, the painter has its ForeColor as the pen.
  QPainter painter(this);
  DrawSuitSigns(painter, contentsRect(), text());
}
