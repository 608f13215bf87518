// SCENE3D views, the 3D target and the registry of numbered 3D objects:
// creation, showing, chaining and deletion.
#include "scene3d/Registry3D.h"

#include <QDateTime>
#include <QPainter>

#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/EventSinks.h"
#include "objects/ObjectRegistry.h"
#include "objects/StatementFrame.h"
#include "scene3d/Scene3dFrame.h"
#include "scene3d/SceneRenderer.h"
#include "support/QtText.h"
#include "values/ErrorReporting.h"

namespace mvx {

Scene_View::Scene_View(QWidget* parent) : QWidget(parent) {
  // The rendered image covers the whole widget, so Qt need not clear it before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The cadencer: actors move on their own between statements.
  cadencer_.setInterval(16);
  connect(&cadencer_, &QTimer::timeout, this, [this] {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The first tick after a start has no earlier time and counts one interval.
    const float seconds = last_tick_ == 0 ? 0.016f : (now - last_tick_) / 1000.0f;
    last_tick_ = now;
    if (Scene.Advance(seconds)) {
      update();
    } else {
      // Stops once nothing moves; resetting last_tick_ keeps the idle time out of the first step
      // after the next start.
      cadencer_.stop();
      last_tick_ = 0;
    }
  });
}

// Repaints once and restarts the cadencer, which runs only while some actor plays.
void Scene_View::Changed() {
  update();
  if (!cadencer_.isActive()) cadencer_.start();
}

void Scene_View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render_Scene(Scene, width(), height()));
  if (Scene.Texts.empty()) return;
  QFont font = painter.font();
  font.setPointSize(7);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int ascent = painter.fontMetrics().ascent();
  // drawText takes the baseline, so the ascent is added to make Y the top of the text.
  for (const Head_Up_Text& text : Scene.Texts) painter.drawText(text.X, text.Y + ascent, text.Text);
}

Registry_3D& Objects_3D() {
  static Registry_3D registry;
  return registry;
}

Scene_View* View_Of(int n) {
  Object_Registry& objects = Objects();
  // The kind is tested before the cast, so another kind of object yields null.
  if (n <= 0 || !objects.Exists(n) || objects.Kind_Of(n) != kScene3D) return nullptr;
  return dynamic_cast<Scene_View*>(objects.Record(n).Control.data());
}

void Changed_3D(int n) {
  Registry_3D& registry = Objects_3D();
  if (!registry.Exists(n)) return;
  // The record's Scene is the number of the SCENE3D showing the object; nothing happens if that
  // scene is gone.
  if (Scene_View* view = View_Of(registry.Record(n).Scene)) view->Changed();
}

void Delete_3D_Object(Runtime& rt, int n) {
  Registry_3D& registry = Objects_3D();
  if (!registry.Exists(n)) return;
  Record_3D& record = registry.Record(n);
  if (record.Chained && registry.Exists(record.Father))
    --registry.Record(record.Father).Child_Count;
  // Redrawn while the record still names its scene; after the reset below no view would be found.
  Changed_3D(n);
  if (Node* node = record.Object.get()) {
    // Its children leave the drawing with it; their records go on their own.
    for (Node* child : std::vector<Node*>(node->Children)) Scene_3D::Detach(child);
    Scene_3D::Detach(node);
  }
  --registry.Kind_Counts[static_cast<std::size_t>(record.Kind)];
  --rt.Counts.Objects_3D;
  // The empty record frees the node through its unique_ptr and sets Number to 0, so Exists(n)
  // turns false.
  record = Record_3D{};
}

void Print_Head_Up(const QString& text, int x, int y) {
  Runtime* rt = Objects().Rt;
  Scene_View* view = rt == nullptr ? nullptr : View_Of(rt->Select.Target_3D);
  if (view == nullptr) return;
  view->Scene.Texts.push_back({text, x, y});
  view->update();
}

void Clear_Head_Up_Texts() {
  Object_Registry& objects = Objects();
  for (int n = 1; n <= objects.Capacity(); ++n) {
    if (Scene_View* view = View_Of(n); view != nullptr && !view->Scene.Texts.empty()) {
      view->Scene.Texts.clear();
      view->update();
    }
  }
}

namespace {

void Reset(Runtime& rt) {
  Registry_3D& registry = Objects_3D();
  // Each object is freed first so its counts go with it; then the table is rebuilt empty at the
  // runtime's capacity, slot 0 unused.
  for (int n = 1; n <= registry.Capacity(); ++n) Delete_3D_Object(rt, n);
  registry.Records.clear();
  registry.Records.resize(static_cast<std::size_t>(rt.Capacities.Objects_3D) + 1);
  registry.Kind_Counts.fill(0);
  rt.Counts.Objects_3D = 0;
}

void Create_Scene(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  std::string reason;
  // This failure is thrown, not reported like the other errors.
  if (!OpenGL_Available(reason)) throw External_Error("OpenGL is not available: " + reason);
  auto* view = new Scene_View(Container_For_New_Object(rt));
  view->setVisible(Objects().Create_Visible);
  view->setGeometry(0, 0, 200, 200);
  Sinks().Attach(view, kSinkClick | kSinkMouse);
  if (!Register_Object(rt, n, kScene3D, view, rt.Select.Command_Target)) return;
  // The first scene becomes the 3D target when none is set.
  if (rt.Select.Target_3D == 0) rt.Select.Target_3D = n;
}

void Target_Is(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // Number 0 passes the number check but is refused here.
  if (n == 0 || Objects().Kind_Of(n) != kScene3D)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  rt.Select.Target_3D = n;
}

// A scene to receive a new 3D object (80).
bool Scene_For_New_Object(Runtime& rt) {
  // Register_3D relies on this test to find its target view.
  if (Objects().Kind_Counts[kScene3D] <= 0 || View_Of(rt.Select.Target_3D) == nullptr) {
    return Report_Runtime_Error(rt, Error::No_Scene3D_For_Object), false;
  }
  return true;
}

// Steps shared by the creation statements: a scene (80), the number (53,
// 76, the tables grow), the sizes (29, 79), a free number (82).
template <int Sizes>
bool Creation_Frame(Runtime& rt, int& n, std::array<float, 3>& sizes) {
  // The number comes before the sizes, and New_3D_Number may grow the table even when a later step
  // fails.
  if (!Scene_For_New_Object(rt)) return false;
  if (!New_3D_Number(rt, rt.Host.Parameter[1], n)) return false;
  for (int i = 0; i < Sizes; ++i) {
    double value = 0;
    if (!Number_Parameter(rt, rt.Host.Parameter[2 + i], value)) return false;
    // For 3D_BOX with 2, 3 and 0 the third size stops the statement and nothing is created.
    if (value <= 0) return Report_Runtime_Error(rt, Error::Zero_Or_Negative), false;
    sizes[static_cast<std::size_t>(i)] = static_cast<float>(value);
  }
  if (Objects_3D().Exists(n))
    return Report_Runtime_Error(rt, Error::Object3D_Already_Defined), false;
  return true;
}

Node& Register_3D(Runtime& rt, int n, int kind, Mesh_Ptr shape) {
  Registry_3D& registry = Objects_3D();
  Record_3D& record = registry.Record(n);
  // Reset before filling, so nothing from an earlier object remains.
  record = Record_3D{};
  record.Kind = kind;
  record.Number = n;
  record.Scene = rt.Select.Target_3D;
  record.Object = std::make_unique<Node>();
  Node& node = *record.Object;
  node.Number = n;
  node.Kind = kind;
  node.Shape = std::move(shape);
  // Not null: callers ran Scene_For_New_Object first.
  Scene_View* view = View_Of(rt.Select.Target_3D);
  view->Scene.Attach(&node, &view->Scene.Root);
  // Kind_Counts has 17 entries, enough for kinds up to kKindPlane (16).
  ++registry.Kind_Counts[static_cast<std::size_t>(kind)];
  ++rt.Counts.Objects_3D;
  view->Changed();
  return node;
}

template <int Kind, int Sizes>
void Create(Runtime& rt) {
  int n = 0;
  std::array<float, 3> s{};
  if (!Creation_Frame<Sizes>(rt, n, s)) return;
  Mesh_Ptr shape;
  // Kind is a template argument, so each instantiation uses one case; sizes past Sizes stay 0 and
  // are not read.
  switch (Kind) {
    case kKindCube:
      shape = Cube_Mesh(s[0], s[0], s[0]);
      break;
    case kKindBox:
      shape = Cube_Mesh(s[0], s[1], s[2]);
      break;
    case kKindSphere:
      shape = Sphere_Mesh(s[0]);
      break;
    case kKindCone:
      shape = Cone_Mesh(s[0], s[1]);
      break;
    case kKindTorus:
      shape = Torus_Mesh(s[0], s[1]);
      break;
    case kKindCylinder:
      shape = Cylinder_Mesh(s[0], s[1], s[2]);
      break;
    case kKindDodecahedron:
      shape = Dodecahedron_Mesh();
      break;
    case kKindTeapot:
      shape = Teapot_Mesh();
      break;
    case kKindPlane:
      // Plane values match the Node fields for planes.
      shape = Plane_Mesh(10, 10, 2, 2);
      break;
    default:
      break;  // meshes and actors are filled by 3D_LOAD_OBJECT
  }
  Node& node = Register_3D(rt, n, Kind, std::move(shape));
  if (Kind == kKindActor) node.Actor.emplace();
}

void Create_Text(Runtime& rt) {
  int n = 0;
  // Same checks and order as Creation_Frame, with a text in place of sizes.
  if (!Scene_For_New_Object(rt)) return;
  if (!New_3D_Number(rt, rt.Host.Parameter[1], n)) return;
  std::string text;
  if (!Text_Parameter(rt, rt.Host.Parameter[2], text)) return;
  if (Objects_3D().Exists(n))
    return void(Report_Runtime_Error(rt, Error::Object3D_Already_Defined));
  Node& node = Register_3D(rt, n, kKindText, Text_Mesh(To_QString(text), 0.1f));
  node.Text = To_QString(text);
}

void Create_Sky_Box(Runtime& rt) {
  int n = 0;
  // Unlike other creations, the number must already lie within capacity; the table does not grow
  // here.
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n)) return;
  if (!Scene_For_New_Object(rt)) return;
  if (Objects_3D().Exists(n))
    return void(Report_Runtime_Error(rt, Error::Object3D_Already_Defined));
  Register_3D(rt, n, kKindSkyBox, nullptr);
}

void Line(Runtime& rt) {
  int n = 0;
  if (!Scene_For_New_Object(rt)) return;
  if (!New_3D_Number(rt, rt.Host.Parameter[1], n)) return;
  double p[3];
  for (int i = 0; i < 3; ++i) {
    if (!Number_Parameter(rt, rt.Host.Parameter[2 + i], p[i])) return;
  }
  Registry_3D& registry = Objects_3D();
  // A number used by another kind is refused; a line gets another point.
  if (registry.Exists(n) && registry.Record(n).Kind != kKindLine) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object3D));
  }
  Node& node =
      registry.Exists(n) ? *registry.Record(n).Object : Register_3D(rt, n, kKindLine, nullptr);
  node.Points.emplace_back(static_cast<float>(p[0]), static_cast<float>(p[1]),
                           static_cast<float>(p[2]));
  // The bounds of the points, for the collision volumes.
  auto bounds = std::make_shared<Mesh>();
  // The mesh is rebuilt from all points on each call.
  for (const QVector3D& q : node.Points) bounds->Add(q, {}, 0, 0);
  bounds->Finish();
  node.Shape = bounds;
  Changed_3D(n);
}

void Text_Change(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], text) || !Exists_3D(rt, n)) {
    return;
  }
  if (Objects_3D().Record(n).Kind != kKindText)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object3D));
  Node& node = *Objects_3D().Record(n).Object;
  node.Text = To_QString(text);
  node.Shape = Text_Mesh(node.Text, 0.1f);
  Changed_3D(n);
}

template <bool Visible>
void Show(Runtime& rt) {
  int n = 0;
  if (!Check_3D_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // The object exists, and every record made by Register_3D holds a node.
  Objects_3D().Record(n).Object->Visible = Visible;
  Changed_3D(n);
}

bool Kind_In_Graph(int kind) {
  // Kinds 1 to 12 are relinked in the node tree when chained; sky boxes and planes are chained in
  // the records only.
  return kind >= 1 && kind <= 12;
}

// Both numbers of a chain statement: 53 and 76 for each.
bool Pair(Runtime& rt, int& a, int& b) {
  return Existing_Range_3D(rt, rt.Host.Parameter[1], a) &&
         Existing_Range_3D(rt, rt.Host.Parameter[2], b);
}

void Chain(Runtime& rt) {
  int a = 0, b = 0;
  if (!Pair(rt, a, b) || !Exists_3D(rt, a) || !Exists_3D(rt, b)) return;
  // After the existence checks, so a missing object reports Object3D_Not_Created first.
  if (a == b) return void(Report_Runtime_Error(rt, Error::Chained_To_Itself));
  Registry_3D& registry = Objects_3D();
  if (registry.Record(a).Chained) return void(Report_Runtime_Error(rt, Error::Already_Chained));
  // A chain that would make a its own ancestor is refused like a second father.
  for (int m = b; registry.Exists(m) && registry.Record(m).Chained; m = registry.Record(m).Father) {
    if (registry.Record(m).Father == a)
      return void(Report_Runtime_Error(rt, Error::Already_Chained));
  }
  Record_3D& child = registry.Record(a);
  Record_3D& father = registry.Record(b);
  child.Chained = true;
  child.Father = b;
  ++father.Child_Count;
  if (Kind_In_Graph(child.Kind) && Kind_In_Graph(father.Kind)) {
    // The child leaves its current parent and follows the father's transform from now on.
    Scene_3D::Detach(child.Object.get());
    child.Object->Parent = father.Object.get();
    father.Object->Children.push_back(child.Object.get());
    // The child is now drawn in the father's scene, so its redraws go there.
    child.Scene = father.Scene;
  }
  Changed_3D(b);
}

void Chain_Break(Runtime& rt) {
  int a = 0, b = 0;
  if (!Pair(rt, a, b)) return;
  // Here the self test precedes the existence tests, unlike in Chain.
  if (a == b) return void(Report_Runtime_Error(rt, Error::Chained_To_Itself));
  if (!Exists_3D(rt, a) || !Exists_3D(rt, b)) return;
  Registry_3D& registry = Objects_3D();
  Record_3D& child = registry.Record(a);
  if (!child.Chained || child.Father != b)
    return void(Report_Runtime_Error(rt, Error::Not_This_Father));
  child.Chained = false;
  child.Father = 0;
  --registry.Record(b).Child_Count;
  Scene_View* view = View_Of(rt.Select.Target_3D);
  if (Kind_In_Graph(child.Kind) && view != nullptr) {
    // The freed child goes under the root of the current 3D target, which may differ from its
    // father's scene.
    view->Scene.Attach(child.Object.get(), &view->Scene.Root);
    child.Scene = rt.Select.Target_3D;
    view->Changed();
  }
  Changed_3D(b);
}

void Delete(Runtime& rt) {
  int n = 0;
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n) || !Exists_3D(rt, n)) return;
  if (Objects_3D().Record(n).Child_Count != 0)
    return void(Report_Runtime_Error(rt, Error::Object3D_Has_Children));
  Delete_3D_Object(rt, n);
}

void Delete_All(Runtime& rt) {
  // No child check: fathers go too.
  for (int n = 1; n <= Objects_3D().Capacity(); ++n) Delete_3D_Object(rt, n);
}

// For Create the template arguments give the kind and how many size parameters follow the number.
constexpr Statement_Binding kBindings[] = {
    {"SCENE3D", Create_Scene},
    {"3D_TARGET_IS", Target_Is},
    {"3D_CUBE", Create<kKindCube, 1>},
    {"3D_BOX", Create<kKindBox, 3>},
    {"3D_SPHERE", Create<kKindSphere, 1>},
    {"3D_CONE", Create<kKindCone, 2>},
    {"3D_TORUS", Create<kKindTorus, 2>},
    {"3D_CYLINDER", Create<kKindCylinder, 3>},
    {"3D_DODECAHEDRON", Create<kKindDodecahedron, 0>},
    {"3D_TEAPOT", Create<kKindTeapot, 0>},
    {"3D_TEXT", Create_Text},
    {"3D_LINE", Line},
    {"3D_MESH", Create<kKindMesh, 0>},
    {"3D_ACTOR", Create<kKindActor, 0>},
    {"3D_SKYBOX", Create_Sky_Box},
    {"3D_PLANE", Create<kKindPlane, 0>},
    {"3D_TEXT_CHANGE", Text_Change},
    {"3D_SHOW", Show<true>},
    {"3D_HIDE", Show<false>},
    {"3D_CHAIN", Chain},
    {"3D_CHAIN_BREAK", Chain_Break},
    {"3D_DELETE", Delete},
    {"3D_DELETE_ALL", Delete_All},
};

}  // namespace

Statement_Family Scene_3D_Statements() {
  return {"3D scenes", kBindings};
}

void Install_Scene3d(Runtime& rt) {
  Install_Functions_3D();
  rt.Desktop_Resets.push_back(Reset);
  // Deleting a SCENE3D frees every 3D object shown in it.
  Objects().Delete_Hooks.push_back([](Runtime& run, int n, int kind) {
    if (kind != kScene3D) return;
    Registry_3D& registry = Objects_3D();
    for (int m = 1; m <= registry.Capacity(); ++m) {
      if (registry.Exists(m) && registry.Record(m).Scene == n) Delete_3D_Object(run, m);
    }
    // New 3D objects go to another scene, never to a deleted one.
    if (run.Select.Target_3D == n) {
      run.Select.Target_3D = 0;
      // The lowest-numbered remaining scene becomes the target, 0 if none; the loop stops at the
      // first found.
      for (int m = 1; m <= Objects().Capacity() && run.Select.Target_3D == 0; ++m) {
        if (m != n && Objects().Exists(m) && Objects().Kind_Of(m) == kScene3D) {
          run.Select.Target_3D = m;
        }
      }
    }
  });
}

}  // namespace mvx
