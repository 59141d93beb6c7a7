// The browser host: loads the player's files from IndexedDB, makes the sounds,
// starts the game (its services, engine and scenes) on the page's canvas and
// runs the frame loop on the browser's animation frames, one Engine::Step
// each. The page hidden is the app in the background (no frames, game time
// stops, the cache and every file saved), shown is the foreground; battery
// saving draws every second display refresh; the screen is kept on while the
// game asks for it; a lost WebGL context is drawn on again once the browser
// gives it back.
#pragma once

#include <memory>
#include <string>

#include "hosts/web/WebOptions.h"
#include "platform/desktop/WindowInput.h"

namespace cubefly {

class Engine;
class GameRuntime;
class GlesRenderer;
class WebPage;

class WebGame {
public:
    // Where the lasting files and the shipped resources live in the page's file system.
    static constexpr const char* kDataFolder = "/cubefly-data";
    static constexpr const char* kResourceFolder = "/cubefly";
    static constexpr const char* kCanvas = "#canvas";

    static constexpr const char* kStartedLog = "The game runs in the browser: ";
    static constexpr const char* kHiddenLog = "Page hidden: the game rests and its files are saved";
    static constexpr const char* kShownLog = "Page shown: the game goes on";
    static constexpr const char* kContextLostLog = "The WebGL context was lost; waiting for it";
    // The page's performance mark at the first frame drawn (navigation to it
    // is the start-up time).
    static constexpr const char* kFirstFrameMark = "cubefly-first-frame";
    static constexpr const char* kContextRestoredLog = "The WebGL context is back; drawing again";

    // The page's whole run: storage first, then the game; returns at once.
    static void Main();

    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

private:
    class Bridge;

    WebGame() = default;
    // The game on the page, not started; null (with the reason) when it cannot be had.
    static std::unique_ptr<WebGame> Open(const WebOptions& options, std::string& error);
    static void FrameThunk(void* game);

    Engine& GetEngine();
    void Frame();
    void SetBackground(bool background);
    void LoseContext();
    void RestoreContext();
    void ApplyPacing();

    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<WebPage> page_;
    std::unique_ptr<GlesRenderer> renderer_;
    bool skipUnchanged_ = true;  // frames showing nothing new are not drawn
    std::unique_ptr<Bridge> bridge_;
    FrameClock clock_;
    int pacing_ = 1;
    bool firstFrameMarked_ = false;
};

}  // namespace cubefly
