/*
 * Shows the reference's Markdown entries in a dialog with an index list, a search field that hides
 * entries, and a text view. entries_ and the list rows are kept in the same order, so row k always
 * stands for entries_[k]. Choosing a row shows that entry's text, while Show_Word and Follow look
 * entries up by word and move the selection without firing the row handler. Links are handled here
 * because the view's own link opening is turned off.
 */
#include "editor/HelpBrowser.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <tuple>

namespace mvx {

namespace {

// Passes the whole page through Reference_For_Reader before display; an unreadable file gives "",
// which Show_Page treats as failure.
QString Read_Page(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromStdString(Reference_For_Reader(file.readAll().toStdString()));
}

}  // namespace

Help_Browser::Help_Browser(const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent), folder_(folder) {
  setWindowTitle(tr("MORVANTEX language reference"));
  search_ = new QLineEdit(this);
  search_->setPlaceholderText(tr("Search"));
  search_->setClearButtonEnabled(true);
  list_ = new QListWidget(this);
  view_ = new QTextBrowser(this);
  // With link opening off, anchorClicked reaches Follow, which maps pages and anchors to entries
  // itself.
  view_->setOpenLinks(false);
  auto* side = new QWidget(this);
  auto* side_layout = new QVBoxLayout(side);
  side_layout->setContentsMargins(0, 0, 0, 0);
  side_layout->addWidget(search_);
  side_layout->addWidget(list_);
  auto* split = new QSplitter(this);
  split->addWidget(side);
  split->addWidget(view_);
  split->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(split);
  resize(900, 600);

  // With no folder, entries_ stays empty: the list is empty and the notice below is shown instead.
  if (!folder_.empty()) entries_ = All_Reference_Entries(folder_);
  // The index in alphabetical order, errors by number after the names.
  const auto key = [](const Reference_Entry& entry) {
    // Sort key (is an error, its number, heading): other entries have false and 0, so they come
    // first, ordered by heading. An errors.md entry whose heading holds a digit sorts by the
    // number read from its first digit, so "Error 9" comes before "Error 56", not after as plain
    // text would.
    const std::size_t digits = entry.Heading.find_first_of("0123456789");
    const bool error = entry.Page == "errors.md" && digits != std::string::npos;
    return std::make_tuple(error, error ? std::stoi(entry.Heading.substr(digits)) : 0,
                           entry.Heading);
  };
  // stable_sort keeps the order the reference gave for entries with equal keys.
  std::stable_sort(
      entries_.begin(), entries_.end(),
      [&](const Reference_Entry& a, const Reference_Entry& b) { return key(a) < key(b); });
  for (const Reference_Entry& entry : entries_) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.Heading), list_);
    item->setToolTip(QString::fromStdString(entry.Page));
  }
  connect(search_, &QLineEdit::textChanged, this, &Help_Browser::Filter);
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    for (int k = 0; k < list_->count(); ++k) {
      // Return picks the first entry the filter left visible; setCurrentRow fires the row handler,
      // which shows it.
      if (!list_->item(k)->isHidden()) return list_->setCurrentRow(k);
    }
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row outside entries_, such as -1 when nothing is current, shows nothing.
    if (row >= 0 && row < static_cast<int>(entries_.size())) {
      Show_Markdown(QString::fromStdString(entries_[static_cast<std::size_t>(row)].Text));
    }
  });
  connect(view_, &QTextBrowser::anchorClicked, this, &Help_Browser::Follow);
  if (folder_.empty()) {
    view_->setPlainText(
        tr("The language reference was not found: it is installed in "
           "share/morvantex/reference, or named by MORVANTEX_REFERENCE."));
  }
}

void Help_Browser::Show_Markdown(const QString& markdown) {
  view_->document()->setMarkdown(markdown);
}

bool Help_Browser::Show_Word(const QString& word) {
  const auto found = Find_Reference_Entries(folder_, word.toStdString());
  if (found.empty()) {
    Show_Index();
    return false;
  }
  QString text;
  // Every entry found is shown, one after another.
  for (const Reference_Entry& entry : found) text += QString::fromStdString(entry.Text) + "\n";
  Show_Markdown(text);
  // The index follows, without showing the entry a second time.
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].Heading == found.front().Heading && entries_[k].Page == found.front().Page) {
      // Blocking the list's signals keeps the row handler from replacing the combined text with
      // the selected entry alone.
      const QSignalBlocker quiet(list_);
      list_->setCurrentRow(static_cast<int>(k));
      list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
    }
  }
  return true;
}

bool Help_Browser::Show_Page(const QString& page) {
  if (folder_.empty()) return false;
  const QString text = Read_Page(folder_ / page.toStdString());
  if (text.isEmpty()) return false;
  Show_Markdown(text);
  return true;
}

// Links of the pages: another page, or an anchor of one ("errors.md#error-56",
// "control.md#for"), which shows that entry alone.
void Help_Browser::Follow(const QUrl& url) {
  // Only relative or file: links are followed; links with any other scheme are ignored.
  if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("file")) return;
  const QString fragment = url.fragment();
  static const QRegularExpression error(QStringLiteral("^(structure-)?error-(\\d+)$"));
  // "errors.md#error-56" and "#structure-error-56" both look up the number alone, "56".
  if (const auto match = error.match(fragment); match.hasMatch()) {
    Show_Word(match.captured(2));
    return;
  }
  // Other anchors are tried as upper-case words ("control.md#for" becomes "FOR"). When that finds
  // nothing, Show_Word has shown the index, and the link's page then replaces it.
  if (!fragment.isEmpty() && Show_Word(fragment.toUpper())) return;
  Show_Page(url.path());
}

void Help_Browser::Filter(const QString& text) {
  const QString wanted = text.trimmed();
  for (int k = 0; k < list_->count(); ++k) {
    // Relies on row k of the list being entries_[k].
    const auto& entry = entries_[static_cast<std::size_t>(k)];
    const bool shown =
        wanted.isEmpty() ||
        QString::fromStdString(entry.Heading).contains(wanted, Qt::CaseInsensitive) ||
        (wanted.size() > 2 &&
         QString::fromStdString(entry.Text).contains(wanted, Qt::CaseInsensitive));
    list_->item(k)->setHidden(!shown);
  }
}

}  // namespace mvx
