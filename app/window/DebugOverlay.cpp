/*
 * Draws the developers' ImGui windows over a running game and decides which SDL events are kept
 * from it. Init or InitGl stores the window and what draws into it; the ImGui context is made
 * later, by the first CanShow or visible Draw, and the backends by the first visible Draw, through
 * Ready. The owner offers events to HandleEvent first, passes timings to SetFrameStats and calls
 * Draw after the frame is rendered and before it is presented. Console input runs through
 * ExecuteLine, which code can also call. Shutdown has to run while the window, renderer and GL
 * context still exist.
 */
#include "app/window/DebugOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>
#include <memory>

#include "engine/console/DebugConsole.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/Scene.h"

namespace mbapp {
namespace {

// Blanks inside the text stay: "  level 5\n" becomes "level 5". A text of blanks alone gives npos,
// which has to be tested before substr, as substr would throw on it.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// SDL_MOUSEBUTTONUP is absent from the list, and that is how HandleEvent lets mouse releases
// through while ImGui holds the mouse.
bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEWHEEL;
}

bool IsKeyEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

// The code points of a UTF-8 text (a broken sequence reads as U+FFFD).
std::vector<unsigned> CodePoints(const std::string& utf8) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes follow: 0xE4 >> 4 is 0xE, so two follow. A stray
    // continuation byte such as 0x80 fits no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text. One byte is skipped, not
    // the whole sequence, so decoding resumes at the very next byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask drops the length bits of the lead byte, and the loop appends six bits per following
    // byte. E4 B8 AD: 0xE4 & 0x0F is 4, then 0x138, then 0x4E2D.
    unsigned cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3Fu);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The game logs and tips in Chinese: the overlay's text face is the game's own CJK font, with
// the common simplified characters baked in, or ImGui's built-in one (ASCII only) without it.
void LoadOverlayFont(ImGuiIO& io) {
  engine::FontLibrary::Located font = engine::FontLibrary::LocateCjkFont();
  if (font.file.empty()) {
    engine::Log::Error("overlay: Chinese log lines will not show (" + font.error + ")");
    return;
  }
  ImFontConfig config;
  config.OversampleH = 1;  // a large glyph set: keep the atlas small
  config.PixelSnapH = true;
  if (!io.Fonts->AddFontFromFileTTF(font.file.c_str(), 16.0f, &config,
                                    io.Fonts->GetGlyphRangesChineseSimplifiedCommon())) {
    engine::Log::Error("overlay: cannot read the font " + font.file);
    // Clearing first makes the built-in face the atlas's first font, the one CanShow asks.
    io.Fonts->Clear();
    io.Fonts->AddFontDefault();
  }
  // Built here rather than by a backend, so that CanShow can look up glyphs before anything has
  // been drawn.
  io.Fonts->Build();
}

}  // namespace

DebugOverlay::DebugOverlay() = default;

DebugOverlay::~DebugOverlay() { Shutdown(); }

bool DebugOverlay::Init(SDL_Window* window, SDL_Renderer* renderer) { return Remember(window, renderer, nullptr); }

bool DebugOverlay::InitGl(SDL_Window* window, void* glContext) { return Remember(window, nullptr, glContext); }

bool DebugOverlay::Remember(SDL_Window* window, SDL_Renderer* renderer, void* glContext) {
  // While a window is held, a second call keeps the first pointers and still answers true;
  // Shutdown has to come before a change of window.
  if (window_) return true;
  window_ = window;
  renderer_ = renderer;
  glContext_ = glContext;
  return window_ && (renderer_ || glContext_);
}

// The overlay's context and its CJK font (tens of milliseconds to bake) are made when first
// needed, not with the window: most sessions never open it.
bool DebugOverlay::MakeContext() const {
  if (context_) return true;
  if (!window_) return false;
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the player's data
  LoadOverlayFont(io);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 6;
  ImGui::GetStyle().Alpha = 0.95f;
  return true;
}

// The backends, inside a frame: the GL one asks the current context what it supports.
bool DebugOverlay::Ready() {
  if (ready_) return true;
  // A failed start is remembered, so it is not tried and logged again on the next frame; Shutdown
  // clears the mark.
  if (failed_ || !MakeContext()) return false;
  // glContext_ picks the pair of backends here, and the same test picks the matching calls in Draw
  // and Shutdown, so it must not change in between.
  bool started = glContext_
                     ? ImGui_ImplSDL2_InitForOpenGL(window_, glContext_) && ImGui_ImplOpenGL3_Init("#version 330 core")
                     : ImGui_ImplSDL2_InitForSDLRenderer(window_) && ImGui_ImplSDLRenderer_Init(renderer_);
  if (!started) {
    engine::Log::Error("window: the debug overlay could not start");
    failed_ = true;
    return false;
  }
  ready_ = true;
  return true;
}

bool DebugOverlay::CanShow(const std::string& utf8) const {
  if (!MakeContext()) return false;
  ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  if (!font) return false;
  // FindGlyphNoFallback answers null for a missing glyph, where FindGlyph would hand back the
  // replacement one. Code points above 0xFFFF are refused before the cast, which could cut them
  // down to another character. An empty text passes.
  for (unsigned cp : CodePoints(utf8))
    if (cp > 0xFFFF || !font->FindGlyphNoFallback(static_cast<ImWchar>(cp))) return false;
  return true;
}

void DebugOverlay::SetFrameStats(double drawMs, double frameMs, const std::string& renderer, size_t triangles) {
  drawMs_ = drawMs;
  frameMs_ = frameMs;
  // A running average: the first frame sets it, later ones move it by a twentieth. With 16 ms so
  // far, a 36 ms frame gives 15.2 + 1.8 = 17 ms.
  averageMs_ = averageMs_ <= 0 ? frameMs : averageMs_ * 0.95 + frameMs * 0.05;
  rendererName_ = renderer;
  triangles_ = triangles;
}

void DebugOverlay::DrawFrameTime() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->Pos.x + 8, vp->Pos.y + 8}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.6f);
  if (ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing)) {
    // The two times are the last frame's, but the fps comes from the average; it reads 0 until
    // there is one, which avoids dividing by zero.
    ImGui::Text("%s: draw %.1f ms, frame %.1f ms (%.0f fps)", rendererName_.c_str(), drawMs_, frameMs_,
                averageMs_ > 0 ? 1000.0 / averageMs_ : 0.0);
    ImGui::Text("%zu triangles", triangles_);
  }
  ImGui::End();
}

// The backends go before the ImGui context that holds their state, and the GL one frees GL
// objects, so its context must be current. Resetting the fields makes a second call harmless and
// lets Init start afresh; the console's lines stay.
void DebugOverlay::Shutdown() {
  if (ready_) {
    if (glContext_)
      ImGui_ImplOpenGL3_Shutdown();
    else
      ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  if (context_) ImGui::DestroyContext(context_);
  context_ = nullptr;
  ready_ = failed_ = false;
  window_ = nullptr;
  renderer_ = nullptr;
  glContext_ = nullptr;
}

bool DebugOverlay::HandleEvent(const SDL_Event& e) {
  // Repeats are ignored, or holding the key down would flip the overlay on and off. Scancodes name
  // the physical key, whatever the keyboard layout.
  if (e.type == SDL_KEYDOWN && !e.key.repeat &&
      (e.key.keysym.scancode == SDL_SCANCODE_F1 || e.key.keysym.scancode == SDL_SCANCODE_GRAVE)) {
    visible_ = !visible_;
    swallowText_ = e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
    focusInput_ = visible_;
    return true;
  }
  // SDL sends the typed character as a separate event after the key press. The first text event
  // clears the mark whatever it holds, and is dropped if it is the backquote.
  if (e.type == SDL_TEXTINPUT && swallowText_) {
    swallowText_ = false;
    if (std::string(e.text.text) == "`") return true;
  }
  // The backends start in Draw, so events between the toggle and the first drawn frame go to the
  // game.
  if (!visible_ || !ready_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  // A release always reaches the game too, so a press it saw never sticks.
  if (IsPointerEvent(e.type) && io.WantCaptureMouse) return true;
  if (IsKeyEvent(e.type) && io.WantCaptureKeyboard) return true;
  return false;
}

std::string DebugOverlay::ExecuteLine(const std::string& raw) {
  std::string line = Trim(raw);
  if (line.empty()) return {};
  std::string reply = runner_ ? runner_(line) : engine::DebugConsole::Instance().Execute(line).text;
  lines_.push_back("> " + line);
  if (!reply.empty()) lines_.push_back(reply);
  // Dropping a block of 100 keeps the erase rare: 401 lines shrink to 301, and about a hundred
  // more fit before the next one.
  if (lines_.size() > 400) lines_.erase(lines_.begin(), lines_.begin() + 100);
  return reply;
}

void DebugOverlay::Draw(engine::Scene& scene) {
  if (!visible_ || !Ready()) return;
  // The backends' NewFrame calls have to precede ImGui::NewFrame, and the windows must be built
  // between that and Render. The scene is already drawn by now, so an edit made in the inspector
  // shows in the next frame.
  if (glContext_)
    ImGui_ImplOpenGL3_NewFrame();
  else
    ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawFrameTime();
  DrawConsole();
  DrawInspector(scene);
  ImGui::Render();
  if (glContext_)
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  else
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawConsole() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->Pos.x + 8, vp->Pos.y + vp->Size.y * 0.62f}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({vp->Size.x - 16, vp->Size.y * 0.36f}, ImGuiCond_FirstUseEver);
  // ImGui wants End after Begin even when Begin answers false for a collapsed window.
  if (!ImGui::Begin("Console")) {
    ImGui::End();
    return;
  }
  // Height kept free for the input line: a negative child height means the space left minus that
  // much.
  float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("lines", {0, -footer}, false, ImGuiWindowFlags_HorizontalScrollbar);
  if (ImGui::CollapsingHeader("Log")) {
    for (const auto& l : engine::Log::Recent(60)) {
      if (l.level == engine::LogLevel::Error) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.45f, 0.4f, 1));
      ImGui::TextUnformatted(l.text.c_str());
      if (l.level == engine::LogLevel::Error) ImGui::PopStyleColor();
    }
    ImGui::Separator();
  }
  // The list comes from DebugConsole, so it is hidden when a runner takes the lines instead.
  if (!runner_ && ImGui::CollapsingHeader("Commands")) {
    for (const engine::ConsoleCommand* c : engine::DebugConsole::Instance().Commands()) {
      if (ImGui::Selectable(c->name.c_str())) {
        std::snprintf(input_, sizeof input_, "%s ", c->name.c_str());
        focusInput_ = true;
      }
      if (!c->description.empty()) {
        ImGui::SameLine(160);
        ImGui::TextDisabled("%s", c->description.c_str());
      }
    }
    ImGui::Separator();
  }
  for (const auto& l : lines_) ImGui::TextUnformatted(l.c_str());
  // Follows new lines only when the view is already at the bottom, so scrolling up to read is not
  // undone.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::Separator();
  if (focusInput_) {
    ImGui::SetKeyboardFocusHere();
    focusInput_ = false;
  }
  if (ImGui::InputText("command", input_, sizeof input_, ImGuiInputTextFlags_EnterReturnsTrue)) {
    ExecuteLine(input_);
    input_[0] = '\0';
    // -1 means the item just submitted: Enter takes the focus from the input line, and this gives
    // it back for the next command.
    ImGui::SetKeyboardFocusHere(-1);
  }
  ImGui::End();
}

void DebugOverlay::DrawInspector(engine::Scene& scene) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->Pos.x + 8, vp->Pos.y + 8}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({vp->Size.x * 0.62f, vp->Size.y * 0.58f}, ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Scene")) {
    ImGui::End();
    return;
  }
  ImGui::Text("frame %llu  time %.2f s  screen %.0f x %.0f", static_cast<unsigned long long>(scene.frameCount()),
              scene.time(), scene.screenSize().x, scene.screenSize().y);
  ImGui::BeginChild("tree", {0, ImGui::GetContentRegionAvail().y * 0.6f}, true);
  auto roots = scene.root().children();  // a copy: toggling a node may change the list
  for (auto& n : roots) DrawNode(*n);
  ImGui::EndChild();
  if (engine::Node* sel = selected_.get()) DrawDetails(*sel);
  ImGui::End();
}

void DebugOverlay::DrawNode(engine::Node& node) {
  // The labels below are the same for all nodes and names may repeat, so the node's address keeps
  // the ImGui ids apart.
  ImGui::PushID(&node);
  bool active = node.activeSelf();
  if (ImGui::Checkbox("##active", &active)) node.SetActive(active);
  ImGui::SameLine();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (node.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &node) flags |= ImGuiTreeNodeFlags_Selected;
  // The checkbox shows the node's own flag, the grey text its state in the scene: a ticked node
  // under an inactive parent is grey.
  if (!node.ActiveInScene()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  bool open = ImGui::TreeNodeEx("node", flags, "%s", node.name().c_str());
  if (!node.ActiveInScene()) ImGui::PopStyleColor();
  // Asks about the last item submitted, so it has to stay right behind the tree row.
  if (ImGui::IsItemClicked()) selected_ = node.handle();
  if (open) {
    auto kids = node.children();
    for (auto& ch : kids) DrawNode(*ch);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DebugOverlay::DrawDetails(engine::Node& node) {
  ImGui::Separator();
  ImGui::Text("%s", node.PathFromRoot().c_str());
  ImGui::Text("tag %s   layer %d   %s", node.tag().c_str(), node.layer(),
              node.ActiveInScene() ? "active in scene" : "inactive");
  engine::Vec3 p = node.localPosition();
  float lp[3] = {p.x, p.y, p.z};
  // The drag edits a copy that is written back only on a change; otherwise the game's own movement
  // of the node is left alone.
  if (ImGui::DragFloat3("local position", lp, 0.05f)) node.SetLocalPosition({lp[0], lp[1], lp[2]});
  engine::Vec3 w = node.position(), e = node.localEulerAngles(), s = node.localScale();
  ImGui::Text("world  %.2f  %.2f  %.2f", w.x, w.y, w.z);
  ImGui::Text("euler  %.1f  %.1f  %.1f", e.x, e.y, e.z);
  ImGui::Text("scale  %.2f  %.2f  %.2f", s.x, s.y, s.z);
  for (const auto& c : node.components()) {
    if (c->IsDestroyed()) continue;
    ImGui::PushID(c.get());
    bool on = c->enabled();
    if (ImGui::Checkbox(c->TypeName().c_str(), &on)) c->SetEnabled(on);
    ImGui::PopID();
  }
}

}  // namespace mbapp
