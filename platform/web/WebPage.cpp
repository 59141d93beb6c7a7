/*
 * Joins the browser page to the game: Open makes the WebGL 2 context and installs the JavaScript
 * event hooks, and OnEvent turns the numbered events that come back into listener calls.
 * JavaScript calls a plain function without an object, so the current page is found through one
 * file-level pointer, set by the constructor and cleared by the destructor. Sizes and visibility
 * are asked of JavaScript on each call rather than kept here.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

namespace cubefly {

extern "C" {
// From WebPage.js.
int cubefly_page_install(const char* selector, void (*callback)(int kind, double x, double y));
int cubefly_page_fit();
int cubefly_page_width();
int cubefly_page_height();
int cubefly_page_hidden();
void cubefly_page_keep_awake(int keep);
}

namespace {

// WebPage.js's event kinds.
enum Event { kDown = 1, kMove, kUp, kCancel, kHidden, kShown, kLost, kRestored };

// The one page of the build: events find it here.
WebPage* thePage = nullptr;

}  // namespace

std::unique_ptr<WebPage> WebPage::Open(const std::string& canvasSelector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // as on the desktop: a frame within budget everywhere
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    // Valid handles are positive; zero and Emscripten's negative error codes both mean there is no
    // context.
    if (context <= 0) {
        error = "This browser cannot draw the game: WebGL 2 is not available";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "The WebGL 2 context could not be made current";
        return nullptr;
    }
    // From here the page owns the context, so the failure below needs no cleanup of its own:
    // dropping the page destroys it. The page also exists before the hooks are installed, so an
    // early event finds it.
    auto page = std::unique_ptr<WebPage>(new WebPage(static_cast<int>(context), canvasSelector));
    if (cubefly_page_install(canvasSelector.c_str(), &WebPage::OnEvent) == 0) {
        error = "The page has no canvas " + canvasSelector;
        return nullptr;
    }
    page->Fit();
    return page;
}

WebPage::WebPage(int context, std::string selector)
    : context_(context), selector_(std::move(selector)) {
    thePage = this;
}

WebPage::~WebPage() {
    // The pointer is cleared only if it still names this page; a page made later keeps its events.
    if (thePage == this) {
        thePage = nullptr;
    }
    cubefly_page_keep_awake(0);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebPage::OnEvent(int kind, double x, double y) {
    WebPage* page = thePage;
    if (page == nullptr) {
        return;
    }
    // The flag is updated before the listener is looked up, so IsContextLost is right with no
    // listener set, and a listener that asks during its call sees the new state. A restored
    // context is made current first, so OnContextRestored can create its objects at once.
    if (kind == kLost) {
        page->contextLost_ = true;
    } else if (kind == kRestored) {
        page->contextLost_ = false;
        emscripten_webgl_make_context_current(
            static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(page->context_));
    }
    WebPageListener* listener = page->listener_;
    if (listener == nullptr) {
        return;
    }
    const glm::vec2 position(static_cast<float>(x), static_cast<float>(y));
    switch (kind) {
        case kDown:
            listener->OnPointerDown(position);
            break;
        case kMove:
            listener->OnPointerMove(position);
            break;
        case kUp:
            listener->OnPointerUp(position);
            break;
        case kCancel:
            listener->OnPointerCancel();
            break;
        case kHidden:
        case kShown:
            // Both kinds share this call: kHidden passes true, kShown false.
            listener->OnBackground(kind == kHidden);
            break;
        case kLost:
            listener->OnContextLost();
            break;
        case kRestored:
            listener->OnContextRestored();
            break;
        default:
            break;
    }
}

bool WebPage::Fit() {
    return cubefly_page_fit() != 0;
}

glm::ivec2 WebPage::GetFramebufferSize() const {
    return {cubefly_page_width(), cubefly_page_height()};
}

bool WebPage::IsHidden() const {
    return cubefly_page_hidden() != 0;
}

void WebPage::SetKeepAwake(bool keepAwake) {
    // JavaScript is called only on a change, so setting the same value every frame costs nothing.
    if (keepAwake != keepAwake_) {
        keepAwake_ = keepAwake;
        cubefly_page_keep_awake(keepAwake ? 1 : 0);
    }
}

double WebPage::Now() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace cubefly
