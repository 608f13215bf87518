// Animated models in the MD2 format: every key frame of the file and the
// named animations made of consecutive frames ("run1", "run2" ... is "run").
#pragma once

#include <QString>
#include <QVector3D>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "scene3d/Geometry.h"

namespace mvx {

struct Md2_Animation {
  QString Name;
  int First = 0;
  int Last = 0;
};

struct Md2_Model {
  std::vector<std::vector<QVector3D>> Frames;   // vertex positions of each frame
  std::vector<std::array<int, 3>> Triangles;    // vertex indices
  std::vector<std::array<int, 3>> Triangle_Uv;  // texture coordinate indices
  std::vector<std::pair<float, float>> Uv;
  std::vector<Md2_Animation> Animations;

  // The triangles between frame a and frame b, t of the way (0..1).
  Mesh_Ptr Pose(int a, int b, float t) const;
};

// Null with a reason when the file is not a readable MD2 model.
std::shared_ptr<Md2_Model> Load_Md2(const std::string& path, std::string& reason);

}  // namespace mvx
