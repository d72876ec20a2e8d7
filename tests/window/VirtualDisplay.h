#pragma once
// A private X server (Xvfb) for tests that open real windows. Start() picks a free display and
// points DISPLAY at it; the destructor stops the server and puts DISPLAY back.
#include <string>

namespace windowtest {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False with the reason when Xvfb is not installed or does not start.
  bool Start(std::string& why);
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string savedDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace windowtest
