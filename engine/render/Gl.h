// The one include of the OpenGL ES 3.0 API (WebGL 2 in the browser), and the
// small helpers every pass uses.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace cubefly::gl {

// Compiles and links a program; on failure logs the compiler's message with
// `name` and returns 0.
GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

// Linear filtering (with mipmaps when asked) and edges clamped, for the
// texture bound to `target`.
void SetLinearClamped(GLenum target, bool mipmapped);

// The current context, for the log: "OpenGL ES 3.2 Mesa …, llvmpipe …".
std::string DescribeContext();

// The names of the GL errors raised since the last call, empty when none.
std::string DrainErrors();

}  // namespace cubefly::gl
