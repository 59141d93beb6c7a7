/*
 * Runs one attempt at a level, from scene load to end panel, together with the view, the tutorial
 * and the colours. Start leads to InitGame, which settles the level and the mode, loads the text,
 * builds the cubes, frames them and plays an intro; StartGame then opens play. Pointer handlers
 * turn drags into rotation and taps into CubeObject::OnTouch, which reports back through
 * OnCubeCompleted or the invalid move calls. These and the hard mode clock all meet in EndGame,
 * where only the first call of an attempt has effect. The start panel, random mode and level
 * choice fields are set before a scene load and read by Start and InitGame after it.
 */
#include "game/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <memory>

#include "analytics/Analytics.h"
#include "app/AudioManager.h"
#include "app/CoroutineUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Constants.h"
#include "game/CubeObject.h"
#include "game/GlobalData.h"
#include "game/HapticUtils.h"
#include "game/LevelText.h"
#include "game/RandomUtils.h"
#include "game/SettingUtils.h"
#include "game/TouchHandler.h"
#include "game/UserData.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace cubefly {

namespace {

// Texts with {0} pass through fmt::format with one argument; the others are shown as they stand,
// so a brace added to them would appear on screen.
constexpr const char* kStartLevelText = "LEVEL {0}";
constexpr const char* kMaxSuffix = " (MAX)";
constexpr const char* kSuperRating = "SUPER (+{0})";
constexpr const char* kVeryGoodRating = "VERY GOOD (+{0})";
constexpr const char* kGoodRating = "GOOD";
constexpr const char* kCompletedMessage = "COMPLETED";
constexpr const char* kLockedLevelLog =
    "Level {0} is locked: it opens once the level before it is won";
constexpr const char* kLevelNotNowLog = "Level {0} cannot be chosen now: a level is already set up";
constexpr const char* kReadySound = "ready";
constexpr const char* kPutSound = "put";
constexpr const char* kLoseSound = "lose";
constexpr const char* kWinSound = "new_high_score";
constexpr float kSoundVolume = 0.8f;
// Indices into allCubes, which holds the cubes in the order of the parsed level. Reordering the
// cubes of level 1 therefore changes which ones the tutorial points at.
constexpr int kTutorialOrder[] = {0, 2, 3, 1};
constexpr int kFramedSpan = 3;      // blocks up to this span need no camera move
constexpr float kFrameStep = 2.0f;  // camera units back per step of span beyond it
constexpr float kFrameWidthFactor = 1.3f;
// Zoom is measured against originalCameraZ: with the camera framed at z -14, one press moves it by
// 1.4 and the range reaches 7 either way, from -21 to -7.
constexpr float kZoomStepFactor = 0.1f;
constexpr float kZoomRangeFactor = 0.5f;

// Scales red, green and blue alike and leaves alpha alone, so a darker colour is no more
// transparent than its source.
Color Darker(const Color& color) {
    return Color(color.r * GameManager::DarkFactor, color.g * GameManager::DarkFactor,
                 color.b * GameManager::DarkFactor, color.a);
}

// The clamp keeps a t outside 0 to 1 from overshooting either colour.
Color Lerp(const Color& from, const Color& to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * k;
}

}  // namespace

// Puts back the choices that steer the next Start: a start panel, no random mode, no level to
// replay and none chosen.
void GameManager::ResetRunState() {
    isRandomMode = false;
    showStartPanel = true;
    replayRandomLevel = 0;
    chosenLevel = 0;
    RandomUtils::ResetForRun();
}

// --- Scene start ------------------------------------------------------------------

void GameManager::Start() {
    // With NDEBUG defined the whole check vanishes. The trailing string is always true and only
    // puts the message into the assertion's output.
    assert(cubeRoot && cubeParent && cubePrefab && startPanel && playPanel && endPanel &&
           background && tutorialHand && blinkMessage && touchHandler && canvasRect && camera3d &&
           cubeMaterial && "the scene builder wires every reference of the game manager");
    // Read once here and kept for the attempt: EndGame marks the tutorial completed in the user
    // data, yet this attempt goes on as a tutorial.
    isTutorial = !UserData::IsTutorialCompleted();
    ApplyTheme();
    if (isTutorial) {
        startPanel->Hide();
        InitGame(false);
    } else if (showStartPanel) {
        std::string text = fmt::format(kStartLevelText, GetTargetLevel());
        if (IsMaxLevel()) {
            text += kMaxSuffix;
        }
        startPanel->Show(text);
    } else {
        startPanel->Hide();
        // Without the start panel, as after a plain reload, play goes on in the mode of the
        // attempt before.
        InitGame(isRandomMode);
    }
    // StartGame shows the play panel again once the intro completes.
    playPanel->Hide();
    endPanel->Hide();
}

// Settles the mode before anything is loaded, as InitLevelData reads both isRandomMode and
// playsChosenLevel_. With all 20 of 20 levels done, no chosen level means random mode, while a
// chosen level 7 is still played as level 7. A failed load or build leaves gameState as it was, so
// Update runs no clock.
void GameManager::InitGame(bool randomMode) {
    isHardMode = SettingUtils::IsHardMode();
    showStartPanel = false;
    // A level chosen on the map is a numbered one, also once every level is done.
    if (randomMode || isTutorial || !IsLevelOpen(chosenLevel)) {
        chosenLevel = 0;
    }
    playsChosenLevel_ = chosenLevel > 0;
    isRandomMode = randomMode || (IsMaxLevel() && !playsChosenLevel_);
    if (!InitLevelData() || !BuildBoard()) {
        return;  // logged; no play starts
    }
    // Needs the finished board: the time allowed grows with the number of cubes built.
    if (isHardMode) {
        remainTime = static_cast<float>(allCubes.size()) * HardModeSecondsPerCube;
    }
    CenterAndFrame();
    PlayIntro();
}

// --- Board ------------------------------------------------------------------------

bool GameManager::InitLevelData() {
    // levelIndex counts from 0, while level files, replayRandomLevel and the random bag count from
    // 1; hence the -1 on each way in and the +1 for the path.
    GlobalData* global = GlobalData::Instance();
    if (isRandomMode) {
        if (global == nullptr) {
            Log::Error("Random level wanted, but the level list is not loaded");
            return false;
        }
        // The bag advances on every random load, also when a replay overrides it.
        levelIndex = global->GetRandomLevel() - 1;
        if (replayRandomLevel > 0) {
            levelIndex = replayRandomLevel - 1;
        }
    } else {
        levelIndex = (playsChosenLevel_ ? chosenLevel : GetTargetLevel()) - 1;
    }
    // Comes last so that the tutorial plays level 1 whatever was picked above.
    if (isTutorial) {
        levelIndex = 0;
    }
    // A replay holds for one load. After a loss on random level 12, ShowEndGame stores 12, the
    // next random load takes index 11, and the one after that is free again.
    replayRandomLevel = 0;
    const std::string resource = LevelFormat::LevelPath(levelIndex + 1);
    const auto text = GetEngine().Context().Res().ReadText(resource);
    if (!text) {
        LevelError error;
        error.kind = LevelErrorKind::MissingResource;
        error.level = levelIndex + 1;
        error.resource = resource;
        error.detail = "the resource does not exist";
        Log::Error(error.ToLogLine());
        return false;
    }
    levelData = *text;
    return true;
}

// Makes a cube from the template under cubeParent, one local unit per cell. Gives null when there
// is no template or it yields nothing; the caller must check.
CubeObject* GameManager::CreateCubeObject(int x, int y, int z) {
    CubeObject* cube = cubePrefab ? cubePrefab(*cubeParent) : nullptr;
    if (cube != nullptr) {
        cube->GetNode().SetLocalPosition(glm::vec3(x, y, z));
    }
    return cube;
}

// Parses levelData, which InitLevelData must have filled, and makes one cube per cell, gathering
// the bounds of the cells on the way. CenterAndFrame later uses the size and centre stored here.
bool GameManager::BuildBoard() {
    const auto level =
        LevelText::Parse(levelData, levelIndex + 1, LevelFormat::LevelPath(levelIndex + 1));
    if (!level) {
        Log::Error(level.Error().ToLogLine());
        return false;
    }
    // The bounds start inside out so that the first cube sets both. lowest() is needed for the
    // upper one, as min() of a float is a tiny positive number and would hide negative cells.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    Engine::ActivationBatch batch(GetEngine());
    for (const LevelCube& cell : level.Value().cubes) {
        CubeObject* cube = CreateCubeObject(cell.cell.x, cell.cell.y, cell.cell.z);
        if (cube == nullptr) {
            Log::Error("The cube template made no cube");
            return false;
        }
        cube->GetNode().SetLocalEulerAngles(glm::vec3(cell.angles));
        allCubes.push_back(cube);
        const glm::vec3 position(cell.cell);
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    boardSize_ = level.Value().size;
    // Without cubes the bounds are still inside out and have no middle. Cells from 0 to 3 along an
    // axis give 1.5, so an even count is centred between two cells.
    if (!allCubes.empty()) {
        boardCenter_ = (low + high) * 0.5f;
    }
    // From here on PlayLevel refuses another choice, also during the intro, when gameState is
    // still None.
    levelBuilt = true;
    return true;
}

// Shifts the cubes so that the block's middle lies at cubeRoot's origin, about which it is turned,
// then moves the camera back for larger blocks. A block 4 wide and 3 high gives 5.2, rounded to a
// span of 5, so the camera moves by (3 - 5) * 2 = -4.
void GameManager::CenterAndFrame() {
    cubeParent->SetLocalPosition(cubeParent->GetLocalPosition() - boardCenter_);
    const int widest = std::max(boardSize_.x, boardSize_.z);
    // Halves go to the even integer (5 × 1.3 = 6.5 gives 6).
    const int span =
        std::max(boardSize_.y,
                 static_cast<int>(std::nearbyint(kFrameWidthFactor * static_cast<float>(widest))));
    Node& camera = camera3d->GetNode();
    if (span > kFramedSpan) {
        glm::vec3 local = camera.GetLocalPosition();
        local.z += static_cast<float>(kFramedSpan - span) * kFrameStep;
        camera.SetLocalPosition(local);
    }
    // Taken after the move back: zoom steps, zoom limits and the view reset all start from this
    // framed distance.
    originalCameraZ = camera.GetLocalPosition().z;
}

// Plays the two turns one after the other and starts the game when both are done. The weak handle
// lets the callback do nothing if the manager is gone by then.
void GameManager::PlayIntro() {
    const Weak<GameManager> self(this);
    intro_ = GetEngine()
                 .Tweens()
                 .CreateSequence()
                 .Append(Tweens::RotateAddWorld(*cubeRoot, glm::vec3(0.0f, IntroTurnDegrees, 0.0f),
                                                IntroTurnDuration))
                 .Append(Tweens::RotateAddWorld(*cubeRoot, glm::vec3(-IntroTurnDegrees, 0.0f, 0.0f),
                                                IntroTurnDuration))
                 .OnComplete([self] {
                     if (GameManager* game = self.Get()) {
                         game->StartGame();
                     }
                 });
}

// --- Play ---------------------------------------------------------------------------

void GameManager::StartGame() {
    // Update counts time only in this state, so the intro costs neither play time nor hard mode
    // time.
    gameState = GameState::Playing;
    PlaySound(kReadySound, kSoundVolume);
    playPanel->Show();
    invalidMoveLimit = StartInvalidMoveLimit;
    playPanel->UpdateInvalidMoveLimit();
    // remainTime falls every frame in Update, but the panel is told only now and then once a
    // second.
    if (isHardMode) {
        playPanel->UpdateTime(remainTime);
        // Not kept: it ends with the scene.
        CoroutineUtils::Repeat(this, 1.0f, [this] { playPanel->UpdateTime(remainTime); });
    }
    // Touch handlers are attached only now, so they cannot turn or tap the block during the intro.
    InitTouchHandler();
    if (isTutorial) {
        StartRoutine(Tutorial());
    }
}

// The hand is placed in every state, since the block may turn at any time; the clocks run only
// while playing and stop once EndGame has changed the state.
void GameManager::Update() {
    FollowHand();
    if (gameState != GameState::Playing) {
        return;
    }
    gameDuration += DeltaTime();
    if (isHardMode) {
        remainTime -= DeltaTime();
        if (remainTime < 0.0f) {
            // Set to exactly 0 so that the panel gets no negative time; CheckEndGameByTime still
            // takes 0 as run out.
            remainTime = 0.0f;
            CheckEndGameByTime();
        }
    }
}

// Takes one error off, never below 0. It does not end the level itself: CubeObject::Bump calls
// CheckEndGameByInvalidMove after it has started the bump.
void GameManager::DecreaseInvalidMoveLimit() {
    if (invalidMoveLimit <= 0) {
        return;
    }
    --invalidMoveLimit;
    playPanel->UpdateInvalidMoveLimit();
    playPanel->InvalidMoveLimitEffect();
}

void GameManager::AddInvalidMoveLimit() {
    invalidMoveLimit += AddedInvalidMoves;
    playPanel->UpdateInvalidMoveLimit();
    playPanel->InvalidMoveLimitEffect();
    PlaySound(kPutSound, kSoundVolume);
}

// Loses the level once no errors are left. With 1 left, a bump brings it to 0 and the loss follows
// in the same tap. A board with every cube done is never lost here.
void GameManager::CheckEndGameByInvalidMove() {
    if (invalidMoveLimit > 0 || IsCompleted()) {
        return;
    }
    cubeRoot->SetActive(false);
    playPanel->MoveDownInvalidMoveLimit();
    EndGame(EndGameState::Lose);
}

// The clock's counterpart of the check above, for hard mode only. Time that runs out after the
// last cube took off does not undo the win.
void GameManager::CheckEndGameByTime() {
    if (!isHardMode || remainTime > 0.0f || IsCompleted()) {
        return;
    }
    cubeRoot->SetActive(false);
    playPanel->MoveDownTimeLimit();
    EndGame(EndGameState::Lose);
}

// A cube counts as done from the moment it takes off, not when its flight ends. An empty board
// counts as completed.
bool GameManager::IsCompleted() const {
    return std::all_of(allCubes.begin(), allCubes.end(),
                       [](const CubeObject* cube) { return cube->IsCompleted(); });
}

// Null before the first tutorial step, and also when the cube no longer exists.
CubeObject* GameManager::GetTargetCube() const {
    return targetCube.Get();
}

int GameManager::GetCubesLeft() const {
    return static_cast<int>(
        std::count_if(allCubes.begin(), allCubes.end(),
                      [](const CubeObject* cube) { return !cube->IsCompleted(); }));
}

// CubeObject::Fly sets the cube's own flag before it calls this, so the last cube already finds
// IsCompleted true and wins at once. Bumps do not come here, so moveCount holds successful taps
// only.
void GameManager::OnCubeCompleted(CubeObject* cube) {
    (void)cube;
    cubeHasJustCompleted = true;
    ++moveCount;
    if (IsCompleted()) {
        EndGame(EndGameState::Win);
    }
}

// Closes the attempt: records first, then sound and message, then the end panel after a delay.
// Random levels add to the high score and total score, but not to level records or analytics.
void GameManager::EndGame(EndGameState state) {
    if (gameState == GameState::EndGame) {
        return;  // only the first end of an attempt counts
    }
    gameState = GameState::EndGame;
    endGameState = state;
    const bool isWin = state == EndGameState::Win;
    // The tutorial counts as completed whichever way it ended.
    if (isTutorial) {
        UserData::SetTutorialCompleted();
    }
    // 30 seconds over 12 flown cubes give 2.5. With no cube flown the average is set to 0 rather
    // than divided by zero.
    const float averageMoveDuration =
        moveCount > 0 ? gameDuration / static_cast<float>(moveCount) : 0.0f;
    if (!isWin) {
        if (!isRandomMode) {
            Analytics::GameEnd(levelIndex + 1, 0, Analytics::kResultLose, gameDuration,
                               averageMoveDuration, isHardMode);
        }
        PlaySound(kLoseSound, kSoundVolume);
        CoroutineUtils::Delay(this, LoseEndDelay, [this] { ShowEndGame(false, ""); });
        return;
    }
    const WinScore won =
        ScoreWin(static_cast<int>(allCubes.size()), isHardMode, averageMoveDuration);
    score = won.score;
    const std::string rating = won.rating;
    UserData::UpdateHighScoreIfNeed(score);
    UserData::IncreaseTotalScore(score);
    if (!isRandomMode) {
        // Must come before the choice of the next level below, which reads the highest completed
        // level.
        UserData::UpdateHighestCompletedLevelIfNeed(levelIndex + 1);
        UserData::UpdateLevelBestIfNeed(levelIndex + 1, score, won.band);
        if (playsChosenLevel_) {
            // On to the level after it while that one is done as well; past
            // the completed ones, the target level takes over again.
            const int next = levelIndex + 2;
            // levelIndex counts from 0, so + 2 is the level after this one. Winning level 5 (index
            // 4) with 8 completed chooses 6; with 5 completed it gives 0, and GetTargetLevel leads
            // to 6 by itself.
            chosenLevel = next <= UserData::GetHighestCompletedLevel() ? next : 0;
        }
        Analytics::GameEnd(levelIndex + 1, score, Analytics::kResultWin, gameDuration,
                           averageMoveDuration, isHardMode);
    }
    blinkMessage->Show(kCompletedMessage);
    PlaySound(kWinSound, kSoundVolume);
    HapticUtils::Vibrate(HapticUtils::WinMilliseconds);
    // The rating is captured by copy because it must outlive this call until the delay has passed.
    CoroutineUtils::Delay(this, WinEndDelay, [this, rating] { ShowEndGame(true, rating); });
}

// Scores from its arguments alone. For 12 cubes the base is 120, or 240 in hard mode; a super
// average adds 48 to the 240 for 288, a very good one 24 for 264, and anything slower leaves 240.
// Both limits are inclusive, and the super one is tested first.
GameManager::WinScore GameManager::ScoreWin(int cubeCount, bool hardMode,
                                            float averageMoveDuration) {
    const int base = cubeCount * (hardMode ? 20 : 10);
    WinScore won;
    won.rating = kGoodRating;
    // Halves to even; the base is a multiple of 10, so the bonus is exact.
    if (averageMoveDuration <= SuperAverageMoveDuration) {
        won.bonus = static_cast<int>(std::nearbyint(base * 0.2));
        won.rating = fmt::format(kSuperRating, won.bonus);
        won.band = UserData::Rating::Super;
    } else if (averageMoveDuration <= VeryGoodAverageMoveDuration) {
        won.bonus = static_cast<int>(std::nearbyint(base * 0.1));
        won.rating = fmt::format(kVeryGoodRating, won.bonus);
        won.band = UserData::Rating::VeryGood;
    }
    won.score = base + won.bonus;
    return won;
}

// Runs after the delay set in EndGame and waits EndPanelDelay more before the end panel shows. A
// lost random level is remembered, so that the next random load brings the same one instead of a
// new draw.
void GameManager::ShowEndGame(bool isWin, const std::string& scoreRating) {
    if (isRandomMode && !isWin) {
        replayRandomLevel = levelIndex + 1;
    }
    playPanel->Hide();
    CoroutineUtils::Delay(this, EndPanelDelay,
                          [this, isWin, scoreRating] { endPanel->Show(isWin, scoreRating); });
}

void GameManager::ReloadCurrentScene() {
    GetEngine().LoadScene(GetEngine().GetActiveScene().GetBuildIndex());
}

// Both fields must be set before the load, since the new scene's Start reads them. Clearing the
// choice sends the player back to the target level.
void GameManager::ReloadAndShowStartPanel() {
    showStartPanel = true;
    chosenLevel = 0;
    ReloadCurrentScene();
}

// With 4 of 20 completed, levels 1 to 5 are open; with 20 of 20, all 20 are. Without a level list
// the total is 0 and none is. The sum is widened because a record at the largest int would
// overflow.
bool GameManager::IsLevelOpen(int level) const {
    const GlobalData* global = GlobalData::Instance();
    const int total = global != nullptr ? global->GetTotalLevel() : 0;
    const long long open = std::min<long long>(
        static_cast<long long>(UserData::GetHighestCompletedLevel()) + 1, total);
    return level >= 1 && level <= open;
}

// Takes a level picked on the map, possible only before a board is set up and outside the
// tutorial. True means that the choice was accepted; a level that then fails to load is logged by
// InitGame's steps.
bool GameManager::PlayLevel(int level) {
    if (isTutorial || gameState != GameState::None || levelBuilt) {
        Log::Error(fmt::format(kLevelNotNowLog, level));
        return false;
    }
    if (!IsLevelOpen(level)) {
        Log::Info(fmt::format(kLockedLevelLog, level));
        return false;
    }
    Analytics::SelectLevel(level);
    chosenLevel = level;
    InitGame(false);
    return true;
}

// With 4 of 20 completed this is 5; with 20 of 20 it stays 20; a record of -5 gives 1. Without
// levels it is 0: the lower bound drops to 0 too, as clamp needs its bounds in order.
int GameManager::GetTargetLevel() const {
    const GlobalData* global = GlobalData::Instance();
    const int total = global != nullptr ? global->GetTotalLevel() : 0;
    // Widened: a stored record may hold any int, the largest included; one
    // beyond either end of the set starts at that end.
    const long long next = static_cast<long long>(UserData::GetHighestCompletedLevel()) + 1;
    return static_cast<int>(std::clamp<long long>(next, std::min(1, total), total));
}

// Without a level list the total is 0, so a record of 0 already counts as the maximum. InitGame
// then goes to random mode, where InitLevelData logs the absent list and stops.
bool GameManager::IsMaxLevel() const {
    const GlobalData* global = GlobalData::Instance();
    const int total = global != nullptr ? global->GetTotalLevel() : 0;
    return UserData::GetHighestCompletedLevel() >= total;
}

// Stays silent when there is no audio manager, so callers need no check.
void GameManager::PlaySound(const char* name, float volume) const {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(name, volume);
    }
}

// --- View ---------------------------------------------------------------------------

void GameManager::InitTouchHandler() {
    // One state for all pointers, shared by the three handlers.
    auto state = std::make_shared<TouchState>();
    // Each handler shares ownership of the state, which lives as long as one of them does, but
    // holds the manager weakly and does nothing once it is gone.
    const Weak<GameManager> self(this);
    touchHandler->onDownAction = [self, state](const PointerEvent& event) {
        if (GameManager* game = self.Get()) {
            game->OnPointerDown(*state, event);
        }
    };
    touchHandler->onDragAction = [self, state](const PointerEvent& event) {
        if (GameManager* game = self.Get()) {
            game->OnDrag(*state, event);
        }
    };
    touchHandler->onUpAction = [self, state](const PointerEvent& event) {
        if (GameManager* game = self.Get()) {
            game->OnPointerUp(*state, event);
        }
    };
}

// Notes where the gesture starts, so that the first drag turns the block by the finger's move
// since then. Touch is off while a cube bumps.
void GameManager::OnPointerDown(TouchState& state, const PointerEvent& event) {
    if (disableTouch) {
        return;
    }
    state.prevPosition = ScreenToCanvasPoint(event.position);
}

// Turns the block by the move since the last event, in canvas units. A finger moving 10 to the
// right gives a turn of -10 * dragFactor about world y.
void GameManager::OnDrag(TouchState& state, const PointerEvent& event) {
    if (disableTouch) {
        return;
    }
    const glm::vec2 current = ScreenToCanvasPoint(event.position);
    const glm::vec2 delta = current - state.prevPosition;
    state.prevPosition = current;
    // About world x first, then world y: the face toward the viewer follows the finger.
    cubeRoot->Rotate(glm::vec3(delta.y * state.dragFactor, -delta.x * state.dragFactor, 0.0f),
                     Space::World);
    // Marks the gesture as a turn, so that lifting the finger does not tap the cube under it.
    state.isRotate = true;
}

// A release without a drag is a tap: a ray from the camera finds the cube under the finger. In the
// tutorial only the cube pointed at reacts, which keeps the steps in order.
void GameManager::OnPointerUp(TouchState& state, const PointerEvent& event) {
    if (disableTouch) {
        return;
    }
    if (!state.isRotate) {
        const auto hit =
            GetEngine().Physics().Raycast(camera3d->ScreenPointToRay(event.position), TapRayLength);
        if (hit) {
            CubeObject* cube = hit->node->GetComponent<CubeObject>();
            if (cube != nullptr && (!isTutorial || cube == targetCube.Get())) {
                cube->OnTouch();
            }
        }
    }
    state.isRotate = false;
}

// Maps 0 to 1 across the view to canvas units about the centre: on a 1080 by 1920 canvas (0.5,
// 0.5) gives (0, 0) and (1, 1) gives (540, 960).
glm::vec2 GameManager::ViewportToCanvasPoint(const glm::vec2& viewport) const {
    const glm::vec2 size = canvasRect->GetSize();
    return viewport * size - size * 0.5f;
}

glm::vec2 GameManager::ScreenToCanvasPoint(const glm::vec2& screenPoint) const {
    return ViewportToCanvasPoint(camera3d->ScreenToViewportPoint(screenPoint));
}

// The depth from the projection is dropped; only the place on the canvas is kept.
glm::vec2 GameManager::WorldToCanvasPoint(const glm::vec3& world) const {
    return ViewportToCanvasPoint(glm::vec2(camera3d->WorldToViewportPoint(world)));
}

// The camera stands at negative z, so adding moves it closer. The step is a share of the framed
// distance, not of the current one, so presses in and out cancel exactly within the limits.
void GameManager::ZoomIn() {
    ZoomTo(camera3d->GetNode().GetLocalPosition().z + std::abs(originalCameraZ * kZoomStepFactor));
}

void GameManager::ZoomOut() {
    ZoomTo(camera3d->GetNode().GetLocalPosition().z - std::abs(originalCameraZ * kZoomStepFactor));
}

// Moves the camera to z within the range around the framed distance. isZoomTweening is cleared
// when the move completes; code that kills the zoom early, as KeepBlockAbove does, must clear it
// itself.
void GameManager::ZoomTo(float z) {
    if (isZoomTweening) {
        return;  // a press during a running zoom is dropped
    }
    isZoomTweening = true;
    zoomTweener.Kill();
    const float range = std::abs(originalCameraZ * kZoomRangeFactor);
    const float target = std::clamp(z, originalCameraZ - range, originalCameraZ + range);
    const Weak<GameManager> self(this);
    zoomTweener = Tweens::LocalMoveZ(camera3d->GetNode(), target, ZoomDuration).OnComplete([self] {
        if (GameManager* game = self.Get()) {
            game->isZoomTweening = false;
        }
    });
}

// Eases the camera back to its framed distance and the block to no rotation, both at once. Further
// calls are ignored until the sequence completes or KeepBlockAbove stops it.
void GameManager::ResetTransform() {
    if (isResetTransform) {
        return;
    }
    isResetTransform = true;
    resetTransformSequence.Kill();
    const Weak<GameManager> self(this);
    resetTransformSequence =
        GetEngine()
            .Tweens()
            .CreateSequence()
            .Append(Tweens::LocalMoveZ(camera3d->GetNode(), originalCameraZ, ResetDuration))
            .Join(Tweens::Rotate(*cubeRoot, glm::vec3(0.0f), ResetDuration))
            .OnComplete([self] {
                if (GameManager* game = self.Get()) {
                    game->isResetTransform = false;
                }
            });
}

// Moves the camera so that the block stands above screenY, in pixels with y up. On a screen 1000
// high, a block from 200 to 800 and a screenY of 400 give a scale of 2/3 if MinLiftScale allows
// it. The block then spans 300 to 700 about the middle, and a lift of 100 brings it to 400 to 800.
// Does nothing while already lifted, for an orthographic camera, or when the block is high enough.
void GameManager::KeepBlockAbove(float screenY) {
    if (camera3d == nullptr || camera3d->IsOrthographic() || isBlockLifted) {
        return;
    }
    // A view still easing back from the last lift ends there first, so that
    // the block is measured, and the view later restored, from where it rests.
    liftTweener.Kill(true);
    // The block's height on screen as it is seen now: every corner of every
    // cube still in it.
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (const CubeObject* cube : allCubes) {
        // Cubes that are flying off or hidden would stretch the measured height.
        if (cube == nullptr || cube->IsCompleted() || !cube->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        const glm::mat4& world = cube->GetNode().GetLocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose the sign on x, y and z, so 0 to 7 visit each corner
            // of a unit cube once: 5 gives (0.5, -0.5, 0.5).
            const glm::vec4 local((corner & 1) != 0 ? 0.5f : -0.5f,
                                  (corner & 2) != 0 ? 0.5f : -0.5f,
                                  (corner & 4) != 0 ? 0.5f : -0.5f, 1.0f);
            const float y = camera3d->WorldToScreenPoint(glm::vec3(world * local)).y;
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    Node& camera = camera3d->GetNode();
    const glm::vec3 from = camera.GetLocalPosition();
    const float distance = -from.z;  // the block stands around the origin, ahead of the camera
    const float screenHeight = static_cast<float>(GetEngine().GetScreenSize().y);
    // With no cube measured, top is still below bottom and this returns. The test must stay ahead
    // of the divisions below by top - bottom and by distance.
    if (!(top > bottom) || bottom >= screenY || distance <= 0.0f || screenHeight <= 0.0f) {
        return;
    }
    // Back by as much as the room left above the sheet asks, then up until
    // the block's bottom meets the sheet. Seen from further away, the block
    // shrinks toward the middle of the screen.
    const float scale = std::clamp((top - screenY) / (top - bottom), MinLiftScale, 1.0f);
    // Size on screen falls with distance, so a scale of 2/3 takes a camera 10 away to 15.
    const float farther = distance / scale;
    const float middle = screenHeight * 0.5f;
    const float lift = screenY - (middle + (bottom - middle) * scale);
    // Pixels per world unit at the new distance: with a 60 degree field of view, 1000 pixels and a
    // distance of 15, about 57.7. A lift of 100 pixels then lowers the camera by about 1.73, which
    // raises the block on screen.
    const float pixelsPerUnit =
        screenHeight / (2.0f * farther * std::tan(glm::radians(camera3d->GetFieldOfView()) * 0.5f));
    // The zoom and view reset buttons lie under the sheet; a move they began stops here.
    zoomTweener.Kill();
    isZoomTweening = false;
    resetTransformSequence.Kill();
    isResetTransform = false;
    // The place ReleaseBlockView returns to, noted before the move starts.
    unliftedCameraPosition = from;
    isBlockLifted = true;
    liftTweener = Tweens::LocalMove(
        camera, glm::vec3(from.x, from.y - lift / pixelsPerUnit, -farther), LiftDuration);
}

// Undoes KeepBlockAbove. A lift still under way is stopped where it is, and the way back starts
// there.
void GameManager::ReleaseBlockView() {
    if (!isBlockLifted || camera3d == nullptr || IsDestroyed() || camera3d->IsDestroyed()) {
        return;  // nothing lifted, or the scene is going with its camera
    }
    isBlockLifted = false;
    liftTweener.Kill();
    liftTweener = Tweens::LocalMove(camera3d->GetNode(), unliftedCameraPosition, LiftDuration);
}

// Stops the tweens the manager holds before it goes, so that none keeps moving the camera or the
// block afterwards.
void GameManager::OnBeforeDestroy() {
    liftTweener.Kill();
    liftTweener.Reset();
    zoomTweener.Kill();
    zoomTweener.Reset();
    resetTransformSequence.Kill();
    resetTransformSequence.Reset();
    intro_.Kill();
}

// --- Tutorial -------------------------------------------------------------------------

Routine GameManager::Tutorial() {
    // Skips the pause before the first step only.
    bool first = true;
    for (const int index : kTutorialOrder) {
        // Ends the tutorial steps early on a board too small for the next index.
        if (index >= static_cast<int>(allCubes.size())) {
            break;
        }
        if (!first) {
            co_await WaitSeconds{TutorialStepPause};
        }
        first = false;
        // One step: point at the cube until it has flown away.
        targetCube = allCubes[static_cast<size_t>(index)];
        ShowHand();
        // Cleared before the wait so that the cube of the step before does not end this one.
        // OnCubeCompleted sets it again; a bump does not, so the hand stays until the cube really
        // flies.
        cubeHasJustCompleted = false;
        while (!cubeHasJustCompleted) {
            co_await NextFrame{};
        }
        HideHand();
    }
}

void GameManager::ShowHand() {
    tutorialHand->SetActive(true);
}

void GameManager::HideHand() {
    tutorialHand->SetActive(false);
}

// Keeps the hand on the target cube while the block turns. Outside the tutorial, or before its
// first step, the hand is left where it is.
void GameManager::FollowHand() {
    CubeObject* target = targetCube.Get();
    if (!isTutorial || target == nullptr) {
        return;
    }
    tutorialHand->AddRect().anchoredPosition =
        WorldToCanvasPoint(target->GetNode().GetPosition()) + HandOffset;
}

// --- Themes ---------------------------------------------------------------------------

void GameManager::ApplyTheme() {
    // Checked first because the wrap below divides by the number of themes.
    if (themes.empty()) {
        Log::Error("No colour theme is set up; the colours stay as they are");
        return;
    }
    const int count = static_cast<int>(themes.size());
    // The random marker is tested before wrapping, or it would pick a fixed theme. With 7 themes a
    // stored 9 gives 2 and -1 gives 6; the added count is needed because % keeps the sign of a
    // negative index.
    const int stored = UserData::GetThemeIndex();
    // A stored index past the last theme (or below 0) wraps around.
    const int index = stored == Constants::RandomThemeIndex ? Random::Range(0, count)
                                                            : ((stored % count) + count) % count;
    const Theme& theme = themes[static_cast<size_t>(index)];
    // Both shades are kept, so switching dark mode later returns to the same background instead of
    // drawing another one.
    bgColor = theme.RandomBackgroundColor();
    cubeColor = theme.GetCubeColor();
    darkBgColor = Darker(bgColor);
    darkCubeColor = Darker(cubeColor);
    const bool dark = SettingUtils::IsDarkBackground();
    background->SetColor(dark ? darkBgColor : bgColor);
    cubeMaterial->SetColor(dark ? darkCubeColor : cubeColor);
}

// Sets the colours at once, without the transition that dark mode has. With the random theme
// stored, each call draws anew.
void GameManager::ChangeTheme() {
    ApplyTheme();
}

// The setting must change first, as the target colours are chosen from it.
void GameManager::ToggleDarkBg() {
    SettingUtils::SetDarkBackground(!SettingUtils::IsDarkBackground());
    ChangeDarkModeStatus();
}

// Fades from the colours now shown, so a toggle halfway through a fade starts without a jump. The
// step function captures weak handles and copied colours, not the manager, and skips an image or
// material that is gone.
void GameManager::ChangeDarkModeStatus() {
    const Weak<Image> shownBackground(background);
    const Weak<Material> material(cubeMaterial);
    const Color fromBackground = background->GetColor();
    const Color fromCube = cubeMaterial->GetColor();
    const Color toBackground = GetBackgroundTargetColor();
    const Color toCube = GetTargetCubeColor();
    // An earlier transition still running keeps writing until its own end.
    Tweens::Float(GetEngine(), 0.0f, 1.0f, DarkTransitionDuration, [=](float t) {
        if (Image* image = shownBackground.Get()) {
            image->SetColor(Lerp(fromBackground, toBackground, t));
        }
        if (Material* shared = material.Get()) {
            shared->SetColor(Lerp(fromCube, toCube, t));
        }
    }).SetEase(Ease::InOutSine);
}

Color GameManager::GetBackgroundTargetColor() const {
    return SettingUtils::IsDarkBackground() ? darkBgColor : bgColor;
}

Color GameManager::GetTargetCubeColor() const {
    return SettingUtils::IsDarkBackground() ? darkCubeColor : cubeColor;
}

}  // namespace cubefly
