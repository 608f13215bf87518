// The functions that read 3D objects: existence, kind, transforms,
// collisions and the animations of actors.
#include "objects/FunctionFrame.h"
#include "scene3d/Registry3D.h"
#include "scene3d/Scene3dFrame.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The 3D object numbered by argument i, rounded; -1 after failing the call.
int Existing_3D(Function_Call& c, std::size_t i) {
  // The argument is rounded before the range test, so 2.6 selects object 3. Numbers from 0 up to
  // and including Capacity() pass the test, and Exists then decides.
  const int d = Integer_From_Real(c.Number(i));
  Registry_3D& registry = Objects_3D();
  if (d < 0 || d > registry.Capacity()) {
    // The comma fails the call and yields -1, so each caller only checks for d < 0.
    return c.Fail("3D OBJECT number out of range", "Numéro d'OBJET 3D hors limites"), -1;
  }
  if (!registry.Exists(d)) {
    return c.Fail("3D OBJECT does not exist (not created)", "L'OBJET 3D n'existe pas (pas créé)"),
           -1;
  }
  return d;
}

void Exists(Function_Call& c) {
  // Unlike Existing_3D, an out-of-range or absent number answers 0 instead of failing the call.
  c.Answer_Number(Objects_3D().Exists(Integer_From_Real(c.Number(0))) ? 1 : 0);
}

void Kind(Function_Call& c) {
  const int d = Integer_From_Real(c.Number(0));
  // An absent object answers -1 instead of failing the call.
  c.Answer_Number(Objects_3D().Exists(d) ? Objects_3D().Record(d).Kind : -1);
}

enum class Read { Position, Rotation, Scale };

template <Read What, int Axis>
void Transform(Function_Call& c) {
  const int d = Existing_3D(c, 0);
  if (d < 0) return;
  // Existing_3D has already confirmed the record exists, so its Object is dereferenced directly.
  const Node& node = *Objects_3D().Record(d).Object;
  const QVector3D v = What == Read::Position ? node.Position
                      : What == Read::Scale  ? node.Scale
                                             : node.Angles;
  // The scene keeps single precision: read back what it holds.
  c.Answer_Number(static_cast<double>(v[Axis]));
}

void Collision(Function_Call& c) {
  const int d = Existing_3D(c, 0);
  if (d < 0) return;
  const int e = Existing_3D(c, 1);
  if (e < 0) return;
  const Record_3D& a = Objects_3D().Record(d);
  const Record_3D& b = Objects_3D().Record(e);
  // Only the volumes of d's own scene are checked.
  const bool hit = d != e && a.Scene == b.Scene && Volumes_Touch(*a.Object, *b.Object);
  c.Answer_Number(hit ? 1 : 0);
}

// The model of an actor, null after failing the call.
const Md2_Model* Model_Of(Function_Call& c, int& d) {
  d = Existing_3D(c, 0);
  if (d < 0) return nullptr;
  const Node& node = *Objects_3D().Record(d).Object;
  // Non-actors fail the call. An actor with no model gets the static empty model, so its counts
  // answer 0 rather than an error.
  if (node.Kind != kKindActor) return Wrong_Kind(c), nullptr;
  static const Md2_Model kEmpty;
  return node.Actor && node.Actor->Model ? node.Actor->Model.get() : &kEmpty;
}

template <bool Animations>
void Counts(Function_Call& c) {
  int d = 0;
  const Md2_Model* model = Model_Of(c, d);
  if (model == nullptr) return;
  c.Answer_Number(
      static_cast<double>(Animations ? model->Animations.size() : model->Frames.size()));
}

enum class Frame_Of { Count, Start, End };

template <Frame_Of What>
void Animation_Frames(Function_Call& c) {
  int d = 0;
  const Md2_Model* model = Model_Of(c, d);
  if (model == nullptr) return;
  const int k = Integer_From_Real(c.Number(1));
  // An animation index out of range answers 0 instead of failing the call.
  if (k < 0 || k >= static_cast<int>(model->Animations.size())) return c.Answer_Number(0);
  const Md2_Animation& a = model->Animations[static_cast<std::size_t>(k)];
  // Count is Last - First, so an animation over frames 40..45 answers 5, not 6.
  c.Answer_Number(What == Frame_Of::Count   ? a.Last - a.First
                  : What == Frame_Of::Start ? a.First
                                            : a.Last);
}

// Registered under F_N, one numeric argument each. kTwo below goes under F_NN, two numbers, the
// second being the other object or the animation index.
constexpr Function_Binding kOne[] = {
    {Function_Id::O3d_Object_Exists, Exists},
    {Function_Id::O3d_Object_Type, Kind},
    {Function_Id::O3d_X_Position, Transform<Read::Position, 0>},
    {Function_Id::O3d_Y_Position, Transform<Read::Position, 1>},
    {Function_Id::O3d_Z_Position, Transform<Read::Position, 2>},
    {Function_Id::O3d_X_Rotate, Transform<Read::Rotation, 0>},
    {Function_Id::O3d_Y_Rotate, Transform<Read::Rotation, 1>},
    {Function_Id::O3d_Z_Rotate, Transform<Read::Rotation, 2>},
    {Function_Id::O3d_X_Scale, Transform<Read::Scale, 0>},
    {Function_Id::O3d_Y_Scale, Transform<Read::Scale, 1>},
    {Function_Id::O3d_Z_Scale, Transform<Read::Scale, 2>},
    {Function_Id::O3d_Animation_Count, Counts<true>},
    {Function_Id::O3d_Frame_Count, Counts<false>},
};

constexpr Function_Binding kTwo[] = {
    {Function_Id::O3d_Collision, Collision},
    {Function_Id::O3d_Animation_Frame_Count, Animation_Frames<Frame_Of::Count>},
    {Function_Id::O3d_Animation_Frame_Start, Animation_Frames<Frame_Of::Start>},
    {Function_Id::O3d_Animation_Frame_End, Animation_Frames<Frame_Of::End>},
};

}  // namespace

void Install_Functions_3D() {
  Register_Function_Family({"3D objects", Function_Rule::F_N, kOne});
  Register_Function_Family({"3D pairs", Function_Rule::F_NN, kTwo});
}

}  // namespace mvx
