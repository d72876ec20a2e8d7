# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
# SDL_mixer's headers only: the sound opens it at run time (with its decoders it is a few dozen
# libraries, which every start of the program would otherwise load).
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer>=2.0)
# OpenGL through glvnd: libOpenGL exports the core functions, libEGL the headless context.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

add_library(mb_deps INTERFACE)
target_link_libraries(mb_deps INTERFACE nlohmann_json::nlohmann_json SQLite::SQLite3 PkgConfig::SDL2
  OpenGL::OpenGL OpenGL::EGL ZLIB::ZLIB Threads::Threads)
target_include_directories(mb_deps INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
target_compile_definitions(mb_deps INTERFACE MB_MIXER_LIBRARY="libSDL2_mixer-2.0.so.0")

# Dear ImGui ships as a static library plus backend sources that the front end compiles itself.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(mb_imgui_backends STATIC
  ${IMGUI_BACKENDS}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp
  ${IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_include_directories(mb_imgui_backends PUBLIC /usr/include/imgui/backends)
target_link_libraries(mb_imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 stb ${CMAKE_DL_LIBS})

find_package(CLI11 REQUIRED)

add_library(mb_frontend_deps INTERFACE)
target_link_libraries(mb_frontend_deps INTERFACE mb_imgui_backends CLI11::CLI11)
