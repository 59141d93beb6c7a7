// The yardstick of the start and of memory: a bare program that opens a GLFW
// window with the same OpenGL ES 3.0 context the game asks for first (GLFW's native API: GLX on
// X11), clears and presents, and nothing else. `cubefly_bare_window [SECONDS [HZ]]` keeps clearing
// and presenting for that long (default: it ends after its first frame), as fast as it can or HZ
// frames a second (what a screen that changes every frame costs at least). Like the game, it writes
// "first-frame SECONDS" (CLOCK_MONOTONIC) to the file named by CUBEFLY_START_MARKS once its first
// frame is presented.
#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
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
    const double start = Now();
    bool first = true;
    long frame = 0;
    do {
        glfwPollEvents();
        glClearColor(0.8f, 0.85f, 0.91f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
