// Triangle meshes of the 3D primitives, of extruded texts and of loaded
// models: flat arrays ready for the renderer's vertex buffers.
#pragma once

#include <QString>
#include <QVector3D>
#include <memory>
#include <vector>

namespace mvx {

// GL names whose owner went away, freed by the renderer when it next draws
// (only it has the context current).
std::vector<unsigned>& Released_Buffers();
std::vector<unsigned>& Released_Textures();

struct Mesh {
  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  // Per vertex: 3 position, 3 normal, 2 texture coordinates; triangles.
  std::vector<float> Vertices;
  QVector3D Low, High;  // bounding box in model space
  unsigned Buffer = 0;  // the renderer's vertex buffer, 0 until uploaded
  bool Uploaded_Dirty = true;

  std::size_t Vertex_Count() const { return Vertices.size() / 8; }
  void Add(const QVector3D& p, const QVector3D& n, float u, float v);
  void Add_Triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c);
  void Finish();         // computes the bounds
  float Radius() const;  // of the sphere around the origin that holds it
};

using Mesh_Ptr = std::shared_ptr<Mesh>;

// Shared by every object of the same shape and size.
Mesh_Ptr Cube_Mesh(float width, float height, float depth);
Mesh_Ptr Sphere_Mesh(float radius);
Mesh_Ptr Cone_Mesh(float height, float radius);
Mesh_Ptr Torus_Mesh(float major, float minor);
Mesh_Ptr Cylinder_Mesh(float height, float bottom, float top);
Mesh_Ptr Dodecahedron_Mesh();
Mesh_Ptr Teapot_Mesh();
Mesh_Ptr Plane_Mesh(float width, float height, float u_tiles, float v_tiles);
// The text's outline extruded by depth, one unit high per em.
Mesh_Ptr Text_Mesh(const QString& text, float depth);

}  // namespace mvx
