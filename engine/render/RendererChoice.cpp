/*
 * Keeps the process-wide renderer request and the last announced line in function-local statics,
 * which exist from their first use; a request set in code hides the environment variable.
 */
#include "engine/render/RendererChoice.h"

#include <cstdlib>
#include <optional>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Empty means nothing was set, which differs from an explicit Auto: only the empty state lets
// Request read the environment.
std::optional<RendererRequest>& Set() {
  static std::optional<RendererRequest> request;
  return request;
}
std::string& LastLine() {
  static std::string line;
  return line;
}

}  // namespace

void RendererChoice::SetRequest(RendererRequest request) { Set() = request; }

RendererRequest RendererChoice::Request() {
  if (Set()) return *Set();
  RendererRequest r = RendererRequest::Auto;
  // Parse leaves r untouched on unknown text, so a misspelt value means Auto.
  if (const char* env = std::getenv("MB_RENDERER")) Parse(env, r);
  return r;
}

bool RendererChoice::Parse(std::string_view text, RendererRequest& out) {
  if (text == "auto") {
    out = RendererRequest::Auto;
  } else if (text == "gl" || text == "opengl") {
    out = RendererRequest::OpenGL;
  } else if (text == "software" || text == "sdl") {
    out = RendererRequest::Software;
  } else {
    return false;
  }
  return true;
}

const char* RendererChoice::Name(RendererKind kind) { return kind == RendererKind::OpenGL ? "gl" : "software"; }

void RendererChoice::Announce(const std::string& line) {
  if (line == LastLine()) return;
  LastLine() = line;
  Log::Info(line);
}

void RendererChoice::ForgetAnnouncement() { LastLine().clear(); }

}  // namespace engine
