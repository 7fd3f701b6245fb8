#include "colour_well_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QColorDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "accessible_roles.h"
#include "colour_names.h"

namespace {

// The grids' class is private to Qt; Qt 6.8 moved it into a namespace.
bool IsColourGrid(const QString& className) {
  return className == QLatin1String("QWellArray") ||
         className == QLatin1String("QtPrivate::QWellArray");
}

// Both grids are eight colours wide, the basic colours in six rows and the
// custom ones in two, each numbered down its columns first, as
// QColorDialog::standardColor and customColor number them.
constexpr int kColumns = 8;
constexpr int kBasicCount = 48;

enum class Palette { Basic, Custom };

// Keeps what a grid tells only by its signals, its current cell and its
// picked one, and tells a reader of their changes. A child of its grid.
class GridFollower : public QObject {
  Q_OBJECT

 public:
  GridFollower(QWidget* grid, Palette palette, int rows)
      : QObject(grid), grid_(grid), palette_(palette), rows_(rows) {
    // The grid's class is not in Qt's public headers, so that its signals
    // have no member pointers to connect: they are connected by their
    // signatures, and a connection that fails (a Qt whose grid signals
    // otherwise) leaves the cells named, with no news of their changes.
    connect(grid, SIGNAL(currentChanged(int, int)), this, SLOT(CurrentChanged(int, int)));
    connect(grid, SIGNAL(selected(int, int)), this, SLOT(Selected(int, int)));
    connect(grid, SIGNAL(colorChanged(int, QRgb)), this, SLOT(ColourChanged(int)));
    grid->installEventFilter(this);
  }

  QWidget* Grid() const { return grid_; }
  int Rows() const { return rows_; }
  int CurrentRow() const { return currentRow_; }
  int CurrentColumn() const { return currentColumn_; }
  int SelectedRow() const { return selectedRow_; }
  int SelectedColumn() const { return selectedColumn_; }

  QColor ColourAt(int row, int column) const {
    const int index = column * rows_ + row;
    return palette_ == Palette::Basic ? QColorDialog::standardColor(index)
                                      : QColorDialog::customColor(index);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt tells a reader that the grid has the focus once its focus-in event
    // is handled; the cell is told after that, from the event loop.
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
      QMetaObject::invokeMethod(this, &GridFollower::TellFocus, Qt::QueuedConnection);
    }
    return false;
  }

 private slots:
  void CurrentChanged(int row, int column) {
    currentRow_ = row;
    currentColumn_ = column;
    TellFocus();
  }

  void Selected(int row, int column) {
    const int oldRow = selectedRow_;
    const int oldColumn = selectedColumn_;
    selectedRow_ = row;
    selectedColumn_ = column;
    if (oldRow != row || oldColumn != column) Tell(oldRow, oldColumn, QAccessible::SelectionRemove);
    Tell(row, column, QAccessible::Selection);
  }

  void ColourChanged(int index) { Tell(index % rows_, index / rows_, QAccessible::NameChanged); }

 private:
  void TellFocus() {
    if (grid_->hasFocus()) Tell(currentRow_, currentColumn_, QAccessible::Focus);
  }

  void Tell(int row, int column, QAccessible::Event change) {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    if (grid == nullptr || grid->tableInterface() == nullptr) return;
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(row, column);
    if (cell == nullptr) return;
    QAccessibleEvent event(cell, change);
    QAccessible::updateAccessibility(&event);
  }

  QWidget* grid_;
  Palette palette_;
  int rows_;
  // Where a grid is made: its current cell at the top left, none picked.
  int currentRow_ = 0;
  int currentColumn_ = 0;
  int selectedRow_ = -1;
  int selectedColumn_ = -1;
};

class GridAccessible;

// One colour of a grid. It has no object of its own; its grid's interface
// registers it, owns it from then on with Qt's cache, and removes it when
// it goes.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(GridAccessible* table, GridFollower* follower, int row, int column)
      : table_(table), follower_(follower), row_(row), column_(column) {}

  bool isValid() const override { return !follower_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid() || kind != QAccessible::Name) return {};
    return SpokenColour(follower_->ColourAt(row_, column_));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // The grid draws its cells at its preferred size from its top left,
    // however wide its layout makes it.
    const QSize hint = grid()->sizeHint();
    const int width = hint.width() / kColumns;
    const int height = hint.height() / follower_->Rows();
    return {grid()->mapToGlobal(QPoint(column_ * width, row_ * height)), QSize(width, height)};
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.readOnly = true;
    state.invisible = !grid()->isVisible();
    state.disabled = !grid()->isEnabled();
    state.focused = grid()->hasFocus() && row_ == follower_->CurrentRow() &&
                    column_ == follower_->CurrentColumn();
    state.selected = isSelected();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override {
    return isValid() && row_ == follower_->SelectedRow() && column_ == follower_->SelectedColumn();
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QWidget* grid() const { return follower_->Grid(); }

  GridAccessible* table_;
  // Goes with its grid, and with it the cell: a cell is valid while it is.
  QPointer<GridFollower> follower_;
  int row_;
  int column_;
};

// A grid as a list of its colours, in rows as it shows them: child k is
// the cell at row k / 8, column k % 8, which the table interfaces tell, as
// they do for Qt's own list views. A list rather than a table, because a
// reader reads a table's whole row on each move up or down (Orca does, by
// default), eight colours for one key, and one item of a list. Nothing is
// selected by a reader: a colour is picked as the player picks it, with the
// grid's own keys.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  GridAccessible(QWidget* grid, GridFollower* follower)
      : QAccessibleWidget(grid, QAccessible::List), follower_(follower) {
    for (int row = 0; row < follower->Rows(); ++row) {
      for (int column = 0; column < kColumns; ++column) {
        auto* cell = new CellAccessible(this, follower, row, column);
        QAccessible::registerAccessibleInterface(cell);
        cells_.push_back(cell);
      }
    }
  }
  ~GridAccessible() override {
    // Qt's cache deletes the cells instead where it goes first; it forgets
    // what it has deleted.
    for (CellAccessible* cell : cells_) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }
  }

  bool isValid() const override { return QAccessibleWidget::isValid() && !follower_.isNull(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  int childCount() const override { return isValid() ? int(cells_.size()) : 0; }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? cells_[std::size_t(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      if (cells_[k] == child) return int(k);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < childCount(); ++k) {
      if (cells_[std::size_t(k)]->rect().contains(x, y)) return cells_[std::size_t(k)];
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!isValid() || !widget()->hasFocus()) return nullptr;
    return cellAt(follower_->CurrentRow(), follower_->CurrentColumn());
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return cells_[std::size_t(row * kColumns + column)];
  }
  int columnCount() const override { return kColumns; }
  int rowCount() const override { return isValid() ? follower_->Rows() : 0; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedCellCount() const override { return int(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (!isValid()) return {};
    QAccessibleInterface* cell = cellAt(follower_->SelectedRow(), follower_->SelectedColumn());
    if (cell == nullptr) return {};
    return {cell};
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QPointer<GridFollower> follower_;
  std::vector<CellAccessible*> cells_;
};

QWindow* CellAccessible::window() const {
  return isValid() ? table_->window() : nullptr;
}

QAccessibleInterface* CellAccessible::parent() const {
  return isValid() ? table_ : nullptr;
}

// The grids' interface, for a grid that MakeColourGridsAccessible follows;
// none for any other, which Qt then serves itself.
QAccessibleInterface* GridInterface(QObject* object) {
  auto* follower = object->findChild<GridFollower*>(QString(), Qt::FindDirectChildrenOnly);
  if (follower == nullptr) return nullptr;
  return new GridAccessible(follower->Grid(), follower);
}

}  // namespace

void MakeColourGridsAccessible(QColorDialog* dialog) {
  QList<QWidget*> grids;
  for (QWidget* widget : dialog->findChildren<QWidget*>()) {
    if (IsColourGrid(QString::fromLatin1(widget->metaObject()->className()))) grids << widget;
  }
  // The basic colours' grid is made first.
  if (grids.size() != 2) return;
  const Palette palettes[] = {Palette::Basic, Palette::Custom};
  const int counts[] = {kBasicCount, QColorDialog::customCount()};
  for (int k = 0; k < 2; ++k) {
    QWidget* grid = grids[k];
    if (grid->findChild<GridFollower*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) continue;
    // The class has no staticMetaObject in reach: its grids tell it.
    UseAccessible(*grid->metaObject(), &GridInterface);
    new GridFollower(grid, palettes[k], counts[k] / kColumns);
    // An interface Qt made before the grid was followed (a reader asked
    // while the dialog was being built) gives way to the grid's list.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(grid);
    if (made != nullptr && dynamic_cast<GridAccessible*>(made) == nullptr) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
  }
  // The dialog has already moved the basic grid to its first colour,
  // unseen. The grid's first cell is picked, which sends where its current
  // cell is whenever that moves, and the dialog's colour set back, which
  // moves it and tells where to. The custom grid is moved only by a custom
  // colour that is not a basic one, which white, the dialog's first
  // colour, is.
  const QColor opened = dialog->currentColor();
  dialog->setCurrentColor(QColorDialog::standardColor(0));
  dialog->setCurrentColor(opened);
}

#include "colour_well_accessible.moc"
