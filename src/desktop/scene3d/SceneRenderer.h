// Draws a scene with OpenGL into a picture. One context, made on Mesa's
// surfaceless EGL platform, serves every view: it needs no window system,
// so views render the same under X, Wayland or the offscreen platform.
#pragma once

#include <QImage>
#include <string>

namespace mvx {

class Scene_3D;

// False with the reason when no OpenGL context can be made here.
bool OpenGL_Available(std::string& reason);
// The scene as seen by its camera, width x height pixels.
QImage Render_Scene(Scene_3D& scene, int width, int height);

}  // namespace mvx
