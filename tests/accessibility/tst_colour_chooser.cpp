// The colour chooser's grids as a screen reader finds them: opened the way
// the game opens it, through CommonDialog, each grid a list of its cells
// in rows, with their rows and columns, named by the colours they show,
// measured on the grid's own pixels, and whose focused cell is the one the
// arrow keys move to.

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "colour_names.h"
#include "common_dialog.h"

namespace {

// The grids are Qt's private class, under its name on Qt 6.4 and on 6.8.
QList<QWidget*> GridsOf(QColorDialog* chooser) {
  QList<QWidget*> grids;
  for (QWidget* widget : chooser->findChildren<QWidget*>()) {
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (name == "QWellArray" || name == "QtPrivate::QWellArray") grids << widget;
  }
  return grids;
}

// Opens the chooser as the game does, at the colour value given (red in
// the lowest byte) or at Qt's default of white, runs the check while it is
// up and cancels it.
void WhileOpen(std::optional<std::uint32_t> start,
               const std::function<void(QColorDialog*)>& check) {
  QWidget owner;
  owner.show();
  CommonDialog dialog(&owner);
  if (start) {
    dialog.Flags = CommonDialog::kRgbInit;
    dialog.Color = *start;
  }
  bool checked = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr || !chooser->isVisible() || checked) return;
    // The keys go to the focused grid only once the chooser is the active
    // window, which offscreen it is only when asked.
    if (!chooser->isActiveWindow()) {
      chooser->activateWindow();
      return;
    }
    checked = true;
    check(chooser);
    chooser->reject();
  });
  poll.start(5);
  dialog.ShowColor();
  QVERIFY2(checked, "the chooser did not open");
}

// The colour a cell shows, at the middle of its accessible rectangle.
QColor Shown(QWidget* grid, const QImage& image, QAccessibleInterface* cell) {
  const QPoint middle = grid->mapFromGlobal(cell->rect().center());
  return image.pixelColor(middle * image.devicePixelRatio());
}

QString Name(QAccessibleInterface* cell) {
  return cell == nullptr ? QStringLiteral("(none)") : cell->text(QAccessible::Name);
}

// The cell that a reader asking the dialog for its focus ends on.
QAccessibleInterface* FocusedEnd(QColorDialog* chooser) {
  QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(chooser);
  for (int depth = 0; focus != nullptr && depth < 10; ++depth) {
    QAccessibleInterface* inner = focus->focusChild();
    if (inner == nullptr || inner == focus) break;
    focus = inner;
  }
  return focus;
}

// The cells of a grid that say they are focused, or selected.
std::vector<QAccessibleInterface*> CellsWhere(QAccessibleInterface* grid, bool focused) {
  std::vector<QAccessibleInterface*> cells;
  for (int k = 0; k < grid->childCount(); ++k) {
    const QAccessible::State state = grid->child(k)->state();
    if (focused ? state.focused : state.selected) cells.push_back(grid->child(k));
  }
  return cells;
}
constexpr bool kFocused = true;
constexpr bool kSelected = false;

}  // namespace

class TestColourChooser : public QObject {
  Q_OBJECT

 private slots:
  void ciede2000MatchesPublishedPairs_data();
  void ciede2000MatchesPublishedPairs();
  void namesInWords_data();
  void namesInWords();
  void everyCellNamedByTheColourItShows();
  void knownBasicCellsByName();
  void customCellsFollowAddedColours();
  void arrowKeysMoveTheFocusedCell();
  void currentCellsWhereTheDialogPutThem();
};

void TestColourChooser::ciede2000MatchesPublishedPairs_data() {
  QTest::addColumn<double>("l1");
  QTest::addColumn<double>("a1");
  QTest::addColumn<double>("b1");
  QTest::addColumn<double>("l2");
  QTest::addColumn<double>("a2");
  QTest::addColumn<double>("b2");
  QTest::addColumn<double>("difference");
  // Pairs from Sharma, Wu and Dalal's test data for CIEDE2000, each on one
  // of its terms: hue near blue, the chroma of a grey, a hue across zero.
  QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
  QTest::newRow("4") << 50.0 << -1.3802 << -84.2814 << 50.0 << 0.0 << -82.7485 << 1.0000;
  QTest::newRow("7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
  QTest::newRow("8") << 50.0 << -1.0 << 2.0 << 50.0 << 0.0 << 0.0 << 2.3669;
  QTest::newRow("13") << 50.0 << 2.49 << -0.001 << 50.0 << -2.49 << 0.0009 << 7.1792;
  QTest::newRow("17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
  QTest::newRow("22") << 50.0 << 2.5 << 0.0 << 50.0 << 3.2592 << 0.3350 << 1.0000;
}

void TestColourChooser::ciede2000MatchesPublishedPairs() {
  QFETCH(double, l1);
  QFETCH(double, a1);
  QFETCH(double, b1);
  QFETCH(double, l2);
  QFETCH(double, a2);
  QFETCH(double, b2);
  QFETCH(double, difference);
  const double got = Ciede2000({l1, a1, b1}, {l2, a2, b2});
  QVERIFY2(std::abs(got - difference) < 0.0001, qPrintable(QString::number(got, 'f', 6)));
}

void TestColourChooser::namesInWords_data() {
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("red") << QColor::fromRgb(0xff0000u) << "red, #ff0000";
  QTest::newRow("black") << QColor::fromRgb(0x000000u) << "black, #000000";
  QTest::newRow("white") << QColor::fromRgb(0xffffffu) << "white, #ffffff";
  QTest::newRow("navy") << QColor::fromRgb(0x00007fu) << "navy blue, #00007f";
  QTest::newRow("maroon") << QColor::fromRgb(0x550000u) << "maroon, #550000";
  QTest::newRow("brown") << QColor::fromRgb(0xaa5500u) << "brown, #aa5500";
  QTest::newRow("peach") << QColor::fromRgb(0xffaa7fu) << "peach, #ffaa7f";
  QTest::newRow("mid grey") << QColor::fromRgb(0x7a7a7au) << "grey, #7a7a7a";
  QTest::newRow("dark blue, not black") << QColor::fromRgb(0x101840u) << "dark blue, #101840";
  QTest::newRow("alpha ignored") << QColor(255, 255, 0, 128) << "yellow, #ffff00";
}

void TestColourChooser::namesInWords() {
  QFETCH(QColor, colour);
  QFETCH(QString, spoken);
  QCOMPARE(SpokenColour(colour), spoken);
}

void TestColourChooser::everyCellNamedByTheColourItShows() {
  WhileOpen(std::nullopt, [](QColorDialog* chooser) {
    const QList<QWidget*> grids = GridsOf(chooser);
    QCOMPARE(grids.size(), 2);
    static const QRegularExpression spoken(
        QStringLiteral("^([a-z]+(?: [a-z]+)*), (#[0-9a-f]{6})$"));
    const int rows[] = {6, 2};
    const QString names[] = {"Basic colors", "Custom colors"};
    for (int g = 0; g < 2; ++g) {
      QWidget* grid = grids[g];
      QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
      QVERIFY(table != nullptr);
      QCOMPARE(table->role(), QAccessible::List);
      QVERIFY(table->tableInterface() != nullptr);
      QCOMPARE(table->tableInterface()->rowCount(), rows[g]);
      QCOMPARE(table->tableInterface()->columnCount(), 8);
      QCOMPARE(table->childCount(), rows[g] * 8);
      // Named after its label, as Qt names it.
      QCOMPARE(table->text(QAccessible::Name), names[g]);
      const QImage image = grid->grab().toImage();
      for (int k = 0; k < table->childCount(); ++k) {
        QAccessibleInterface* cell = table->child(k);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->role(), QAccessible::ListItem);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->indexOfChild(cell), k);
        QVERIFY(cell->tableCellInterface() != nullptr);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), k / 8);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), k % 8);
        QCOMPARE(table->tableInterface()->cellAt(k / 8, k % 8), cell);
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        const QString name = Name(cell);
        const QRegularExpressionMatch match = spoken.match(name);
        QVERIFY2(match.hasMatch(), qPrintable(name));
        const QColor shown = Shown(grid, image, cell);
        QCOMPARE(match.captured(2), shown.name());
        QCOMPARE(match.captured(1), ColourName(shown));
      }
    }
  });
}

void TestColourChooser::knownBasicCellsByName() {
  WhileOpen(std::nullopt, [](QColorDialog* chooser) {
    QWidget* grid = GridsOf(chooser).value(0);
    QVERIFY(grid != nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    const QImage image = grid->grab().toImage();
    // The first cell, and the cells found showing a few of Qt's basic
    // colours, wherever the grid has them.
    QCOMPARE(Name(table->child(0)), "black, #000000");
    QCOMPARE(Shown(grid, image, table->child(0)).name(), "#000000");
    const std::map<QString, QString> expected{
        {"#ff0000", "red, #ff0000"},     {"#0000ff", "blue, #0000ff"},
        {"#ffff00", "yellow, #ffff00"},  {"#00ffff", "cyan, #00ffff"},
        {"#ff00ff", "magenta, #ff00ff"}, {"#00007f", "navy blue, #00007f"},
        {"#ffffff", "white, #ffffff"}};
    std::map<QString, QString> found;
    for (int k = 0; k < table->childCount(); ++k) {
      const QString shown = Shown(grid, image, table->child(k)).name();
      if (expected.count(shown) != 0) found[shown] = Name(table->child(k));
    }
    QCOMPARE(found, expected);
    // White is the chooser's colour when it opens, and so the picked cell.
    const QList<QAccessibleInterface*> picked = table->tableInterface()->selectedCells();
    QCOMPARE(picked.size(), 1);
    QCOMPARE(Name(picked[0]), "white, #ffffff");
    QVERIFY(picked[0]->state().selected);
    QCOMPARE(CellsWhere(table, kSelected).size(), std::size_t(1));
  });
}

void TestColourChooser::customCellsFollowAddedColours() {
  WhileOpen(0x00457c3a /* #3a7c45 */, [](QColorDialog* chooser) {
    QWidget* grid = GridsOf(chooser).value(1);
    QVERIFY(grid != nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(table->childCount(), 16);
    QStringList before;
    for (int k = 0; k < 16; ++k) before << Name(table->child(k));
    QPushButton* add = nullptr;
    for (QPushButton* button : chooser->findChildren<QPushButton*>()) {
      if (button->text().contains("Custom")) add = button;
    }
    QVERIFY(add != nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    const QImage image = grid->grab().toImage();
    int changed = 0;
    for (int k = 0; k < 16; ++k) {
      QAccessibleInterface* cell = table->child(k);
      QCOMPARE(Name(cell).section(", ", 1), Shown(grid, image, cell).name());
      if (Name(cell) == before[k]) continue;
      ++changed;
      QCOMPARE(Name(cell), "sea green, #3a7c45");
    }
    QCOMPARE(changed, 1);
  });
}

void TestColourChooser::arrowKeysMoveTheFocusedCell() {
  // Offscreen Qt sends no accessibility events, since no reader is active:
  // what a reader would be told is checked where it would look, in the
  // tree.
  WhileOpen(0x000000ff /* #ff0000 */, [](QColorDialog* chooser) {
    QWidget* grid = GridsOf(chooser).value(0);
    QVERIFY(grid != nullptr);
    // Opened at one of its colours, the chooser puts the focus on it.
    if (!grid->hasFocus()) grid->setFocus();
    QVERIFY(grid->hasFocus());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(Name(FocusedEnd(chooser)), "red, #ff0000");
    QVERIFY(FocusedEnd(chooser)->state().selected);
    QCOMPARE(CellsWhere(table, kFocused).size(), std::size_t(1));

    const struct {
      Qt::Key key;
      int row;
      int column;
      const char* name;
    } moves[] = {{Qt::Key_Right, 3, 2, "dark olive, #555500"},
                 {Qt::Key_Down, 4, 2, "slate blue, #55557f"},
                 {Qt::Key_Left, 4, 1, "rose, #ff007f"},
                 {Qt::Key_Up, 3, 1, "red, #ff0000"},
                 {Qt::Key_Up, 2, 1, "violet, #aa00ff"}};
    const QImage image = grid->grab().toImage();
    for (const auto& move : moves) {
      QTest::keyClick(grid, move.key);
      QAccessibleInterface* focused = FocusedEnd(chooser);
      QCOMPARE(Name(focused), move.name);
      QCOMPARE(focused, table->tableInterface()->cellAt(move.row, move.column));
      QCOMPARE(Shown(grid, image, focused).name(), Name(focused).section(", ", 1));
      const std::vector<QAccessibleInterface*> focusedCells = CellsWhere(table, kFocused);
      QCOMPARE(focusedCells.size(), std::size_t(1));
      QCOMPARE(focusedCells[0], focused);
      QVERIFY(focused->state().focused);
      // The arrows move the focus, not the pick.
      QCOMPARE(Name(table->tableInterface()->selectedCells().value(0)), "red, #ff0000");
    }

    // Space picks the focused cell.
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(Name(table->tableInterface()->selectedCells().value(0)), "violet, #aa00ff");
    QCOMPARE(CellsWhere(table, kSelected).size(), std::size_t(1));
    QCOMPARE(chooser->currentColor().name(), "#aa00ff");

    // Away from the grid no cell is focused.
    grid->clearFocus();
    QCOMPARE(CellsWhere(table, kFocused).size(), std::size_t(0));
    QCOMPARE(table->focusChild(), nullptr);
  });
}

void TestColourChooser::currentCellsWhereTheDialogPutThem() {
  // At a colour in neither grid, the basic grid's current cell is the one
  // of white, the dialog's colour before the game's was set, and the custom
  // grid's is its first.
  WhileOpen(0x00563412 /* #123456 */, [](QColorDialog* chooser) {
    const QList<QWidget*> grids = GridsOf(chooser);
    QCOMPARE(grids.size(), 2);
    const struct {
      int row;
      int column;
      Qt::Key key;
      int movedRow;
      int movedColumn;
    } expected[] = {{5, 7, Qt::Key_Left, 5, 6}, {0, 0, Qt::Key_Right, 0, 1}};
    for (int g = 0; g < 2; ++g) {
      QWidget* grid = grids[g];
      grid->setFocus();
      QVERIFY(grid->hasFocus());
      QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
      const auto& cell = expected[g];
      QCOMPARE(FocusedEnd(chooser), table->tableInterface()->cellAt(cell.row, cell.column));
      QTest::keyClick(grid, cell.key);
      QCOMPARE(FocusedEnd(chooser),
               table->tableInterface()->cellAt(cell.movedRow, cell.movedColumn));
      const QImage image = grid->grab().toImage();
      QCOMPARE(Name(FocusedEnd(chooser)).section(", ", 1),
               Shown(grid, image, FocusedEnd(chooser)).name());
    }
  });
}

QTEST_MAIN(TestColourChooser)
#include "tst_colour_chooser.moc"
