// Test helper: writes what each suit sign looks like on the table, so that
// the end-to-end tests can tell the suits apart in their screenshots, and
// says where on the table each card column's sign and rank lie.
// Usage (offscreen): suit_templates OUTDIR
//                    suit_templates --cards
//                    suit_templates --controls
// With OUTDIR: writes OUTDIR/S.png, H.png, C.png, D.png: the part of a suit
// label that is visible in the frame and clear of the rank beside it, in the
// start-up colours; then prints where that part lies in each column.
// With --cards: writes nothing, and prints for each column the part of its
// suit label that the frame shows, then its rank label.
// Every place is a line "WIDTHxHEIGHT+X+Y" (two on a line for --cards) in the
// window's client area.
// With --controls: prints the window's layout table as the window reads it,
// a line "NAME INDEX INFRAME LEFT TOP WIDTH HEIGHT" for each control, in
// twips, which the end-to-end library's own reading must match.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "form1.h"
#include "form_layout.h"
#include "rigged_random.h"
#include "test_cards.h"

namespace {

QRect InWindow(const Form1& form, const QWidget* widget) {
  return {widget->mapTo(&form, QPoint(0, 0)), widget->size()};
}

// The part of column k's suit label that the frame shows: the frame cuts
// off its top.
QRect SignInFrame(const Form1& form, int k) {
  return InWindow(form, form.lblSuit[k]) & InWindow(form, form.Frame1);
}

// Where, in the window's client area, column k's suit sign can be seen whole
// enough to tell the suits apart: the part of the label inside the frame,
// clear of the rank that overlaps its left edge and of the next column's
// rank label, which lies over its right edge and into which a wide rank (a
// Q with its tail) may reach.
QRect SuitSignRegion(const Form1& form, int k) {
  constexpr int kClearOfRank = 10;
  QRect region = SignInFrame(form, k).adjusted(kClearOfRank, 0, 0, 0);
  // The last column has no rank to its right, but is cut as the one before
  // it, so that every region has one size.
  const int j = std::min(k, 3);
  const int nextRank = form.lblVal[j + 1]->x() - form.lblSuit[j]->x();
  region.setRight(std::min(region.right(), InWindow(form, form.lblSuit[k]).left() + nextRank - 1));
  return region;
}

QByteArray Place(const QRect& r) {
  return QStringLiteral("%1x%2+%3+%4")
      .arg(r.width())
      .arg(r.height())
      .arg(r.x())
      .arg(r.y())
      .toLatin1();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--controls") == 0) {
    for (const ControlRow& row : kControls) {
      std::printf("%s %d %s %d %d %d %d\n", row.text, row.index, row.inFrame ? "true" : "false",
                  row.box.left, row.box.top, row.box.width, row.box.height);
    }
    return 0;
  }
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: suit_templates OUTDIR | --cards | --controls\n");
    return 2;
  }
  RiggedRandom random;
  random.Queue(HandFromText("2S 3H 4C 5D 6S"));
  Form1 form(random, SuitFace::Named());
  if (std::strcmp(argv[1], "--cards") == 0) {
    for (int k = 0; k <= 4; ++k) {
      std::printf("%s %s\n", Place(SignInFrame(form, k)).constData(),
                  Place(InWindow(form, form.lblVal[k])).constData());
    }
    return 0;
  }
  const QImage window = form.grab().toImage();
  const char* names[] = {"S", "H", "C", "D"};
  for (int k = 0; k < 4; ++k) {
    const QString path = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[1]), names[k]);
    if (!window.copy(SuitSignRegion(form, k)).save(path)) {
      std::fprintf(stderr, "suit_templates: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  // The script reads the regions from here too, so that both agree.
  for (int k = 0; k <= 4; ++k) std::printf("%s\n", Place(SuitSignRegion(form, k)).constData());
  return 0;
}
