// Test helper: writes what each suit sign looks like on the table, so that
// the end-to-end test can tell the suits apart in its screenshots.
// Usage (offscreen): suit_templates OUTDIR
// Writes OUTDIR/S.png, H.png, C.png, D.png: the part of a suit label that is
// visible in the frame and clear of the rank beside it, in the start-up
// colours.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdio>

#include "form1.h"
#include "rigged_random.h"
#include "test_cards.h"

namespace {

// Where, in the window's client area, column k's suit sign can be seen whole
// enough to tell the suits apart: the part of the label inside the frame
// (the frame cuts off its top), clear of the rank that overlaps its left edge
// and of the next column's rank label, which lies over its right edge and
// into which a wide rank (a Q with its tail) may reach.
QRect SuitSignRegion(const Form1& form, int k) {
  constexpr int kClearOfRank = 10;
  const Label* label = form.lblSuit[k];
  const QRect labelRect(label->mapTo(&form, QPoint(0, 0)), label->size());
  const QRect frameRect(form.Frame1->mapTo(&form, QPoint(0, 0)), form.Frame1->size());
  QRect region = (labelRect & frameRect).adjusted(kClearOfRank, 0, 0, 0);
  // The last column has no rank to its right, but is cut as the one before
  // it, so that every region has one size.
  const int j = std::min(k, 3);
  const int nextRank = form.lblVal[j + 1]->x() - form.lblSuit[j]->x();
  region.setRight(std::min(region.right(), labelRect.left() + nextRank - 1));
  return region;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: suit_templates OUTDIR\n");
    return 2;
  }
  RiggedRandom random;
  random.Queue(HandFromText("2S 3H 4C 5D 6S"));
  Form1 form(random, SuitFace::Resolve());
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
  for (int k = 0; k <= 4; ++k) {
    const QRect r = SuitSignRegion(form, k);
    std::printf("%dx%d+%d+%d\n", r.width(), r.height(), r.x(), r.y());
  }
  return 0;
}
