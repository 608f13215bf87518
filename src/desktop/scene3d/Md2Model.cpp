/*
 * Reads an MD2 file whole into memory, checks its header, counts and offsets, and decodes its
 * texture coordinates, triangles and per-frame vertex positions into an Md2_Model. Consecutive
 * frames whose names match once their trailing digits are dropped are grouped into animations.
 * Pose then blends two decoded frames into a new Mesh for drawing. Each read from the buffer goes
 * through Read, which checks that the bytes lie inside it.
 */
#include "scene3d/Md2Model.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mvx {

namespace {

// A 4-byte tag followed by int32 fields in file order. It is filled by a raw byte copy, so the
// fields take the host's byte order.
struct Header {
  char Ident[4];
  int32_t Version, Skin_Width, Skin_Height, Frame_Size, Skins, Vertices, Uvs, Triangles, Commands,
      Frames, Skins_At, Uvs_At, Triangles_At, Frames_At, Commands_At, End_At;
};

template <typename T>
bool Read(const std::vector<char>& data, std::size_t at, T& out) {
  // Comparing at with the size first keeps size() - at from wrapping. On failure out is left as it
  // was.
  if (at > data.size() || data.size() - at < sizeof(T)) return false;
  std::memcpy(&out, data.data() + at, sizeof(T));
  return true;
}

QString Animation_Name(const char* raw) {
  // Takes up to 16 bytes, stopping at the first NUL, so a name filling all 16 bytes needs no
  // terminator. For example "run012" becomes "run".
  QString name = QString::fromLatin1(raw, static_cast<int>(strnlen(raw, 16)));
  while (!name.isEmpty() && name.back().isDigit()) name.chop(1);
  return name;
}

}  // namespace

std::shared_ptr<Md2_Model> Load_Md2(const std::string& path, std::string& reason) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return reason = "Cannot open file " + path, nullptr;
  // Nothing is read from the file after this; every step below works on the buffer.
  const std::vector<char> data{std::istreambuf_iterator<char>(file), {}};
  Header h{};
  // A file shorter than the header fails Read and is rejected here together with a wrong tag or
  // version.
  if (!Read(data, 0, h) || std::memcmp(h.Ident, "IDP2", 4) != 0 || h.Version != 8) {
    return reason = path + " is not an MD2 model", nullptr;
  }
  // Counts bounded by what the format allows, offsets inside the file.
  const auto inside = [&](int32_t at, int64_t count, int64_t size) {
    // The sum is worked in 64 bits so count * size cannot overflow. For example, at 100 with 3
    // triangles of 12 bytes needs a file of at least 136 bytes.
    return at >= 0 && count >= 0 &&
           static_cast<int64_t>(at) + count * size <= static_cast<int64_t>(data.size());
  };
  if (h.Vertices <= 0 || h.Vertices > 65536 || h.Frames <= 0 || h.Frames > 65536 ||
      h.Triangles < 0 || h.Triangles > 1 << 20 || h.Uvs < 0 || h.Uvs > 1 << 20 ||
      h.Frame_Size < 40 + 4 * h.Vertices || !inside(h.Frames_At, h.Frames, h.Frame_Size) ||
      !inside(h.Triangles_At, h.Triangles, 12) || !inside(h.Uvs_At, h.Uvs, 4)) {
    return reason = path + " is a damaged MD2 model", nullptr;
  }
  auto model = std::make_shared<Md2_Model>();
  // A zero or negative skin size becomes 1 so the division below stays finite.
  const float width = h.Skin_Width > 0 ? static_cast<float>(h.Skin_Width) : 1;
  const float height = h.Skin_Height > 0 ? static_cast<float>(h.Skin_Height) : 1;
  for (int i = 0; i < h.Uvs; ++i) {
    int16_t st[2];
    // The range check above already covers this read, so its result is not tested. t is flipped:
    // st (64, 32) on a 256x128 skin gives (0.25, 0.75).
    Read(data, static_cast<std::size_t>(h.Uvs_At) + 4 * i, st);
    model->Uv.emplace_back(st[0] / width, 1 - st[1] / height);
  }
  for (int i = 0; i < h.Triangles; ++i) {
    uint16_t v[6];
    // Each 12-byte triangle holds three vertex indices followed by three texture-coordinate
    // indices.
    Read(data, static_cast<std::size_t>(h.Triangles_At) + 12 * i, v);
    // A bad vertex index rejects the whole model. A bad texture index only becomes -1, which Pose
    // draws at (0,0).
    if (v[0] >= h.Vertices || v[1] >= h.Vertices || v[2] >= h.Vertices) {
      return reason = path + " is a damaged MD2 model", nullptr;
    }
    model->Triangles.push_back({v[0], v[1], v[2]});
    model->Triangle_Uv.push_back(
        {v[3] < h.Uvs ? v[3] : -1, v[4] < h.Uvs ? v[4] : -1, v[5] < h.Uvs ? v[5] : -1});
  }
  for (int f = 0; f < h.Frames; ++f) {
    const std::size_t at =
        static_cast<std::size_t>(h.Frames_At) + static_cast<std::size_t>(h.Frame_Size) * f;
    float scale[3], move[3];
    char name[16];
    Read(data, at, scale);
    Read(data, at + 12, move);
    Read(data, at + 24, name);
    std::vector<QVector3D> points;
    points.reserve(static_cast<std::size_t>(h.Vertices));
    for (int v = 0; v < h.Vertices; ++v) {
      uint8_t packed[4];
      // Three position bytes and one byte this loader ignores. Each byte becomes byte * scale +
      // offset: 128 with scale 0.5 and offset -32 gives 32.
      Read(data, at + 40 + 4 * static_cast<std::size_t>(v), packed);
      // The format is Z-up; the scene is Y-up.
      const float x = packed[0] * scale[0] + move[0];
      const float y = packed[1] * scale[1] + move[1];
      const float z = packed[2] * scale[2] + move[2];
      // Writing (x, z, -y) turns the file's Z-up coordinates into the scene's Y-up ones.
      points.emplace_back(x, z, -y);
    }
    model->Frames.push_back(std::move(points));
    const QString animation = Animation_Name(name);
    // Only a run of adjacent frames joins one animation. A name that returns after another name
    // starts a second animation with the same name. First and Last are both inclusive.
    if (model->Animations.empty() || model->Animations.back().Name != animation) {
      model->Animations.push_back({animation, f, f});
    } else {
      model->Animations.back().Last = f;
    }
  }
  return model;
}

// a and b must be valid frame indices, since nothing here checks them. t = 0 gives frame a, t = 1
// frame b, and 0.5 the midpoint.
Mesh_Ptr Md2_Model::Pose(int a, int b, float t) const {
  auto mesh = std::make_shared<Mesh>();
  const auto& fa = Frames[static_cast<std::size_t>(a)];
  const auto& fb = Frames[static_cast<std::size_t>(b)];
  // Each triangle adds three vertices of eight floats.
  mesh->Vertices.reserve(Triangles.size() * 24);
  for (std::size_t i = 0; i < Triangles.size(); ++i) {
    QVector3D p[3];
    for (int k = 0; k < 3; ++k) {
      const auto v = static_cast<std::size_t>(Triangles[i][k]);
      p[k] = fa[v] + (fb[v] - fa[v]) * t;
    }
    // MD2 triangles wind clockwise.
    const QVector3D n = QVector3D::normal(p[0], p[2], p[1]);
    // Emitting the corners in the order 0, 2, 1, and taking the normal in that same order, makes
    // the clockwise file triangles face outwards counterclockwise. Each triangle gets one flat
    // normal.
    for (const int k : {0, 2, 1}) {
      const int uv = Triangle_Uv[i][k];
      const auto [u, w] = uv >= 0 ? Uv[static_cast<std::size_t>(uv)] : std::pair{0.0f, 0.0f};
      mesh->Add(p[k], n, u, w);
    }
  }
  mesh->Finish();
  return mesh;
}

}  // namespace mvx
