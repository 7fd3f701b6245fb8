#pragma once

#include <QLabel>
#include <cstdint>
#include <string>
#include <string_view>

// A text label as the game uses it: a Caption of single-byte characters, a
// ForeColor (a 32-bit colour value, red in the lowest byte) and a Click event.
// Its caption's bytes are shown in the Western character set, each the
// Latin-1 character of its code; a label of another character set says how
// its bytes become characters by overriding Display.
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t color);

  // Whether a screen reader may press the label, as a mouse click would:
  // true for a label whose clicks the game handles.
  virtual bool Pressable() const { return false; }

 signals:
  // A press and release of the left button inside the label.
  void Click();

 protected:
  // The characters shown for the caption's bytes.
  virtual QString Display(std::string_view bytes) const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string caption_;
  std::uint32_t foreColor_ = 0;
  // Whether the palette has been given foreColor_ yet: until then the text
  // is drawn in the style's colour, whatever foreColor_ holds.
  bool foreColorSet_ = false;
  bool pressed_ = false;
};
