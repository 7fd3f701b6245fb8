/*
 * Blocks its caller in a nested event loop; exec's result is dropped.
 */
#include "message_box.h"

#include <QMessageBox>

void MsgBox(QWidget* owner, const QString& prompt, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
  box.exec();
}
