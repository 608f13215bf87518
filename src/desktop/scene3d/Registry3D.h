// The numbered 3D objects of a run and the SCENE3D views that hold them.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "scene3d/Scene.h"

namespace mvx {

struct Runtime;

// The view of a SCENE3D: renders its scene when shown, with the printed
// texts on top; its cadencer moves the actors.
class Scene_View : public QWidget {
 public:
  explicit Scene_View(QWidget* parent);
  Scene_3D Scene;
  void Changed();  // something of the scene moved: draw again

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer cadencer_;
  qint64 last_tick_ = 0;
};

inline constexpr int kKindCube = 1, kKindBox = 2, kKindSphere = 3, kKindCone = 4, kKindTorus = 5,
                     kKindCylinder = 6, kKindDodecahedron = 7, kKindTeapot = 8, kKindText = 9,
                     kKindLine = 10, kKindMesh = 11, kKindActor = 12, kKindSkyBox = 14,
                     kKindPlane = 16;

struct Record_3D {
  int Kind = 0;
  int Number = 0;
  int Child_Count = 0;
  bool Chained = false;
  int Father = 0;
  int Scene = -1;
  std::unique_ptr<Node> Object;
};

struct Registry_3D {
  std::vector<Record_3D> Records;  // 0 .. capacity
  std::array<int, 17> Kind_Counts{};

  int Capacity() const { return static_cast<int>(Records.size()) - 1; }
  bool Exists(int n) const {
    return n >= 1 && n <= Capacity() && Records[static_cast<std::size_t>(n)].Number == n;
  }
  Record_3D& Record(int n) { return Records[static_cast<std::size_t>(n)]; }
};

Registry_3D& Objects_3D();
// The view of SCENE3D n, null when n is not one.
Scene_View* View_Of(int n);
// Frees one 3D object (its node, its counts); its father loses a child.
void Delete_3D_Object(Runtime& rt, int n);
// Redraws the view that shows 3D object n.
void Changed_3D(int n);

// PRINT into a 3D view: a head-up text at (x, y) in the 3D target's view.
void Print_Head_Up(const QString& text, int x, int y);
void Clear_Head_Up_Texts();

void Install_Scene3d(Runtime& rt);

}  // namespace mvx
