/*
 * Extends QTableWidget with fixed rows and columns: a cell in one of the first Fixed_Rows() rows
 * or Fixed_Columns() columns gets the fixed colour and can be neither selected nor edited.
 * Changing the fixed counts or the colour restyles the whole grid through Refresh_Fixed, while
 * Set_Cell restyles only the cell it writes.
 */
#include "components/GridWidget.h"

#include <QHeaderView>

namespace mvx {

// The grid starts as 5 x 5 with hidden headers and sections of a fixed 64 x 24 pixels.
Grid_Widget::Grid_Widget(QWidget* parent) : QTableWidget(5, 5, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Refresh_Fixed();
}

void Grid_Widget::Set_Fixed(int rows, int columns) {
  fixed_rows_ = rows;
  fixed_columns_ = columns;
  Refresh_Fixed();
}

void Grid_Widget::Set_Fixed_Colour(const QColor& colour) {
  fixed_colour_ = colour;
  Refresh_Fixed();
}

QString Grid_Widget::Cell(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->text() : QString();
}

void Grid_Widget::Set_Cell(int row, int column, const QString& text) {
  QTableWidgetItem* cell = item(row, column);
  // An empty cell has no item until its first write; setItem hands the new item to the table.
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  cell->setText(text);
  // Only this cell's look can have changed: styling the whole grid on every
  // write made filling a grid quadratic.
  Style_Cell(row, column, cell);
}

void Grid_Widget::Style_Cell(int row, int column, QTableWidgetItem* cell) const {
  const bool fixed = row < fixed_rows_ || column < fixed_columns_;
  cell->setBackground(fixed ? QBrush(fixed_colour_) : QBrush());
  cell->setFlags(fixed ? (Qt::ItemIsEnabled)
                       : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
}

void Grid_Widget::Refresh_Fixed() {
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      const bool fixed = r < fixed_rows_ || c < fixed_columns_;
      QTableWidgetItem* cell = item(r, c);
      if (cell == nullptr) {
        // Empty ordinary cells are left without an item, while fixed ones get one so their colour
        // shows: with the defaults a 5 x 5 grid gets 9 items.
        if (!fixed) continue;
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
      }
      Style_Cell(r, c, cell);
    }
  }
}

}  // namespace mvx
