// Models loaded into meshes and actors, actor animations and collision volumes.
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cctype>

#include "files/Paths.h"
#include "host/LateLibrary.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/StatementFrame.h"
#include "scene3d/Registry3D.h"
#include "scene3d/Scene3dFrame.h"
#include "values/ErrorReporting.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// The model importer is loaded on the first 3D Studio file: linked at
// start-up it would cost every run a few milliseconds.
struct Importer_Api {
  // decltype gives each pointer the exact type of the assimp function it stands for, so calls
  // through it are type-checked. Each stays null until it is resolved.
  decltype(&aiImportFile) Import = nullptr;
  decltype(&aiReleaseImport) Release = nullptr;
  decltype(&aiGetErrorString) Error = nullptr;
};

const Importer_Api& Importer() {
  // Resolved once, in a function-local static. If the lambda throws, the static is left
  // uninitialised and the next call tries again, so a missing library is reported on every
  // attempt.
  static const Importer_Api api = [] {
    Importer_Api a;
    Late_Library library("libassimp.so.5");
    library.Find("aiImportFile", a.Import)
        .Find("aiReleaseImport", a.Release)
        .Find("aiGetErrorString", a.Error);
    // A library that cannot be opened is reported before one that lacks functions.
    if (!library.Opened())
      throw External_Error("Cannot load 3D Studio files: " + library.Failure());
    if (!library.Ready())
      throw External_Error("Cannot load 3D Studio files: the model library lacks its functions");
    return a;
  }();
  return api;
}

// Every mesh of a 3D Studio file, with the transforms of its nodes, as one.
Mesh_Ptr Load_3ds(const std::string& path) {
  const Importer_Api& api = Importer();
  // Triangulation lets the walk below expect three indices per face. Missing normals are
  // generated, and identical vertices are merged.
  const aiScene* scene =
      api.Import(path.c_str(), aiProcess_Triangulate | aiProcess_GenSmoothNormals |
                                   aiProcess_JoinIdenticalVertices);
  if (scene == nullptr || scene->mRootNode == nullptr) {
    // The error text is copied before the scene is released.
    const std::string reason = api.Error();
    if (scene != nullptr) api.Release(scene);
    throw External_Error("Cannot load " + path + ": " + reason);
  }
  // Released however the walk ends.
  const std::unique_ptr<const aiScene, decltype(api.Release)> owned(scene, api.Release);
  auto mesh = std::make_shared<Mesh>();
  // A depth-first walk over an explicit stack. Each entry carries its parent's world transform,
  // and the root starts from the identity matrix, so world equals parent times the node's own
  // transform.
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending{{scene->mRootNode, aiMatrix4x4()}};
  while (!pending.empty()) {
    auto [node, parent] = pending.back();
    pending.pop_back();
    const aiMatrix4x4 world = parent * node->mTransformation;
    // Normals are turned only by the 3x3 rotation-and-scale part of the transform, then
    // renormalised.
    aiMatrix3x3 turn(world);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const aiMesh* part = scene->mMeshes[node->mMeshes[i]];
      for (unsigned f = 0; f < part->mNumFaces; ++f) {
        const aiFace& face = part->mFaces[f];
        // Faces that are not triangles, such as points or lines, are skipped.
        if (face.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) {
          const unsigned v = face.mIndices[k];
          const aiVector3D p = world * part->mVertices[v];
          // A missing normal becomes (0, 1, 0) and missing texture coordinates become (0, 0). Only
          // texture channel 0 is read.
          aiVector3D n = part->HasNormals() ? turn * part->mNormals[v] : aiVector3D(0, 1, 0);
          n.Normalize();
          const aiVector3D uv =
              part->HasTextureCoords(0) ? part->mTextureCoords[0][v] : aiVector3D(0, 0, 0);
          // One Add call is made per triangle corner, for every mesh of every node, all into this
          // single mesh.
          mesh->Add({p.x, p.y, p.z}, {n.x, n.y, n.z}, uv.x, uv.y);
        }
      }
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i)
      pending.emplace_back(node->mChildren[i], world);
  }
  // Finish is called once, after every node has been added.
  mesh->Finish();
  return mesh;
}

void Load_Object(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Check_3D_Object_Number(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], name)) {
    return;
  }
  Node& node = *Objects_3D().Record(n).Object;
  if (node.Kind != kKindMesh && node.Kind != kKindActor)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object3D));
  // The last four characters are compared in upper case, so ".3ds" and ".3DS" both pass. A name
  // shorter than four characters is compared whole. Meshes need .3DS and actors need .MD2.
  const std::string ending =
      Upper_Case(std::string_view(name).substr(name.size() >= 4 ? name.size() - 4 : 0));
  if (ending != (node.Kind == kKindMesh ? ".3DS" : ".MD2")) {
    return void(Report_Runtime_Error(rt, Error::Bad_File_Extension));
  }
  const std::string path = Native_Path(name);
  if (node.Kind == kKindMesh) {
    node.Shape = Load_3ds(path);
  } else {
    std::string reason;
    auto model = Load_Md2(path, reason);
    // Load_Md2 signals failure with an empty result and fills in reason, which is raised as
    // External_Error.
    if (!model) throw External_Error(reason);
    // The actor state is rebuilt. It shows pose (0, 0, 0) at frame 0, and Shape shares that shown
    // pose.
    node.Actor.emplace();
    node.Actor->Model = std::move(model);
    node.Actor->Shown = node.Actor->Model->Pose(0, 0, 0);
    node.Actor->Shown_Frame = 0;
    node.Shape = node.Actor->Shown;
  }
  // Called only after Shape is replaced, and not on any of the failure paths above.
  Changed_3D(n);
}

enum class Play { Once, Loop, Stop };

template <Play How>
void Animation(Runtime& rt) {
  int n = 0;
  // STOP reads no second parameter. For PLAY and LOOP the number is checked before existence; 0 is
  // allowed, and negative values are refused.
  if (!Existing_Range_3D(rt, rt.Host.Parameter[1], n)) return;
  int k = 0;
  if (How != Play::Stop) {
    double value = 0;
    if (!Number_Parameter(rt, rt.Host.Parameter[2], value)) return;
    if (value < 0) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
    k = Integer_From_Real(value);
  }
  if (!Exists_3D(rt, n)) return;
  Node& node = *Objects_3D().Record(n).Object;
  if (node.Kind != kKindActor) return void(Report_Runtime_Error(rt, Error::Not_For_This_Object3D));
  Actor_State& actor = *node.Actor;
  if (How == Play::Stop) {
    actor.Mode = Animation_Mode::None;
    return;
  }
  // A number without an animation keeps the current one.
  if (actor.Model && k < static_cast<int>(actor.Model->Animations.size())) {
    // The animation restarts from its First frame only when it changes or the actor is stopped.
    // Repeating PLAY with the current number keeps the present frame.
    if (actor.Animation != k || actor.Mode == Animation_Mode::None) {
      actor.Animation = k;
      actor.Frame = static_cast<float>(actor.Model->Animations[static_cast<std::size_t>(k)].First);
    }
  }
  actor.Mode = How == Play::Loop ? Animation_Mode::Loop : Animation_Mode::Play_Once;
  // LOOP turns interpolation on; PLAY leaves it as it was.
  if (How == Play::Loop) actor.Interpolate = true;
  Changed_3D(n);
}

template <Collision_Volume Volume>
void Collision(Runtime& rt) {
  int n = 0;
  if (!Check_3D_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  Node& node = *Objects_3D().Record(n).Object;
  // Nodes whose Kind is greater than 12 keep their volume, and no error is reported.
  if (node.Kind > 12) return;
  node.Volume = Volume;
}

// Each collision statement is one instance of Collision with its volume fixed at compile time.
constexpr Statement_Binding kBindings[] = {
    {"3D_LOAD_OBJECT", Load_Object},
    {"3D_ANIMATION_PLAY", Animation<Play::Once>},
    {"3D_ANIMATION_LOOP", Animation<Play::Loop>},
    {"3D_ANIMATION_STOP", Animation<Play::Stop>},
    {"3D_COLLISION_AS_POINT", Collision<Collision_Volume::Point>},
    {"3D_COLLISION_AS_SPHERE", Collision<Collision_Volume::Sphere>},
    {"3D_COLLISION_AS_ELLIPSOID", Collision<Collision_Volume::Ellipsoid>},
    {"3D_COLLISION_AS_CUBE", Collision<Collision_Volume::Cube>},
    {"3D_COLLISION_AS_FACES", Collision<Collision_Volume::Faces>},
};

}  // namespace

// The binding table has static storage, so the family can refer to it for the whole run.
Statement_Family Behaviour_3D_Statements() {
  return {"3D behaviours", kBindings};
}

}  // namespace mvx
