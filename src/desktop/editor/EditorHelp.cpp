/*
 * Builds the editor's help from two sources: the run-time's keyword, function and system-variable
 * tables, and the reference pages in folder. The constructor gathers a sorted word list with no
 * duplicates and files each entry's syntax under its upper-case heading. It then loads both into a
 * QsciAPIs for completion and call tips and adds the Help menu. After that, each cursor move looks
 * up the word at the cursor and shows its syntax in the status label, and F1 opens that word's
 * page in a browser made on first use.
 */
#include "editor/EditorHelp.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "editor/Completion.h"
#include "editor/HelpBrowser.h"
#include "host/Reference.h"
#include "interpreter/KeywordTable.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"

namespace mvx {

namespace {

// Counting $ and % as word characters keeps a name that ends in either of them whole, both for
// Word_At_Cursor and for the test-name filter.
bool Is_Word_Character(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'%';
}

// Names that exist only to test the library mechanism.
bool Is_Test_Name(const QString& name) {
  // Case-sensitive match of an optional F, then TEST, then at least one of I, R or S, then an
  // optional $. For example, "TESTIS$" and "FTESTR" match, but "TEST" alone does not.
  static const QRegularExpression test(QStringLiteral("^F?TEST[IRS]+\\$?$"));
  return test.match(name).hasMatch();
}

// The first line of each code block of an entry: its syntax.
QString Syntax_Lines(const std::string& markdown) {
  // Only the first block is read: the lines after a line that is exactly ``` and before the next
  // line starting with ``` are kept, and then the search stops. A fence on the very last line is
  // ignored, a block that is never closed runs to the end, and text with no fence gives "".
  const QStringList lines = QString::fromStdString(markdown).split(u'\n');
  QStringList syntax;
  for (int k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k] == QLatin1String("```")) {
      for (++k; k < lines.size() && !lines[k].startsWith(QLatin1String("```")); ++k) {
        syntax << lines[k];
      }
      break;
    }
  }
  return syntax.join(u'\n');
}

}  // namespace

Editor_Help::Editor_Help(QMainWindow* window, QsciScintilla* text, QLabel* status,
                         const std::filesystem::path& folder)
    : QObject(window), window_(window), text_(text), status_(status), folder_(folder) {
  // The words come from the run-time's own tables; the syntax from the pages.
  QSet<QString> seen;
  // The seen set keeps only the first occurrence, so a name found in more than one table is
  // offered once, and test names are never offered.
  const auto add = [&](const QString& word) {
    if (!Is_Test_Name(word) && !seen.contains(word)) {
      seen.insert(word);
      words_ << word;
    }
  };
  for (const Keyword_Info& keyword : Keywords()) {
    add(QString::fromLatin1(keyword.Keyword.data(), static_cast<int>(keyword.Keyword.size())));
  }
  for (std::string_view name : Builtin_Function_Names()) {
    add(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  }
  for (const System_Variable_Definition& variable : System_Variable_Definitions()) {
    add(QString::fromLatin1(variable.Name));
  }
  // The list is sorted once, after all three tables, so completion and the call-tip loop below see
  // the words in alphabetical order.
  words_.sort();
  // With no folder there are no syntax lines, so no call tips are made and the status bar never
  // shows syntax.
  if (!folder_.empty()) {
    for (const Reference_Entry& entry : All_Reference_Entries(folder_)) {
      QString name = QString::fromStdString(entry.Heading);
      // A heading "ABS()" is filed under "ABS", so it matches the bare word that the cursor lookup
      // finds.
      if (name.endsWith(QLatin1String("()"))) name.chop(2);
      const QString lines = Syntax_Lines(entry.Text);
      if (lines.isEmpty()) continue;
      // Several entries with the same upper-case name are accumulated, joined by newlines, rather
      // than the last one replacing the others.
      QString& known = syntax_[name.toUpper()];
      known = known.isEmpty() ? lines : known + u'\n' + lines;
    }
  }

  // Without a lexer there is no QsciAPIs, but the Completion below is still made from words_.
  if (QsciLexer* lexer = text_->lexer()) {
    auto* apis = new QsciAPIs(lexer);
    for (const QString& word : words_) {
      // A function's entry "NAME(arguments)" gives its call tip after "(".
      const QStringList forms = syntax_.value(word).split(u'\n');
      bool added = false;
      for (const QString& form : forms) {
        // Only forms that start with the word itself followed by "(" are loaded as call tips; a
        // word with none is added bare so it can still be completed.
        if (form.startsWith(word + u'(')) {
          apis->add(form);
          added = true;
        }
      }
      if (!added) apis->add(word);
    }
    // Prepared at once (a few milliseconds): a preparation thread still
    // running when the window closes would outlive the lexer it reads.
    QEventLoop wait;
    connect(apis, &QsciAPIs::apiPreparationFinished, &wait, &QEventLoop::quit);
    // The ten-second timer stops the constructor from waiting forever if the finished signal never
    // comes. The signal is connected before prepare() so it cannot be missed.
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    apis->prepare();
    wait.exec();
  }
  completion_ = new Completion(text_, words_);
  text_->setCallTipsStyle(QsciScintilla::CallTipsNoContext);
  // Zero means no limit on how many matching call tips are shown at once.
  text_->setCallTipsVisible(0);
  connect(text_, &QsciScintilla::cursorPositionChanged, this,
          [this](int, int) { Show_Syntax_Of_Cursor(); });

  QMenu* help = window_->menuBar()->addMenu(tr("&Help"));
  QAction* on_word = help->addAction(tr("Help on the &word"), this, &Editor_Help::Help_On_Cursor);
  on_word->setShortcut(QKeySequence(Qt::Key_F1));
  on_word->setShortcutContext(Qt::WindowShortcut);
  help->addSeparator();
  help->addAction(tr("Language &tour"), this, [this] {
    Browser()->Show_Page(QStringLiteral("../tour.md"));
    Browser()->show();
  });
  help->addAction(tr("&Reference index"), this, [this] {
    Browser()->Show_Index();
    Browser()->show();
  });
  help->addAction(tr("&Error index"), this, [this] {
    Browser()->Show_Page(QStringLiteral("errors.md"));
    Browser()->show();
  });
}

// The browser is made on first use and parented to the window, so every help action shares one
// instance.
Help_Browser* Editor_Help::Browser() {
  if (browser_ == nullptr) browser_ = new Help_Browser(folder_, window_);
  return browser_;
}

QString Editor_Help::Word_At_Cursor() const {
  int line = 0, index = 0;
  text_->getCursorPosition(&line, &index);
  const QString text = text_->text(line);
  // The index counts bytes of the line; the language's words are ASCII.
  int start = std::min(index, static_cast<int>(text.size()));
  // When the cursor sits just after a word, one step back is taken. In "X = ABS(Y)" with the index
  // at 7 (the "("), start becomes 6, the scan left reaches 4 and the scan right stops at 7, giving
  // "ABS". With no word character on either side, the result is "".
  if (start > 0 && (start == text.size() || !Is_Word_Character(text[start])) &&
      Is_Word_Character(text[start - 1])) {
    --start;
  }
  int end = start;
  while (start > 0 && Is_Word_Character(text[start - 1])) --start;
  while (end < text.size() && Is_Word_Character(text[end])) ++end;
  return text.mid(start, end - start);
}

QString Editor_Help::Syntax_Of(const QString& word) const {
  // The lookup uses upper case, so "abs" finds the entries filed under "ABS".
  return syntax_.value(word.toUpper());
}

void Editor_Help::Help_On_Cursor() {
  const QString word = Word_At_Cursor();
  // An empty word, or one the browser has no page for, falls back to the reference index.
  if (word.isEmpty() || !Browser()->Show_Word(word)) Browser()->Show_Index();
  Browser()->show();
  Browser()->raise();
}

void Editor_Help::Show_Syntax_Of_Cursor() {
  // A window built without a status label gets no syntax display.
  if (status_ == nullptr) return;
  const QString syntax = Syntax_Of(Word_At_Cursor());
  // A word without syntax leaves the label's previous text in place; the lines of a word with
  // syntax are put on one line, separated by bars.
  if (!syntax.isEmpty()) status_->setText(QString(syntax).replace(u'\n', QLatin1String("   |   ")));
}

}  // namespace mvx
