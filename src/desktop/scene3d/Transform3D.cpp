// Statements that move, turn, scale, colour and texture existing 3D objects.
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <map>

#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/ObjectRegistry.h"
#include "objects/StatementFrame.h"
#include "scene3d/Registry3D.h"
#include "scene3d/Scene3dFrame.h"
#include "support/QtText.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Bits that choose which components a Set_Vector variant writes: kX | kY | kZ takes three values,
// and a single bit takes one.
enum Axis { kX = 1, kY = 2, kZ = 4 };
enum class Change { Position, Rotation, Scale };

// Which kinds a statement acts on: the rest are refused (98) or ignored.
enum class Reach { Act, Refuse, Ignore };

// Sky boxes are skipped without an error; every other kind is transformed.
Reach Transform_Reach(int kind) {
  return kind == kKindSkyBox ? Reach::Ignore : Reach::Act;
}

// The common frame: number (53, 76), the values (29 and their own tests),
// a scene for the whole-vector forms (81), existence (92), the kind.
template <int Count>
bool Frame(Runtime& rt, int& n, std::array<double, 4>& values, bool positive, bool needs_scene,
           Reach (*reach)(int)) {
  // The order of the checks decides which error a faulty statement reports: the object number
  // first, then each value in turn, then the scene, then existence, then the kind.
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n)) return false;
  for (int i = 0; i < Count; ++i) {
    if (!Number_Parameter(rt, rt.Host.Parameter[2 + i], values[static_cast<std::size_t>(i)])) {
      return false;
    }
    // Used for scales: a value of 0 or below is reported.
    if (positive && values[static_cast<std::size_t>(i)] <= 0) {
      return Report_Runtime_Error(rt, Error::Zero_Or_Negative), false;
    }
  }
  // Only the three-value forms and Move require a scene.
  if (needs_scene && Objects().Kind_Counts[kScene3D] <= 0) {
    return Report_Runtime_Error(rt, Error::No_Scene3D), false;
  }
  if (!Exists_3D(rt, n)) return false;
  switch (reach(Objects_3D().Record(n).Kind)) {
    case Reach::Act:
      return true;
    case Reach::Refuse:
      return Report_Runtime_Error(rt, Error::Not_For_This_Object3D), false;
    case Reach::Ignore:
      // Returns false with no error, so the caller stops silently.
      return false;
  }
  return false;
}

// Callers use this only after Exists_3D has succeeded for n.
Node& Node_Of(int n) {
  return *Objects_3D().Record(n).Object;
}

// Starts from the current vector and overwrites the chosen components, taking the values in X, Y,
// Z order. 3D_Y_ROTATE n, 30 sets angle y to 30 and keeps x and z. Rotations go through Set_Angles
// rather than plain assignment.
template <Change What, int Axes>
void Set_Vector(Runtime& rt) {
  constexpr int kCount = Axes == (kX | kY | kZ) ? 3 : 1;
  int n = 0;
  std::array<double, 4> v{};
  if (!Frame<kCount>(rt, n, v, What == Change::Scale, kCount == 3, Transform_Reach)) return;
  Node& node = Node_Of(n);
  QVector3D target = What == Change::Position ? node.Position
                     : What == Change::Scale  ? node.Scale
                                              : node.Angles;
  int k = 0;
  if (Axes & kX) target.setX(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  if (Axes & kY) target.setY(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  if (Axes & kZ) target.setZ(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  if (What == Change::Position) node.Position = target;
  if (What == Change::Scale) node.Scale = target;
  if (What == Change::Rotation) node.Set_Angles(target);
  // Each successful change is reported with Changed_3D.
  Changed_3D(n);
}

// Adds Direction() scaled by the value to the position; a negative value moves the object the
// other way.
void Move(Runtime& rt) {
  int n = 0;
  std::array<double, 4> v{};
  if (!Frame<1>(rt, n, v, false, true, Transform_Reach)) return;
  Node& node = Node_Of(n);
  node.Position += node.Direction() * static_cast<float>(v[0]);
  Changed_3D(n);
}

// Both numbers are checked before anything changes. Pointing an object at itself is an error, and
// kinds above 12 are skipped silently. The object turns towards the other object's world position
// and keeps its own up vector.
void Point_Object(Runtime& rt) {
  int n = 0, m = 0;
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n) ||
      !Existing_Range_3D(rt, rt.Host.Parameter[2], m) || !Exists_3D(rt, n) || !Exists_3D(rt, m)) {
    return;
  }
  if (n == m) return void(Report_Runtime_Error(rt, Error::Points_At_Itself));
  const int a = Objects_3D().Record(n).Kind, b = Objects_3D().Record(m).Kind;
  if (a > 12 || b > 12) return;
  Node& node = Node_Of(n);
  node.Look_At(Node_Of(m).World_Position(), node.Up());
  Changed_3D(n);
}

// Reads count values from parameter 2 onwards, each in 0–255; the first value out of range is
// reported.
bool Colour_Parts(Runtime& rt, int count, std::array<double, 4>& v) {
  for (int i = 0; i < count; ++i) {
    double& x = v[static_cast<std::size_t>(i)];
    if (!Number_Parameter(rt, rt.Host.Parameter[2 + i], x)) return false;
    if (x < 0 || x > 255) return Report_Runtime_Error(rt, Error::Value_Not_0_To_255), false;
  }
  return true;
}

void Colour(Runtime& rt) {
  int n = 0;
  std::array<double, 4> v{};
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n) || !Colour_Parts(rt, 3, v) ||
      !Exists_3D(rt, n)) {
    return;
  }
  Node& node = Node_Of(n);
  // Scaled to 0–1: 255, 128, 0 gives (1, 0.502, 0).
  const QVector3D colour(static_cast<float>(v[0] / 255), static_cast<float>(v[1] / 255),
                         static_cast<float>(v[2] / 255));
  // The parameters are checked first, so sky boxes still report bad values even though nothing
  // changes.
  if (node.Kind == kKindSkyBox) return;
  if (node.Kind == kKindLine) {
    node.Line_Colour = colour;
  } else {
    // Lit or not, the object shows the colour: the light only adds it again.
    node.Surface.Emission = colour;
    node.Surface.Diffuse = colour;
  }
  Changed_3D(n);
}

void Transparent(Runtime& rt) {
  int n = 0;
  std::array<double, 4> v{};
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n) || !Colour_Parts(rt, 1, v) ||
      !Exists_3D(rt, n)) {
    return;
  }
  Node& node = Node_Of(n);
  if (node.Kind == kKindSkyBox) return;
  // The value is inverted into an alpha: 0 gives 1, 51 gives 0.8 and 255 gives 0. With alpha 1 the
  // renderer still draws the object as opaque.
  node.Surface.Alpha = static_cast<float>(1 - v[0] / 255);
  node.Surface.Transparent = true;
  Changed_3D(n);
}

// A picture for a texture: a .BMP or .JPG name (128), then the file itself;
// a file that does not load ends the run with the platform's message.
bool Texture_Picture(Runtime& rt, const std::string& name, QImage& picture) {
  // The last four characters, upper-cased; a name shorter than four characters is compared whole
  // and fails the check.
  const std::string ending =
      Upper_Case(std::string_view(name).substr(name.size() >= 4 ? name.size() - 4 : 0));
  if (ending != ".BMP" && ending != ".JPG")
    return Report_Runtime_Error(rt, Error::Bad_File_Format), false;
  const QString path = QString::fromStdString(Native_Path(name));
  // A file that does not load throws rather than reporting a runtime error.
  if (!picture.load(path)) throw External_Error("Cannot open file " + name);
  return true;
}

// Objects that load the same unchanged file share one texture: a thousand
// crates are one picture to upload and bind.
Texture_Ptr Shared_Texture(const std::string& name, QImage picture) {
  // Keyed by absolute path and by modification time XOR size. Entries are weak, so once no object
  // uses a texture it is freed and the next load makes a new one. The image comparison guards
  // against two different files sharing a key.
  static std::map<std::pair<std::string, qint64>, std::weak_ptr<Texture>> cache;
  const QFileInfo file(QString::fromStdString(Native_Path(name)));
  const auto key = std::pair{file.absoluteFilePath().toStdString(),
                             file.lastModified().toMSecsSinceEpoch() ^ file.size()};
  // cache[key] inserts an empty weak pointer when the key is new, and lock() then yields null.
  if (auto found = cache[key].lock(); found && found->Image == picture) return found;
  auto texture = std::make_shared<Texture>(std::move(picture));
  cache[key] = texture;
  return texture;
}

// Lines are refused with an error, sky boxes are ignored, and every other kind takes a texture.
Reach Texture_Reach(int kind) {
  if (kind == kKindSkyBox) return Reach::Ignore;
  if (kind == kKindLine) return Reach::Refuse;
  return Reach::Act;
}

void Load_Texture(Runtime& rt) {
  int n = 0;
  std::array<double, 4> no_values{};
  // No number values here; the file name comes from parameter 2 as text.
  if (!Frame<0>(rt, n, no_values, false, false, Texture_Reach)) return;
  std::string name;
  if (!Text_Parameter(rt, rt.Host.Parameter[2], name)) return;
  QImage picture;
  if (!Texture_Picture(rt, name, picture)) return;
  Node_Of(n).Surface.Picture = Shared_Texture(name, std::move(picture));
  Changed_3D(n);
}

// Parameter 2 may be any object number. Only an IMAGE with a bitmap gives pixels, and the empty
// picture from any other object turns texturing off in the renderer. Each call makes its own
// unshared Texture.
void Image_Texture(Runtime& rt) {
  int n = 0;
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n)) return;
  int m = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[2], m)) return;
  if (!Exists_3D(rt, n)) return;
  switch (Texture_Reach(Objects_3D().Record(n).Kind)) {
    case Reach::Refuse:
      return void(Report_Runtime_Error(rt, Error::Not_For_This_Object3D));
    case Reach::Ignore:
      return;
    case Reach::Act:
      break;
  }
  // A copy of the IMAGE's bitmap; any other object gives an empty picture.
  QImage picture;
  const Object_Record& record = Objects().Record(m);
  if (Objects().Kind_Of(m) == kImage && record.Bitmap) picture = *record.Bitmap;
  Node_Of(n).Surface.Picture = std::make_shared<Texture>(std::move(picture));
  Changed_3D(n);
}

Reach Sky_Reach(int kind) {
  return kind == kKindSkyBox ? Reach::Act : Reach::Refuse;
}

// Face indices 0–5 are top, bottom, left, right, front and back, the same order in which the
// renderer's sky box draws its faces.
template <int Face>
void Sky_Face(Runtime& rt) {
  int n = 0;
  std::array<double, 4> no_values{};
  if (!Frame<0>(rt, n, no_values, false, false, Sky_Reach)) return;
  std::string name;
  if (!Text_Parameter(rt, rt.Host.Parameter[2], name)) return;
  QImage picture;
  if (!Texture_Picture(rt, name, picture)) return;
  Node_Of(n).Faces[Face] = Shared_Texture(name, std::move(picture));
  Changed_3D(n);
}

Reach Plane_Reach(int kind) {
  return kind == kKindPlane ? Reach::Act : Reach::Refuse;
}

// U selects U_Tiles, otherwise V_Tiles. The positive value is rounded with Integer_From_Real, and
// the plane mesh is rebuilt from both tile counts.
template <bool U>
void Tile(Runtime& rt) {
  int n = 0;
  std::array<double, 4> v{};
  if (!Frame<1>(rt, n, v, true, false, Plane_Reach)) return;
  Node& node = Node_Of(n);
  (U ? node.U_Tiles : node.V_Tiles) = static_cast<float>(Integer_From_Real(v[0]));
  node.Shape = Plane_Mesh(node.Plane_Width, node.Plane_Height, node.U_Tiles, node.V_Tiles);
  Changed_3D(n);
}

Reach Line_Reach(int kind) {
  return kind == kKindLine ? Reach::Act : Reach::Refuse;
}

void Line_Width(Runtime& rt) {
  int n = 0;
  std::array<double, 4> v{};
  if (!Frame<1>(rt, n, v, false, false, Line_Reach)) return;
  // Rounded first and then checked against 1–200.
  const int width = Integer_From_Real(v[0]);
  if (width < 1 || width > 200) return void(Report_Runtime_Error(rt, Error::Value_Not_1_To_199));
  Node_Of(n).Line_Width = static_cast<float>(width);
  Changed_3D(n);
}

// Statement names mapped to handlers; the template arguments choose the field, the axes or the sky
// face.
constexpr Statement_Binding kBindings[] = {
    {"3D_MOVE", Move},
    {"3D_ROTATE", Set_Vector<Change::Rotation, kX | kY | kZ>},
    {"3D_X_ROTATE", Set_Vector<Change::Rotation, kX>},
    {"3D_Y_ROTATE", Set_Vector<Change::Rotation, kY>},
    {"3D_Z_ROTATE", Set_Vector<Change::Rotation, kZ>},
    {"3D_SCALE", Set_Vector<Change::Scale, kX | kY | kZ>},
    {"3D_X_SCALE", Set_Vector<Change::Scale, kX>},
    {"3D_Y_SCALE", Set_Vector<Change::Scale, kY>},
    {"3D_Z_SCALE", Set_Vector<Change::Scale, kZ>},
    {"3D_POSITION", Set_Vector<Change::Position, kX | kY | kZ>},
    {"3D_X_POSITION", Set_Vector<Change::Position, kX>},
    {"3D_Y_POSITION", Set_Vector<Change::Position, kY>},
    {"3D_Z_POSITION", Set_Vector<Change::Position, kZ>},
    {"3D_POINT_OBJECT", Point_Object},
    {"3D_COLOR", Colour},
    {"3D_TRANSPARENT", Transparent},
    {"3D_LOAD_TEXTURE", Load_Texture},
    {"3D_IMAGE_TEXTURE", Image_Texture},
    {"3D_LOAD_TEXTURE_TOP", Sky_Face<0>},
    {"3D_LOAD_TEXTURE_BOTTOM", Sky_Face<1>},
    {"3D_LOAD_TEXTURE_LEFT", Sky_Face<2>},
    {"3D_LOAD_TEXTURE_RIGHT", Sky_Face<3>},
    {"3D_LOAD_TEXTURE_FRONT", Sky_Face<4>},
    {"3D_LOAD_TEXTURE_BACK", Sky_Face<5>},
    {"3D_U_TILE", Tile<true>},
    {"3D_V_TILE", Tile<false>},
    {"3D_LINE_WIDTH", Line_Width},
};

}  // namespace

Statement_Family Transform_3D_Statements() {
  return {"3D transforms", kBindings};
}

}  // namespace mvx
