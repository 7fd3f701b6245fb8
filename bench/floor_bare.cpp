// Start-up floor: a bare window of the game's size, with no text at all.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(528, 184);
  window.show();
  return QApplication::exec();
}
