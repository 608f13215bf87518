/*
 * Keeps the geometry of a 3D scene: each node combines its position, orientation and scale with
 * those of its parents. Attach and Detach keep a parent's Children list in step with the node's
 * Parent pointer, and the camera's view matrix is the inverse of the camera's own transform.
 * Advance walks the whole tree from Root on each tick and moves the frame of every playing actor.
 * Volumes_Touch compares two nodes by their collision volumes, using world-space boxes built from
 * mesh bounds and radii scaled through every parent.
 */
#include "scene3d/Scene.h"

#include <algorithm>
#include <cmath>

namespace mvx {

namespace {

// MD2 models play at ten frames per second.
constexpr float kFramesPerSecond = 10;

struct World_Box {
  QVector3D Low, High;
};

// The eight corners of the mesh bounds are mapped through the world matrix and enclosed, so a
// rotated node still gets an axis-aligned box that holds it; a node without vertices collapses to
// its world position.
World_Box Box_Of(const Node& node) {
  const QMatrix4x4 world = node.World();
  if (!node.Shape || node.Shape->Vertices.empty()) {
    const QVector3D p = world.map(QVector3D());
    return {p, p};
  }
  const QVector3D l = node.Shape->Low, h = node.Shape->High;
  World_Box box{QVector3D(1e30f, 1e30f, 1e30f), QVector3D(-1e30f, -1e30f, -1e30f)};
  for (int c = 0; c < 8; ++c) {
    const QVector3D p =
        world.map(QVector3D(c & 1 ? h.x() : l.x(), c & 2 ? h.y() : l.y(), c & 4 ? h.z() : l.z()));
    box.Low = QVector3D(std::min(box.Low.x(), p.x()), std::min(box.Low.y(), p.y()),
                        std::min(box.Low.z(), p.z()));
    box.High = QVector3D(std::max(box.High.x(), p.x()), std::max(box.High.y(), p.y()),
                         std::max(box.High.z(), p.z()));
  }
  return box;
}

QVector3D World_Scale(const Node& node) {
  QVector3D s = node.Scale;
  // Only scales are multiplied, rotations are ignored: a node scaled 2 under a parent scaled 3 has
  // world scale 6.
  for (const Node* p = node.Parent; p != nullptr; p = p->Parent) s *= p->Scale;
  return s;
}

// Radii of the volume along the world axes: equal for a sphere, the scaled
// extents for an ellipsoid, none for a point.
QVector3D Radii_Of(const Node& node) {
  const float r = node.Shape ? node.Shape->Radius() : 0;
  const QVector3D s = World_Scale(node);
  switch (node.Volume) {
    case Collision_Volume::Point:
      return {};
    case Collision_Volume::Ellipsoid:
      if (node.Shape) {
        const QVector3D half = (node.Shape->High - node.Shape->Low) / 2;
        return half * s;
      }
      return {};
    default: {
      // Sphere, cube and faces volumes use the largest absolute scale, so the sphere holds the
      // scaled shape: scale (1, -3, 2) and radius 0.5 give 1.5.
      const float m = std::max({std::fabs(s.x()), std::fabs(s.y()), std::fabs(s.z())});
      return QVector3D(r, r, r) * m;
    }
  }
}

bool Is_Box(Collision_Volume v) {
  return v == Collision_Volume::Cube || v == Collision_Volume::Faces;
}

float Box_Distance(const World_Box& box, const QVector3D& p) {
  const QVector3D nearest(std::clamp(p.x(), box.Low.x(), box.High.x()),
                          std::clamp(p.y(), box.Low.y(), box.High.y()),
                          std::clamp(p.z(), box.Low.z(), box.High.z()));
  // A point inside the box clamps to itself and gives 0.
  return (p - nearest).length();
}

}  // namespace

Texture::~Texture() {
  // A texture never uploaded has Id 0 and queues nothing.
  if (Id != 0) Released_Textures().push_back(Id);
}

QMatrix4x4 Node::Local() const {
  QMatrix4x4 m;
  // Translate, rotate, scale in this order: a point is scaled first, then turned, then moved.
  m.translate(Position);
  m.rotate(Orientation);
  m.scale(Scale);
  return m;
}

QMatrix4x4 Node::World() const {
  QMatrix4x4 m = Local();
  // Each parent's matrix goes on the left, so the outermost parent applies last.
  for (const Node* p = Parent; p != nullptr; p = p->Parent) m = p->Local() * m;
  return m;
}

void Node::Set_Angles(const QVector3D& pitch_turn_roll) {
  Angles = pitch_turn_roll;
  Orientation = QQuaternion::fromEulerAngles(Angles);
}

void Node::Look_At(const QVector3D& world_target, const QVector3D& up) {
  QVector3D direction = world_target - World_Position();
  // With the target at the node's own position there is no direction, and the orientation is kept.
  if (direction.lengthSquared() < 1e-12f) return;
  // In the parent's frame, since the orientation is relative to it.
  if (Parent != nullptr) {
    const QMatrix4x4 inverse = Parent->World().inverted();
    direction = inverse.mapVector(direction);
  }
  QVector3D reference = up;
  // A direction parallel to up gives no plane to turn in, so +Z serves as the reference instead.
  if (QVector3D::crossProduct(direction.normalized(), reference).lengthSquared() < 1e-8f) {
    reference = QVector3D(0, 0, 1);
  }
  Orientation = QQuaternion::fromDirection(direction.normalized(), reference);
  // Angles are derived again so they stay in step with Orientation.
  Angles = Orientation.toEulerAngles();
}

Scene_3D::Scene_3D() {
  Camera.Position = QVector3D(0, 0, 5);
  Root.Kind = -1;
}

Scene_3D::~Scene_3D() = default;

void Scene_3D::Attach(Node* node, Node* parent) {
  // Detached first, so a node is never listed under two parents.
  Detach(node);
  node->Parent = parent;
  parent->Children.push_back(node);
}

void Scene_3D::Detach(Node* node) {
  if (node->Parent == nullptr) return;
  auto& siblings = node->Parent->Children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  node->Parent = nullptr;
}

void Scene_3D::Camera_Look_At(const QVector3D& world_target) {
  QVector3D direction = world_target - Camera.Position;
  if (direction.lengthSquared() < 1e-12f) return;
  QVector3D up(0, 1, 0);
  if (QVector3D::crossProduct(direction.normalized(), up).lengthSquared() < 1e-8f) {
    up = QVector3D(0, 0, -1);
  }
  // The camera looks along its -Z.
  Camera.Orientation = QQuaternion::fromDirection(-direction.normalized(), up);
  Camera.Angles = Camera.Orientation.toEulerAngles();
}

QMatrix4x4 Scene_3D::View() const {
  QMatrix4x4 m;
  m.translate(Camera.Position);
  m.rotate(Camera.Orientation);
  // The camera's parent and scale play no part in the view.
  return m.inverted();
}

bool Scene_3D::Advance(float seconds) {
  bool moved = false;
  std::vector<Node*> pending{&Root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    // Children are pushed before the skip tests, so nodes under a non-actor are still visited.
    pending.insert(pending.end(), node->Children.begin(), node->Children.end());
    if (!node->Actor || !node->Actor->Model || node->Actor->Mode == Animation_Mode::None) continue;
    Actor_State& actor = *node->Actor;
    const auto& animations = actor.Model->Animations;
    if (actor.Animation < 0 || actor.Animation >= static_cast<int>(animations.size())) continue;
    const Md2_Animation& a = animations[static_cast<std::size_t>(actor.Animation)];
    const float span = static_cast<float>(a.Last - a.First + 1);
    float frame = actor.Frame + seconds * kFramesPerSecond;
    // A loop may run up to Last + 1 so the step from Last back to First is shown; First 0, Last 9,
    // frame 10.3 becomes 0.3. Played once, 9.2 stops at 9 and the mode returns to None.
    if (frame >= a.Last + (actor.Mode == Animation_Mode::Loop ? 1.0f : 0.0f)) {
      if (actor.Mode == Animation_Mode::Loop) {
        frame = a.First + std::fmod(frame - a.First, span);
      } else {
        frame = static_cast<float>(a.Last);
        actor.Mode = Animation_Mode::None;
      }
    }
    if (frame < a.First) frame = static_cast<float>(a.First);
    actor.Frame = frame;
    // True also on the step that ends a single play, so the last frame gets one more repaint.
    moved = true;
  }
  return moved;
}

bool Volumes_Touch(const Node& a, const Node& b) {
  if (a.Volume == Collision_Volume::None || b.Volume == Collision_Volume::None) return false;
  if (Is_Box(a.Volume) && Is_Box(b.Volume)) {
    const World_Box x = Box_Of(a), y = Box_Of(b);
    // Faces that only touch count as a hit.
    return x.Low.x() <= y.High.x() && y.Low.x() <= x.High.x() && x.Low.y() <= y.High.y() &&
           y.Low.y() <= x.High.y() && x.Low.z() <= y.High.z() && y.Low.z() <= x.High.z();
  }
  if (Is_Box(a.Volume) || Is_Box(b.Volume)) {
    const Node& box = Is_Box(a.Volume) ? a : b;
    const Node& round = Is_Box(a.Volume) ? b : a;
    const QVector3D r = Radii_Of(round);
    // The round volume is taken as a sphere of its largest radius.
    return Box_Distance(Box_Of(box), round.World_Position()) <= std::max({r.x(), r.y(), r.z()});
  }
  // Spheres, ellipsoids and points: the distance against the radii along the
  // line between the centres.
  const QVector3D d = b.World_Position() - a.World_Position();
  const float length = d.length();
  // Coincident centres always touch.
  if (length < 1e-6f) return true;
  const QVector3D u = d / length;
  auto reach = [&u](const QVector3D& r) {
    if (r.isNull()) return 0.0f;
    // Radius of an axis-aligned ellipsoid along u.
    const float k = u.x() * u.x() / std::max(r.x() * r.x(), 1e-12f) +
                    u.y() * u.y() / std::max(r.y() * r.y(), 1e-12f) +
                    u.z() * u.z() / std::max(r.z() * r.z(), 1e-12f);
    // For radii (2, 1, 1) and u = (1, 0, 0), k is 0.25 and the reach is 2.
    return 1 / std::sqrt(k);
  };
  return length <= reach(Radii_Of(a)) + reach(Radii_Of(b)) + 1e-5f;
}

}  // namespace mvx
