/*
 * Checks the program text in the background once typing pauses, and marks the lines that have
 * problems. Each text change bumps generation_ and restarts a 400 ms single-shot timer. Check_Now
 * copies the text, runs Check_Program on a one-thread pool, and queues Show back to the object's
 * thread with the generation it started at. Show drops any result whose generation is no longer
 * current; otherwise it replaces the markers and squiggles and keeps the messages for Rest_On's
 * tooltip.
 */
#include "editor/LiveCheck.h"

#include <Qsci/qsciscintilla.h>

#include <QToolTip>
#include <string>

#include "host/ProgramCheck.h"
#include "host/ProgramText.h"

namespace mvx {

namespace {

constexpr int kProblemMargin = 2;
constexpr int kProblemMarker = 23;
constexpr int kProblemIndicator = 8;
constexpr int kPauseMilliseconds = 400;

}  // namespace

Live_Check::Live_Check(QsciScintilla* text) : QObject(text), text_(text) {
  // One thread: checks run one after another in the order started.
  pool_.setMaxThreadCount(1);
  text_->setMarginType(kProblemMargin, QsciScintilla::SymbolMargin);
  text_->setMarginWidth(kProblemMargin, 12);
  // The mask lets this margin show only the problem marker.
  text_->setMarginMarkerMask(kProblemMargin, 1 << kProblemMarker);
  text_->markerDefine(QsciScintilla::Circle, kProblemMarker);
  text_->setMarkerBackgroundColor(QColor(220, 40, 40), kProblemMarker);
  text_->setMarkerForegroundColor(QColor(160, 0, 0), kProblemMarker);
  text_->indicatorDefine(QsciScintilla::SquiggleIndicator, kProblemIndicator);
  text_->setIndicatorForegroundColor(QColor(230, 40, 40), kProblemIndicator);
  // After the mouse rests 500 ms, SCN_DWELLSTART fires and Rest_On shows that line's messages.
  text_->SendScintilla(QsciScintilla::SCI_SETMOUSEDWELLTIME, 500L);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMilliseconds);
  connect(&pause_, &QTimer::timeout, this, &Live_Check::Check_Now);
  connect(text_, &QsciScintilla::textChanged, this, [this] {
    ++generation_;  // what a check under way finds is of an older text
    pause_.start();
  });
  connect(text_, &QsciScintilla::SCN_DWELLSTART, this, &Live_Check::Rest_On);
  connect(text_, &QsciScintilla::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

Live_Check::~Live_Check() {
  // A check under way ends before the object its answer goes to.
  pool_.clear();
  pool_.waitForDone();
}

void Live_Check::Check_Now() {
  pause_.stop();
  // Check_Now bumps the generation too, so a check already running is outdated; called directly,
  // it also cancels the pending timer.
  const int generation = ++generation_;
  // The worker gets its own copy of the text and never touches the widget.
  const std::string program = text_->text().toStdString();
  pool_.start([this, generation, program] {
    QMap<int, QStringList> found;
    // The errors a run would meet; the linter's warnings are morvantex-cli --check's.
    Check_Options options;
    options.Warnings = false;
    const Program_Check check =
        Check_Program(Split_Program_Lines(Program_Text_To_Cp1252(program)), options);
    for (const Check_Problem& problem : check.Problems) {
      // Problems with no line (0 or below) have nowhere to be marked and are dropped.
      if (problem.Line <= 0) continue;
      QString message = QString::fromStdString(problem.Message);
      if (!problem.Hint.empty())
        message += QStringLiteral(": ") + QString::fromStdString(problem.Hint);
      // Several problems on one line are kept in order; Message_At joins them with newlines.
      found[problem.Line] << message;
    }
    // Queued, so Show runs on the widget's thread; the destructor waits for the pool, so the
    // worker does not outlive this object.
    QMetaObject::invokeMethod(
        this, [this, generation, found] { Show(generation, found); }, Qt::QueuedConnection);
  });
}

void Live_Check::Show(int generation, const QMap<int, QStringList>& problems) {
  if (generation != generation_) return;  // the text changed since
  problems_ = problems;
  text_->markerDeleteAll(kProblemMarker);
  // Clears the squiggle over the whole document, from its start to the end of its last line.
  text_->clearIndicatorRange(0, 0, std::max(0, text_->lines() - 1),
                             std::max(0, text_->lineLength(text_->lines() - 1)), kProblemIndicator);
  for (auto it = problems.begin(); it != problems.end(); ++it) {
    const int line = it.key() - 1;
    if (line < 0 || line >= text_->lines()) continue;
    text_->markerAdd(line, kProblemMarker);
    // The statement's text, from its first letter to the line's end.
    const QString content = text_->text(line);
    int first = 0;
    while (first < content.size() && content[first].isSpace()) ++first;
    int last = static_cast<int>(content.size());
    while (last > first && content[last - 1].isSpace()) --last;
    if (last > first) {
      // The end index counts UTF-8 bytes: in "  PRINT é  ", first is 2, the trailing spaces are
      // cut, and "é" counts 2.
      text_->fillIndicatorRange(line, first, line,
                                static_cast<int>(content.left(last).toUtf8().size()),
                                kProblemIndicator);
    }
  }
  emit Checked();
}

QString Live_Check::Message_At(int line) const {
  return problems_.value(line).join(u'\n');
}

void Live_Check::Rest_On(int position, int x, int y) {
  // The position is -1 when the mouse rests where there is no text.
  if (position < 0) return;
  int line = 0, index = 0;
  text_->lineIndexFromPosition(position, &line, &index);
  // Scintilla lines count from 0, while problems are keyed from 1.
  const QString message = Message_At(line + 1);
  if (!message.isEmpty()) {
    QToolTip::showText(text_->viewport()->mapToGlobal(QPoint(x, y)), message, text_);
  }
}

}  // namespace mvx
