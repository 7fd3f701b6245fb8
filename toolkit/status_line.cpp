#include "status_line.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "accessible_roles.h"

namespace {

// The status line's one child, with no widget of its own: a notification
// named by the line's text and described by its details, which
// AnnounceStatus shows. Qt's cache owns it from its registration on; it
// lives as long as that and is valid while the line is.
//
// Its text is the details too. A reader reads a notification's text where
// it reads a status bar's children (Orca 48 there passes descriptions over),
// and when one is shown it reads the text in place of the description (Orca
// 43) or once for both (Orca 48). The details are not drawn: their text has
// no place on screen, and a reader's review of what the window shows (flat
// review) finds the name there instead.
class StatusNotification : public QAccessibleInterface, public QAccessibleTextInterface {
 public:
  explicit StatusNotification(StatusLine* label) : label_(label) {}

  bool isValid() const override { return !label_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return isValid() ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return label_->text();
    if (kind == QAccessible::Description) return label_->Details();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? parent()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !label_->isVisible();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
  }

  // The text: the details, read only, without a caret or a selection.
  QString text(int startOffset, int endOffset) const override {
    return Details().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Details().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString Details() const { return isValid() ? label_->Details() : QString(); }

  QPointer<StatusLine> label_;
};

// A status bar, for a reader's "read status bar", holding the notification
// that announces each text. The bar itself has no name: the notification
// gives the text, once.
class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(StatusLine* label)
      : QAccessibleWidget(label, QAccessible::StatusBar),
        notification_(new StatusNotification(label)) {
    QAccessible::registerAccessibleInterface(notification_);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? notification_ : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == notification_ ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return rect().contains(x, y) ? notification_ : nullptr;
  }

 private:
  StatusNotification* notification_;
};

QAccessibleInterface* MakeAccessible(QObject* object) {
  return new StatusLineAccessible(static_cast<StatusLine*>(object));
}

// Tells a screen reader that the line's text has changed, after the text is
// set: its notification is renamed and described anew, and then the text
// and the details are announced. The name change Qt reports by itself is
// not enough: Orca drops name changes of labels and of any object without
// the focus, and of a status bar it presents only a notification being
// shown or (Orca 48) an announcement.
void AnnounceStatus(StatusLine* label) {
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(label);
  if (line == nullptr || line->childCount() != 1) return;
  QAccessibleInterface* notification = line->child(0);
  // The new name and details first: a reader that keeps what it was told
  // of an object (Orca 48 does) would otherwise read the old ones.
  for (const QAccessible::Event change :
       {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
    QAccessibleEvent told(notification, change);
    QAccessible::updateAccessibility(&told);
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // An announcement is said as it is, in one utterance; a notification
  // shown Orca 48 reads after its role said alone ("notification").
  QAccessibleAnnouncementEvent announced(label, label->Spoken());
  QAccessible::updateAccessibility(&announced);
#else
  // Workaround (Qt 6.4): no announcements; the notification is shown
  // again, and Orca 43 reads its name and then, after a pause, its text.
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace

StatusLine::StatusLine(const QString& caption, QWidget* parent) : TextLabel(caption, parent) {
  UseAccessible(staticMetaObject, &MakeAccessible);
}

void StatusLine::SetCaption(const QString& caption, const QString& details) {
  setText(caption);
  details_ = details;
  Announce();
}

void StatusLine::Announce() {
  AnnounceStatus(this);
}

QString StatusLine::Spoken() const {
  const QString caption = text();
  if (details_.isEmpty()) return caption;
  if (caption.isEmpty()) return details_;
  const bool closed = caption.endsWith(u'.') || caption.endsWith(u'!') || caption.endsWith(u'?');
  return caption + (closed ? QStringLiteral(" ") : QStringLiteral(". ")) + details_;
}
