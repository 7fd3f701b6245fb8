/*
 * Shows a fault in a modal box, then has the application's event loop end with a failure code.
 */
#include "runtime_error.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdlib>

void ReportRuntimeError(QWidget* parent, const std::exception& fault) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Zelmar 2003"),
                  QStringLiteral("Run-time error: %1").arg(QString::fromUtf8(fault.what())),
                  QMessageBox::Ok, parent);
  box.exec();
  // Returns to the caller; the loop ends once control is back in it.
  QCoreApplication::exit(EXIT_FAILURE);
}
