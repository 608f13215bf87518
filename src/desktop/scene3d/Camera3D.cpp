// The camera, camera target, light, fog and axes of the 3D target.
#include <cmath>

#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/StatementFrame.h"
#include "scene3d/Registry3D.h"
#include "scene3d/Scene3dFrame.h"
#include "values/ErrorReporting.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

enum Axis { kX = 1, kY = 2, kZ = 4 };

// Parameters first (29, with the statement's own test), then the target (81).
template <int Count>
Scene_View* Frame(Runtime& rt, std::array<double, 3>& v, int test = 0) {
  for (int i = 0; i < Count; ++i) {
    double& x = v[static_cast<std::size_t>(i)];
    // Parameter 1 fills v[0], parameter 2 fills v[1], and so on. The first value that fails to
    // convert or fails the test ends the call with null before the target is looked up.
    if (!Number_Parameter(rt, rt.Host.Parameter[1 + i], x)) return nullptr;
    // When test is 75, each value must lie in 0..255. When it is 79, each must be above zero. Any
    // other test value checks nothing.
    if (test == 75 && (x < 0 || x > 255))
      return Report_Runtime_Error(rt, Error::Value_Not_0_To_255), nullptr;
    if (test == 79 && x <= 0) return Report_Runtime_Error(rt, Error::Zero_Or_Negative), nullptr;
  }
  // Only reached when every parameter passed, so a bad number is reported ahead of a missing
  // scene.
  Scene_View* view = View_Of(rt.Select.Target_3D);
  // The error is reported here, so callers only return on null.
  if (view == nullptr) Report_Runtime_Error(rt, Error::No_Scene3D);
  return view;
}

QVector3D With(QVector3D p, int axes, const std::array<double, 3>& v) {
  // k advances only for the set bits. With kY alone, v[0] goes to Y; with all three bits, v[0..2]
  // go to X, Y and Z. Unset coordinates keep p's values.
  int k = 0;
  if (axes & kX) p.setX(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  if (axes & kY) p.setY(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  if (axes & kZ) p.setZ(static_cast<float>(v[static_cast<std::size_t>(k++)]));
  return p;
}

constexpr int Count_Of(int axes) {
  // The full mask needs three parameters. Any other mask, including a single axis, takes one.
  return axes == (kX | kY | kZ) ? 3 : 1;
}

enum class Turn { Move, Turn, Pitch, Roll };

template <Turn What>
void Camera_Step(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<1>(rt, v);
  if (view == nullptr) return;
  Node& camera = view->Scene.Camera;
  // A distance for Move and an angle in degrees for the turns, as fromAxisAndAngle takes degrees.
  const auto amount = static_cast<float>(v[0]);
  switch (What) {
    case Turn::Move:
      // Moves along the camera's own forward direction, -Z rotated by its orientation; a negative
      // amount moves it back.
      camera.Position += camera.Orientation.rotatedVector(QVector3D(0, 0, -1)) * amount;
      break;
    case Turn::Turn:
      // Multiplying on the right turns about the camera's own axis, not the world's.
      camera.Orientation = camera.Orientation * QQuaternion::fromAxisAndAngle(0, 1, 0, amount);
      break;
    case Turn::Pitch:
      camera.Orientation = camera.Orientation * QQuaternion::fromAxisAndAngle(1, 0, 0, amount);
      break;
    case Turn::Roll:
      camera.Orientation = camera.Orientation * QQuaternion::fromAxisAndAngle(0, 0, 1, amount);
      break;
  }
  // Renormalising keeps repeated multiplications from drifting off unit length.
  camera.Orientation.normalize();
  view->Changed();
}

template <int Axes>
void Camera_Position(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<Count_Of(Axes)>(rt, v);
  if (view == nullptr) return;
  Scene_3D& scene = view->Scene;
  scene.Camera.Position = With(scene.Camera.Position, Axes, v);
  // Re-aims at the camera target after the move, so the camera keeps looking at the same point.
  scene.Camera_Look_At(scene.Camera_Target.Position);
  view->Changed();
}

template <int Axes>
void Point_Position(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<Count_Of(Axes)>(rt, v);
  if (view == nullptr) return;
  Scene_3D& scene = view->Scene;
  scene.Camera_Target.Position = With(scene.Camera_Target.Position, Axes, v);
  // The camera stays where it is and only turns towards the new target.
  scene.Camera_Look_At(scene.Camera_Target.Position);
  view->Changed();
}

void Point_Object(Runtime& rt) {
  int n = 0;
  // Check_3D_Object_Number reports its own error, so this call only returns.
  if (!Check_3D_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  Scene_View* view = View_Of(rt.Select.Target_3D);
  if (view == nullptr) return void(Report_Runtime_Error(rt, Error::No_Scene3D));
  const Record_3D& record = Objects_3D().Record(n);
  // A record whose Kind is above 12 leaves the camera unchanged without any error.
  if (record.Kind > 12) return;
  // Aims at the object's world position but leaves Camera_Target where it was.
  view->Scene.Camera_Look_At(record.Object->World_Position());
  view->Changed();
}

template <int Axes>
void Light_Position(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<Count_Of(Axes)>(rt, v);
  if (view == nullptr) return;
  view->Scene.Light_Position = With(view->Scene.Light_Position, Axes, v);
  view->Changed();
}

template <bool On>
void Fog(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<0>(rt, v);
  if (view == nullptr) return;
  Scene_3D& scene = view->Scene;
  scene.Fog = On;
  if (On) {
    // Turning fog on resets the range to 1..1000 and the colour to white. Colour and distances
    // must therefore be set after FOG_ON.
    scene.Fog_Start = 1;
    scene.Fog_End = 1000;
    scene.Fog_Colour = Qt::white;
  }
  view->Changed();
}

void Fog_Colour(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<3>(rt, v, 75);
  if (view == nullptr) return;
  // Frame already held each value to 0..255, and Integer_From_Real rounds it. The background takes
  // the same colour as the fog.
  const QColor colour(Integer_From_Real(v[0]), Integer_From_Real(v[1]), Integer_From_Real(v[2]));
  view->Scene.Fog_Colour = colour;
  view->Scene.Background = colour;
  view->Changed();
}

template <bool Start>
void Fog_Distance(Runtime& rt) {
  std::array<double, 3> v{};
  // Test 79 rejects zero or negative distances. Nothing here keeps the start below the end.
  Scene_View* view = Frame<1>(rt, v, 79);
  if (view == nullptr) return;
  (Start ? view->Scene.Fog_Start : view->Scene.Fog_End) = static_cast<float>(v[0]);
  view->Changed();
}

template <bool Shown>
void Axes(Runtime& rt) {
  std::array<double, 3> v{};
  Scene_View* view = Frame<0>(rt, v);
  if (view == nullptr) return;
  view->Scene.Axes = Shown;
  view->Changed();
}

// Each name binds to one template instance, so axis masks and turn kinds are fixed when the table
// is built.
constexpr Statement_Binding kBindings[] = {
    {"CAM_MOVE", Camera_Step<Turn::Move>},
    {"CAM_TURN", Camera_Step<Turn::Turn>},
    {"CAM_PITCH", Camera_Step<Turn::Pitch>},
    {"CAM_ROLL", Camera_Step<Turn::Roll>},
    {"CAM_POSITION", Camera_Position<kX | kY | kZ>},
    {"CAM_X_POSITION", Camera_Position<kX>},
    {"CAM_Y_POSITION", Camera_Position<kY>},
    {"CAM_Z_POSITION", Camera_Position<kZ>},
    {"POINT_POSITION", Point_Position<kX | kY | kZ>},
    {"POINT_X_POSITION", Point_Position<kX>},
    {"POINT_Y_POSITION", Point_Position<kY>},
    {"POINT_Z_POSITION", Point_Position<kZ>},
    {"POINT_OBJECT", Point_Object},
    {"LIGHT_POSITION", Light_Position<kX | kY | kZ>},
    {"LIGHT_X_POSITION", Light_Position<kX>},
    {"LIGHT_Y_POSITION", Light_Position<kY>},
    {"LIGHT_Z_POSITION", Light_Position<kZ>},
    {"FOG_ON", Fog<true>},
    {"FOG_OFF", Fog<false>},
    {"FOG_COLOR", Fog_Colour},
    {"FOG_DISTANCE_MIN", Fog_Distance<true>},
    {"FOG_DISTANCE_MAX", Fog_Distance<false>},
    {"AXES_SHOW", Axes<true>},
    {"AXES_HIDE", Axes<false>},
};

}  // namespace

Statement_Family Camera_3D_Statements() {
  return {"3D camera", kBindings};
}

}  // namespace mvx
