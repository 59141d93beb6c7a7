/*
 * Builds shader programs, sets up texture sampling and turns GL's state and errors into text.
 * BuildProgram sends both stages through Compile and then links them; a failure at either step is
 * logged with the text from InfoLog and comes back as 0, the one value a caller has to test. The
 * functions act on the current GL context.
 */
#include "engine/render/Gl.h"

#include <vector>

#include "platform/Log.h"

namespace cubefly::gl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero and is 0 when there is no log; at least one zeroed char
    // keeps the text terminated, so an empty log gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    return text.data();
}

// Returns 0 on failure, after logging and deleting the shader, so the caller has nothing of it to
// release.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("Shader ") + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex stage has failed, so that one run logs the errors of both.
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a delete of 0, so the stage that failed needs no test of its own.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program, so this
    // holds whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader program " + std::string(name) +
                   " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void SetLinearClamped(GLenum target, bool mipmapped) {
    // Only minification has mipmap modes. With mipmaps asked for, the texture needs its full chain
    // of levels to be complete for sampling.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::string DescribeContext() {
    const auto text = [](GLenum name) {
        // glGetString returns null on an error, and a std::string must not be built from null.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

std::string DrainErrors() {
    std::string names;
    // Each glGetError call returns one recorded error and clears it, so several may be waiting;
    // reading goes on until GL_NO_ERROR.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (!names.empty()) {
            names += ", ";
        }
        switch (error) {
            case GL_INVALID_ENUM:
                names += "GL_INVALID_ENUM";
                break;
            case GL_INVALID_VALUE:
                names += "GL_INVALID_VALUE";
                break;
            case GL_INVALID_OPERATION:
                names += "GL_INVALID_OPERATION";
                break;
            case GL_OUT_OF_MEMORY:
                names += "GL_OUT_OF_MEMORY";
                break;
            case GL_INVALID_FRAMEBUFFER_OPERATION:
                names += "GL_INVALID_FRAMEBUFFER_OPERATION";
                break;
            default:
                names += "GL error " + std::to_string(error);
                break;
        }
    }
    return names;
}

}  // namespace cubefly::gl
