// The editor's help: the language reference and the tour shown offline from
// their Markdown pages, with an index of every entry and a search field.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <vector>

#include "host/Reference.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace mvx {

class Help_Browser : public QDialog {
  Q_OBJECT

 public:
  // folder: the reference pages; empty when none was found.
  Help_Browser(const std::filesystem::path& folder, QWidget* parent);

  // The entries of a word (statement, function, system variable, error
  // number); false, with the index shown, when the word has none.
  bool Show_Word(const QString& word);
  // A whole page of the reference ("errors.md"), or the tour ("../tour.md").
  bool Show_Page(const QString& page);
  // The page of README.md: the index of the pages.
  void Show_Index() { Show_Page(QStringLiteral("README.md")); }

  QTextBrowser* View() { return view_; }
  QListWidget* Entries() { return list_; }
  QLineEdit* Search() { return search_; }

 private:
  void Show_Markdown(const QString& markdown);
  void Follow(const QUrl& url);
  void Filter(const QString& text);

  std::filesystem::path folder_;
  std::vector<Reference_Entry> entries_;
  QTextBrowser* view_;
  QListWidget* list_;
  QLineEdit* search_;
};

}  // namespace mvx
