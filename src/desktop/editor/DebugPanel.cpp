/*
 * Builds the debugger's dock, menu, toolbar and editor markers around one Debug_Client and turns
 * the client's signals into what the editor shows. The actions start a session when none is active
 * and otherwise pass continue, pause and steps to the client; Update_Actions runs after each
 * change of the client's state to enable only the actions that fit it. Breakpoints exist only as
 * markers in the editor text and are read back from those markers each time they are sent. At each
 * stop Paused_At marks the line, while Show_Variables and Show_Stack rebuild their trees from
 * field lines; last_values_ carries the previous stop's values so that changed ones are
 * highlighted.
 */
#include "editor/DebugPanel.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/DebugClient.h"
#include "host/Debugger.h"

namespace mvx {

namespace {

// Marker numbers of QScintilla (0 is the error line's; 25 and up fold).
constexpr int kBreakpointMarker = 20;
// The arrow drawn in the breakpoint margin on the line where the program stopped.
constexpr int kCurrentMarker = 21;
constexpr int kCurrentLineMarker = 22;
// The margin that shows and toggles breakpoints (0 shows line numbers).
constexpr int kBreakpointMargin = 1;

// Splits one line of a variables or stack answer into its fields with the host's
// Split_Debug_Fields, passing through std::string.
QStringList Fields(const QString& line) {
  QStringList fields;
  for (const std::string& field : Split_Debug_Fields(line.toStdString())) {
    fields << QString::fromStdString(field);
  }
  return fields;
}

// Only values of type "string" are quoted, so abc of type string shows as "abc" and any other type
// as given.
QString Shown_Value(const QString& type, const QString& value) {
  return type == QLatin1String("string") ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

// A text the run-time cut to its first characters: the field at LENGTH
// holds its whole length.
QString Cut_Value(const QString& shown, const QStringList& fields, int length) {
  // No field at that index means the value was sent whole; a scalar with a sixth field of 300
  // shows as its first characters followed by " ... (300 characters)".
  if (fields.size() <= length) return shown;
  return shown + Debug_Panel::tr(" ... (%1 characters)").arg(fields[length]);
}

// Highlights only the Value column, in bold red.
void Mark_Changed(QTreeWidgetItem* item) {
  QFont bold = item->font(1);
  bold.setBold(true);
  item->setFont(1, bold);
  item->setForeground(1, QColor(190, 0, 0));
}

}  // namespace

// Creates the pane, its dock (hidden until the first debugged run), the margin and markers, the
// actions, and the connections to the client, then sets the actions' first state.
Debug_Panel::Debug_Panel(QMainWindow* window, QsciScintilla* text, QProcess& runtime,
                         QString tools_folder, std::function<QString()> program_folder)
    : QWidget(window),
      text_(text),
      runtime_(runtime),
      tools_(std::move(tools_folder)),
      program_folder_(std::move(program_folder)),
      client_(new Debug_Client(this)) {
  state_ = new QLabel(tr("Not debugging. F5 runs the program to its first breakpoint."), this);
  state_->setWordWrap(true);
  variables_ = new QTreeWidget(this);
  variables_->setHeaderLabels({tr("Variable"), tr("Value"), tr("Type")});
  variables_->setObjectName(QStringLiteral("variables"));
  stack_ = new QTreeWidget(this);
  stack_->setHeaderLabels({tr("Line"), tr("Call"), tr("Statement")});
  stack_->setRootIsDecorated(false);
  stack_->setObjectName(QStringLiteral("returnStack"));
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(variables_);
  splitter->addWidget(stack_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(state_);
  layout->addWidget(splitter, 1);
  dock_ = new QDockWidget(tr("Debugger"), window);
  dock_->setObjectName(QStringLiteral("debugger"));
  dock_->setWidget(this);
  window->addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->hide();

  text_->setMarginType(kBreakpointMargin, QsciScintilla::SymbolMargin);
  text_->setMarginWidth(kBreakpointMargin, 16);
  text_->setMarginSensitivity(kBreakpointMargin, true);
  // The margin draws only the breakpoint circle and the current-line arrow; the background marker
  // is drawn on the text instead.
  text_->setMarginMarkerMask(kBreakpointMargin, (1 << kBreakpointMarker) | (1 << kCurrentMarker));
  text_->markerDefine(QsciScintilla::Circle, kBreakpointMarker);
  text_->setMarkerBackgroundColor(QColor(220, 40, 40), kBreakpointMarker);
  text_->setMarkerForegroundColor(QColor(140, 0, 0), kBreakpointMarker);
  text_->markerDefine(QsciScintilla::RightArrow, kCurrentMarker);
  text_->setMarkerBackgroundColor(QColor(255, 190, 0), kCurrentMarker);
  text_->markerDefine(QsciScintilla::Background, kCurrentLineMarker);
  text_->setMarkerBackgroundColor(QColor(255, 243, 160), kCurrentLineMarker);
  // A click in the breakpoint margin toggles the breakpoint on the clicked line; clicks in other
  // margins are ignored.
  connect(text_, &QsciScintilla::marginClicked, this,
          [this](int margin, int line, Qt::KeyboardModifiers) {
            if (margin == kBreakpointMargin) Toggle_Breakpoint(line);
          });

  // Each action gets an object name, which is how Action() and Update_Actions find it later.
  const auto add = [this](const char* name, const QString& label, const QKeySequence& keys,
                          std::function<void()> work) {
    auto* action = new QAction(label, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(work));
    actions_ << action;
  };
  // F5 continues from a pause and starts a run when there is no session; while the program runs it
  // does nothing.
  add("debug", tr("&Debug"), QKeySequence(Qt::Key_F5), [this] {
    if (client_->Paused()) return client_->Continue();
    if (!client_->Active()) Start(false);
  });
  add("pause", tr("&Pause"), QKeySequence(Qt::Key_Pause), [this] { client_->Pause(); });
  // With no session a step starts the run with step_first, so it stops before the first statement.
  add("stepInto", tr("Step &into"), QKeySequence(Qt::Key_F11), [this] {
    if (client_->Paused()) return client_->Step_Into();
    if (!client_->Active()) Start(true);
  });
  add("stepOver", tr("Step &over"), QKeySequence(Qt::Key_F10), [this] {
    if (client_->Paused()) return client_->Step_Over();
    if (!client_->Active()) Start(true);
  });
  // Sent whatever the state; Update_Actions enables Step out only while paused.
  add("stepOut", tr("Step o&ut"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
      [this] { client_->Step_Out(); });
  add("toggleBreakpoint", tr("Toggle &breakpoint"), QKeySequence(Qt::Key_F8), [this] {
    // The cursor's line is 0-based, as Toggle_Breakpoint expects.
    int line = 0, index = 0;
    text_->getCursorPosition(&line, &index);
    Toggle_Breakpoint(line);
  });
  QMenu* menu = window->menuBar()->addMenu(tr("&Debug"));
  QToolBar* bar = window->addToolBar(tr("Debug"));
  bar->setObjectName(QStringLiteral("debugToolBar"));
  for (QAction* action : actions_) {
    // Puts a separator before the breakpoint action in the menu only, not in the toolbar.
    if (action->objectName() == QLatin1String("toggleBreakpoint")) menu->addSeparator();
    menu->addAction(action);
    bar->addAction(action);
  }
  menu->addAction(dock_->toggleViewAction());

  connect(client_, &Debug_Client::Paused_At, this, &Debug_Panel::Paused_At);
  connect(client_, &Debug_Client::Variables_Received, this, &Debug_Panel::Show_Variables);
  connect(client_, &Debug_Client::Stack_Received, this, &Debug_Panel::Show_Stack);
  connect(client_, &Debug_Client::Running, this, &Debug_Panel::Running);
  connect(client_, &Debug_Client::Ended, this, &Debug_Panel::Ended);
  // Activating a stack row moves the cursor to its 1-based line; rows whose first column is not a
  // positive number are ignored.
  connect(stack_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int line = item->text(0).toInt();
    if (line < 1) return;
    text_->setCursorPosition(line - 1, 0);
    text_->ensureLineVisible(line - 1);
  });
  Update_Actions();
}

// Linear search by object name, null for an unknown name; Update_Actions dereferences the result,
// so its names must match those given to add.
QAction* Debug_Panel::Action(const QString& name) const {
  for (QAction* action : actions_) {
    if (action->objectName() == name) return action;
  }
  return nullptr;
}

void Debug_Panel::Start(bool step_first) {
  const QString given = program_folder_();
  // A program with no folder runs from the editor's current directory.
  const QString folder = given.isEmpty() ? QDir::currentPath() : given;
  // Everything from the previous session is cleared before starting, including the values used to
  // mark changes.
  Clear_Current_Line();
  variables_->clear();
  stack_->clear();
  last_values_.clear();
  if (dock_->isHidden()) {
    dock_->show();
    // Wide enough for a statement in the return stack.
    if (auto* window = qobject_cast<QMainWindow*>(dock_->parentWidget())) {
      // Widens the dock to 380 pixels only when it is first shown, so a width the reader set later
      // is kept.
      window->resizeDocks({dock_}, {380}, Qt::Horizontal);
    }
  }
  // Sends the editor's current text, unsaved changes included, and the current breakpoint lines.
  if (!client_->Start(runtime_, tools_ + QStringLiteral("/morvantex"), folder, text_->text(),
                      Breakpoints(), step_first)) {
    // On failure the client's error replaces the state text; the actions are still refreshed
    // below.
    state_->setText(client_->Error());
  } else {
    emit Run_Started();
  }
  Update_Actions();
}

void Debug_Panel::Toggle_Breakpoint(int line) {
  // Lines outside the document are ignored.
  if (line < 0 || line >= text_->lines()) return;
  if ((text_->markersAtLine(line) & (1 << kBreakpointMarker)) != 0) {
    text_->markerDelete(line, kBreakpointMarker);
  } else {
    text_->markerAdd(line, kBreakpointMarker);
  }
  // The whole list is sent again on each toggle; with no session Send drops it, and Start sends
  // the list anew.
  client_->Set_Breakpoints(Breakpoints());
}

QList<int> Debug_Panel::Breakpoints() const {
  QList<int> lines;
  // Markers move with the text they are on, so the lines are read again.
  for (int line = text_->markerFindNext(0, 1 << kBreakpointMarker); line >= 0;
       line = text_->markerFindNext(line + 1, 1 << kBreakpointMarker)) {
    lines << line + 1;
  }
  return lines;
}

void Debug_Panel::Paused_At(int line, const QString& reason) {
  Clear_Current_Line();
  // Kept 1-based; a line below 1 is recorded but no marker is placed and the cursor does not move.
  paused_line_ = line;
  if (line >= 1) {
    text_->markerAdd(line - 1, kCurrentMarker);
    text_->markerAdd(line - 1, kCurrentLineMarker);
    text_->setCursorPosition(line - 1, 0);
    text_->ensureLineVisible(line - 1);
  }
  if (reason == QLatin1String("breakpoint")) {
    state_->setText(tr("Paused at line %1, on a breakpoint.").arg(line));
  } else if (reason == QLatin1String("step")) {
    state_->setText(tr("Paused at line %1, after a step.").arg(line));
  } else {
    state_->setText(tr("Paused at line %1.").arg(line));
  }
  // Where the program stands comes first in the return stack.
  auto* here = new QTreeWidgetItem(
      {QString::number(line), tr("stopped here"), text_->text(line - 1).trimmed()});
  // Row 0 of the return stack is where the program stopped.
  stack_->insertTopLevelItem(0, here);
  for (int column = 0; column < 3; ++column) stack_->resizeColumnToContents(column);
  // Re-enabled here after Running greyed the panes out.
  variables_->setEnabled(true);
  stack_->setEnabled(true);
  Update_Actions();
}

void Debug_Panel::Running() {
  Clear_Current_Line();
  state_->setText(tr("Running under the debugger."));
  // The values are those of the last stop until the next one.
  variables_->setEnabled(false);
  // Greyed out rather than cleared, so the last stop's values stay readable.
  stack_->setEnabled(false);
  Update_Actions();
}

// last_values_ is emptied as well, so the first stop of the next session marks nothing as changed.
void Debug_Panel::Ended() {
  Clear_Current_Line();
  state_->setText(tr("The run ended."));
  variables_->clear();
  stack_->clear();
  last_values_.clear();
  Update_Actions();
}

void Debug_Panel::Clear_Current_Line() {
  // 0 means the program is not stopped at a line.
  paused_line_ = 0;
  text_->markerDeleteAll(kCurrentMarker);
  text_->markerDeleteAll(kCurrentLineMarker);
}

// No session: Debug and the steps into and over are enabled. Running: only Pause. Paused:
// everything except Pause, with Debug shown as Continue.
void Debug_Panel::Update_Actions() {
  const bool active = client_->Active();
  const bool paused = client_->Paused();
  Action(QStringLiteral("debug"))->setText(paused ? tr("&Continue") : tr("&Debug"));
  Action(QStringLiteral("debug"))->setEnabled(!active || paused);
  Action(QStringLiteral("pause"))->setEnabled(active && !paused);
  Action(QStringLiteral("stepInto"))->setEnabled(!active || paused);
  Action(QStringLiteral("stepOver"))->setEnabled(!active || paused);
  Action(QStringLiteral("stepOut"))->setEnabled(paused);
}

// Each line is kind and fields: scalar is scope, name, type, value and an optional whole length;
// array is scope, name, type, two upper bounds and the number of elements sent; element is index,
// value and an optional whole length. Each element belongs to the last array line before it.
void Debug_Panel::Show_Variables(const QString& text) {
  // What the reader had opened stays open.
  QSet<QString> open;
  // Only array rows hold a key in UserRole, so this collects the arrays the reader had expanded.
  for (int k = 0; k < variables_->topLevelItemCount(); ++k) {
    QTreeWidgetItem* scope = variables_->topLevelItem(k);
    for (int c = 0; c < scope->childCount(); ++c) {
      if (scope->child(c)->isExpanded()) open << scope->child(c)->data(0, Qt::UserRole).toString();
    }
  }
  variables_->clear();
  QHash<QString, QTreeWidgetItem*> scopes;
  // Makes one top-level row per scope on first use; an empty scope is the main program.
  const auto scope_item = [&](const QString& scope) {
    QTreeWidgetItem*& item = scopes[scope];
    if (item == nullptr) {
      item =
          new QTreeWidgetItem(variables_, {scope.isEmpty() ? tr("Program") : tr("SUB ") + scope});
      item->setFirstColumnSpanned(true);
      item->setExpanded(true);
    }
    return item;
  };
  QHash<QString, QString> values;
  // A value is marked only when the same scope and name had a different value at the last stop;
  // new names are not marked.
  const auto add_value = [&](QTreeWidgetItem* item, const QString& key, const QString& value) {
    values.insert(key, value);
    const auto last = last_values_.constFind(key);
    if (last != last_values_.constEnd() && *last != value) Mark_Changed(item);
  };
  QTreeWidgetItem* array = nullptr;
  QString array_key, array_name, array_type;
  QList<QPair<QTreeWidgetItem*, long long>> more;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList f = Fields(line);
    if (f[0] == QLatin1String("scalar") && f.size() >= 5) {
      auto* item = new QTreeWidgetItem(scope_item(f[1]),
                                       {f[2], Cut_Value(Shown_Value(f[3], f[4]), f, 5), f[3]});
      add_value(item, f[1] + QLatin1Char('\t') + f[2], f[4]);
    } else if (f[0] == QLatin1String("array") && f.size() >= 7) {
      const int n = f[4].toInt();
      const int m = f[5].toInt();
      QString bounds = tr("0 to %1").arg(n);
      // A second bound below 0 means a one-dimensional array.
      if (m >= 0) bounds += tr(", 0 to %1").arg(m);
      array_name = f[2];
      array_type = f[3];
      array_key = f[1] + QLatin1Char('\t') + f[2];
      array = new QTreeWidgetItem(
          scope_item(f[1]),
          {f[2] + QLatin1Char('(') + bounds + QLatin1Char(')'), QString(), f[3] + tr(" array")});
      array->setData(0, Qt::UserRole, array_key);
      array->setExpanded(open.contains(array_key));
      // Counted in long long: bounds 9 and 4 give 10 × 5 = 50 elements, and 20 sent adds a "... 30
      // more" row.
      const long long count = static_cast<long long>(n + 1) * (m < 0 ? 1 : m + 1);
      if (count > f[6].toLongLong()) more.append({array, count - f[6].toLongLong()});
    } else if (f[0] == QLatin1String("element") && f.size() >= 3 && array != nullptr) {
      const QString name = array_name + QLatin1Char('(') + f[1] + QLatin1Char(')');
      auto* item = new QTreeWidgetItem(
          array, {name, Cut_Value(Shown_Value(array_type, f[2]), f, 3), array_type});
      // The key extends the array's key with "(" and the index, so each element is compared with
      // itself at the next stop.
      add_value(item, array_key + QLatin1Char('(') + f[1], f[2]);
    }
  }
  // The "... more" rows are added after the loop so they come after the elements that were sent.
  for (const auto& [item, count] : more) {
    new QTreeWidgetItem(item, {tr("... %1 more").arg(count)});
  }
  // Replaced wholesale, so names absent from this stop are no longer compared.
  last_values_ = values;
  variables_->resizeColumnToContents(0);
}

// Fields are kind, line, name and statement; lines with fewer than four are skipped, and kinds
// other than sub and gosub show as "event". Inserting each row at the top reverses the order the
// lines arrive in.
void Debug_Panel::Show_Stack(const QString& text) {
  stack_->clear();
  // Innermost first, as the reader looks for where the program came from.
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList f = Fields(line);
    if (f.size() < 4) continue;
    QString call;
    if (f[0] == QLatin1String("sub")) {
      call = tr("SUB ") + f[2];
    } else if (f[0] == QLatin1String("gosub")) {
      call = tr("GOSUB ") + f[2];
    } else {
      call = tr("event");
    }
    stack_->insertTopLevelItem(0, new QTreeWidgetItem({f[1], call, f[3]}));
  }
}

}  // namespace mvx
