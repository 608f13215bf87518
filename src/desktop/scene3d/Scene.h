// The scene graph of a 3D view: nodes with a transform, a material and a
// mesh, a camera that looks at a target point, one light, fog and axes.
#pragma once

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "scene3d/Geometry.h"
#include "scene3d/Md2Model.h"

namespace mvx {

enum class Collision_Volume { None, Point, Sphere, Ellipsoid, Cube, Faces };
enum class Animation_Mode { None, Play_Once, Loop };

struct Texture {
  Texture() = default;
  explicit Texture(QImage image) : Image(std::move(image)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();
  QImage Image;
  unsigned Id = 0;  // the renderer's texture, 0 until uploaded
  bool Dirty = true;
};
using Texture_Ptr = std::shared_ptr<Texture>;

struct Material {
  QVector3D Emission{0, 0, 0};
  QVector3D Diffuse{0.8f, 0.8f, 0.8f};
  float Alpha = 1;
  bool Transparent = false;
  Texture_Ptr Picture;
};

struct Actor_State {
  std::shared_ptr<Md2_Model> Model;
  int Animation = 0;
  Animation_Mode Mode = Animation_Mode::None;
  float Frame = 0;  // the frame shown, between two frames when interpolating
  bool Interpolate = true;
  Mesh_Ptr Shown;  // the frame's triangles, rebuilt when the frame moves
  float Shown_Frame = -1;
};

struct Node {
  int Number = 0;  // the 3D object number; 0 for the scene's own nodes
  int Kind = 0;
  Node* Parent = nullptr;
  std::vector<Node*> Children;

  QVector3D Position;
  QQuaternion Orientation;  // the local +Z axis is the node's direction
  QVector3D Angles;         // pitch, turn, roll as last set, in degrees
  QVector3D Scale{1, 1, 1};
  bool Visible = true;

  Mesh_Ptr Shape;
  Material Surface;
  // Lines: their points, colour and width.
  std::vector<QVector3D> Points;
  QVector3D Line_Colour{0, 0, 0};
  float Line_Width = 1;
  // Planes: size and tiling.
  float Plane_Width = 10, Plane_Height = 10, U_Tiles = 2, V_Tiles = 2;
  // Sky boxes: Top, Bottom, Left, Right, Front, Back.
  std::array<Texture_Ptr, 6> Faces;
  // Texts.
  QString Text;
  std::optional<Actor_State> Actor;
  Collision_Volume Volume = Collision_Volume::None;

  QMatrix4x4 Local() const;
  QMatrix4x4 World() const;
  QVector3D World_Position() const { return World().map(QVector3D()); }
  QVector3D Direction() const { return Orientation.rotatedVector(QVector3D(0, 0, 1)); }
  QVector3D Up() const { return Orientation.rotatedVector(QVector3D(0, 1, 0)); }
  void Set_Angles(const QVector3D& pitch_turn_roll);
  // Turns the node so that its direction points at a point of the world.
  void Look_At(const QVector3D& world_target, const QVector3D& up);
};

struct Head_Up_Text {
  QString Text;
  int X = 0, Y = 0;
};

class Scene_3D {
 public:
  Scene_3D();
  ~Scene_3D();

  Node Root;           // every 3D object hangs under it
  Node Camera;         // direction is the camera's -Z
  Node Camera_Target;  // the point the camera looks at
  QVector3D Light_Position{0, 0, 5};
  QColor Background = Qt::white;
  bool Fog = false;
  QColor Fog_Colour = Qt::white;
  float Fog_Start = 1, Fog_End = 1000;
  bool Axes = false;
  std::vector<Head_Up_Text> Texts;

  void Attach(Node* node, Node* parent);
  static void Detach(Node* node);
  void Camera_Look_At(const QVector3D& world_target);
  QMatrix4x4 View() const;
  // Advances the actors by dt seconds; true when something moved.
  bool Advance(float seconds);
};

// Bounds of the node's volume in world space for the collision test.
bool Volumes_Touch(const Node& a, const Node& b);

}  // namespace mvx
