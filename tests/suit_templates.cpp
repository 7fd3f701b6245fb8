// Test helper: writes what each suit sign looks like on the table, so that
// the end-to-end test can tell the suits apart in its screenshots.
// Usage (offscreen): suit_templates OUTDIR
// Writes OUTDIR/S.png, H.png, C.png, D.png: the part of a suit label that is
// visible in the frame and clear of the rank beside it, in the start-up
// colours.

#include <QApplication>
#include <QImage>
#include <cstdio>

#include "form1.h"
#include "rigged_random.h"
#include "suit_regions.h"
#include "test_cards.h"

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
    if (!window.copy(SuitSignRegion(k)).save(path)) {
      std::fprintf(stderr, "suit_templates: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  // The script reads the regions from here too, so that both agree.
  for (int k = 0; k <= 4; ++k) {
    const QRect r = SuitSignRegion(k);
    std::printf("%dx%d+%d+%d\n", r.width(), r.height(), r.x(), r.y());
  }
  return 0;
}
