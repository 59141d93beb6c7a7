/*
 * Shows the levels as a grid in which a fixed pool of cells stands for whichever rows are scrolled
 * into view. Show reads the player's record, makes sure the pool exists, sets the scroll range and
 * position, then lays out the cells; Layout and Fill depend on the totals stored first. Afterwards
 * Update lays them out again when the scroll offset or the background colour differs from what was
 * last used. A press looks up the level its cell holds at that moment and asks the GameManager to
 * play it.
 */
#include "screens/LevelMapPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GlobalData.h"
#include "game/UserData.h"
#include "screens/StartPanel.h"
#include "screens/ThemeInk.h"

namespace cubefly {

namespace {

constexpr const char* kCellName = "Level{0}Button";
constexpr const char* kProgress = "{0} OF {1} COMPLETED";
constexpr const char* kBestScore = "BEST {0}";
constexpr const char* kNoBestYet = "DONE";
constexpr const char* kPlayCaption = "PLAY";
constexpr const char* kLockedSound = "bad";
constexpr float kLockedVolume = 0.6f;
constexpr int kStarCount = 3;

std::string Stars(UserData::Rating rating) {
    // The rating's numeric value is the number of full stars: 2 gives two full and one empty.
    const int earned = static_cast<int>(rating);
    std::string stars;
    for (int i = 0; i < kStarCount; ++i) {
        stars += i < earned ? Icons::Star : Icons::StarEmpty;
    }
    return stars;
}

void Tint(Text* text, const Color& color) {
    if (text != nullptr) {
        text->SetColor(color);
    }
}

}  // namespace

LevelMapPanel::State LevelMapPanel::StateOf(int level, int highestCompleted, int total) {
    // Widened so that adding 1 to the largest int can't overflow.
    const long long open = std::min<long long>(static_cast<long long>(highestCompleted) + 1, total);
    // Tested before the open level, because with 20 of 20 done, open is 20 too and the last level
    // must count as completed. With 7 of 20 done, level 8 is next and level 9 locked.
    if (level <= highestCompleted && level <= total) {
        return State::Completed;
    }
    return level == open ? State::Next : State::Locked;
}

int LevelMapPanel::TotalLevels() const {
    const GlobalData* global = GlobalData::Instance();
    return global != nullptr ? std::max(0, global->GetTotalLevel()) : 0;
}

void LevelMapPanel::Show() {
    GetNode().SetActive(true);
    total_ = TotalLevels();
    // A record beyond the current number of levels is cut to it, so the progress line can't exceed
    // its total.
    highest_ = std::clamp(UserData::GetHighestCompletedLevel(), 0, total_);
    if (progressText != nullptr) {
        progressText->SetText(fmt::format(kProgress, highest_, total_));
    }
    EnsureCells();
    // Rounds up, so that 10 levels in 4 columns take 3 rows.
    const int rows = (total_ + Columns - 1) / Columns;
    if (scrollView != nullptr) {
        // The row pitch includes a gap that the last row doesn't need: 3 rows give 24 + 816 - 32 =
        // 808.
        scrollView->SetContentHeight(rows > 0 ? 2.0f * EdgePad + rows * RowPitch - Gap : 0.0f);
        // The level to play next in the middle of the view, as far as the ends allow.
        const int current = std::clamp(highest_ + 1, 1, std::max(1, total_));
        const float row = static_cast<float>((current - 1) / Columns);
        // Level 10 is in row 2, counted from 0, and its centre lies at 12 + 544 + 120 = 676.
        const float centre = EdgePad + row * RowPitch + CellHeight * 0.5f;
        scrollView->SetOffset(centre - scrollView->GetViewportHeight() * 0.5f);
    }
    // A full refill, because a cell may hold the same level as at the last showing while the
    // record has changed.
    Layout(true);
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);
        Tweens::Fade(*canvasGroup, 1.0f, FadeDuration).SetEase(Ease::InOutSine);
    }
}

void LevelMapPanel::Hide() {
    GetNode().SetActive(false);
}

bool LevelMapPanel::IsShown() const {
    return GetNode().IsActiveInHierarchy();
}

void LevelMapPanel::OnClickClose() {
    Hide();
    if (startPanel != nullptr) {
        startPanel->Reopen();
    }
}

void LevelMapPanel::OnClickLevel(int level) {
    GameManager* game = GameManager::Instance();
    // The GameManager decides whether the level may start; a refusal leads to the shake and the
    // sound.
    if (game != nullptr && game->PlayLevel(level)) {
        Hide();
        return;
    }
    for (Cell& cell : cells_) {
        if (cell.level == level) {
            ShakeLocked(cell);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(kLockedSound, kLockedVolume);
    }
}

void LevelMapPanel::ShakeLocked(Cell& cell) {
    if (cell.mark == nullptr) {
        return;
    }
    // The lock shakes its head: a few quick steps aside and back.
    Node& mark = cell.mark->GetNode();
    // A second press may come during a shake. Ending it and centring the mark keeps the new one
    // from starting off to the side.
    cell.shake.Kill();
    mark.SetLocalPosition(glm::vec3(0.0f));
    cell.shake = GetEngine()
                     .Tweens()
                     .CreateSequence()
                     .Append(Tweens::LocalMoveX(mark, 14.0f, 0.05f))
                     .Append(Tweens::LocalMoveX(mark, -14.0f, 0.1f))
                     .Append(Tweens::LocalMoveX(mark, 8.0f, 0.08f))
                     .Append(Tweens::LocalMoveX(mark, 0.0f, 0.05f));
}

void LevelMapPanel::EnsureCells() {
    if (!cellPrefab || content == nullptr || scrollView == nullptr) {
        return;
    }
    // Enough rows to fill the view wherever it stands, and one more.
    const float view = std::max(scrollView->GetViewportHeight(), RowPitch);
    // A view 1000 high spans 3.7 rows, so 4 + 1 rows make 20 cells. The extra row is needed
    // because a view between two rows cuts one at the top and one at the bottom.
    const size_t wanted =
        static_cast<size_t>(Columns) * (static_cast<size_t>(std::ceil(view / RowPitch)) + 1);
    const Weak<LevelMapPanel> self(this);
    Engine::ActivationBatch batch(GetEngine());
    while (cells_.size() < wanted) {
        Cell cell = cellPrefab(*content);
        const size_t index = cells_.size();
        if (Button* button = cell.node != nullptr ? cell.node->GetComponent<Button>() : nullptr) {
            // Captures the index, not the level or a pointer: the cell is reused for other levels,
            // and growing the vector moves its elements. The weak reference covers a press after
            // the panel is gone.
            button->onClick = [self, index] {
                if (LevelMapPanel* panel = self.Get(); panel && index < panel->cells_.size()) {
                    panel->OnClickLevel(panel->cells_[index].level);
                }
            };
        }
        if (ink != nullptr && cell.ring != nullptr) {
            ink->rings.push_back(cell.ring);
        }
        cells_.push_back(cell);
    }
}

std::pair<int, int> LevelMapPanel::GetLevelsInView() const {
    if (scrollView == nullptr || total_ <= 0) {
        return {0, -1};
    }
    const float top = scrollView->GetOffset() - EdgePad;
    const float bottom = top + scrollView->GetViewportHeight();
    // Adding the gap leaves out a row of which just the gap below it is in view: at top 250 row 0
    // has ended at 240, and (250 + 32) / 272 gives row 1.
    const int firstRow = std::max(0, static_cast<int>(std::floor((top + Gap) / RowPitch)));
    const int lastRow = static_cast<int>(std::floor(bottom / RowPitch));
    const int first = firstRow * Columns + 1;
    const int last = std::min(total_, (lastRow + 1) * Columns);
    return first <= last ? std::pair{first, last} : std::pair{0, -1};
}

void LevelMapPanel::Update() {
    // filledOn_ starts at a colour of -1, so the first comparison normally finds a difference.
    if (background != nullptr && background->GetColor() != filledOn_) {
        Layout(true);  // the locked cells follow the background
    } else if (scrollView != nullptr && scrollView->GetOffset() != laidOutOffset_) {
        Layout(false);
    }
}

void LevelMapPanel::Layout(bool refill) {
    if (scrollView == nullptr || cells_.empty()) {
        return;
    }
    laidOutOffset_ = scrollView->GetOffset();
    if (background != nullptr) {
        filledOn_ = background->GetColor();
    }
    const int firstRow =
        std::max(0, static_cast<int>(std::floor((laidOutOffset_ - EdgePad) / RowPitch)));
    // Centres the columns around x = 0: -390, -130, 130 and 390.
    const float left = -(Columns - 1) * (CellWidth + Gap) * 0.5f;
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell& cell = cells_[i];
        const int row = firstRow + static_cast<int>(i) / Columns;
        const int column = static_cast<int>(i) % Columns;
        // With firstRow 2, cell 5 falls in row 3, column 1 and shows level 14.
        const long long level = static_cast<long long>(row) * Columns + column + 1;
        if (level > total_) {
            cell.node->SetActive(false);
            // Zero matches no level, so the cell is filled afresh when a level scrolls back into
            // it.
            cell.level = 0;
            continue;
        }
        UIRect& rect = cell.node->AddRect();
        rect.anchoredPosition = {left + column * (CellWidth + Gap),
                                 -(EdgePad + row * RowPitch + CellHeight * 0.5f)};
        // Scrolling within a row changes no levels, so the texts are left alone and a running
        // shake goes on.
        if (refill || cell.level != level) {
            Fill(cell, static_cast<int>(level));
        }
        cell.node->SetActive(true);
    }
}

void LevelMapPanel::Fill(Cell& cell, int level) {
    cell.level = level;
    cell.node->SetName(fmt::format(kCellName, level));
    // The shake belongs to the level shown before, and must not carry on under the new one.
    cell.shake.Kill();
    if (cell.mark != nullptr) {
        cell.mark->GetNode().SetLocalPosition(glm::vec3(0.0f));
    }
    const State state = StateOf(level, highest_, total_);
    const Look& look = state == State::Completed ? completedLook
                       : state == State::Next    ? nextLook
                                                 : lockedLook;
    if (cell.fill != nullptr) {
        // Painted in the background's colour, a locked cell shows as a bare frame.
        cell.fill->SetColor(state == State::Locked && background != nullptr ? filledOn_
                                                                            : look.fill);
    }
    if (cell.number != nullptr) {
        cell.number->SetText(std::to_string(level));
    }
    Color onFill = look.ink;
    if (state == State::Locked && background != nullptr) {
        onFill = ThemeInk::PrefersDarkInk(filledOn_) ? ThemeInk::DarkInk : ThemeInk::LightInk;
    }
    Tint(cell.number, onFill);
    Tint(cell.caption, onFill);
    Tint(cell.mark, onFill);
    std::string mark;
    std::string caption;
    switch (state) {
        case State::Completed: {
            const UserData::Rating rating = UserData::GetLevelBestRating(level);
            const int best = UserData::GetLevelBestScore(level);
            // A level won before bests were kept shows as done, with no best yet.
            mark = rating != UserData::Rating::None ? Stars(rating) : Icons::Check;
            caption = best > 0 ? fmt::format(kBestScore, best) : kNoBestYet;
            // Must follow the general tint above, which has just given the mark the ink colour.
            Tint(cell.mark, starColor);
            break;
        }
        case State::Next:
            mark = Icons::Play;
            caption = kPlayCaption;
            break;
        case State::Locked:
            // The caption stays empty here, which clears what the reused cell showed before.
            mark = Icons::Lock;
            break;
    }
    if (cell.mark != nullptr) {
        cell.mark->SetText(mark);
    }
    if (cell.caption != nullptr) {
        cell.caption->SetText(caption);
    }
}

const LevelMapPanel::Cell* LevelMapPanel::FindCell(int level) const {
    for (const Cell& cell : cells_) {
        // Skips the hidden cells past the last level.
        if (cell.level == level && cell.node->IsActiveSelf()) {
            return &cell;
        }
    }
    return nullptr;
}

}  // namespace cubefly
