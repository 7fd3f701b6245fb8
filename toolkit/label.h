#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QPainter;

// A text label as the game uses it: a Caption of single-byte characters, a
// ForeColor (a 32-bit colour value, red in the lowest byte) and a Click event.
// How the caption's bytes become the characters on screen depends on the
// label's character set, given as a function at construction. QLabel draws
// those characters unless the label is given a painter of its own.
class Label : public QLabel {
  Q_OBJECT

 public:
  using CharacterSet = std::function<QString(std::string_view)>;
  // Draws the label's text inside the given rectangle, with a painter that
  // has the label's font and its ForeColor as the pen.
  using Painter = std::function<void(QPainter&, const QRect&, const QString&)>;

  // The Western set: every byte is the Latin-1 character of that code.
  static QString Western(std::string_view bytes);

  explicit Label(QWidget* parent, CharacterSet characterSet = &Label::Western);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t color);

  // An empty painter leaves the drawing to QLabel.
  void SetPainter(Painter painter);

 signals:
  // A press and release of the left button inside the label.
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CharacterSet characterSet_;
  Painter painter_;
  std::string caption_;
  std::uint32_t foreColor_ = 0;
  bool pressed_ = false;
};
