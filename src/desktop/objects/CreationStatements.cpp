// The creation statements: KEYWORD n builds the component of the kind, places
// it in the command target with its default geometry, connects its sinks and
// registers it.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include "components/GridWidget.h"
#include "components/Indicators.h"
#include "components/LongRuns.h"
#include "components/PictureWidget.h"
#include "host/Runtime.h"
#include "objects/EventSinks.h"
#include "objects/MainWindow.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/WindowFrame.h"

namespace mvx {

namespace {

using Factory = QObject* (*)(QWidget* container);

// One row per creation keyword. Kind is the registry kind stored for the object. Make builds the
// component inside the given container. Width and Height give the default size, placed at the
// container's origin. Sinks are the Sink bits attached at creation, before any ON_ statement binds
// a label.
struct Creation {
  const char* Keyword;
  int Kind;
  Factory Make;
  int Width;  // 0: no geometry is set
  int Height;
  unsigned Sinks;
};

// Sink sets shared by the table rows: click, double click and all three mouse events, or the same
// without double click. Attaching them only lets events reach the sink; nothing runs until a label
// is bound.
constexpr unsigned kCDMDU = kSinkClick | kSinkDoubleClick | kSinkMouse;
constexpr unsigned kCMDU = kSinkClick | kSinkMouse;

// Generic factory for kinds that need nothing beyond construction in the container. Each
// instantiation is a distinct plain function, so it fits the Factory pointer type.
template <typename Widget>
QObject* Make(QWidget* container) {
  return new Widget(container);
}

// Combo boxes are created editable, so their text can be typed as well as picked from the list.
QObject* Make_Combo(QWidget* container) {
  auto* combo = new QComboBox(container);
  combo->setEditable(true);
  return combo;
}

QObject* Make_Track_Bar(QWidget* container) {
  return new QSlider(Qt::Horizontal, container);
}
QObject* Make_Scroll_Bar(QWidget* container) {
  return new QScrollBar(Qt::Horizontal, container);
}

QObject* Make_Panel(QWidget* container) {
  auto* panel = new QFrame(container);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  return panel;
}

QObject* Make_Progress_Bar(QWidget* container) {
  auto* bar = new QProgressBar(container);
  bar->setTextVisible(false);
  return bar;
}

// Both memo kinds share this factory. The editor class is the template argument, and long runs of
// text are set to break anywhere.
template <typename Editor>
QObject* Make_Memo(QWidget* container) {
  auto* memo = new Editor(container);
  Break_Long_Runs_Anywhere(memo);
  return memo;
}

QObject* Make_Grid(QWidget* container) {
  return new Grid_Widget(container);
}

QObject* Make_Viewer(QWidget* container) {
  return new QTextBrowser(container);
}

// The view is created with a new, empty chart and antialiased drawing.
QObject* Make_Chart(QWidget* container) {
  auto* view = new QChartView(new QChart(), container);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

constexpr Creation kCreations[] = {
    {"BUTTON", kButton, Make<QPushButton>, 75, 25, kCMDU},
    {"EDIT", kEdit, Make<QLineEdit>, 121, 21, kCDMDU},
    {"MEMO", kMemo, Make_Memo<QPlainTextEdit>, 185, 89, kCDMDU},
    {"COMBO", kCombo, Make_Combo, 145, 21, kSinkClick | kSinkDoubleClick},
    {"ALPHA", kAlpha, Make<QLabel>, 65, 17, kCDMDU},
    {"LIST", kList, Make<QListWidget>, 121, 97, kCDMDU},
    {"PICTURE", kPicture, Make<Picture_Widget>, 105, 105, kCDMDU},
    {"CHECK", kCheck, Make<QCheckBox>, 97, 17, kCMDU},
    {"OPTION", kOption, Make<QRadioButton>, 113, 17, kCDMDU},
    {"TRACK_BAR", kTrackBar, Make_Track_Bar, 150, 45, 0},
    {"SCROLL_BAR", kScrollBar, Make_Scroll_Bar, 121, 17, 0},
    {"PROGRESS_BAR", kProgressBar, Make_Progress_Bar, 150, 17, kSinkMouse},
    {"SPIN", kSpin, Make<QSpinBox>, 121, 22, kCDMDU},
    {"GRID", kGrid, Make_Grid, 320, 120, kCDMDU},
    {"CONTAINER", kContainer, Make<QGroupBox>, 185, 105, kCDMDU},
    {"MEMO_RICH", kMemoRich, Make_Memo<QTextEdit>, 185, 89, kSinkMouse},
    {"BUTTON_PICTURE", kButtonPicture, Make<QPushButton>, 75, 25, kCMDU},
    {"PANEL", kPanel, Make_Panel, 185, 105, kCDMDU},
    {"CONTAINER_OPTION", kContainerOption, Make<QGroupBox>, 185, 105, kSinkClick},
    {"SHAPE", kShape, Make<Shape_Widget>, 65, 65, kSinkMouse},
    {"HVIEWER", kHViewer, Make_Viewer, 185, 105, kSinkClick},
    {"LED1", kLed1, Make<Led_Widget>, 22, 22, kSinkClick},
    {"DIGIT1", kDigit1, Make<Digit_Widget>, 50, 80, kSinkMouseDown},
    {"SWITCH1", kSwitch1, Make<Switch_Widget>, 0, 0, kCDMDU},  // it sizes itself
    {"CONTAINER_TAB", kContainerTab, Make<QTabWidget>, 289, 193, kSinkMouse},
    {"TAB", kTab, Make<QWidget>, 0, 0, kSinkShow | kSinkMouse},
    {"CHART", kChart, Make_Chart, 551, 420, kCDMDU},
};

// Steps 2 to 7 of the creation sequence for a control placed in the target.
void Create_Control(Runtime& rt, const Creation& c, int n) {
  // The container is looked up from the runtime's current target before the widget exists, because
  // the factory parents the widget to it.
  QWidget* container = Container_For_New_Object(rt);
  auto* widget = static_cast<QWidget*>(c.Make(container));
  // Visibility follows the registry's Create_Visible flag at the moment of creation.
  if (!Objects().Create_Visible) {
    widget->hide();
  } else {
    widget->show();
  }
  // Geometry is set at (0, 0) in the container. For BUTTON this gives a 75 by 25 rectangle at the
  // top left.
  if (c.Width > 0) widget->setGeometry(0, 0, c.Width, c.Height);
  // Sinks are attached before registration; any event that arrives before then finds no object
  // number and is ignored by the sink.
  Sinks().Attach(widget, c.Sinks);
  // Registration stores the widget under number n, with the command target passed as its owner.
  Register_Object(rt, n, c.Kind, widget, rt.Select.Command_Target);
}

// Each table row becomes its own statement function. Index is fixed at compile time, so the row is
// found without a search.
template <std::size_t Index>
void Create(Runtime& rt) {
  const Creation& c = kCreations[Index];
  int n = 0;
  // Parameter 1 holds the object number. If the check fails, the statement stops before anything
  // is built.
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  Create_Control(rt, c, n);
}

// A FORM is a window of its own, owned by the target.
void Create_Form(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // Parented to the target's container but flagged Qt::Window, so the form opens as a separate
  // top-level window.
  auto* form = new QWidget(Container_For_New_Object(rt), Qt::Window);
  // The client area is attached as the inner object below, so its events count as the form's own.
  Client_Area* client = Add_Client_Area(form);
  // Its frame at the corner of the screen.
  form->move(0, 0);
  Resize_Frame(form, 320, 240);
  // Closing the form does not delete it, so its record and object number stay valid after the user
  // closes it.
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  // Forms get the widest sink set: click, double click and mouse events, plus close, activate,
  // show and resize.
  Sinks().Attach(form, kCDMDU | kSinkClose | kSinkActivate | kSinkShow | kSinkResize, client);
  if (Objects().Create_Visible) {
    form->show();
    form->raise();
  } else {
    form->hide();
  }
  // The client pointer is stored only when registration succeeded, since otherwise Record(n) does
  // not describe this form.
  if (Register_Object(rt, n, kForm, form, rt.Select.Command_Target))
    Objects().Record(n).Client = client;
}

// A TIMER ticks every second from its creation; ON_TIMER lets its ticks in.
void Create_Timer(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // Timers, lists and images are owned by the main window rather than the target, and are
  // registered with owner -1.
  auto* timer = new QTimer(Objects().Main_Window.data());
  timer->setInterval(1000);
  // The timer is the connection's context object, so the connection ends with the timer. Each tick
  // goes to the sink, which enters the timer label only while one is bound.
  QObject::connect(timer, &QTimer::timeout, timer, [timer] { Sinks().Timer(timer); });
  timer->start();
  Register_Object(rt, n, kTimer, timer, -1);
}

void Create_DList(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // A bare QObject gives the list its registry entry; the lines themselves live in the record.
  auto* holder = new QObject(Objects().Main_Window.data());
  if (!Register_Object(rt, n, kDList, holder, -1)) return;
  // The string list is created only after registration succeeded.
  Objects().Record(n).Lines = std::make_shared<QStringList>();
}

void Create_Image(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* holder = new QObject(Objects().Main_Window.data());
  if (!Register_Object(rt, n, kImage, holder, -1)) return;
  // The image starts empty, 0 by 0 pixels, in 24-bit RGB format.
  Objects().Record(n).Bitmap = std::make_shared<QImage>(0, 0, QImage::Format_RGB888);
}

// File dialogs have no window until the program runs them.
template <int Kind>
void Create_Dialog(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // The dialog is parented to the target's container and kept hidden. Kind tells the four dialog
  // statements apart in the registry.
  auto* dialog = new QFileDialog(Container_For_New_Object(rt));
  dialog->hide();
  Register_Object(rt, n, Kind, dialog, rt.Select.Command_Target);
}

// Builds the whole binding table at compile time: one Create<I> for each row of kCreations under
// that row's keyword, then the eight statements that the table cannot describe. The array size
// must grow with any binding added to the tail.
template <std::size_t... I>
constexpr auto Bindings_For(std::index_sequence<I...>) {
  return std::array<Statement_Binding, sizeof...(I) + 8>{
      Statement_Binding{kCreations[I].Keyword, Create<I>}...,
      Statement_Binding{"FORM", Create_Form},
      Statement_Binding{"TIMER", Create_Timer},
      Statement_Binding{"DLIST", Create_DList},
      Statement_Binding{"IMAGE", Create_Image},
      Statement_Binding{"OPEN_DIALOG", Create_Dialog<kOpenDialog>},
      Statement_Binding{"SAVE_DIALOG", Create_Dialog<kSaveDialog>},
      Statement_Binding{"OPEN_DIALOG_PIC", Create_Dialog<kOpenDialogPic>},
      Statement_Binding{"SAVE_DIALOG_PIC", Create_Dialog<kSaveDialogPic>},
  };
}

// With the 27 rows of kCreations this gives 35 bindings.
constexpr auto kBindings = Bindings_For(std::make_index_sequence<std::size(kCreations)>{});

}  // namespace

Statement_Family Creation_Statements() {
  return {"creation", kBindings};
}

}  // namespace mvx
