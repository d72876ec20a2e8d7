/*
 * Keeps one EGL context for the whole process and hands it out through Acquire. Acquire asks in a
 * fixed order: a reason set by a test, then the existing context, then a remembered failure, and
 * Create runs when none of these gives an answer. The slot in Instance is filled after Create has
 * succeeded, so a non-null slot means a complete context. MakeCurrent puts that context back on
 * the calling thread, while ReleaseCurrent and Made look at the slot without ever creating
 * anything.
 */
#include "engine/render/HeadlessGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <memory>

#include "engine/render/GlApi.h"

namespace engine {
namespace {

// Never destroyed: frames kept to the end of the process still name its objects.
std::unique_ptr<HeadlessGl>& Instance() {
  static auto* instance = new std::unique_ptr<HeadlessGl>();
  return *instance;
}
// The text doubles as the flag: while it is empty no attempt has failed yet.
std::string& FailedBecause() {
  static std::string why;
  return why;
}
std::string& Blocked() {
  static std::string why;
  return why;
}

}  // namespace

void HeadlessGl::BlockForTesting(const std::string& reason) { Blocked() = reason; }

HeadlessGl* HeadlessGl::Acquire(std::string* why) {
  // Tested before the slot, so a block also hides a context that already exists; that context
  // stays alive and is returned again once the reason is cleared.
  if (!Blocked().empty()) {
    if (why) *why = Blocked();
    return nullptr;
  }
  auto& inst = Instance();
  if (inst) {
    // This failure is not stored in FailedBecause, so the next call tries the same context again.
    if (!inst->MakeCurrent()) {
      if (why) *why = "cannot make the headless OpenGL context current";
      return nullptr;
    }
    return inst.get();
  }
  if (!FailedBecause().empty()) {
    if (why) *why = FailedBecause();
    return nullptr;
  }
  std::unique_ptr<HeadlessGl> made(new HeadlessGl());
  std::string reason;
  if (!made->Create(&reason)) {
    // The stand-by text keeps the stored reason from being empty, which would read as "not tried
    // yet" and repeat the whole EGL start on each call.
    FailedBecause() = reason.empty() ? "no OpenGL context" : reason;
    if (why) *why = FailedBecause();
    return nullptr;
  }
  inst = std::move(made);
  return inst.get();
}

bool HeadlessGl::Create(std::string* why) {
  // Surfaceless needs no X server and no window; Mesa picks llvmpipe without a render node.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    *why = "EGL has no eglGetPlatformDisplayEXT";
    return false;
  }
  EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    *why = "EGL surfaceless platform unavailable (install libegl-mesa0 and libgl1-mesa-dri)";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    *why = "EGL cannot bind the OpenGL API";
    eglTerminate(dpy);
    return false;
  }
  // Pbuffer is named because EGL otherwise looks for configs that can draw to windows, which a
  // surfaceless display need not have.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT,
                                  EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no config is not fatal: a null config is still accepted by drivers that allow contexts
  // without one, and elsewhere eglCreateContext fails and is reported below.
  if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint contextAttribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    *why = "EGL cannot make an OpenGL 3.3 core context";
    eglTerminate(dpy);
    return false;
  }
  // With no surface there is no default framebuffer to draw into, so callers must bind a
  // framebuffer object. The context stays current on success, which is why Acquire does not call
  // MakeCurrent for a new one.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    *why = "EGL cannot make a surfaceless context current";
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return false;
  }
  display_ = dpy;
  context_ = ctx;
  // glGetString needs a current context, so this must follow eglMakeCurrent.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  description_ = std::string(renderer ? renderer : "unknown") + ", OpenGL " + (version ? version : "?");
  return true;
}

bool HeadlessGl::Made() { return Instance() != nullptr; }

void HeadlessGl::ReleaseCurrent() {
  auto& inst = Instance();
  if (!inst) return;
  eglMakeCurrent(inst->display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglReleaseThread();
}

// The bound API is per-thread state that eglReleaseThread resets, so it is bound again before the
// context is made current.
bool HeadlessGl::MakeCurrent() {
  // Asked every time: a window's GLX context may have been current in between, which EGL does
  // not see.
  eglBindAPI(EGL_OPENGL_API);
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine
