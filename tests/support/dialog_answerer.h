#pragma once

// Answers every modal dialog that opens while this object lives:
// message boxes with OK, colour choosers with the next queued pick (a colour
// to confirm, or nullopt to cancel; cancel when the queue is empty). Writes
// down what each dialog showed as it opened.

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

#include "form1.h"

class DialogAnswerer : public QObject {
 public:
  struct Opened {
    enum class Kind { Box, Chooser, Other };
    Kind kind = Kind::Other;
    QString text;
    QString title;
    QColor startColor;
    bool plain =
        false;  // a box with no icon and one OK button; Qt's own chooser; modal to the window
    std::vector<std::uint32_t> suitColorsShown;  // lblSuit(k)'s ForeColor at that moment
  };

  explicit DialogAnswerer(Form1& form, std::deque<std::optional<QColor>> picks = {})
      : picks(std::move(picks)), form_(form) {
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::Poll);
    timer_.start(2);
  }

  int Count(Opened::Kind kind) const {
    int n = 0;
    for (const Opened& dialog : opened) n += dialog.kind == kind;
    return n;
  }

  std::deque<std::optional<QColor>> picks;
  std::vector<Opened> opened;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    Opened seen;
    for (int k = 0; k <= 4; ++k) seen.suitColorsShown.push_back(form_.lblSuit[k]->ForeColor());
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.kind = Opened::Kind::Box;
      seen.text = box->text();
      seen.title = box->windowTitle();
      seen.plain = box->icon() == QMessageBox::NoIcon && box->buttons().size() == 1 &&
                   box->standardButtons() == QMessageBox::Ok && box->parentWidget() == &form_;
      opened.push_back(seen);
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    } else if (auto* chooser = qobject_cast<QColorDialog*>(modal)) {
      seen.kind = Opened::Kind::Chooser;
      seen.startColor = chooser->currentColor();
      seen.plain = chooser->testOption(QColorDialog::DontUseNativeDialog) &&
                   chooser->parentWidget() == &form_ && chooser->isModal();
      opened.push_back(seen);
      std::optional<QColor> pick;
      if (!picks.empty()) {
        pick = picks.front();
        picks.pop_front();
      }
      if (pick) {
        chooser->setCurrentColor(*pick);
        chooser->accept();
      } else {
        chooser->reject();
      }
    } else {
      opened.push_back(seen);  // nothing else is expected; the test will say so
      modal->close();
    }
  }

  Form1& form_;
  QTimer timer_;
};
