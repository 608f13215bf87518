// A grid of text cells with fixed (header) rows and columns drawn in their
// own colour, as the GRID object shows it.
#pragma once

#include <QColor>
#include <QTableWidget>

namespace mvx {

// A grid never holds more rows, columns or cells than these: a larger size
// is refused before the table grows.
inline constexpr int kMaxGridRows = 100000;
inline constexpr int kMaxGridColumns = 10000;
inline constexpr long long kMaxGridCells = 1000000;

class Grid_Widget : public QTableWidget {
  Q_OBJECT

 public:
  explicit Grid_Widget(QWidget* parent);

  int Fixed_Rows() const { return fixed_rows_; }
  int Fixed_Columns() const { return fixed_columns_; }
  void Set_Fixed(int rows, int columns);
  void Set_Fixed_Colour(const QColor& colour);
  QString Cell(int row, int column) const;
  void Set_Cell(int row, int column, const QString& text);
  // Re-colours the cells after rows or columns changed.
  void Refresh_Fixed();

 private:
  void Style_Cell(int row, int column, QTableWidgetItem* cell) const;

  int fixed_rows_ = 1;
  int fixed_columns_ = 1;
  QColor fixed_colour_{240, 240, 240};
};

}  // namespace mvx
