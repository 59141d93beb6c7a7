// The yardstick of the start and of memory: a bare program that opens a GLFW
// window with the same OpenGL ES 3.0 context the game asks for first (GLFW's native API: GLX on
// X11), clears and presents, and nothing else. `cubefly_bare_window [SECONDS [HZ]]` keeps clearing
// and presenting for that long (default: it ends after its first frame), as fast as it can or HZ
// frames a second (what a screen that changes every frame costs at least). Like the game, it writes
// "first-frame SECONDS" (CLOCK_MONOTONIC) to the file named by CUBEFLY_START_MARKS once its first
// frame is presented. With `--triangle` first it also draws one small
// triangle a frame through a trivial program: what drawing anything at all
// costs a driver (a software one compiles the program's code at the first
// draw), beside the bare window.
#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A program that draws its triangle in one colour, bound with its vertices;
// false if it would not build.
bool BindTriangle() {
    const char* vertex =
        "#version 300 es\nlayout(location = 0) in vec2 aPosition;\n"
        "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 fragColor;\n"
        "void main() { fragColor = vec4(0.9, 0.3, 0.3, 1.0); }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        return false;
    }
    glUseProgram(program);
    static const float kCorners[] = {-0.1f, -0.1f, 0.1f, -0.1f, 0.0f, 0.1f};
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool triangle = argc > 1 && std::strcmp(argv[1], "--triangle") == 0;
    if (triangle) {
        --argc;
        ++argv;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    const double rate = argc > 2 ? std::atof(argv[2]) : 0.0;
    if (glfwInit() != GLFW_TRUE) {
        std::fprintf(stderr, "cubefly_bare_window: no display\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(540, 960, "bare", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "cubefly_bare_window: no window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    if (triangle && !BindTriangle()) {
        std::fprintf(stderr, "cubefly_bare_window: the triangle's program did not build\n");
        return 1;
    }
    const double start = Now();
    bool first = true;
    long frame = 0;
    do {
        glfwPollEvents();
        glClearColor(0.8f, 0.85f, 0.91f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (triangle) {
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glfwSwapBuffers(window);
        if (first) {
            first = false;
            if (const char* file = std::getenv("CUBEFLY_START_MARKS")) {
                if (std::FILE* out = std::fopen(file, "a")) {
                    std::fprintf(out, "first-frame %.6f\n", Now());
                    std::fclose(out);
                }
            }
        }
        if (rate > 0.0) {
            const double next = start + static_cast<double>(++frame) / rate;
            if (next > Now()) {
                std::this_thread::sleep_for(std::chrono::duration<double>(next - Now()));
            }
        }
    } while (Now() - start < seconds && glfwWindowShouldClose(window) != GLFW_TRUE);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
