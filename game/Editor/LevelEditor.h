#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Level/LevelDocument.h"

// The level being edited, its selection and its history. Every edit is one step of the history
// (a drag from press to release too); undo and redo walk it without limit while the editor is
// open. Positions are in the level's plane; with the grid on, they land on multiples of kGrid.
class LevelEditor {
  public:
    static constexpr double kGrid = 0.25;
    static constexpr double kMinSize = 0.25;

    LevelEditor() = default;
    explicit LevelEditor(LevelDocument doc) : doc_(std::move(doc)) {}

    const LevelDocument& document() const { return doc_; }
    const std::vector<std::string>& selection() const { return selection_; }
    bool IsSelected(const std::string& name) const;
    bool snap = true;

    // Selection (not part of the history).
    void Select(const std::string& name, bool add = false);
    void ClearSelection() { selection_.clear(); }
    // Every item whose centre lies in the box spanned by two corners.
    void BoxSelect(glm::dvec2 a, glm::dvec2 b, bool add = false);
    // The topmost item under a point of the level, by its turned box; none over empty space.
    std::optional<std::string> ItemAt(glm::dvec2 p) const;

    // Edits. Each returns whether it changed the level (and so made a history step).
    // A new item of a palette kind at p, selected alone; a second hero or star moves the one there.
    std::string Add(const std::string& kind, glm::dvec2 p);
    // Moves the selection by d; with the grid on, the first selected item lands on it.
    bool Move(glm::dvec2 d);
    // A drag: one history step from Begin to End, however many moves lie between.
    void BeginDrag();
    void DragBy(glm::dvec2 d);  // from where the drag began
    bool EndDrag();
    bool Rotate(double degrees);  // the selection about each item's own centre
    // Places one item exactly (a value typed in a panel: no grid).
    bool SetPose(const std::string& name, glm::dvec2 position, double rotation);
    bool Resize(const std::string& name, glm::dvec2 size);
    // Copies of the selection beside it, new names, no hint; the copies become the selection.
    bool Duplicate();
    // The selection goes, with its hint places (later ones close up) and trap taps.
    bool Delete();
    // Hint mode: the item is tapped next in the hint order, at `time` game seconds when given
    // (the others then keep theirs or take the verifier's default moments). A hinted item tapped
    // again leaves the order.
    bool HintTap(const std::string& name, std::optional<double> time = std::nullopt);
    bool ClearHints();
    // Traps: a new (empty) tap sequence, then taps into the last one.
    bool AddTrap();
    bool TrapTap(const std::string& name, std::optional<double> time = std::nullopt);
    bool RemoveTrap(std::size_t index);
    bool SetNote(const std::string& note);
    bool SetSpeed(const std::string& name, double speed);
    bool SetMoverEnds(const std::string& name, glm::dvec2 a, glm::dvec2 b);
    bool SetMovers(bool needed);
    // A hinged item's limits, degrees from where it starts (lowest, highest).
    bool SetHingeLimits(const std::string& name, double lowest, double highest);
    // Replaces the whole level (a file read again), one history step.
    bool Replace(LevelDocument doc);
    // Sets the moment of hinted tap `index` (from 0); the others take the verifier's default
    // moments when the level had none.
    bool SetHintTime(std::size_t index, double time);
    bool SetTrapTime(std::size_t trap, std::size_t tap, double time);
    // Taps at set moments or at the verifier's default ones.
    bool UseTimes(bool on);

    // Edits between BeginGroup and EndGroup make one history step (a number dragged in a panel).
    void BeginGroup();
    bool EndGroup();
    bool grouping() const { return group_.has_value(); }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    std::size_t historySize() const { return undo_.size(); }

    double Snapped(double v) const;

  private:
    struct Step {
        LevelDocument doc;
        std::vector<std::string> selection;
    };
    // Records the state before an edit; Commit keeps it when the edit changed the level.
    void Checkpoint();
    bool Commit();
    std::string NewName(const std::string& kind);
    std::vector<double> DefaultTimes(std::size_t n) const;

    LevelDocument doc_;
    std::vector<std::string> selection_;
    std::vector<Step> undo_, redo_;
    std::optional<Step> pending_;
    std::optional<Step> group_;
    // A drag in progress: the positions it began from.
    std::optional<Step> drag_;
};

// The base of an item name for a kind: Block1, Strong2, Tnt1, Crate1, Platform1, Beam1.
std::string ItemNameBase(const std::string& kind);
// The kinds the palette offers, in its order.
const std::vector<std::string>& PaletteKinds();
// The key that picks the palette's entry `index`: 1 to 9, then 0; none for the rest.
std::string PaletteKey(std::size_t index);
