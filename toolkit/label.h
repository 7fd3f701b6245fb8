#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A text label as the game uses it: a Caption of single-byte characters, a
// ForeColor (a 32-bit colour value, red in the lowest byte) and a Click event.
// How the caption's bytes become the characters on screen depends on the
// label's character set, given as a function at construction.
class Label : public QLabel {
  Q_OBJECT

 public:
  using CharacterSet = std::function<QString(std::string_view)>;

  // The Western set: every byte is the Latin-1 character of that code.
  static QString Western(std::string_view bytes);

  explicit Label(QWidget* parent, CharacterSet characterSet = &Label::Western);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t color);

 signals:
  // A press and release of the left button inside the label.
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CharacterSet characterSet_;
  std::string caption_;
  std::uint32_t foreColor_ = 0;
  bool pressed_ = false;
};
