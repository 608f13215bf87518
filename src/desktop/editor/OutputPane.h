// What a run printed on its main window, its dialogs' texts and its errors,
// kept after the run ends. A click on an error's line moves the editor's
// cursor to the program line it names.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTimer>

namespace mvx {

class Output_Pane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Output_Pane(QWidget* parent);

  // A new run: the pane starts empty.
  void Clear();
  // Printed text as it comes ("\n" ends a line).
  void Add_Output(const QString& text);
  void Add_Dialog(const QString& text);
  // An error's line: the text as the run-time gives it, the hint beside it;
  // line is the program line it is about (0: none).
  void Add_Error(int line, const QString& text, const QString& hint);
  // A note of the editor's own (run started, stopped ...).
  void Add_Note(const QString& text);
  // The program line the pane's line k (from 0) is about, 0 if none.
  int Program_Line_Of(int block) const;
  // As a click on the pane's line k: the signal with its program line.
  void Activate(int block);

 signals:
  void Line_Activated(int program_line);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Flush();
  void Add_Line(const QString& text, const QColor& colour, int program_line);

  QString pending_;  // printed text not drawn yet
  QTimer flush_;
};

}  // namespace mvx
