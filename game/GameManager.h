// One attempt at one level, from the load of the scene "Game" until it is
// loaded again: the start flow, the board (built from the level text), the
// clock and the hard-mode countdown, the error limit, the end of the level
// with its score, rating and the player's record, the view (turning, zoom,
// reset), the tutorial and the colour themes. The few facts that outlast a
// reload live in three statics.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/InSceneSingleton.h"
#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "engine/input/PointerEvent.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/IBlinkMessage.h"
#include "game/IEndPanel.h"
#include "game/IPlayPanel.h"
#include "game/IStartPanel.h"
#include "game/Theme.h"
#include "game/UserData.h"

namespace cubefly {

class Camera;
class Canvas;
class CubeObject;
class Image;
class Material;
class Node;
class TouchHandler;

enum class GameState { None = 0, Playing = 1, EndGame = 2 };
enum class EndGameState { None = 0, Win = 1, Lose = 2 };

class GameManager final : public InSceneSingleton<GameManager> {
public:
    // Makes one cube (node, collider, look, CubeObject) under the parent.
    using CubeTemplate = std::function<CubeObject*(Node& parent)>;

    static constexpr float SuperAverageMoveDuration = 1.2f;
    static constexpr float VeryGoodAverageMoveDuration = 1.7f;
    static constexpr int StartInvalidMoveLimit = 5;
    static constexpr int AddedInvalidMoves = 5;
    static constexpr float HardModeSecondsPerCube = 1.2f;
    static constexpr float IntroTurnDuration = 0.8f;
    static constexpr float IntroTurnDegrees = 30.0f;
    static constexpr float TapRayLength = 100.0f;
    static constexpr float DragFactor = 0.1f;
    static constexpr float ZoomDuration = 0.2f;
    static constexpr float ResetDuration = 0.4f;
    static constexpr float LiftDuration = 0.25f;
    static constexpr float MinLiftScale = 0.4f;
    static constexpr float DarkFactor = 0.65f;
    static constexpr float DarkTransitionDuration = 0.15f;
    static constexpr float LoseEndDelay = 2.2f;
    static constexpr float WinEndDelay = 1.5f;
    static constexpr float EndPanelDelay = 0.5f;
    static constexpr float TutorialStepPause = 0.5f;
    static inline const glm::vec2 HandOffset{-45.0f, -100.0f};

    // --- Settings of the scene (wired by the scene builder) -------------------
    Node* cubeRoot = nullptr;
    Node* cubeParent = nullptr;
    CubeTemplate cubePrefab;
    IStartPanel* startPanel = nullptr;
    IPlayPanel* playPanel = nullptr;
    IEndPanel* endPanel = nullptr;
    Image* background = nullptr;
    Node* tutorialHand = nullptr;
    IBlinkMessage* blinkMessage = nullptr;
    TouchHandler* touchHandler = nullptr;
    Canvas* canvasRect = nullptr;
    Camera* camera3d = nullptr;
    Material* cubeMaterial = nullptr;
    std::vector<Theme> themes;

    // --- Across reloads, for the whole run ------------------------------------
    static inline bool isRandomMode = false;
    static inline bool showStartPanel = true;
    static inline int replayRandomLevel = 0;
    // A numbered level the player chose on the level map: played instead of
    // the target level, by the end panel's button (the same one after a
    // loss, the one after it while that is completed too) and the replay,
    // until a level beyond the completed ones comes up or the player goes home.
    static inline int chosenLevel = 0;
    // Back to the values of a fresh app start (a new run; tests).
    static void ResetRunState();

    // --- Operations -------------------------------------------------------------
    void InitGame(bool randomMode);
    // Plays a level chosen on the level map: a completed one or the next;
    // a locked one (or any during the tutorial) does not start, and false
    // says so.
    bool PlayLevel(int level);
    // The level may be played from the map: completed, or the next one.
    bool IsLevelOpen(int level) const;
    void ReloadCurrentScene();
    void ReloadAndShowStartPanel();
    void DecreaseInvalidMoveLimit();
    void AddInvalidMoveLimit();
    void CheckEndGameByInvalidMove();
    void OnCubeCompleted(CubeObject* cube);
    void DisableTouch() { disableTouch = true; }
    void EnableTouch() { disableTouch = false; }
    void ToggleDarkBg();
    void ChangeTheme();
    const std::vector<Theme>& GetThemes() const { return themes; }
    void ZoomIn();
    void ZoomOut();
    void ResetTransform();
    // A sheet over the screen below `screenY` (pixels from the bottom): the
    // view eases back and up so that the block, as it is seen now, stands
    // above it, its top no higher than it is (unless it would shrink below
    // MinLiftScale). Nothing moves when the block is clear of the sheet
    // already. ReleaseBlockView eases the view back to where it was.
    void KeepBlockAbove(float screenY);
    void ReleaseBlockView();
    bool IsBlockViewLifted() const { return isBlockLifted; }

    // The score of a won level and its rating text, by the average time per cube.
    struct WinScore {
        int score = 0;
        int bonus = 0;
        std::string rating;
        UserData::Rating band = UserData::Rating::Good;
    };
    static WinScore ScoreWin(int cubeCount, bool hardMode, float averageMoveDuration);

    // --- Queries ------------------------------------------------------------------
    int GetScore() const { return score; }
    bool IsTutorial() const { return isTutorial; }
    int GetInvalidMoveLimit() const { return invalidMoveLimit; }
    bool IsGamePlaying() const { return gameState == GameState::Playing; }
    bool IsRandomMode() const { return isRandomMode; }
    int GetCurrentLevel() const { return levelIndex + 1; }
    bool IsHardMode() const { return isHardMode; }
    int GetTargetLevel() const;
    bool IsMaxLevel() const;
    // This attempt plays a level chosen on the level map.
    bool IsChosenLevel() const { return playsChosenLevel_; }

    // What the headless driver, the renderer and tests read.
    GameState GetGameState() const { return gameState; }
    EndGameState GetEndGameState() const { return endGameState; }
    const std::vector<CubeObject*>& GetAllCubes() const { return allCubes; }
    int GetCubesLeft() const;
    int GetMoveCount() const { return moveCount; }
    float GetGameDuration() const { return gameDuration; }
    float GetRemainTime() const { return remainTime; }
    bool IsTouchDisabled() const { return disableTouch; }
    bool IsLevelBuilt() const { return levelBuilt; }
    float GetOriginalCameraZ() const { return originalCameraZ; }
    bool IsZoomTweening() const { return isZoomTweening; }
    bool IsResetTransform() const { return isResetTransform; }
    CubeObject* GetTargetCube() const;
    const Color& GetBgColor() const { return bgColor; }
    const Color& GetCubeColor() const { return cubeColor; }
    // A canvas point (origin at the screen's centre) of a world point.
    glm::vec2 WorldToCanvasPoint(const glm::vec3& world) const;

protected:
    void Start() override;
    void Update() override;
    void OnBeforeDestroy() override;

private:
    struct TouchState {
        glm::vec2 prevPosition{0.0f};
        float dragFactor = DragFactor;
        bool isRotate = false;
    };

    // Board (level choice, build, centring, framing, intro).
    bool InitLevelData();
    CubeObject* CreateCubeObject(int x, int y, int z);
    bool BuildBoard();
    void CenterAndFrame();
    void PlayIntro();

    void StartGame();
    void CheckEndGameByTime();
    bool IsCompleted() const;
    void EndGame(EndGameState state);
    void ShowEndGame(bool isWin, const std::string& scoreRating);

    // View.
    void InitTouchHandler();
    void OnPointerDown(TouchState& state, const PointerEvent& event);
    void OnDrag(TouchState& state, const PointerEvent& event);
    void OnPointerUp(TouchState& state, const PointerEvent& event);
    glm::vec2 ScreenToCanvasPoint(const glm::vec2& screenPoint) const;
    glm::vec2 ViewportToCanvasPoint(const glm::vec2& viewport) const;
    void ZoomTo(float z);

    // Tutorial.
    Routine Tutorial();
    void ShowHand();
    void HideHand();
    void FollowHand();

    // Themes.
    void ApplyTheme();
    void ChangeDarkModeStatus();
    Color GetBackgroundTargetColor() const;
    Color GetTargetCubeColor() const;

    void PlaySound(const char* name, float volume) const;

    int score = 0;
    bool isTutorial = false;
    GameState gameState = GameState::None;
    EndGameState endGameState = EndGameState::None;
    bool disableTouch = false;
    std::string levelData;
    std::vector<CubeObject*> allCubes;
    Weak<CubeObject> targetCube;
    bool cubeHasJustCompleted = false;
    float gameDuration = 0.0f;
    int levelIndex = 0;
    Color bgColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color darkBgColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color cubeColor{1.0f};
    Color darkCubeColor{1.0f};
    int moveCount = 0;
    float originalCameraZ = 0.0f;
    Tween zoomTweener;
    bool isZoomTweening = false;
    Sequence resetTransformSequence;
    bool isResetTransform = false;
    Tween liftTweener;
    bool isBlockLifted = false;
    glm::vec3 unliftedCameraPosition{0.0f};
    int invalidMoveLimit = 0;
    float remainTime = 0.0f;
    bool isHardMode = false;
    bool levelBuilt = false;
    bool playsChosenLevel_ = false;
    glm::ivec3 boardSize_{0};
    glm::vec3 boardCenter_{0.0f};
    Sequence intro_;
};

}  // namespace cubefly
