// EXECUTE, EXECUTE_WAIT, MAIL_SEND, DLL_ON, DLL_OFF, DLL_CALL0..6 and the
// clipboard statements.
#include <dlfcn.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cstdint>
#include <cstdio>

#include "components/PictureWidget.h"
#include "devices/Devices.h"
#include "files/Paths.h"
#include "host/GuardedCall.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/ObjectRegistry.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/ErrorReporting.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// ---- starting programs ----

struct Command {
  // The executable or document name, taken before the first bar.
  QString Program;
  QStringList Arguments;
};

// "program|parameters": the parameters are split as a shell would split
// words, but no shell runs, so nothing in them can start anything else.
Command Split_Command(const std::string& text) {
  const QString whole = To_QString(text);
  // Only the first bar splits: "viewer|a b" gives Program "viewer" and Arguments ["a","b"]. Text
  // without a bar gives no arguments.
  const qsizetype bar = whole.indexOf(QLatin1Char('|'));
  if (bar < 0) return {whole, {}};
  return {whole.left(bar), QProcess::splitCommand(whole.mid(bar + 1))};
}

// A program is run; anything else (a document, an address) is opened with
// the desktop's default application.
bool Is_Program(const QString& name) {
  // A name with a slash must be an existing, executable regular file. A bare name is searched for
  // on PATH.
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo file(name);
    return file.isFile() && file.isExecutable();
  }
  return !QStandardPaths::findExecutable(name).isEmpty();
}

void Execute(Runtime& rt) {
  std::string text;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], text)) return;
  const Command command = Split_Command(text);
  // What this program printed comes before what the other one prints.
  std::fflush(stdout);
  if (Is_Program(command.Program)) {
    // The program is detached and not waited for, and a failure to start is not reported.
    QProcess::startDetached(command.Program, command.Arguments);
  } else if (QFileInfo::exists(command.Program)) {
    // An existing file that is not a program is opened by its absolute path as a file URL.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(command.Program).absoluteFilePath()));
  } else if (const QUrl address(command.Program);
             address.isValid() && address.scheme().size() > 1) {
    QDesktopServices::openUrl(address);  // an address such as https://...
  }
  // Anything else names nothing that can be started: nothing happens.
}

void Execute_Wait(Runtime& rt) {
  std::string text;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], text)) return;
  Command command = Split_Command(text);
  // For an existing file that is not a program, xdg-open becomes the process and the file its only
  // argument. Any parameters after the bar are replaced.
  if (!Is_Program(command.Program) && QFileInfo::exists(command.Program)) {
    // A document: its opener is the process waited for.
    command.Arguments = QStringList{command.Program};
    command.Program = QStringLiteral("xdg-open");
  }
  std::fflush(stdout);
  QProcess process;
  // The child's output goes straight to this process's standard output and error.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(command.Program, command.Arguments);
  // The process must start within 10000 ms, or Cannot_Execute is reported.
  if (!process.waitForStarted(10000)) return void(Report_Runtime_Error(rt, Error::Cannot_Execute));
  // The program's own windows and events stay alive while it waits.
  while (!process.waitForFinished(10)) {
    if (process.state() == QProcess::NotRunning) break;
    rt.Platform.Process_Pending_Messages();
    if (rt.Host.Terminate_Request) break;
  }
}

void Mail_Send(Runtime& rt) {
  std::string address, subject, body;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], address) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], subject) ||
      !Text_Parameter(rt, rt.Host.Parameter[3], body)) {
    return;
  }
  // An empty address, or one without '@', is refused before any link is built.
  if (address.empty() || address.find('@') == std::string::npos) {
    return void(Report_Runtime_Error(rt, Error::Bad_Mail_Address));
  }
  // Encoded, so that a subject or a body cannot add fields (recipients,
  // attachments) to the message.
  const QByteArray link = "mailto:" + QUrl::toPercentEncoding(To_QString(address), "@") +
                          "?subject=" + QUrl::toPercentEncoding(To_QString(subject)) +
                          "&body=" + QUrl::toPercentEncoding(To_QString(body));
  if (!QDesktopServices::openUrl(QUrl::fromEncoded(link)))
    Report_Runtime_Error(rt, Error::Cannot_Send_Mail);
}

// ---- the library of DLL_ON ----

struct Library_State {
  // Non-null exactly while a library loaded by DLL_ON is held.
  void* Handle = nullptr;
};

Library_State& Library() {
  static Library_State state;
  return state;
}

void Dll_On(Runtime& rt) {
  std::string name;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], name)) return;
  if (Library().Handle != nullptr) return void(Report_Runtime_Error(rt, Error::Dll_Already_Used));
  // RTLD_NOW resolves the library's symbols at load, so unresolved ones make DLL_ON fail here
  // rather than at a call.
  void* handle = dlopen(Native_Path(name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return void(Report_Runtime_Error(rt, Error::Cannot_Load_Dll));
  Library().Handle = handle;
}

void Dll_Off(Runtime& rt) {
  if (Library().Handle == nullptr) return void(Report_Runtime_Error(rt, Error::No_Dll));
  dlclose(Library().Handle);
  Library().Handle = nullptr;
}

template <int Count>
void Dll_Call(Function_Call& c) {
  if (Library().Handle == nullptr) return c.Fail("No DLL loaded", "Pas de DLL chargée");
  // The procedure is looked up by the name in the first argument on every call.
  void* symbol = dlsym(Library().Handle, c.Text(0).c_str());
  if (symbol == nullptr) return c.Fail("Error in function", "Erreur dans la fonction");
  // Slots past Count stay 0 and are not passed.
  std::int32_t a[6] = {};
  for (int i = 0; i < Count; ++i)
    a[i] = static_cast<std::int32_t>(c.Integer(static_cast<std::size_t>(i + 1)));
  using I = std::int32_t;
  std::int32_t result = 0;
  // The arguments go as 32-bit integers in the order written.
  auto call = [&] {
    if constexpr (Count == 0) result = reinterpret_cast<I (*)()>(symbol)();
    if constexpr (Count == 1) result = reinterpret_cast<I (*)(I)>(symbol)(a[0]);
    if constexpr (Count == 2) result = reinterpret_cast<I (*)(I, I)>(symbol)(a[0], a[1]);
    if constexpr (Count == 3) result = reinterpret_cast<I (*)(I, I, I)>(symbol)(a[0], a[1], a[2]);
    if constexpr (Count == 4)
      result = reinterpret_cast<I (*)(I, I, I, I)>(symbol)(a[0], a[1], a[2], a[3]);
    if constexpr (Count == 5)
      result = reinterpret_cast<I (*)(I, I, I, I, I)>(symbol)(a[0], a[1], a[2], a[3], a[4]);
    if constexpr (Count == 6)
      result =
          reinterpret_cast<I (*)(I, I, I, I, I, I)>(symbol)(a[0], a[1], a[2], a[3], a[4], a[5]);
  };
  // The procedure runs through Call_Library_Procedure, which is given the procedure name and the
  // lambda.
  Call_Library_Procedure(c.Text(0), call);
  // The 32-bit result is answered as a number.
  c.Answer_Number(result);
}

// ---- the clipboard ----

enum class Clip { Cut, Copy, Paste };

template <Clip Action>
void Clipboard(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // Object 0 counts as kForm0, which no action accepts.
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  const bool accepted =
      kind == kMemo || (Action != Clip::Cut && (kind == kPicture || kind == kImage));
  if (!accepted) return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (kind == kMemo) {
    // The static_cast rests on the kind check above.
    auto* memo = static_cast<QPlainTextEdit*>(Objects().Widget_Of(n));
    if (Action == Clip::Cut) memo->cut();
    if (Action == Clip::Copy) memo->copy();
    if (Action == Clip::Paste) memo->paste();
    return;
  }
  // A picture widget holds its bitmap itself; for an image, the bitmap is held by the object
  // record.
  QImage& bitmap = kind == kPicture ? static_cast<Picture_Widget*>(Objects().Widget_Of(n))->Bitmap()
                                    : *Objects().Record(n).Bitmap;
  if (Action == Clip::Copy) return clipboard->setImage(bitmap);
  const QImage pasted = clipboard->image();
  if (pasted.isNull()) return;  // text only: the picture stays as it is
  // The pasted image is converted to the format each kind keeps: RGB32 for a picture, RGB888 for
  // an image. Only the picture widget is repainted.
  bitmap = pasted.convertToFormat(kind == kPicture ? QImage::Format_RGB32 : QImage::Format_RGB888);
  if (kind == kPicture) Objects().Widget_Of(n)->update();
}

void Clipboard_String_Copy(Runtime& rt) {
  std::string text;
  if (!Text_Parameter(rt, rt.Host.Parameter[1], text)) return;
  QGuiApplication::clipboard()->setText(To_QString(text));
}

constexpr Statement_Binding kBindings[] = {
    {"EXECUTE", Execute},
    {"EXECUTE_WAIT", Execute_Wait},
    {"MAIL_SEND", Mail_Send},
    {"DLL_ON", Dll_On},
    {"DLL_OFF", Dll_Off},
    {"CLIPBOARD_CUT", Clipboard<Clip::Cut>},
    {"CLIPBOARD_COPY", Clipboard<Clip::Copy>},
    {"CLIPBOARD_PASTE", Clipboard<Clip::Paste>},
    {"CLIPBOARD_STRING_COPY", Clipboard_String_Copy},
    {"MESSAGE_SEND", [](Runtime&) {}},  // recognised, without effect
};

// Each argument count has its own table because each is registered under its own argument rule.
constexpr Function_Binding kCall0[] = {{Function_Id::Dll_Call0, Dll_Call<0>}};
constexpr Function_Binding kCall1[] = {{Function_Id::Dll_Call1, Dll_Call<1>}};
constexpr Function_Binding kCall2[] = {{Function_Id::Dll_Call2, Dll_Call<2>}};
constexpr Function_Binding kCall3[] = {{Function_Id::Dll_Call3, Dll_Call<3>}};
constexpr Function_Binding kCall4[] = {{Function_Id::Dll_Call4, Dll_Call<4>}};
constexpr Function_Binding kCall5[] = {{Function_Id::Dll_Call5, Dll_Call<5>}};
constexpr Function_Binding kCall6[] = {{Function_Id::Dll_Call6, Dll_Call<6>}};

}  // namespace

Statement_Family System_Service_Statements() {
  return {"system services", kBindings};
}

void Install_System_Services(Runtime& rt) {
  Register_Function_Family({"library calls", Function_Rule::F_T, kCall0});
  Register_Function_Family({"library calls", Function_Rule::F_TN, kCall1});
  Register_Function_Family({"library calls", Function_Rule::F_TNN, kCall2});
  Register_Function_Family({"library calls", Function_Rule::F_TNNN, kCall3});
  Register_Function_Family({"library calls", Function_Rule::F_TNNNN, kCall4});
  Register_Function_Family({"library calls", Function_Rule::F_TNNNNN, kCall5});
  Register_Function_Family({"library calls", Function_Rule::F_TNNNNNN, kCall6});
  // A library still in use is unloaded at the start of every run.
  rt.Desktop_Resets.push_back([](Runtime&) {
    if (Library().Handle != nullptr) dlclose(Library().Handle);
    Library().Handle = nullptr;
  });
}

}  // namespace mvx
