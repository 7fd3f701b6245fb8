#pragma once

#include <QWidget>

// A top-level window of the game: a screen reader sees it as a window named
// by its title.
class Form : public QWidget {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);
};
