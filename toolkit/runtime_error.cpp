#include "runtime_error.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "version.h"

void SayLine(const QString& line) {
  std::fprintf(stderr, "zelmar2003: %s\n", line.toLocal8Bit().constData());
}

void ReportRuntimeError(QWidget* parent, const std::exception& fault) {
  const QString message = QStringLiteral("Run-time error: %1").arg(QString::fromUtf8(fault.what()));
  // Also on the standard error, where a desktop session keeps it in its log.
  SayLine(message);
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationName), message,
                  QMessageBox::Ok, parent);
  box.exec();
  QCoreApplication::exit(EXIT_FAILURE);
}
