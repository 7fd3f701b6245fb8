// Start-up floor: a bare window of the game's size, with no text at all.
//
// Usage: floor_bare WIDTHxHEIGHT

#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int width = 0;
  int height = 0;
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: floor_bare WIDTHxHEIGHT\n");
    return 2;
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(width, height);
  window.show();
  return QApplication::exec();
}
