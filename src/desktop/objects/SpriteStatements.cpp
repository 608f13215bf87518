// SCENE2D playfields and their sprites: creation, pictures, moves, scaling,
// colours, visibility, deletion, SNAPSHOT and the sprite functions.
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <cmath>
#include <memory>
#include <vector>

#include "components/SpriteBox.h"
#include "drawing/ColourAdjust.h"
#include "files/Paths.h"
#include "host/Runtime.h"
#include "objects/EventSinks.h"
#include "objects/ObjectRegistry.h"
#include "objects/Sprites.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "support/SaveFile.h"
#include "values/Cp1252.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// A free slot has a null Shape. Box is the object number of the SCENE2D, not a pointer, so a
// playfield that has been deleted is noticed through Box_Of. Placed makes sure a sprite is
// attached to its box only once.
struct Sprite_Entry {
  std::unique_ptr<Sprite> Shape;  // null while the number is free
  int Box = 0;                    // the SCENE2D it lives in
  bool Placed = false;            // has a picture and is drawn by its box
};

// Entries is indexed by sprite number; slot 0 is never used, so the size is capacity + 1.
// Create_Visible is separate from the object table's flag and applies when a picture is placed.
struct Sprite_State {
  std::vector<Sprite_Entry> Entries;  // 0 .. capacity
  bool Create_Visible = true;
};

// One table per process, shared by the statements, the sprite functions, Delete_Sprites_Of and
// Reset_Sprites.
Sprite_State& State() {
  static Sprite_State state;
  return state;
}

// Null when the object is gone or is no longer a SCENE2D, so sprites of a lost playfield are
// skipped. The cast relies on Create_Scene always registering a Sprite_Box under kScene2D.
Sprite_Box* Box_Of(int object) {
  if (!Objects().Exists(object) || Objects().Kind_Of(object) != kScene2D) return nullptr;
  return static_cast<Sprite_Box*>(Objects().Widget_Of(object));
}

bool Exists(int n) {
  const auto& entries = State().Entries;
  return n >= 1 && n < static_cast<int>(entries.size()) &&
         entries[static_cast<std::size_t>(n)].Shape != nullptr;
}

// No bounds check; every caller tests Exists or the table size first.
Sprite_Entry& Entry(int n) {
  return State().Entries[static_cast<std::size_t>(n)];
}

// Detaches the sprite before the entry is reset, because the reset destroys the Sprite that the
// box points to. Also decrements the live count.
void Free(Runtime& rt, int n) {
  Sprite_Entry& entry = Entry(n);
  if (Sprite_Box* box = Box_Of(entry.Box)) box->Detach(entry.Shape.get());
  entry = Sprite_Entry{};
  --rt.Counts.Sprites;
}

// The sprite number: error 54 when it cannot be evaluated, 77 out of range.
// Sprite numbers stop here: a larger one is refused before the table grows.
constexpr int kMaxSpriteNumber = 99999;

// The upper test works on the value itself, so a value that would round past the limit is also
// refused. may_grow is set only by SPRITE, so it alone may name a number above the current
// capacity. Example: with capacity 20, SPRITE_SHOW 25 is out of range, while SPRITE 25 is
// accepted.
bool Sprite_Number(Runtime& rt, std::string_view text, int& n, bool may_grow = false) {
  const double value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Sprite_Number), false;
  n = Integer_From_Real(value);
  if (n < 1 || value >= kMaxSpriteNumber + 0.5)
    return Report_Runtime_Error(rt, Error::Sprite_Out_Of_Range), false;
  if (!may_grow && n > rt.Capacities.Sprites)
    return Report_Runtime_Error(rt, Error::Sprite_Out_Of_Range), false;
  return true;
}

bool Existing(Runtime& rt, int n) {
  if (!Exists(n)) return Report_Runtime_Error(rt, Error::Sprite_Not_Created), false;
  return true;
}

void Redraw(int n) {
  if (Sprite_Box* box = Box_Of(Entry(n).Box)) box->Changed();
}

// Scans every object number, because sprites may live in several playfields.
void Redraw_All_Boxes() {
  for (int m = 1; m <= Objects().Capacity(); ++m) {
    if (Sprite_Box* box = Box_Of(m)) box->Changed();
  }
}

// The first SCENE2D made becomes the sprite target on its own. A failed registration returns
// before that happens.
void Create_Scene(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* box = new Sprite_Box(Container_For_New_Object(rt));
  box->setVisible(Objects().Create_Visible);
  box->setGeometry(0, 0, 200, 200);
  Sinks().Attach(box, kSinkClick | kSinkMouse);
  if (!Register_Object(rt, n, kScene2D, box, rt.Select.Command_Target)) return;
  if (rt.Select.Sprite_Target == 0) rt.Select.Sprite_Target = n;
}

void Target_Is(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  if (n == 0 || Objects().Kind_Of(n) != kScene2D)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  rt.Select.Sprite_Target = n;
}

// The order is: number, table growth, then the playfield test, then the duplicate test. Example:
// with capacity 20, SPRITE 50 resizes Entries to 51 slots and sets the capacity to 50, even if the
// statement then fails for lack of a SCENE2D. The table never shrinks here.
void Create_Sprite(Runtime& rt) {
  int n = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n, true)) return;
  // The capacity follows the table only once it has grown, so a growth that
  // fails leaves both as they were.
  auto& entries = State().Entries;
  const int capacity = std::max(n, rt.Capacities.Sprites);
  if (entries.size() < static_cast<std::size_t>(capacity) + 1) {
    entries.resize(static_cast<std::size_t>(capacity) + 1);
  }
  rt.Capacities.Sprites = capacity;
  // Both tests are needed: a SCENE2D must exist, and the sprite target must still be one.
  if (Objects().Kind_Counts[kScene2D] <= 0 || Box_Of(rt.Select.Sprite_Target) == nullptr) {
    return void(Report_Runtime_Error(rt, Error::No_Scene2D_For_Sprite));
  }
  if (Exists(n)) return void(Report_Runtime_Error(rt, Error::Sprite_Already_Defined));
  // A new sprite has no picture and is not attached to its box until a picture statement calls
  // Place.
  Sprite_Entry& entry = Entry(n);
  entry.Shape = std::make_unique<Sprite>();
  entry.Box = rt.Select.Sprite_Target;
  entry.Placed = false;
  ++rt.Counts.Sprites;
}

// Steps 4 to 6 of the picture statements.
void Place(int n, QImage picture) {
  Sprite_Entry& entry = Entry(n);
  Sprite& sprite = *entry.Shape;
  sprite.Picture = picture.convertToFormat(QImage::Format_RGB32);
  sprite.Build_Mask();
  sprite.Left = 0;
  sprite.Top = 0;
  sprite.Enabled = State().Create_Visible;
  Sprite_Box* box = Box_Of(entry.Box);
  if (box != nullptr && !entry.Placed) box->Attach(&sprite);
  entry.Placed = true;
  Redraw(n);
}

void File_Load(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], name) || !Existing(rt, n)) {
    return;
  }
  QImage picture;
  // A picture packed with the program, else the file.
  const QString resource = QStringLiteral(":/") + QString::fromStdString(Upper_Case(name));
  if (!picture.load(resource) && !picture.load(QString::fromStdString(Native_Path(name)))) {
    return void(Report_Runtime_Error(rt, Error::Cannot_Load_File));
  }
  Place(n, picture);
}

// When m is not an IMAGE or holds no bitmap, the picture stays a null QImage and is still placed,
// with no error.
void Image_Load(Runtime& rt) {
  int n = 0, m = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n)) return;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[2], m) || !Existing(rt, n)) return;
  QImage picture;
  if (Objects().Exists(m) && Objects().Kind_Of(m) == kImage && Objects().Record(m).Bitmap) {
    picture = *Objects().Record(m).Bitmap;
  }
  Place(n, picture);
}

// Renders the text as a picture as wide as its advance and one font line high, in the box's text
// colour on black. It returns silently when the playfield is gone.
void Text(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], text) || !Existing(rt, n)) {
    return;
  }
  Sprite_Box* box = Box_Of(Entry(n).Box);
  if (box == nullptr) return;
  const QString shown = To_QString(text);
  const QFontMetrics metrics(box->font());
  QImage picture(std::max(metrics.horizontalAdvance(shown), 0), metrics.height(),
                 QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setFont(box->font());
  painter.setPen(box->palette().color(QPalette::WindowText));
  painter.drawText(QRect(QPoint(0, 0), picture.size()), Qt::AlignLeft | Qt::AlignTop, shown);
  painter.end();
  Place(n, picture);
}

// Bit flags, so kX | kY (3) asks for both axes.
enum Axis : unsigned { kX = 1, kY = 2 };

// Parameters are read in order, and next advances only for the axes the template includes.
// Example: Position<kY> reads y from Parameter[2]. Existence is tested after all parameters, so
// parameter errors are reported first.
template <unsigned Axes>
void Position(Runtime& rt) {
  int n = 0;
  double x = 0, y = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n)) return;
  std::size_t next = 2;
  if ((Axes & kX) && !Number_Parameter(rt, rt.Host.Parameter[next++], x)) return;
  if ((Axes & kY) && !Number_Parameter(rt, rt.Host.Parameter[next++], y)) return;
  if (!Existing(rt, n)) return;
  Sprite& sprite = *Entry(n).Shape;
  if (Axes & kX) sprite.Left = Integer_From_Real(x);
  if (Axes & kY) sprite.Top = Integer_From_Real(y);
  Redraw(n);
}

// Each factor must be above 0; the negated test also refuses NaN. Scaling works on the current
// picture, so repeated scales compound. Example: width 40 with factor 1.5 gives 60. Width 10 with
// factor 0.01 gives 0, which leaves an empty picture.
template <unsigned Axes>
void Scale(Runtime& rt) {
  int n = 0;
  double fx = 1, fy = 1;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n)) return;
  std::size_t next = 2;
  for (const unsigned axis : {kX, kY}) {
    if (!(Axes & axis)) continue;
    double& factor = axis == kX ? fx : fy;
    if (!Number_Parameter(rt, rt.Host.Parameter[next++], factor)) return;
    if (!(factor > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  }
  if (!Existing(rt, n)) return;
  Sprite& sprite = *Entry(n).Shape;
  const int w = sprite.Picture.width(), h = sprite.Picture.height();
  // Sizes are kept within what a picture can hold.
  const auto scaled = [](int size, double factor) {
    return static_cast<int>(std::clamp(std::nearbyint(size * factor), 0.0, 16384.0));
  };
  const int new_w = (Axes & kX) ? scaled(w, fx) : w;
  const int new_h = (Axes & kY) ? scaled(h, fy) : h;
  QImage resized(new_w, new_h, QImage::Format_RGB32);
  resized.fill(Qt::black);
  // Drawing is skipped when either size is 0, which leaves the black, possibly empty, picture.
  if (w > 0 && h > 0 && new_w > 0 && new_h > 0) {
    QPainter painter(&resized);
    painter.drawImage(resized.rect(), sprite.Picture);
  }
  sprite.Picture = resized;
  sprite.Build_Mask();
  Redraw(n);
}

// The inclusive range -128 to 127 is tested before existence; NaN fails the negated test.
template <Adjustment A>
void Adjust(Runtime& rt) {
  int n = 0;
  double value = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], value))
    return;
  if (!(value >= -128 && value <= 127))
    return void(Report_Runtime_Error(rt, Error::Value_Not_Minus_128_To_127));
  if (!Existing(rt, n)) return;
  Sprite& sprite = *Entry(n).Shape;
  Adjust_Colours(sprite.Picture, sprite.Picture.size(), A, Integer_From_Real(value));
  Redraw(n);
}

template <bool Shown>
void Show(Runtime& rt) {
  int n = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n) || !Existing(rt, n)) return;
  Entry(n).Shape->Enabled = Shown;
  Redraw(n);
}

// Updates every live sprite, then repaints each playfield once rather than once per sprite.
template <bool Shown>
void Show_All(Runtime& rt) {
  if (rt.Counts.Sprites <= 0) return;
  for (int n = 1; n < static_cast<int>(State().Entries.size()); ++n) {
    if (Exists(n)) Entry(n).Shape->Enabled = Shown;
  }
  Redraw_All_Boxes();
}

void Delete(Runtime& rt) {
  int n = 0;
  if (!Sprite_Number(rt, rt.Host.Parameter[1], n) || !Existing(rt, n)) return;
  Free(rt, n);
}

// Free decrements the count for each sprite; the count is then set to 0 outright.
void Delete_All(Runtime& rt) {
  if (rt.Counts.Sprites <= 0) return;
  for (int n = 1; n < static_cast<int>(State().Entries.size()); ++n) {
    if (Exists(n)) Free(rt, n);
  }
  rt.Counts.Sprites = 0;
  Redraw_All_Boxes();
}

// Takes effect when a picture is placed, not when SPRITE creates the number.
template <bool Visible>
void Create_Visibility(Runtime&) {
  State().Create_Visible = Visible;
}

// Only a SCENE2D is accepted, and object 0 is refused. The frame is saved as BMP through
// QSaveFile, and any failure is thrown as External_Error rather than reported as a runtime error.
void Snapshot(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_And_Text(rt, n, name)) return;
  Sprite_Box* box = n == 0 ? nullptr : Box_Of(n);
  if (box == nullptr) return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  // Written whole or not at all.
  QSaveFile file(QString::fromStdString(Native_Path(name)));
  if (!file.open(QIODevice::WriteOnly) || !box->Frame().save(&file, "BMP") || !Commit_Whole(file)) {
    throw External_Error("Cannot write the snapshot " + name);
  }
}

constexpr Statement_Binding kBindings[] = {
    {"SCENE2D", Create_Scene},
    {"SPRITE_TARGET_IS", Target_Is},
    {"SPRITE", Create_Sprite},
    {"SPRITE_FILE_LOAD", File_Load},
    {"SPRITE_IMAGE_LOAD", Image_Load},
    {"SPRITE_TEXT", Text},
    {"SPRITE_POSITION", Position<kX | kY>},
    {"SPRITE_X_POSITION", Position<kX>},
    {"SPRITE_Y_POSITION", Position<kY>},
    {"SPRITE_SCALE", Scale<kX | kY>},
    {"SPRITE_X_SCALE", Scale<kX>},
    {"SPRITE_Y_SCALE", Scale<kY>},
    {"SPRITE_GAMMA", Adjust<Adjustment::Gamma>},
    {"SPRITE_CONTRAST", Adjust<Adjustment::Contrast>},
    {"SPRITE_BRIGHTNESS", Adjust<Adjustment::Brightness>},
    {"SPRITE_SHOW", Show<true>},
    {"SPRITE_HIDE", Show<false>},
    {"SPRITE_SHOW_ALL", Show_All<true>},
    {"SPRITE_HIDE_ALL", Show_All<false>},
    {"SPRITE_DELETE", Delete},
    {"SPRITE_DELETE_ALL", Delete_All},
    {"SPRITE_CREATE_SHOW", Create_Visibility<true>},
    {"SPRITE_CREATE_HIDE", Create_Visibility<false>},
    {"SNAPSHOT", Snapshot},
};

// The sprite functions: a number rounded, below 0 or above the capacity is
// out of range; 0 is in range but never exists.
int Sprite_Argument(Function_Call& c, bool quiet) {
  const double value = c.Number(0);
  const int n = Integer_From_Real(value);
  const int capacity = Objects().Rt != nullptr ? Objects().Rt->Capacities.Sprites : 0;
  if (n < 0 || n > capacity) {
    if (!quiet) c.Fail("SPRITE number out of range", "Numéro de SPRITE hors limites");
    return -1;
  }
  if (!Exists(n)) {
    if (!quiet) c.Fail("SPRITE does not exist (not created)", "Le SPRITE n'existe pas (pas créé)");
    return -1;
  }
  return n;
}

void Sprite_Exists(Function_Call& c) {
  c.Answer_Number(Sprite_Argument(c, true) > 0 ? 1 : 0);
}

// On failure, c.Fail has already reported the error and no number is answered.
template <bool X>
void Sprite_Position(Function_Call& c) {
  const int n = Sprite_Argument(c, false);
  if (n < 0) return;
  c.Answer_Number(X ? Entry(n).Shape->Left : Entry(n).Shape->Top);
}

constexpr Function_Binding kFunctions[] = {
    {Function_Id::Sprite_Exists, Sprite_Exists},
    {Function_Id::Sprite_X_Position, Sprite_Position<true>},
    {Function_Id::Sprite_Y_Position, Sprite_Position<false>},
};

}  // namespace

// Matches sprites by the playfield's object number. It must run while that number still names the
// playfield, so that Free can detach from the box.
void Delete_Sprites_Of(Runtime& rt, int playfield) {
  if (rt.Counts.Sprites <= 0) return;
  for (int n = 1; n < static_cast<int>(State().Entries.size()); ++n) {
    if (Exists(n) && Entry(n).Box == playfield) Free(rt, n);
  }
}

// Frees every sprite first so that boxes drop their pointers, then rebuilds the table at the
// default capacity. Clearing the target lets the next SCENE2D become the target.
void Reset_Sprites(Runtime& rt) {
  for (int n = 1; n < static_cast<int>(State().Entries.size()); ++n) {
    if (Exists(n)) Free(rt, n);
  }
  State().Entries.clear();
  State().Entries.resize(static_cast<std::size_t>(Table_Capacities::kSprites) + 1);
  State().Create_Visible = true;
  rt.Capacities.Sprites = Table_Capacities::kSprites;
  rt.Counts.Sprites = 0;
  rt.Select.Sprite_Target = 0;
}

Statement_Family Sprite_Statements() {
  return {"sprites", kBindings};
}

void Register_Sprite_Functions() {
  Register_Function_Family({"sprites", Function_Rule::F_N, kFunctions});
}

}  // namespace mvx
