#include "common_dialog.h"

#include <QColorDialog>
#include <QSettings>

#include "color_value.h"
#include "colour_well_accessible.h"

void CommonDialog::ShowColor() {
  // Qt's chooser keeps the player's custom colours in the user's settings,
  // read when the first chooser opens and written when each one closes. The
  // game saves nothing, so its settings are sent to a folder that can never
  // exist: nothing is read, every write fails quietly, and the custom colours
  // last for the run in the chooser's memory only.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));

  QColorDialog dialog(owner_);
  // Qt's own dialog looks and behaves the same on every desktop, where a
  // native one would depend on the platform theme.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Before the colour is set, which moves the grids' current cell to it.
  MakeColourGridsAccessible(&dialog);
  dialog.setCurrentColor((Flags & kRgbInit) != 0 ? ColorFromValue(Color) : QColor(Qt::white));
  if (dialog.exec() == QDialog::Accepted) Color = ValueFromColor(dialog.selectedColor());
}
