#include "common_dialog.h"

#include <QColorDialog>

#include "color_value.h"

void CommonDialog::ShowColor() {
  QColorDialog dialog(owner_);
  // Qt's own dialog looks and behaves the same on every desktop, where a
  // native one would depend on the platform theme.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setCurrentColor((Flags & kRgbInit) != 0 ? ColorFromValue(Color) : QColor(Qt::white));
  if (dialog.exec() == QDialog::Accepted) Color = ValueFromColor(dialog.selectedColor());
}
