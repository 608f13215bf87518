/*
 * Renders a Scene_3D offscreen with fixed-function OpenGL and returns the pixels as a QImage,
 * through one EGL context that is made lazily and kept for the whole program. Render_Scene binds
 * that context's framebuffer, deletes the GL names queued in Released_Buffers and
 * Released_Textures, and resets the g_applied cache. It then sets the projection, light and fog,
 * and flattens the visible node tree into Items with Collect. Kind-14 nodes become sky boxes drawn
 * first around the camera; the other items are split into opaque ones, grouped by picture and
 * shape, and transparent ones, sorted from far to near. Draw_Item, Apply_Material and Draw_Mesh
 * share g_applied so that repeated material and buffer calls are skipped within one frame, and
 * textures and meshes are uploaded only when their dirty flags are set.
 */
#define GL_GLEXT_PROTOTYPES
#include "scene3d/SceneRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "scene3d/Scene.h"

namespace mvx {

namespace {

// Vertical angle in degrees for QMatrix4x4::perspective, with the near and far clip distances. The
// sky cube's corners lie 5000 × √3 ≈ 8660 from the camera, inside kFar, so no part of the cube is
// clipped away.
constexpr float kFieldOfView = 45;
constexpr float kNear = 0.05f;
constexpr float kFar = 20000;
constexpr float kSkyHalf = 5000;

// Owns the EGL display and context, plus one framebuffer with colour and depth renderbuffers sized
// by Bind; Failure holds the reason whenever Ready() is false.
struct Gl_Context {
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLContext Context = EGL_NO_CONTEXT;
  std::string Failure;
  GLuint Frame = 0, Colour = 0, Depth = 0;
  int Width = 0, Height = 0;

  // Each failing step records Failure and returns early, leaving Context at EGL_NO_CONTEXT so that
  // Ready() reports false and Render_Scene falls back to a blank picture.
  Gl_Context() {
    auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_display == nullptr) {
      Failure = "EGL has no platform displays";
      return;
    }
    // The surfaceless platform needs no window or pbuffer; all drawing goes to the framebuffer
    // object that Bind creates.
    Display = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (Display == EGL_NO_DISPLAY || !eglInitialize(Display, &major, &minor)) {
      Failure = "no surfaceless EGL display (Mesa's EGL is needed)";
      // Reset so that a display which failed to initialise is not kept.
      Display = EGL_NO_DISPLAY;
      return;
    }
    eglBindAPI(EGL_OPENGL_API);
    const EGLint config_wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // count stays 0 when no config matches, and the context is then created without a config
    // (EGL_NO_CONFIG_KHR).
    eglChooseConfig(Display, config_wanted, &config, 1, &count);
    // A compatibility context: the fixed-function lights, materials and fog.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                 EGL_NONE};
    Context = eglCreateContext(Display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                               attributes);
    if (Context == EGL_NO_CONTEXT) {
      Failure = "no OpenGL 2.1 context";
      return;
    }
    // Current with no surfaces at all, so nothing can be drawn until Bind attaches a framebuffer.
    if (!eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context)) {
      Failure = "the OpenGL context cannot be made current";
      // Clearing Context makes Ready() false even though a context was created.
      Context = EGL_NO_CONTEXT;
    }
  }

  bool Ready() const { return Context != EGL_NO_CONTEXT; }

  // The context is made current on every call. A framebuffer of the same size is only rebound;
  // otherwise the names are generated once and both renderbuffers get new storage. For example,
  // 640×480 twice only rebinds, and then 800×600 reallocates both buffers.
  void Bind(int width, int height) {
    eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context);
    if (Frame != 0 && width == Width && height == Height) {
      glBindFramebuffer(GL_FRAMEBUFFER, Frame);
      return;
    }
    if (Frame == 0) {
      glGenFramebuffers(1, &Frame);
      glGenRenderbuffers(1, &Colour);
      glGenRenderbuffers(1, &Depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, Frame);
    glBindRenderbuffer(GL_RENDERBUFFER, Colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Colour);
    glBindRenderbuffer(GL_RENDERBUFFER, Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
    Width = width;
    Height = height;
  }
};

// A function-local static, built on the first call from OpenGL_Available or Render_Scene; C++
// makes that first initialisation happen once.
Gl_Context& Context() {
  static Gl_Context context;
  return context;
}

// The state last given to OpenGL: objects that share it skip the calls.
struct Applied {
  // Last is the material whose values were sent most recently, compared by value in
  // Apply_Material; Buffer is the array buffer currently bound with its pointers set. Render_Scene
  // resets both before drawing, so nothing from an earlier frame causes a call to be skipped.
  const Material* Last = nullptr;
  unsigned Buffer = 0;
};
Applied g_applied;

// Deletes the buffer and texture names queued elsewhere; it runs right after Bind, because
// glDelete* acts on the current context.
void Free_Released() {
  auto& buffers = Released_Buffers();
  if (!buffers.empty()) {
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    buffers.clear();
  }
  auto& textures = Released_Textures();
  if (!textures.empty()) {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    textures.clear();
  }
}

// The name is generated on first use, and pixels are uploaded only while Dirty. The image is
// mirrored because QImage rows start at the top while OpenGL's texture rows start at the bottom.
// Mipmaps are built because the minifying filter samples them; the repeat wrap set here is
// replaced by clamping for sky faces.
void Bind_Texture(Texture& texture) {
  if (texture.Id == 0) glGenTextures(1, &texture.Id);
  glBindTexture(GL_TEXTURE_2D, texture.Id);
  if (texture.Dirty) {
    const QImage image = texture.Image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.constBits());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    texture.Dirty = false;
  }
}

// Vertices are interleaved as 8 floats: position at byte 0, normal at byte 12 and texture
// coordinates at byte 24, with a stride of 32 bytes. Binding and pointer setup are skipped when
// this buffer is already bound and has nothing new to upload; an empty mesh returns before any
// buffer name is made.
void Draw_Mesh(Mesh& mesh) {
  if (mesh.Vertices.empty()) return;
  if (mesh.Buffer == 0) glGenBuffers(1, &mesh.Buffer);
  if (g_applied.Buffer != mesh.Buffer || mesh.Uploaded_Dirty) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Buffer);
    g_applied.Buffer = mesh.Buffer;
    if (mesh.Uploaded_Dirty) {
      // The size is in bytes: 3 vertices are 24 floats, which is 96 bytes.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(float)),
                   mesh.Vertices.data(), GL_STATIC_DRAW);
      mesh.Uploaded_Dirty = false;
    }
    constexpr GLsizei kStride = 8 * sizeof(float);
    glVertexPointer(3, GL_FLOAT, kStride, nullptr);
    glNormalPointer(GL_FLOAT, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glTexCoordPointer(2, GL_FLOAT, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.Vertex_Count()));
}

// A visible node with its world matrix and its depth in front of the camera, which orders the
// transparent items.
struct Item {
  Node* Object;
  QMatrix4x4 World;
  float Depth;
};

// Depth first, each parent before its children. A hidden node's whole subtree is skipped because
// the recursion comes after the continue. The root itself is never added; its Local() matrix is
// passed in as the parent.
void Collect(Node& node, const QMatrix4x4& parent, const QMatrix4x4& view, std::vector<Item>& out) {
  for (Node* child : node.Children) {
    if (!child->Visible) continue;
    const QMatrix4x4 world = parent * child->Local();
    // The node's origin is mapped into eye space, which looks down −z, so negating z makes farther
    // nodes larger: eye z = −30 gives Depth 30.
    out.push_back({child, world, -(view * world).map(QVector3D()).z()});
    Collect(*child, world, view, out);
  }
}

// Compares exactly the fields that Apply_Material sends; Picture compares equal only for the same
// texture object.
bool Same_Material(const Material& a, const Material& b) {
  return a.Emission == b.Emission && a.Diffuse == b.Diffuse && a.Alpha == b.Alpha &&
         a.Picture == b.Picture;
}

// Ambient is a fixed 0.2 grey and specular is black; Alpha goes into ambient and diffuse so that
// blending can use it.
void Apply_Material(const Material& m) {
  if (g_applied.Last != nullptr && Same_Material(*g_applied.Last, m)) return;
  // Stores an address, which is compared only during this frame and then reset by Render_Scene.
  g_applied.Last = &m;
  const float ambient[] = {0.2f, 0.2f, 0.2f, m.Alpha};
  const float diffuse[] = {m.Diffuse.x(), m.Diffuse.y(), m.Diffuse.z(), m.Alpha};
  const float emission[] = {m.Emission.x(), m.Emission.y(), m.Emission.z(), 1};
  const float specular[] = {0, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  // With no picture, or an empty image, texturing is off and the material colours show alone;
  // otherwise GL_MODULATE multiplies the texture by the lit colour.
  if (m.Picture && !m.Picture->Image.isNull()) {
    glEnable(GL_TEXTURE_2D);
    Bind_Texture(*m.Picture);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

// An unlit line strip that needs at least two points. Last is cleared because texturing is
// switched off here, so the next Apply_Material must send its state again.
void Draw_Line(const Node& line) {
  if (line.Points.size() < 2) return;
  g_applied.Last = nullptr;
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glLineWidth(line.Line_Width);
  // The line takes its alpha from the surface that the transparent statement sets.
  glColor4f(line.Line_Colour.x(), line.Line_Colour.y(), line.Line_Colour.z(), line.Surface.Alpha);
  glBegin(GL_LINE_STRIP);
  for (const QVector3D& p : line.Points) glVertex3f(p.x(), p.y(), p.z());
  glEnd();
  // Width and lighting go back to their defaults for the items drawn after this one.
  glLineWidth(1);
  glEnable(GL_LIGHTING);
}

// The cube is centred on the camera, so it moves with the camera and is never reached. With depth
// writes off, everything drawn afterwards covers it. Fog is switched off here and is configured
// only after the sky boxes have been drawn.
void Draw_Sky_Box(const Node& sky, const QVector3D& centre) {
  g_applied.Last = nullptr;
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDepthMask(GL_FALSE);
  glPushMatrix();
  glTranslatef(centre.x(), centre.y(), centre.z());
  const float s = kSkyHalf;
  // Top, Bottom, Left, Right, Front, Back: corners seen from inside.
  const float faces[6][4][3] = {
      {{-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s}},
      {{-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, -s, -s}},
      {{-s, -s, s}, {-s, -s, -s}, {-s, s, -s}, {-s, s, s}},
      {{s, -s, -s}, {s, -s, s}, {s, s, s}, {s, s, -s}},
      {{-s, -s, -s}, {s, -s, -s}, {s, s, -s}, {-s, s, -s}},
      {{s, -s, s}, {-s, -s, s}, {-s, s, s}, {s, s, s}},
  };
  // One texture corner for each of a face's four corners, in the same order.
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int f = 0; f < 6; ++f) {
    const Texture_Ptr& face = sky.Faces[static_cast<std::size_t>(f)];
    // A missing or empty face is skipped, so the background colour shows there.
    if (!face || face->Image.isNull()) continue;
    glEnable(GL_TEXTURE_2D);
    Bind_Texture(*face);
    // Clamping replaces Bind_Texture's repeat, so linear filtering does not blend in the opposite
    // edge at the cube's seams.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
      glTexCoord2f(uv[k][0], uv[k][1]);
      glVertex3fv(faces[f][k]);
    }
    glEnd();
  }
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
  glEnable(GL_LIGHTING);
}

void Draw_Axes() {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xCCCC);
  glBegin(GL_LINES);
  const float l = 1000;
  glColor3f(1, 0, 0), glVertex3f(-l, 0, 0), glVertex3f(l, 0, 0);
  glColor3f(0, 0.6f, 0), glVertex3f(0, -l, 0), glVertex3f(0, l, 0);
  glColor3f(0, 0, 1), glVertex3f(0, 0, -l), glVertex3f(0, 0, l);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glEnable(GL_LIGHTING);
}

// Loads view × world as the modelview. Kind-10 nodes go to Draw_Line without a material. An actor
// is posed again only when nothing is shown yet or its frame has changed since the last pose.
void Draw_Item(const Item& item, const QMatrix4x4& view) {
  Node& node = *item.Object;
  const QMatrix4x4 model_view = view * item.World;
  glLoadMatrixf(model_view.constData());
  if (node.Kind == 10) return Draw_Line(node);
  Apply_Material(node.Surface);
  if (node.Actor && node.Actor->Model) {
    Actor_State& actor = *node.Actor;
    if (!actor.Shown || actor.Shown_Frame != actor.Frame) {
      const auto& model = *actor.Model;
      const int count = static_cast<int>(model.Frames.size());
      // a is the whole frame, clamped to the model; b is the next frame, wrapping inside the
      // animation's range. With First 4, Last 7 and Frame 7.25, a = 7, b = 4 and the blend is
      // 0.25. Without interpolation b = a.
      const int a = std::clamp(static_cast<int>(std::floor(actor.Frame)), 0, count - 1);
      int b = a;
      if (actor.Interpolate && actor.Animation >= 0 &&
          actor.Animation < static_cast<int>(model.Animations.size())) {
        const auto& range = model.Animations[static_cast<std::size_t>(actor.Animation)];
        b = a + 1 > range.Last ? range.First : a + 1;
      }
      actor.Shown =
          model.Pose(a, std::clamp(b, 0, count - 1), actor.Frame - std::floor(actor.Frame));
      actor.Shown_Frame = actor.Frame;
      // The pose becomes Shape, so the ordinary mesh path below draws it.
      node.Shape = actor.Shown;
    }
  }
  if (node.Shape) Draw_Mesh(*node.Shape);
}

}  // namespace

// The first call creates the context; later calls return the same result.
bool OpenGL_Available(std::string& reason) {
  reason = Context().Failure;
  return Context().Ready();
}

QImage Render_Scene(Scene_3D& scene, int width, int height) {
  Gl_Context& gl = Context();
  // Clamped to 1–8192 pixels, so the renderbuffers and the image are never zero-sized.
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  // Without a context the caller still gets a picture, filled with the background colour.
  if (!gl.Ready()) {
    QImage blank(width, height, QImage::Format_RGB32);
    blank.fill(scene.Background);
    return blank;
  }
  gl.Bind(width, height);
  Free_Released();
  // Reset after Free_Released, because the deleted names may be handed out again.
  g_applied = Applied{};
  glViewport(0, 0, width, height);
  glClearColor(scene.Background.redF(), scene.Background.greenF(), scene.Background.blueF(), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  // Drawn upside down so that the rows read back top first, with the
  // winding of front faces turned to match.
  QMatrix4x4 projection;
  projection.scale(1, -1, 1);
  glFrontFace(GL_CW);
  // The aspect ratio is width over height: 800×600 gives 1.333.
  projection.perspective(kFieldOfView, static_cast<float>(width) / height, kNear, kFar);
  glLoadMatrixf(projection.constData());
  glMatrixMode(GL_MODELVIEW);
  const QMatrix4x4 view = scene.View();
  glLoadMatrixf(view.constData());

  glEnable(GL_DEPTH_TEST);
  // Node scales change the length of normals under the modelview matrix; normalising them keeps
  // the lighting right.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // Both sides of each face are lit, which matches materials being set for GL_FRONT_AND_BACK.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  const float global_ambient[] = {0.2f, 0.2f, 0.2f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, global_ambient);
  const float light[] = {scene.Light_Position.x(), scene.Light_Position.y(),
                         scene.Light_Position.z(), 1};
  const float white[] = {1, 1, 1, 1};
  const float none[] = {0, 0, 0, 1};
  // w = 1 makes this a point light. The position is transformed by the current modelview, which is
  // still the view, so Light_Position is in world coordinates.
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);

  std::vector<Item> items;
  // Collect starts from the root's own matrix.
  Collect(scene.Root, scene.Root.Local(), view, items);
  // Sky boxes first, behind everything, around the camera.
  for (const Item& item : items) {
    if (item.Object->Kind == 14) {
      // Only the view matrix is used, so the sky box is placed at the camera's world position
      // rather than at the node's.
      glLoadMatrixf(view.constData());
      Draw_Sky_Box(*item.Object, scene.Camera.Position);
    }
  }
  // Set up after the sky boxes have been drawn, so fog never tints them. Linear fog runs from
  // Fog_Start to Fog_End in eye distance.
  if (scene.Fog) {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, scene.Fog_Start);
    glFogf(GL_FOG_END, scene.Fog_End);
    const float colour[] = {static_cast<float>(scene.Fog_Colour.redF()),
                            static_cast<float>(scene.Fog_Colour.greenF()),
                            static_cast<float>(scene.Fog_Colour.blueF()), 1};
    glFogfv(GL_FOG_COLOR, colour);
    glHint(GL_FOG_HINT, GL_NICEST);
  } else {
    glDisable(GL_FOG);
  }
  if (scene.Axes) {
    // The view matrix alone puts the axes at the world origin.
    glLoadMatrixf(view.constData());
    Draw_Axes();
  }
  // Opaque objects, then the transparent ones from the farthest to the nearest.
  std::vector<const Item*> opaque, transparent;
  for (const Item& item : items) {
    if (item.Object->Kind == 14) continue;
    // Transparent only when the flag is set and alpha is below 1; a transparency value of 0 gives
    // alpha 1 and stays on the opaque path.
    const bool see_through = item.Object->Surface.Transparent && item.Object->Surface.Alpha < 1;
    (see_through ? transparent : opaque).push_back(&item);
  }
  // Grouped by picture and shape, so that shared state is set once.
  std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
    // Ordering by texture pointer and then by shape pointer places equal materials and meshes next
    // to each other, so Apply_Material and Draw_Mesh skip repeated calls.
    return std::pair(a->Object->Surface.Picture.get(), a->Object->Shape.get()) <
           std::pair(b->Object->Surface.Picture.get(), b->Object->Shape.get());
  });
  for (const Item* item : opaque) Draw_Item(*item, view);
  // Drawn from the farthest to the nearest, so that each blend lies over whatever is behind it.
  std::sort(transparent.begin(), transparent.end(),
            [](const Item* a, const Item* b) { return a->Depth > b->Depth; });
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off, so transparent items do not hide one another; the depth test stays on,
    // so opaque items still hide them.
    glDepthMask(GL_FALSE);
    for (const Item* item : transparent) Draw_Item(*item, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Opaque everywhere, whatever blending left in the alpha channel.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  // Only the alpha channel is written, setting it to 1 while leaving the colours unchanged.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // With alpha at 1 everywhere, premultiplied pixels equal plain ones. On little-endian hosts,
  // QImage's 32-bit ARGB pixels are stored in memory as B, G, R, A, which is what GL_BGRA writes.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // QImage rows are 4-byte aligned, and 4-byte pixels leave no padding between rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
  return image;
}

}  // namespace mvx
