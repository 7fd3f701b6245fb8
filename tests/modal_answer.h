#pragma once

// Answers the modal dialogs that the code under test opens with exec():
// a timer polls for the active modal widget and hands it to the answer.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Calls answer(dialog) on the next modal widget that appears, once. A dialog
// that does not appear within timeoutMs is given up on; the test then fails
// on whatever it expected the answer to do.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, answer, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      if (clock->elapsed() > timeoutMs) timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start(5);
}
