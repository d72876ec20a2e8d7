#pragma once
// The OpenGL 3.3 core functions, straight from libOpenGL (glvnd exports them on Linux, so no
// loader is needed), and small helpers the GL renderer's parts share.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Compiles and links a vertex and fragment shader; 0 with the driver's message on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine::gl
