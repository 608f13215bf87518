// Whole object contents to and from files: FILE_LOAD, FILE_SAVE, FILE_ADD,
// and FILTER of the file dialogs.
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBrowser>
#include <QTextEdit>
#include <fstream>
#include <sstream>

#include "components/PictureWidget.h"
#include "components/SpriteBox.h"
#include "devices/Devices.h"
#include "files/Paths.h"
#include "host/ProgramText.h"
#include "host/Runtime.h"
#include "objects/FunctionFrame.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "objects/Synedit.h"
#include "support/QtText.h"
#include "support/SaveFile.h"
#include "values/Cp1252.h"
#include "values/FunctionRegistry.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Object number (46, 47), then the name (52), then existence (51).

// The lines of a text file, Windows-1252 bytes shown as they are; false when
// the file cannot be read.
bool Read_Lines(const std::string& name, QStringList& lines) {
  // The file is opened in binary so bytes reach Split_Program_Lines unchanged. A file that cannot
  // be opened returns false and leaves lines untouched.
  std::ifstream file(Native_Path(name), std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  // bad() after the whole read catches a read error that happened after a successful open.
  if (file.bad()) return false;
  // Lines are appended, so callers pass an empty list to get just the file's lines.
  for (const std::string& line : Split_Program_Lines(content.str())) lines.append(To_QString(line));
  return true;
}

// The lines or items an object holds, as Windows-1252 text with CR LF ends.
bool Object_Lines(int n, QStringList& lines) {
  // The kind decides the cast, so Kind_Of must agree with the widget's real type. Kinds without a
  // list of lines return false, and File_Save then tries the image kinds.
  QWidget* widget = Objects().Widget_Of(n);
  switch (Objects().Kind_Of(n)) {
    case kMemo: {
      const QString text = static_cast<QPlainTextEdit*>(widget)->toPlainText();
      // An empty text would split into one empty string and save a lone CR LF, so it gives no
      // lines instead; "a\nb" gives two lines.
      if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
      return true;
    }
    case kMemoRich: {
      const QString text = static_cast<QTextEdit*>(widget)->toPlainText();
      if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
      return true;
    }
    case kDList:
      // Objects of this kind keep their lines in the record, not in a widget, and the whole list
      // is copied.
      lines = *Objects().Record(n).Lines;
      return true;
    case kSynEdit: {
      const QString text = Synedit_Text(n);
      if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
      return true;
    }
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      // Items are taken in index order, so the file keeps the combo's order.
      for (int i = 0; i < combo->count(); ++i) lines.append(combo->itemText(i));
      return true;
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
      return true;
    }
    // Form 0 and every other kind give false with lines left empty.
    default:
      return false;
  }
}

// Appends (or, replacing, sets) the lines of an object; false for other kinds.
bool Put_Lines(int n, const QStringList& lines, bool replace) {
  // SynEdit has no case here, so File_Load sets its text separately and File_Add refuses it.
  QWidget* widget = Objects().Widget_Of(n);
  switch (Objects().Kind_Of(n)) {
    case kMemo: {
      auto* memo = static_cast<QPlainTextEdit*>(widget);
      // The comma expression sets the text and then returns true. Replacing joins the lines into
      // one text, while appending adds each line as its own paragraph after the existing text.
      if (replace) return memo->setPlainText(lines.join(QLatin1Char('\n'))), true;
      for (const QString& line : lines) memo->appendPlainText(line);
      return true;
    }
    case kMemoRich: {
      auto* memo = static_cast<QTextEdit*>(widget);
      if (replace) return memo->setPlainText(lines.join(QLatin1Char('\n'))), true;
      // QTextEdit::append adds one paragraph for each line.
      for (const QString& line : lines) memo->append(line);
      return true;
    }
    case kDList: {
      QStringList& list = *Objects().Record(n).Lines;
      // Replacing empties the record's list before the new lines are appended, so the object holds
      // only the file's lines.
      if (replace) list.clear();
      list.append(lines);
      return true;
    }
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      // Without replace, the new items follow the existing ones.
      if (replace) combo->clear();
      combo->addItems(lines);
      return true;
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      if (replace) list->clear();
      list->addItems(lines);
      return true;
    }
    default:
      return false;
  }
}

// Form 0 counts as kForm0, which reaches the default case and reports Not_For_This_Object. The
// object keeps its contents whenever the file cannot be loaded.
void File_Load(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_And_Text(rt, n, name)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  // The Qt loaders take this native path, while the text kinds read through Read_Lines with the
  // plain name.
  const QString path = QString::fromStdString(Native_Path(name));
  switch (kind) {
    case kMemo:
    case kCombo:
    case kList:
    case kMemoRich:
    case kDList:
    // The six text kinds read the file once. A read failure reports Cannot_Load_File before the
    // object is touched.
    case kSynEdit: {
      QStringList lines;
      if (!Read_Lines(name, lines)) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      // SynEdit receives the whole text joined with '\n', because Put_Lines has no case for it.
      if (kind == kSynEdit) return Synedit_Set_Text(n, lines.join(QLatin1Char('\n')));
      Put_Lines(n, lines, true);
      return;
    }
    case kPicture: {
      // The extension is the last four characters in upper case: "photo.jpg" gives ".JPG",
      // "a.jpeg" gives "JPEG" and is refused, and names shorter than four characters give "" and
      // are refused.
      const std::string extension =
          name.size() >= 4 ? Upper_Case(name.substr(name.size() - 4)) : "";
      if (extension != ".BMP" && extension != ".JPG")
        return void(Report_Runtime_Error(rt, Error::Bad_File_Extension));
      QImage image;
      // The format comes from the extension, so a file whose content does not match its extension
      // fails with Cannot_Load_File.
      if (!image.load(path, extension == ".BMP" ? "BMP" : "JPG"))
        return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      auto* picture = static_cast<Picture_Widget*>(Objects().Widget_Of(n));
      // Conversion to RGB32 gives the bitmap one format whatever the file held; update() repaints
      // the widget with it.
      picture->Bitmap() = image.convertToFormat(QImage::Format_RGB32);
      picture->update();
      return;
    }
    case kButtonPicture: {
      QImage image;
      // Button pictures take any format Qt recognises from the content, with no extension check.
      if (!image.load(path)) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      static_cast<QPushButton*>(Objects().Widget_Of(n))->setIcon(QIcon(QPixmap::fromImage(image)));
      return;
    }
    case kImage: {
      // Image objects hold their bitmap in the record, stored here as RGB888.
      QImage image;
      if (!image.load(path)) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      *Objects().Record(n).Bitmap = image.convertToFormat(QImage::Format_RGB888);
      return;
    }
    case kScene2D: {
      QImage image;
      if (!image.load(path)) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      static_cast<Sprite_Box*>(Objects().Widget_Of(n))->Set_Image(image);
      return;
    }
    case kSound:
    case kMovie:
      // Only the file's existence is checked here. Media_Hooks receives the native path.
      if (!QFileInfo(path).isFile()) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
      // The objects exist, so their module is loaded.
      Media_Hooks().Load_File(n, path);
      return;
    case kHViewer:
      // No error is reported from here; the browser is simply pointed at the local file.
      static_cast<QTextBrowser*>(Objects().Widget_Of(n))->setSource(QUrl::fromLocalFile(path));
      return;
    default:
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// Written to a temporary file that replaces the target only when complete,
// so a failed save never leaves a damaged file.
void File_Save(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_And_Text(rt, n, name)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  const QString path = QString::fromStdString(Native_Path(name));
  QStringList lines;
  // Text kinds are tried first, and form 0 is skipped. When Object_Lines refuses the kind, lines
  // stays empty and the image kinds are tried.
  if (n != 0 && Object_Lines(n, lines)) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return void(Report_Runtime_Error(rt, Error::Cannot_Save_File));
    for (const QString& line : lines) {
      // Each line is converted from UTF-8 to Windows-1252 and ends with CR LF, the last one
      // included, so "a","b" writes a\r\nb\r\n.
      const std::string bytes = Utf8_To_Cp1252(line.toStdString()) + "\r\n";
      file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    if (!Commit_Whole(file)) Report_Runtime_Error(rt, Error::Cannot_Save_File);
    return;
  }
  // The image is chosen by kind. Form 0 and any kind that is neither text nor picture leave it
  // null and get Not_For_This_Object.
  const QImage* image = nullptr;
  if (kind == kPicture) image = &static_cast<Picture_Widget*>(Objects().Widget_Of(n))->Bitmap();
  if (kind == kImage) image = Objects().Record(n).Bitmap.get();
  if (kind == kScene2D) image = &static_cast<Sprite_Box*>(Objects().Widget_Of(n))->Image();
  if (image == nullptr) return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  QSaveFile file(path);
  // Image and Scene2D objects are always written as BMP whatever the name says; a Picture passes
  // no format to QImage::save.
  const char* format = kind == kImage || kind == kScene2D ? "BMP" : nullptr;
  // The || chain stops at the first failure, and each failure reports Cannot_Save_File. Without a
  // commit, QSaveFile discards its temporary file.
  if (!file.open(QIODevice::WriteOnly) || !image->save(&file, format) || !Commit_Whole(file)) {
    Report_Runtime_Error(rt, Error::Cannot_Save_File);
  }
}

// The kind is checked before the file is read, so an unsuitable object reports Not_For_This_Object
// even when the file is missing.
void File_Add(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_And_Text(rt, n, name)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kMemo && kind != kMemoRich && kind != kDList && kind != kCombo && kind != kList) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  QStringList lines;
  if (!Read_Lines(name, lines)) return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
  // Without replace, the file's lines follow the object's current contents.
  Put_Lines(n, lines, false);
}

// "Text files|*.txt|All|*.*" becomes the dialog's name filters.
void Filter(Runtime& rt) {
  int n = 0;
  std::string filter;
  if (!Object_And_Text(rt, n, filter)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kOpenDialog && kind != kSaveDialog && kind != kOpenDialogPic &&
      kind != kSaveDialogPic) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  // The text alternates description and pattern: "Text files|*.txt|All|*.*" gives "Text files
  // (*.txt)" and "All (*.*)". A pattern "*.bmp;*.jpg" becomes "*.bmp *.jpg", because Qt separates
  // patterns with spaces.
  const QStringList parts = To_QString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // i + 1 < size drops an unpaired last part, so "Text|*.txt|Odd" gives one filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    filters.append(parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  // When the control is not a QFileDialog, nothing happens and no error is reported. The raw text
  // is kept as a property for File_Name.
  if (auto* dialog = qobject_cast<QFileDialog*>(Objects().Record(n).Control.data())) {
    dialog->setNameFilters(filters);
    dialog->setProperty("mvx_filter", To_QString(filter));
  }
}

// Same kind check as FILTER. The directory is set on the dialog and also kept as mvx_directory,
// which File_Name passes to Choose_File.
void Dir_Dialog(Runtime& rt) {
  int n = 0;
  std::string directory;
  if (!Object_And_Text(rt, n, directory)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kOpenDialog && kind != kSaveDialog && kind != kOpenDialogPic &&
      kind != kSaveDialogPic) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  if (auto* dialog = qobject_cast<QFileDialog*>(Objects().Record(n).Control.data())) {
    dialog->setDirectory(To_QString(directory));
    dialog->setProperty("mvx_directory", To_QString(directory));
  }
}

// FILE_NAME$ (n): runs the file dialog; the chosen name, "_" when cancelled.
void File_Name(Function_Call& c) {
  // A negative n means Existing_Object has already failed the call. Form 0 passes that check and
  // then fails as the wrong kind.
  const int n = Existing_Object(c, c.Integer(0));
  if (n < 0) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kOpenDialog && kind != kSaveDialog && kind != kOpenDialogPic &&
      kind != kSaveDialogPic) {
    return Wrong_Kind(c);
  }
  const QObject* dialog = Objects().Record(n).Control.data();
  // With no control, both properties are empty strings. The stored QString texts are converted to
  // Windows-1252 bytes before they are passed on.
  const auto property = [&](const char* key) {
    return dialog != nullptr ? Utf8_To_Cp1252(dialog->property(key).toString().toStdString())
                             : std::string();
  };
  std::string name;
  const bool save = kind == kSaveDialog || kind == kSaveDialogPic;
  // Choose_File returning false, as on cancel, gives "_" instead of a name.
  if (!c.Rt.Platform.Choose_File(save, property("mvx_directory"), property("mvx_filter"), name))
    name = "_";
  c.Answer_Text(name);
}

constexpr Function_Binding kFunctions[] = {{Function_Id::File_Name_Text, File_Name}};

constexpr Statement_Binding kBindings[] = {
    {"FILE_LOAD", File_Load}, {"FILE_SAVE", File_Save},   {"FILE_ADD", File_Add},
    {"FILTER", Filter},       {"DIR_DIALOG", Dir_Dialog},
};

}  // namespace

Statement_Family File_Object_Statements() {
  // The static lambda registers FILE_NAME$ only on the first call. Later calls return the
  // statement family without registering again.
  static const bool registered = [] {
    Register_Function_Family({"file dialogs", Function_Rule::W_N, kFunctions});
    return true;
  }();
  (void)registered;
  return {"object files", kBindings};
}

}  // namespace mvx
