// The level map: a scrolling grid of the numbered levels, opened from the
// start panel. A completed level shows its best rating as stars and its best
// score, the next level is open to play, the later ones are locked. Only the
// rows in view exist: a few rows of cells are reused as the grid scrolls, so
// that a map of thousands of levels costs what one screen of it does.
#pragma once

#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/tween/Sequence.h"

namespace cubefly {

class Button;
class GroupAlpha;
class Image;
class Node;
class ScrollView;
class StartPanel;
class Text;
class ThemeInk;

class LevelMapPanel final : public Component {
public:
    static constexpr int Columns = 4;
    static constexpr float CellWidth = 228.0f;
    static constexpr float CellHeight = 240.0f;
    static constexpr float Gap = 32.0f;
    static constexpr float RowPitch = CellHeight + Gap;
    static constexpr float EdgePad = 12.0f;  // above the first row and below the last
    static constexpr float FadeDuration = 0.15f;

    // What a level is to the player.
    enum class State { Completed, Next, Locked };

    // One reused cell, as the scene's template makes it.
    struct Cell {
        Node* node = nullptr;     // carries the button
        Image* ring = nullptr;    // the frame, in the theme's ring colour
        Image* fill = nullptr;    // coloured by the state
        Text* number = nullptr;   // the level's number
        Text* mark = nullptr;     // icon font: the stars, the play mark or the lock
        Text* caption = nullptr;  // the best score, or what to do
        int level = 0;            // shown now; 0: none yet
        Sequence shake;           // of the lock, while it runs
    };
    using CellTemplate = std::function<Cell(Node& parent)>;

    // How the three states look: the fill, and the colour of what is on it.
    struct Look {
        Color fill;
        Color ink;
    };

    // Set in the scene.
    ScrollView* scrollView = nullptr;
    Node* content = nullptr;
    Text* progressText = nullptr;
    GroupAlpha* canvasGroup = nullptr;
    StartPanel* startPanel = nullptr;
    ThemeInk* ink = nullptr;  // takes the cells' rings
    // The theme's background: a locked cell is only its frame (filled with
    // the background), and what is on it takes the ink that reads on it.
    Image* background = nullptr;
    CellTemplate cellPrefab;
    Look completedLook;
    Look nextLook;
    Look lockedLook;  // its ink: that of the background, when there is one
    Color starColor{1.0f};

    void Show();
    void Hide();
    bool IsShown() const;
    void OnClickClose();
    // A cell's press: an open level starts, a locked one shakes.
    void OnClickLevel(int level);

    // The level's state by the player's record.
    static State StateOf(int level, int highestCompleted, int total);
    // The cell now showing the level, if it is in view.
    const Cell* FindCell(int level) const;
    const std::vector<Cell>& GetCells() const { return cells_; }
    // The levels whose rows are in view now (first, last); (0, -1) when none.
    std::pair<int, int> GetLevelsInView() const;

protected:
    void Update() override;

private:
    void EnsureCells();
    void Layout(bool refill);
    void Fill(Cell& cell, int level);
    void ShakeLocked(Cell& cell);
    int TotalLevels() const;

    std::vector<Cell> cells_;
    int total_ = 0;
    int highest_ = 0;
    float laidOutOffset_ = -1.0f;
    Color filledOn_{-1.0f};  // the background when the cells were filled
};

}  // namespace cubefly
