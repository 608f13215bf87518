// The program checked as it is typed: a moment after the text last changed,
// core's Check_Program (the run's own preparation, structure passes and
// statement recognition) looks at it on a worker thread; each error's line
// gets a mark in its margin and a wavy underline, and its message shows when
// the mouse rests on the line.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

class QsciScintilla;

namespace mvx {

class Live_Check : public QObject {
  Q_OBJECT

 public:
  explicit Live_Check(QsciScintilla* text);
  ~Live_Check() override;

  // The messages of each line (from 1) found by the last check.
  const QMap<int, QStringList>& Problems() const { return problems_; }
  // What the mouse resting on a line (from 1) shows: its messages, "" when none.
  QString Message_At(int line) const;
  // Checks now rather than after the pause.
  void Check_Now();

 signals:
  // A check of the text as it stands ended and its marks are shown.
  void Checked();

 private:
  void Show(int generation, const QMap<int, QStringList>& problems);
  void Rest_On(int position, int x, int y);

  QsciScintilla* text_;
  QTimer pause_;
  QThreadPool pool_;
  int generation_ = 0;
  QMap<int, QStringList> problems_;
};

}  // namespace mvx
