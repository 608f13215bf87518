// Help where programs are written: F1 opens the reference entry of the word
// under the cursor, the Help menu opens the tour and the indexes, and the
// keywords, functions and system variables are completed while typing, with
// the syntax as a call tip and in the status bar.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>

class QLabel;
class QMainWindow;
class QsciScintilla;

namespace mvx {

class Completion;
class Help_Browser;

class Editor_Help : public QObject {
  Q_OBJECT

 public:
  // Adds the Help menu to the window's menu bar and the completion to text.
  Editor_Help(QMainWindow* window, QsciScintilla* text, QLabel* status,
              const std::filesystem::path& folder);

  // F1: the entry of the word under the cursor, else the reference index.
  void Help_On_Cursor();
  // The word under (or just before) the cursor: letters, digits, _ $ %.
  QString Word_At_Cursor() const;
  // The syntax lines of a word's entries, "" when it has none.
  QString Syntax_Of(const QString& word) const;
  // Every word offered while typing: keywords, functions, system variables.
  const QStringList& Completion_Words() const { return words_; }
  Help_Browser* Browser();
  Completion* Completer() { return completion_; }

 private:
  void Show_Syntax_Of_Cursor();

  QMainWindow* window_;
  QsciScintilla* text_;
  QLabel* status_;
  std::filesystem::path folder_;
  Help_Browser* browser_ = nullptr;
  Completion* completion_ = nullptr;
  QStringList words_;
  QHash<QString, QString> syntax_;  // upper-case name -> syntax lines
};

}  // namespace mvx
