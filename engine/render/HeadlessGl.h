#pragma once
// An OpenGL 3.3 core context without any display: EGL on Mesa's surfaceless platform (llvmpipe
// when there is no GPU). One per process, made on first use and kept to the end; headless
// screenshots, tests and benchmarks draw into framebuffers of it.
#include <string>

namespace engine {

class HeadlessGl {
 public:
  // The process's context, current on return; null (and why) when none can be made. A failure
  // is remembered, so later calls answer at once.
  static HeadlessGl* Acquire(std::string* why = nullptr);
  // Tests: pretend no context can be made (empty reason: behave normally again).
  static void BlockForTesting(const std::string& reason);

  bool MakeCurrent();
  // Leaves no headless context current on this thread (if it is), so that a window can make
  // its own current: one thread holds one context at a time, whichever API made it.
  static void ReleaseCurrent();
  // True once this process has made its headless context. Mesa's GLX then refuses to make a
  // window's context current on the same thread (an X error that ends the process), so a window
  // opened afterwards draws with the software renderer instead.
  static bool Made();
  const std::string& description() const { return description_; }  // "llvmpipe (...), OpenGL 4.5 ..."

 private:
  HeadlessGl() = default;
  bool Create(std::string* why);
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string description_;
};

}  // namespace engine
