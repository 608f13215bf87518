/*
 * Builds the triangle meshes the 3D scene draws: primitive shapes, a teapot, planes and extruded
 * text. Each primitive builder hands a key and a build function to Shared, which returns the
 * cached mesh while anything still holds it and otherwise builds it with Lathe, Sweep, Quad or
 * direct Add calls. Every path ends in Mesh::Finish, which computes the bounds and marks the
 * vertices for upload. Text_Mesh skips the cache and drives the GLU tessellator, whose callbacks
 * feed a Tessellation that turns strips and fans into plain triangles. A dying Mesh only queues
 * its GL buffer name in Released_Buffers, for the renderer to free.
 */
#include "scene3d/Geometry.h"

#include <GL/glu.h>

#include <QFont>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

namespace mvx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Meshes are shared by shape and size: a thousand cubes of one size are one
// vertex buffer.
Mesh_Ptr Shared(const std::tuple<int, float, float, float, float>& key,
                const std::function<void(Mesh&)>& build) {
  // The cache holds weak pointers, so it never keeps a mesh alive. Once the last holder drops one,
  // the lock fails and the next request rebuilds it. Expired entries stay in the map, and
  // cache[key] inserts an empty entry the first time a key is seen.
  static std::map<std::tuple<int, float, float, float, float>, std::weak_ptr<Mesh>> cache;
  if (auto found = cache[key].lock()) return found;
  auto mesh = std::make_shared<Mesh>();
  build(*mesh);
  // Finish runs before the mesh is stored or returned, so every caller, first or later, gets
  // bounds already computed.
  mesh->Finish();
  cache[key] = mesh;
  return mesh;
}

// A surface of revolution about Y from a profile of (radius, height) points.
void Lathe(Mesh& m, const std::vector<std::pair<float, float>>& profile, int slices) {
  // Each point's normal comes from its two neighbours, or from itself and one neighbour at the
  // ends. For the cylinder profile (0,-y),(b,-y),(b,-y),(t,y), the first copy of (b,-y) gets the
  // cap normal (0,-1) and the second gets the side normal, which makes a hard edge. The zero-area
  // band between the copies draws nothing.
  std::vector<QVector3D> normals(profile.size());
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const auto& a = profile[i == 0 ? 0 : i - 1];
    const auto& b = profile[std::min(i + 1, profile.size() - 1)];
    // Outward normal of the profile in the (r, y) plane.
    QVector3D n(b.second - a.second, -(b.first - a.first), 0);
    // When both neighbours coincide, (dy, -dr) has zero length and the normal falls back to
    // pointing straight out from the axis.
    normals[i] = n.length() > 0 ? n.normalized() : QVector3D(1, 0, 0);
  }
  // Each pair of adjacent profile points gives two triangles per slice, so the output is (points -
  // 1) * slices * 6 vertices. For example the sphere's 17 points and 24 slices give 2304. An empty
  // or one-point profile adds nothing. U runs around the axis and V along the profile.
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < slices; ++s) {
      const float a0 = 2 * kPi * s / slices;
      const float a1 = 2 * kPi * (s + 1) / slices;
      auto point = [&](std::size_t k, float a) {
        // With x = r sin a and z = r cos a, slice angle 0 lies on +Z and angles increase towards
        // +X.
        return QVector3D(profile[k].first * std::sin(a), profile[k].second,
                         profile[k].first * std::cos(a));
      };
      auto normal = [&](std::size_t k, float a) {
        return QVector3D(normals[k].x() * std::sin(a), normals[k].y(),
                         normals[k].x() * std::cos(a));
      };
      const float u0 = static_cast<float>(s) / slices;
      const float u1 = static_cast<float>(s + 1) / slices;
      const float v0 = static_cast<float>(i) / (profile.size() - 1);
      const float v1 = static_cast<float>(i + 1) / (profile.size() - 1);
      m.Add(point(i, a0), normal(i, a0), u0, v0);
      m.Add(point(i, a1), normal(i, a1), u1, v0);
      m.Add(point(i + 1, a1), normal(i + 1, a1), u1, v1);
      m.Add(point(i, a0), normal(i, a0), u0, v0);
      m.Add(point(i + 1, a1), normal(i + 1, a1), u1, v1);
      m.Add(point(i + 1, a0), normal(i + 1, a0), u0, v1);
    }
  }
}

// A tube of radius r along a path of points.
void Sweep(Mesh& m, const std::vector<QVector3D>& path, float r0, float r1, int sides) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    auto frame = [&](std::size_t k) {
      // The tangent is taken from the neighbours on both sides, clamped at the ends. The side
      // vector is the tangent crossed with Z, and X is used instead when the tangent runs almost
      // along Z and that product nearly vanishes.
      const QVector3D t =
          (path[std::min(k + 1, path.size() - 1)] - path[k == 0 ? 0 : k - 1]).normalized();
      QVector3D side = QVector3D::crossProduct(t, QVector3D(0, 0, 1));
      if (side.length() < 1e-4f) side = QVector3D::crossProduct(t, QVector3D(1, 0, 0));
      side.normalize();
      return std::pair{side, QVector3D::crossProduct(side, t).normalized()};
    };
    const auto [s0, u0] = frame(i);
    const auto [s1, u1] = frame(i + 1);
    // The radius changes linearly by point index from r0 to r1. For the 11-point spout with r0
    // 0.13 and r1 0.05, segment 0 runs from 0.13 to 0.122.
    const float ra = r0 + (r1 - r0) * i / (path.size() - 1);
    const float rb = r0 + (r1 - r0) * (i + 1) / (path.size() - 1);
    for (int k = 0; k < sides; ++k) {
      const float a0 = 2 * kPi * k / sides;
      const float a1 = 2 * kPi * (k + 1) / sides;
      auto n = [](const QVector3D& s, const QVector3D& u, float a) {
        return s * std::cos(a) + u * std::sin(a);
      };
      const QVector3D n00 = n(s0, u0, a0), n01 = n(s0, u0, a1), n10 = n(s1, u1, a0),
                      n11 = n(s1, u1, a1);
      // Texture coordinates are only 0 or 1 at the corners of each quad, so the texture repeats
      // once per segment and side.
      m.Add(path[i] + n00 * ra, n00, 0, 0);
      m.Add(path[i + 1] + n10 * rb, n10, 0, 1);
      m.Add(path[i + 1] + n11 * rb, n11, 1, 1);
      m.Add(path[i] + n00 * ra, n00, 0, 0);
      m.Add(path[i + 1] + n11 * rb, n11, 1, 1);
      m.Add(path[i] + n01 * ra, n01, 1, 0);
    }
  }
}

void Quad(Mesh& m, const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
          const QVector3D& n, float u = 1, float v = 1) {
  // The two triangles a,b,c and a,c,d keep the order of the corners, so corners given
  // counterclockwise as seen from n face n. u and v set the texture extent at the far corners.
  m.Add(a, n, 0, 0);
  m.Add(b, n, u, 0);
  m.Add(c, n, u, v);
  m.Add(a, n, 0, 0);
  m.Add(c, n, u, v);
  m.Add(d, n, 0, v);
}

// GLU's tessellator turns the outlines of a text (with holes) into triangles.
struct Tessellation {
  // Target receives the output. Z and Normal are the current cap's depth and facing, Mode is the
  // primitive GLU last began, and Strip gathers that primitive's vertices.
  Mesh* Target = nullptr;
  float Z = 0;
  QVector3D Normal;
  GLenum Mode = GL_TRIANGLES;
  std::vector<QVector3D> Strip;
  // Owns the vertices the combine callback makes where contours cross. GLU holds pointers to them
  // until the polygon ends, so they live as long as this object.
  std::vector<std::unique_ptr<GLdouble[]>> Extra;

  void Emit(const QVector3D& p) {
    if (Mode == GL_TRIANGLES) {
      // For text the texture coordinates are simply the x and y of the position, in model units.
      Target->Add(p, Normal, p.x(), p.y());
      return;
    }
    Strip.push_back(p);
    const std::size_t k = Strip.size();
    if (k < 3) return;
    QVector3D a = Strip[k - 3], b = Strip[k - 2], c = Strip[k - 1];
    // A fan shares its first vertex, so each new vertex makes a triangle with Strip[0] and the one
    // before it.
    if (Mode == GL_TRIANGLE_FAN) a = Strip[0];
    // Every second triangle of a strip has its first two corners swapped to keep one winding. For
    // a strip v0,v1,v2,v3 the output is (v0,v1,v2) and then (v2,v1,v3).
    if (Mode == GL_TRIANGLE_STRIP && k % 2 == 0) std::swap(a, b);
    for (const QVector3D& q : {a, b, c}) Target->Add(q, Normal, q.x(), q.y());
  }
};

}  // namespace

std::vector<unsigned>& Released_Buffers() {
  // Never destroyed: meshes held by other statics may go after it.
  static auto* names = new std::vector<unsigned>;
  return *names;
}

std::vector<unsigned>& Released_Textures() {
  // Never destroyed: meshes held by other statics may go after it.
  static auto* names = new std::vector<unsigned>;
  return *names;
}

Mesh::~Mesh() {
  // Only meshes that were uploaded queue a name. The name is queued rather than deleted because
  // the destructor may run without the GL context current.
  if (Buffer != 0) Released_Buffers().push_back(Buffer);
}

void Mesh::Add(const QVector3D& p, const QVector3D& n, float u, float v) {
  // Always eight floats in the layout the header gives, so Vertices.size() stays a multiple of 8.
  Vertices.insert(Vertices.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), u, v});
}

void Mesh::Add_Triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c) {
  // QVector3D::normal(a, b, c) is the normalised cross product of b - a and c - a, so
  // counterclockwise corners face the viewer. The texture corners are fixed at (0,0), (1,0) and
  // (0,1).
  const QVector3D n = QVector3D::normal(a, b, c);
  Add(a, n, 0, 0);
  Add(b, n, 1, 0);
  Add(c, n, 0, 1);
}

void Mesh::Finish() {
  // An empty mesh gets a zero box at the origin instead of leaving the old bounds.
  if (Vertices.empty()) {
    Low = High = QVector3D();
    return;
  }
  Low = High = QVector3D(Vertices[0], Vertices[1], Vertices[2]);
  // Positions sit at every eighth float, so the step of 8 skips normals and texture coordinates.
  for (std::size_t i = 0; i < Vertices.size(); i += 8) {
    const QVector3D p(Vertices[i], Vertices[i + 1], Vertices[i + 2]);
    Low = QVector3D(std::min(Low.x(), p.x()), std::min(Low.y(), p.y()), std::min(Low.z(), p.z()));
    High =
        QVector3D(std::max(High.x(), p.x()), std::max(High.y(), p.y()), std::max(High.z(), p.z()));
  }
  // Setting this tells the renderer to send the vertices to the buffer again, so a rebuilt mesh is
  // re-uploaded.
  Uploaded_Dirty = true;
}

// Distance of the farthest vertex from the model origin, not from the box centre; 0 for an empty
// mesh.
float Mesh::Radius() const {
  float r = 0;
  for (std::size_t i = 0; i < Vertices.size(); i += 8) {
    r = std::max(r, QVector3D(Vertices[i], Vertices[i + 1], Vertices[i + 2]).length());
  }
  return r;
}

Mesh_Ptr Cube_Mesh(float w, float h, float d) {
  // The sizes are full extents centred on the origin, so a 2x2x2 cube spans -1..1. Six quads give
  // 36 vertices.
  return Shared({1, w, h, d, 0}, [=](Mesh& m) {
    const float x = w / 2, y = h / 2, z = d / 2;
    Quad(m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
    Quad(m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
    Quad(m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});
    Quad(m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
    Quad(m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});
    Quad(m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
  });
}

Mesh_Ptr Sphere_Mesh(float radius) {
  return Shared({3, radius, 0, 0, 0}, [=](Mesh& m) {
    std::vector<std::pair<float, float>> profile;
    constexpr int kStacks = 16;
    // The profile runs from the bottom pole (0,-r) at i = 0 to the top pole (0,r) at i = 16, which
    // gives 17 points.
    for (int i = 0; i <= kStacks; ++i) {
      const float a = kPi * i / kStacks;
      profile.emplace_back(radius * std::sin(a), -radius * std::cos(a));
    }
    Lathe(m, profile, 24);
  });
}

Mesh_Ptr Cone_Mesh(float height, float radius) {
  // Same key as Cylinder_Mesh(height, radius, 0), so a cone and a cylinder with a zero top share
  // one mesh.
  return Cylinder_Mesh(height, radius, 0);
}

Mesh_Ptr Cylinder_Mesh(float height, float bottom, float top) {
  return Shared({6, height, bottom, top, 0}, [=](Mesh& m) {
    const float y = height / 2;
    // The bottom and top discs close through radius-0 end points, and the duplicated rim points
    // give sharp edges at the caps.
    Lathe(m, {{0, -y}, {bottom, -y}, {bottom, -y}, {top, y}, {top, y}, {0, y}}, 24);
  });
}

Mesh_Ptr Torus_Mesh(float major, float minor) {
  return Shared({5, major, minor, 0, 0}, [=](Mesh& m) {
    constexpr int kRings = 32, kSides = 16;
    for (int i = 0; i < kRings; ++i) {
      for (int j = 0; j < kSides; ++j) {
        auto vertex = [&](int a, int b) {
          const float u = 2 * kPi * a / kRings, v = 2 * kPi * b / kSides;
          // The ring lies in the XY plane around the Z axis. Its centre line is at distance major
          // and the tube has radius minor.
          const QVector3D centre(major * std::cos(u), major * std::sin(u), 0);
          const QVector3D n(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
          m.Add(centre + n * minor, n, static_cast<float>(a) / kRings,
                static_cast<float>(b) / kSides);
        };
        // The commas only sequence the calls. Each cell adds two triangles, so the mesh has 32 *
        // 16 * 6 = 3072 vertices.
        vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1);
        vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1);
      }
    }
  });
}

Mesh_Ptr Dodecahedron_Mesh() {
  return Shared({7, 0, 0, 0, 0}, [](Mesh& m) {
    const float p = std::numbers::phi_v<float>, q = 1 / p;
    std::vector<QVector3D> corners;
    // Eight cube corners (±1,±1,±1) plus the twelve cyclic (0, ±1/φ, ±φ) make the 20 corners. All
    // of them lie √3 from the centre, since 1/φ² + φ² = 3.
    for (int s = 0; s < 8; ++s) {
      corners.emplace_back(s & 1 ? 1 : -1, s & 2 ? 1 : -1, s & 4 ? 1 : -1);
    }
    for (int s = 0; s < 4; ++s) {
      const float a = s & 1 ? q : -q, b = s & 2 ? p : -p;
      corners.emplace_back(0, a, b);
      corners.emplace_back(a, b, 0);
      corners.emplace_back(b, 0, a);
    }
    // The twelve faces sit around the directions of an icosahedron's corners.
    std::vector<QVector3D> faces;
    for (int s = 0; s < 4; ++s) {
      const float a = s & 1 ? 1 : -1, b = s & 2 ? p : -p;
      faces.emplace_back(0, b, a);
      faces.emplace_back(b, a, 0);
      faces.emplace_back(a, 0, b);
    }
    // Dividing by √3 puts every corner at distance 1 from the origin.
    const float scale = 1 / std::sqrt(3.0f);
    for (const QVector3D& axis : faces) {
      const QVector3D n = axis.normalized();
      std::vector<QVector3D> ring;
      float best = -1e9f;
      // The corners with the greatest projection on the face axis, within 1e-3 of the maximum,
      // form that face's ring.
      for (const QVector3D& c : corners) best = std::max(best, QVector3D::dotProduct(c, n));
      for (const QVector3D& c : corners) {
        if (QVector3D::dotProduct(c, n) > best - 1e-3f) ring.push_back(c * scale);
      }
      const QVector3D centre = n * best * scale;
      const QVector3D x = (ring[0] - centre).normalized();
      const QVector3D y = QVector3D::crossProduct(n, x);
      // The ring is sorted by angle in the face's own basis (x towards the first corner, y = n ×
      // x), which orders it counterclockwise as seen from outside.
      std::sort(ring.begin(), ring.end(), [&](const QVector3D& a, const QVector3D& b) {
        return std::atan2(QVector3D::dotProduct(a - centre, y),
                          QVector3D::dotProduct(a - centre, x)) <
               std::atan2(QVector3D::dotProduct(b - centre, y),
                          QVector3D::dotProduct(b - centre, x));
      });
      // Each face is a fan of triangles from its centre, so 12 faces of 5 triangles give 180
      // vertices.
      for (std::size_t k = 0; k < ring.size(); ++k) {
        const QVector3D& a = ring[k];
        const QVector3D& b = ring[(k + 1) % ring.size()];
        m.Add(centre, n, 0.5f, 0.5f);
        m.Add(a, n, 0.5f + 0.5f * QVector3D::dotProduct(a - centre, x),
              0.5f + 0.5f * QVector3D::dotProduct(a - centre, y));
        m.Add(b, n, 0.5f + 0.5f * QVector3D::dotProduct(b - centre, x),
              0.5f + 0.5f * QVector3D::dotProduct(b - centre, y));
      }
    }
  });
}

Mesh_Ptr Teapot_Mesh() {
  return Shared({8, 0, 0, 0, 0}, [](Mesh& m) {
    // Body and lid turned about Y, a spout and a handle swept as tubes.
    Lathe(m,
          {{0, -0.5f},
           {0.45f, -0.5f},
           {0.62f, -0.38f},
           {0.7f, -0.15f},
           {0.68f, 0.08f},
           {0.58f, 0.25f},
           {0.45f, 0.33f},
           {0.4f, 0.36f},
           {0.3f, 0.42f},
           {0.12f, 0.47f},
           {0.05f, 0.5f},
           {0.09f, 0.58f},
           {0.04f, 0.64f},
           {0, 0.65f}},
          32);
    std::vector<QVector3D> spout, handle;
    for (int i = 0; i <= 10; ++i) {
      const float t = i / 10.0f;
      // The spout's centre line runs in the z = 0 plane from (0.6, -0.15) at t = 0 to (1.05, 0.45)
      // at t = 1.
      spout.emplace_back(0.6f + 0.45f * t, -0.15f + 0.45f * t * t + 0.15f * t, 0);
    }
    for (int i = 0; i <= 16; ++i) {
      const float a = -kPi / 2 + kPi * i / 16;
      // Half a circle bulging towards -X. It goes from (-0.62, 0.31) at the start through (-0.9,
      // 0.05) to (-0.62, -0.21).
      handle.emplace_back(-0.62f - 0.28f * std::cos(a), 0.05f - 0.26f * std::sin(a), 0);
    }
    // Each tube is open at both ends.
    Sweep(m, spout, 0.13f, 0.05f, 12);
    Sweep(m, handle, 0.05f, 0.05f, 10);
  });
}

Mesh_Ptr Plane_Mesh(float width, float height, float u_tiles, float v_tiles) {
  return Shared({16, width, height, u_tiles, v_tiles}, [=](Mesh& m) {
    // A grid of cells rather than one quad: fog and light are worked out at
    // the corners, and a floor reaching far away must not take the colour
    // of its far corners everywhere.
    constexpr int kCells = 32;
    for (int i = 0; i < kCells; ++i) {
      for (int j = 0; j < kCells; ++j) {
        // The plane lies in XY at z = 0, centred on the origin, with cell edges at width * (i/32 -
        // 0.5).
        const float x0 = width * (static_cast<float>(i) / kCells - 0.5f);
        const float x1 = width * (static_cast<float>(i + 1) / kCells - 0.5f);
        const float y0 = height * (static_cast<float>(j) / kCells - 0.5f);
        const float y1 = height * (static_cast<float>(j + 1) / kCells - 0.5f);
        // The tile counts scale the texture coordinates. With u_tiles 4, cell i spans u from i/8
        // to (i+1)/8, so the texture repeats four times.
        const float u0 = u_tiles * i / kCells, u1 = u_tiles * (i + 1) / kCells;
        const float v0 = v_tiles * j / kCells, v1 = v_tiles * (j + 1) / kCells;
        // Both sides, so a plane is seen from behind too.
        for (const float side : {1.0f, -1.0f}) {
          const QVector3D n(0, 0, side);
          // The back face swaps x0 and x1 so its triangles turn counterclockwise seen from -Z. u
          // swaps along with x, so each point keeps its texture coordinate on both faces.
          const QVector3D a(side > 0 ? x0 : x1, y0, 0), b(side > 0 ? x1 : x0, y0, 0),
              c(side > 0 ? x1 : x0, y1, 0), d(side > 0 ? x0 : x1, y1, 0);
          const float ua = side > 0 ? u0 : u1, ub = side > 0 ? u1 : u0;
          m.Add(a, n, ua, v0), m.Add(b, n, ub, v0), m.Add(c, n, ub, v1);
          m.Add(a, n, ua, v0), m.Add(c, n, ub, v1), m.Add(d, n, ua, v1);
        }
      }
    }
  });
}

Mesh_Ptr Text_Mesh(const QString& text, float depth) {
  // Not cached: each call builds a new mesh.
  auto mesh = std::make_shared<Mesh>();
  QFont font(QStringLiteral("Sans"));
  // A 100-pixel font times the 0.01 scale gives one unit per em.
  font.setPixelSize(100);
  QPainterPath path;
  path.addText(0, 0, font, text);
  // One unit per em, Y up, centred on the origin.
  const QRectF box = path.boundingRect();
  const float scale = 0.01f;
  const QPointF centre = box.center();
  const QList<QPolygonF> outlines = path.toSubpathPolygons();
  auto to_3d = [&](const QPointF& p, float z) {
    return QVector3D(static_cast<float>(p.x() - centre.x()) * scale,
                     static_cast<float>(centre.y() - p.y()) * scale, z);
  };
  Tessellation cap;
  cap.Target = mesh.get();
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA,
                  reinterpret_cast<void (*)()>(+[](GLenum mode, void* d) {
                    auto* t = static_cast<Tessellation*>(d);
                    t->Mode = mode;
                    t->Strip.clear();
                  }));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void (*)()>(+[](void* v, void* d) {
                    auto* p = static_cast<GLdouble*>(v);
                    auto* t = static_cast<Tessellation*>(d);
                    // The vertex pointer GLU hands back is the address given to gluTessVertex,
                    // which points into points, or one of the Extra copies.
                    t->Emit(QVector3D(static_cast<float>(p[0]), static_cast<float>(p[1]), t->Z));
                  }));
  gluTessCallback(
      tess, GLU_TESS_COMBINE_DATA,
      reinterpret_cast<void (*)()>(+[](GLdouble c[3], void* [4], GLfloat[4], void** out, void* d) {
        auto* t = static_cast<Tessellation*>(d);
        // Only the crossing position is kept; the neighbour data and weights are ignored.
        t->Extra.emplace_back(new GLdouble[3]{c[0], c[1], c[2]});
        *out = t->Extra.back().get();
      }));
  // With the odd winding rule, an inner contour such as the hole of an O cuts out of the outer
  // one.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  for (const float z : {depth / 2, -depth / 2}) {
    cap.Z = z;
    cap.Normal = QVector3D(0, 0, z > 0 ? 1 : -1);
    // These coordinates must stay in place until gluTessEndPolygon, because GLU keeps pointers to
    // them. They are therefore all built before the polygon begins and are never resized during
    // it.
    std::vector<std::vector<GLdouble>> points;
    for (const QPolygonF& outline : outlines) {
      std::vector<GLdouble> coords;
      for (const QPointF& p : outline) {
        const QVector3D q = to_3d(p, z);
        coords.insert(coords.end(), {q.x(), q.y(), q.z()});
      }
      points.push_back(std::move(coords));
    }
    // The tessellator's normal follows the cap, so the triangles it returns wind counterclockwise
    // as seen from +Z on the front cap and from -Z on the back one.
    gluTessNormal(tess, 0, 0, cap.Normal.z());
    gluTessBeginPolygon(tess, &cap);
    for (auto& coords : points) {
      gluTessBeginContour(tess);
      for (std::size_t i = 0; i < coords.size(); i += 3)
        gluTessVertex(tess, &coords[i], &coords[i]);
      gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
  }
  gluDeleteTess(tess);
  // The sides of the extrusion.
  for (const QPolygonF& outline : outlines) {
    // Each edge of an outline becomes one quad joining the front and back caps at ±depth/2, lit
    // with that quad's own flat normal.
    for (int i = 0; i + 1 < outline.size(); ++i) {
      const QVector3D a = to_3d(outline[i], depth / 2), b = to_3d(outline[i + 1], depth / 2);
      const QVector3D c = to_3d(outline[i + 1], -depth / 2), d = to_3d(outline[i], -depth / 2);
      const QVector3D n = QVector3D::normal(a, b, c);
      Quad(*mesh, a, b, c, d, n);
    }
  }
  mesh->Finish();
  return mesh;
}

}  // namespace mvx
