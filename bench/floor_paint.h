#pragma once

// The floor of the window's clicks: the table as one widget with no child
// widgets, which paints what a click changes with the least Qt can do: each
// part that meets the dirty rectangle drawn straight with QPainter and the
// style's control drawing, its texts laid out once, and a click a plain
// function call rather than a mouse or signal path. Built from Qt alone;
// what it draws is given to it. The Keep boxes are drawn in the game's look,
// a plain square and a tick, rather than through the style, whose check box
// costs more than the game's.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <array>
#include <random>
#include <vector>

// What a table of the game's layout shows, where and in which faces: the
// floor and the plain-widget peer are both laid out from it.
struct TableLook {
  struct Sign {
    QString text;
    QColor colour;
  };

  QSize size;
  QRect frame;
  QString frameCaption;
  // The columns' rectangles, in the frame's coordinates.
  std::array<QRect, 5> faces;
  std::array<QRect, 5> ranks;
  std::array<QRect, 5> suits;
  std::array<QRect, 5> keeps;
  QFont rankFont;
  QFont suitFont;
  QString keepCaption;
  QRect trade;
  QString tradeCaption;
  QRect dealNew;
  QString dealNewCaption;
  QRect status;
  QString openingStatus;
  // What a deal shows: a rank and a sign for each column, and the status.
  std::vector<QString> rankTexts;
  std::vector<Sign> signs;
  QString tradingStatus;
};

class PaintedTable : public QWidget {
 public:
  explicit PaintedTable(const TableLook& look);

  // A new hand in the columns, every Keep box cleared, the status to trade.
  void Deal();
  void ToggleKeep(std::size_t column);
  // Column's Keep box, in the table's coordinates.
  QRect KeepRect(std::size_t column) const;
  // Paints the parts of the table that meet dirty.
  void Paint(QPainter& painter, const QRect& dirty) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Column {
    std::size_t rank = 0;
    std::size_t sign = 0;
    bool kept = false;
  };
  void PaintKeep(QPainter& painter, std::size_t column) const;
  void PaintButton(QPainter& painter, const QRect& rect, const QString& caption,
                   bool enabled) const;

  TableLook look_;
  std::vector<QStaticText> rankTexts_;
  std::vector<QStaticText> signTexts_;
  QStaticText frameCaption_;
  QStaticText keepCaption_;
  QStaticText openingStatus_;
  QStaticText tradingStatus_;
  std::array<Column, 5> columns_{};
  bool trading_ = false;
  std::minstd_rand random_;
};
