// The GRID statements: size, fixed rows and columns, row heights and column
// widths, cells, inserting and deleting, and the grid text file.
#include <QHeaderView>
#include <QSaveFile>
#include <fstream>
#include <sstream>

#include "components/GridWidget.h"
#include "files/Paths.h"
#include "host/ProgramText.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "support/SaveFile.h"
#include "values/Cp1252.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Existence is tested before kind. Form 0 is refused as the wrong kind even when it exists.
Grid_Widget* Grid_Of(Runtime& rt, int n) {
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), nullptr;
  if (n == 0 || Objects().Kind_Of(n) != kGrid)
    return Report_Runtime_Error(rt, Error::Not_For_This_Object), nullptr;
  return static_cast<Grid_Widget*>(Objects().Widget_Of(n));
}

// The object number, then one number tested by check (its error when false).
template <typename Check>
Grid_Widget* Grid_And_Number(Runtime& rt, double& value, Error error, Check check) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], value)) {
    return nullptr;
  }
  if (!check(value)) return Report_Runtime_Error(rt, error), nullptr;
  return Grid_Of(rt, n);
}

// Zero fails the test, and so does any value for which v > 0 is false.
bool Positive(double v) {
  return v > 0;
}

// A size within the grid's limits (error 206 before anything grows).
bool Size_Fits(Runtime& rt, double rows, double columns) {
  // The test runs on the real values before rounding. Rows and columns that are each within their
  // limit still fail when their product exceeds kMaxGridCells.
  if (rows > kMaxGridRows || columns > kMaxGridColumns || rows * columns > kMaxGridCells) {
    return Report_Runtime_Error(rt, Error::Object_Size_Overflow), false;
  }
  return true;
}

void Rows(Runtime& rt) {
  double r = 0;
  Grid_Widget* g = Grid_And_Number(rt, r, Error::Zero_Or_Negative, Positive);
  // The new row count is tested with the current column count. Refresh_Fixed runs after every size
  // change.
  if (g == nullptr || !Size_Fits(rt, r, g->columnCount())) return;
  g->setRowCount(Integer_From_Real(r));
  g->Refresh_Fixed();
}

void Columns(Runtime& rt) {
  double c = 0;
  Grid_Widget* g = Grid_And_Number(rt, c, Error::Zero_Or_Negative, Positive);
  if (g == nullptr || !Size_Fits(rt, g->rowCount(), c)) return;
  g->setColumnCount(Integer_From_Real(c));
  g->Refresh_Fixed();
}

template <bool Row>
void Fixed(Runtime& rt) {
  double k = 0;
  Grid_Widget* g =
      Grid_And_Number(rt, k, Error::Negative_Fixed_Cells, [](double v) { return v >= 0; });
  if (g == nullptr) return;
  const int count = Row ? g->rowCount() : g->columnCount();
  // At least one line must stay unfixed: with 5 rows, k = 5 reports Grid_All_Fixed while k = 4
  // fixes four.
  if (!(k < count)) return void(Report_Runtime_Error(rt, Error::Grid_All_Fixed));
  const int fixed = Integer_From_Real(k);
  if (Row) {
    // The fixed count of the other dimension is kept.
    g->Set_Fixed(fixed, g->Fixed_Columns());
  } else {
    g->Set_Fixed(g->Fixed_Rows(), fixed);
  }
}

template <bool Row>
void Default_Size(Runtime& rt) {
  double v = 0;
  Grid_Widget* g = Grid_And_Number(rt, v, Error::Zero_Or_Negative, Positive);
  if (g == nullptr) return;
  QHeaderView* header = Row ? g->verticalHeader() : g->horizontalHeader();
  // The default applies to sections added later, and the loop resizes every existing section to
  // the same size.
  header->setDefaultSectionSize(Integer_From_Real(v));
  for (int i = 0; i < header->count(); ++i) header->resizeSection(i, Integer_From_Real(v));
}

template <bool Row>
void One_Size(Runtime& rt) {
  int n = 0;
  double index = 0, size = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], index)) {
    return;
  }
  // The index is checked before the size parameter is read. Below, it turns from 1-based into a
  // 0-based section.
  if (!(index > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  if (!Number_Parameter(rt, rt.Host.Parameter[3], size)) return;
  if (!(size > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  Grid_Widget* g = Grid_Of(rt, n);
  if (g == nullptr) return;
  const int i = Integer_From_Real(index) - 1;
  if (Row) {
    g->setRowHeight(i, Integer_From_Real(size));
  } else {
    g->setColumnWidth(i, Integer_From_Real(size));
  }
}

// Statements that test the object's existence before their other parameters
// (the kind is checked after them).
bool Existing_Grid(Runtime& rt, int& n) {
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return false;
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  return true;
}

bool At_Least_One(Runtime& rt, int parameter, int& value) {
  double v = 0;
  if (!Number_Parameter(rt, rt.Host.Parameter[static_cast<std::size_t>(parameter)], v))
    return false;
  // v >= 1 is tested before rounding, so 0.5 fails even if it would round to 1.
  if (!(v >= 1)) return Report_Runtime_Error(rt, Error::Zero_Or_Negative), false;
  value = Integer_From_Real(v);
  return true;
}

void Fixed_Colour(Runtime& rt) {
  int n = 0;
  if (!Existing_Grid(rt, n)) return;
  int parts[3];
  for (int k = 0; k < 3; ++k) {
    double v = 0;
    if (!Number_Parameter(rt, rt.Host.Parameter[static_cast<std::size_t>(k + 2)], v)) return;
    // Each component must be 0 to 255, tested in order. The grid's kind is checked only after all
    // three.
    if (!(v >= 0 && v <= 255)) return void(Report_Runtime_Error(rt, Error::Value_Not_0_To_255));
    parts[k] = Integer_From_Real(v);
  }
  if (Grid_Widget* g = Grid_Of(rt, n)) g->Set_Fixed_Colour(QColor(parts[0], parts[1], parts[2]));
}

template <bool Rows_Allowed>
void Sizing(Runtime& rt, bool on) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  Grid_Widget* g = Grid_Of(rt, n);
  if (g == nullptr) return;
  QHeaderView* header = Rows_Allowed ? g->verticalHeader() : g->horizontalHeader();
  // Interactive lets the user drag section edges. When sizing is off, the header is also hidden.
  header->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
  header->setVisible(on);
}
void Row_Sizing_On(Runtime& rt) {
  Sizing<true>(rt, true);
}
void Row_Sizing_Off(Runtime& rt) {
  Sizing<true>(rt, false);
}
void Column_Sizing_On(Runtime& rt) {
  Sizing<false>(rt, true);
}
void Column_Sizing_Off(Runtime& rt) {
  Sizing<false>(rt, false);
}

void Write(Runtime& rt) {
  int n = 0, r = 0, c = 0;
  std::string text;
  if (!Existing_Grid(rt, n) || !At_Least_One(rt, 2, r) || !At_Least_One(rt, 3, c) ||
      !Text_Parameter(rt, rt.Host.Parameter[4], text)) {
    return;
  }
  Grid_Widget* g = Grid_Of(rt, n);
  if (g == nullptr) return;
  // Cells outside the grid are not written: the grid's size does not change.
  if (r <= g->rowCount() && c <= g->columnCount()) g->Set_Cell(r - 1, c - 1, To_QString(text));
}

void Clear_Cells(Runtime& rt) {
  int n = 0, r = 0, c = 0;
  if (!Existing_Grid(rt, n) || !At_Least_One(rt, 2, r) || !At_Least_One(rt, 3, c)) return;
  Grid_Widget* g = Grid_Of(rt, n);
  if (g == nullptr) return;
  // Clears the top-left r by c block clipped to the grid: r = 3, c = 2 on a 2-row grid clears rows
  // 0-1 and columns 0-1.
  for (int i = 0; i < std::min(r, g->rowCount()); ++i) {
    for (int j = 0; j < std::min(c, g->columnCount()); ++j) g->Set_Cell(i, j, QString());
  }
}

template <bool Row>
void Delete_Line(Runtime& rt) {
  double v = 0;
  Grid_Widget* g = Grid_And_Number(rt, v, Error::Zero_Or_Negative, Positive);
  if (g == nullptr) return;
  const int count = Row ? g->rowCount() : g->columnCount();
  // v must lie between 1 and the count, and the 1-based position is turned into a 0-based index.
  if (!(v <= count)) return void(Report_Runtime_Error(rt, Error::Beyond_Object_Size));
  const int index = Integer_From_Real(v) - 1;
  if (Row) {
    g->removeRow(index);
  } else {
    g->removeColumn(index);
  }
  g->Refresh_Fixed();
}

template <bool Row>
void Insert_Line(Runtime& rt) {
  double v = 0;
  Grid_Widget* g = Grid_And_Number(rt, v, Error::Zero_Or_Negative, Positive);
  if (g == nullptr) return;
  const int count = Row ? g->rowCount() : g->columnCount();
  // Up to count + 1 is accepted, so with 4 rows, v = 5 appends after the last one.
  if (!(v <= count + 1)) return void(Report_Runtime_Error(rt, Error::Cannot_Insert));
  // The size is tested with the one extra row or column before inserting.
  if (!Size_Fits(rt, g->rowCount() + (Row ? 1 : 0), g->columnCount() + (Row ? 0 : 1))) return;
  const int index = Integer_From_Real(v) - 1;
  if (Row) {
    g->insertRow(index);
  } else {
    g->insertColumn(index);
  }
  g->Refresh_Fixed();
}

// Line 1: rows, line 2: columns, then one cell a line, row by row; CR LF ends.
void Save(Runtime& rt) {
  int n = 0, r = 0, c = 0;
  std::string name;
  if (!Existing_Grid(rt, n) || !At_Least_One(rt, 2, r) || !At_Least_One(rt, 3, c) ||
      !Text_Parameter(rt, rt.Host.Parameter[4], name)) {
    return;
  }
  Grid_Widget* g = Grid_Of(rt, n);
  // Counts no grid can have would write (and hold) gigabytes of empty cells.
  if (g == nullptr || !Size_Fits(rt, r, c)) return;
  // The given r and c are written, not the grid's size: r = 2, c = 1 gives "2\r\n1\r\nA\r\nB\r\n".
  std::string content = std::to_string(r) + "\r\n" + std::to_string(c) + "\r\n";
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < c; ++j) content += Utf8_To_Cp1252(g->Cell(i, j).toStdString()) + "\r\n";
  }
  QSaveFile file(QString::fromStdString(Native_Path(name)));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(content.data(), static_cast<qint64>(content.size())) < 0 || !Commit_Whole(file)) {
    // File failures here throw External_Error instead of calling Report_Runtime_Error.
    throw External_Error("Cannot write the grid file \"" + name + "\"");
  }
}

void Load(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], name))
    return;
  Grid_Widget* g = Grid_Of(rt, n);
  // The kind is checked before the file is opened.
  if (g == nullptr) return;
  std::ifstream file(Native_Path(name), std::ios::binary);
  if (!file) throw External_Error("Cannot open the grid file \"" + name + "\"");
  std::ostringstream content;
  content << file.rdbuf();
  const std::vector<std::string> lines = Split_Program_Lines(content.str());
  // The first two lines must be whole numbers; if either is missing or not a number, the file is
  // not a grid file.
  const auto rows = lines.size() > 0 ? Text_To_Whole_Number(lines[0]) : std::nullopt;
  const auto columns = lines.size() > 1 ? Text_To_Whole_Number(lines[1]) : std::nullopt;
  if (!rows || !columns) throw External_Error("'" + name + "' is not a grid file");
  std::size_t next = 2;
  // All of the file's cells are read in order, but only those inside the grid are set; the grid is
  // never resized. Cells already written stay when the file ends too early.
  for (int i = 0; i < static_cast<int>(*rows); ++i) {
    for (int j = 0; j < static_cast<int>(*columns); ++j, ++next) {
      if (next >= lines.size())
        throw External_Error("The grid file \"" + name + "\" ends too early");
      if (i < g->rowCount() && j < g->columnCount()) g->Set_Cell(i, j, To_QString(lines[next]));
    }
  }
}

// Binds each GRID statement name to its handler, with the templates fixing row or column.
constexpr Statement_Binding kBindings[] = {
    {"GRID_ROW", Rows},
    {"GRID_COLUMN", Columns},
    {"GRID_ROW_FIXED", Fixed<true>},
    {"GRID_COLUMN_FIXED", Fixed<false>},
    {"GRID_ROW_HEIGHT", Default_Size<true>},
    {"GRID_COLUMN_WIDTH", Default_Size<false>},
    {"GRID_ONE_ROW_HEIGHT", One_Size<true>},
    {"GRID_ONE_COLUMN_WIDTH", One_Size<false>},
    {"GRID_FIXED_COLOR", Fixed_Colour},
    {"GRID_ROW_SIZING_ON", Row_Sizing_On},
    {"GRID_ROW_SIZING_OFF", Row_Sizing_Off},
    {"GRID_COLUMN_SIZING_ON", Column_Sizing_On},
    {"GRID_COLUMN_SIZING_OFF", Column_Sizing_Off},
    {"GRID_WRITE", Write},
    {"GRID_CLEAR", Clear_Cells},
    {"GRID_ROW_DELETE", Delete_Line<true>},
    {"GRID_ROW_INSERT", Insert_Line<true>},
    {"GRID_COLUMN_DELETE", Delete_Line<false>},
    {"GRID_COLUMN_INSERT", Insert_Line<false>},
    {"GRID_SAVE", Save},
    {"GRID_LOAD", Load},
};

}  // namespace

Statement_Family Grid_Statements() {
  return {"grids", kBindings};
}

}  // namespace mvx
