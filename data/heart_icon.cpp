// Build tool: draws the Zelmar 2003 heart, the one source of every icon the
// game installs and of the window's own icon.
// Usage: heart_icon png SIZE OUTPUT.png   a SIZE x SIZE image
//        heart_icon svg OUTPUT.svg        the scalable icon
//        heart_icon pixels OUTPUT.h       the window's 16 and 32 pixel images
//                                         as C++ arrays of ARGB values
//
// The heart is pure red, nearly fills the image and has a one-pixel
// mid-grey shadow along its right and lower edges; everything else is
// transparent. Its outline is given on a 32 x 32 grid.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <array>
#include <cstdio>

namespace {

constexpr double kGrid = 32;
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kShadow = qRgb(128, 128, 128);

struct Point {
  double x;
  double y;
};

// One cubic Bezier segment: two control points and its end.
struct Curve {
  Point control1;
  Point control2;
  Point end;
};

// The outline, left lobe first, from the notch between the lobes round to
// the notch again. The heart spans columns 0 to 30 and rows 1 to 30, leaving
// column 31 and row 31 for the shadow.
constexpr Point kStart{15.5, 6.5};
constexpr std::array<Curve, 6> kOutline{{
    {{14, 3}, {11, 1.5}, {7.75, 1.5}},
    {{3.5, 1.5}, {0, 4.5}, {0, 9.5}},
    {{0, 17}, {8, 22.5}, {15.5, 31}},
    {{23, 22.5}, {31, 17}, {31, 9.5}},
    {{31, 4.5}, {27.5, 1.5}, {23.25, 1.5}},
    {{20, 1.5}, {17, 3}, {15.5, 6.5}},
}};

QPainterPath Outline() {
  QPainterPath path(QPointF(kStart.x, kStart.y));
  for (const Curve& c : kOutline) {
    path.cubicTo(c.control1.x, c.control1.y, c.control2.x, c.control2.y, c.end.x, c.end.y);
  }
  path.closeSubpath();
  return path;
}

// The heart at size x size pixels. The red is filled without anti-aliasing,
// so that the image holds nothing but red, grey and transparent pixels;
// the shadow is then one pixel wide at every size, not one grid unit.
QImage Draw(int size) {
  QImage heart(size, size, QImage::Format_ARGB32);
  heart.fill(Qt::transparent);
  {
    QPainter painter(&heart);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline's 31 units wide span the image but its last column,
    // whatever the size, so that the shadow always has that column and row.
    const double scale = (size - 1) / (kGrid - 1);
    painter.scale(scale, scale);
    painter.fillPath(Outline(), QColor(kRed));
  }
  const auto red = [&heart, size](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && heart.pixel(x, y) == kRed;
  };
  QImage icon = heart.copy();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!red(x, y) && (red(x - 1, y) || red(x, y - 1) || red(x - 1, y - 1))) {
        icon.setPixel(x, y, kShadow);
      }
    }
  }
  return icon;
}

QString PathData() {
  QString d = QStringLiteral("M%1 %2").arg(kStart.x).arg(kStart.y);
  for (const Curve& c : kOutline) {
    d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
             .arg(c.control1.x)
             .arg(c.control1.y)
             .arg(c.control2.x)
             .arg(c.control2.y)
             .arg(c.end.x)
             .arg(c.end.y);
  }
  return d + QLatin1Char('Z');
}

// The scalable icon: the same outline on the same grid, its shadow the
// heart moved one grid unit right, down, and both, under the red.
QByteArray Svg() {
  const QString d = PathData();
  QString svg = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n"
      "  <title>Zelmar 2003</title>\n"
      "  <g fill=\"#808080\">\n");
  for (const char* offset : {"1 0", "0 1", "1 1"}) {
    svg += QStringLiteral("    <path transform=\"translate(%1)\" d=\"%2\"/>\n")
               .arg(QLatin1String(offset), d);
  }
  svg += QStringLiteral("  </g>\n  <path fill=\"#ff0000\" d=\"%1\"/>\n</svg>\n").arg(d);
  return svg.toUtf8();
}

int Usage() {
  std::fprintf(stderr,
               "usage: heart_icon png SIZE OUTPUT.png | heart_icon svg OUTPUT.svg | "
               "heart_icon pixels OUTPUT.h\n");
  return 2;
}

// The window's own icon images as arrays its program carries: a window shows
// them without decoding an image file, which at start-up costs more than
// the rest of the window's set-up together (Qt's image readers are looked
// up and loaded on the first decode).
QByteArray PixelArrays() {
  QByteArray header =
      "// Drawn by heart_icon: the window's icon images, ARGB values row by row.\n"
      "#pragma once\n\n#include <cstdint>\n";
  for (const int size : {16, 32}) {
    const QImage image = Draw(size).convertToFormat(QImage::Format_ARGB32);
    header += QByteArray("\ninline constexpr std::uint32_t kHeartIcon") + QByteArray::number(size) +
              "[] = {";
    for (int y = 0; y < size; ++y) {
      header += "\n   ";
      for (int x = 0; x < size; ++x) {
        header += " 0x" + QByteArray::number(image.pixel(x, y), 16).rightJustified(8, '0') + ",";
      }
    }
    header += "\n};\n";
  }
  return header;
}

// Writes contents to the file at path; the exit status.
int Write(const char* path, const QByteArray& contents) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) < 0) {
    std::fprintf(stderr, "heart_icon: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (kind == QLatin1String("png") && argc == 4) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || size < 16) return Usage();
    if (!Draw(size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
      std::fprintf(stderr, "heart_icon: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (kind == QLatin1String("svg") && argc == 3) return Write(argv[2], Svg());
  if (kind == QLatin1String("pixels") && argc == 3) return Write(argv[2], PixelArrays());
  return Usage();
}
