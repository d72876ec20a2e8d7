#pragma once
// Which renderer draws: OpenGL when a context can be made, SDL's software renderer otherwise,
// or whichever the command line (--renderer) or $MB_RENDERER forces. Process-wide; the front
// ends set it once at start. Also the one log line that says which renderer runs.
#include <string>
#include <string_view>

namespace engine {

enum class RendererKind { OpenGL, Software };
enum class RendererRequest { Auto, OpenGL, Software };

class RendererChoice {
 public:
  static void SetRequest(RendererRequest request);
  // The request set, else $MB_RENDERER ("gl", "software", "auto"), else Auto.
  static RendererRequest Request();
  // "auto", "gl" (or "opengl"), "software"; false for anything else.
  static bool Parse(std::string_view text, RendererRequest& out);
  static const char* Name(RendererKind kind);

  // Logs the line ("renderer: ...") unless it is the same as the last one announced, so a
  // process that keeps to one renderer says it once however many frames it makes.
  static void Announce(const std::string& line);
  static void ForgetAnnouncement();  // tests: the next line is logged again
};

}  // namespace engine
