#pragma once

#include <QWidget>

// A widget drawn for its looks only, with nothing to tell: a screen reader
// passes over it.
class Decoration : public QWidget {
  Q_OBJECT

 public:
  explicit Decoration(QWidget* parent);
};
