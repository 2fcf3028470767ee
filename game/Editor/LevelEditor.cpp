/*
 * Edits a level document in memory and keeps its undo history as whole copies of the document and
 * the selection. An edit checks its input, copies the state with Checkpoint, changes the document
 * and ends in Commit, which stores the copy only when the document really differs. A drag holds
 * that pair open from BeginDrag to EndDrag, and a group keeps one earlier copy that outlives
 * several edits. The selection is a list of item names that must exist in the document, because
 * Move, Rotate and Duplicate use what Find gives without a test. Hint and trap times run parallel
 * to the taps by index, so edits that remove a tap remove its time too.
 */
#include "game/Editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Error.h"

namespace {

// A level holds at most one item of these kinds through Add, and its name is the kind itself. Add
// relies on this when it looks for the item already there by its kind.
bool Unique(const std::string& kind) { return kind == "Hero" || kind == "Star"; }

// The verifier's moments for taps without times.
constexpr double kFirstTap = 0.5;
// With the first tap at 0.5, three taps fall at 0.5, 1.1 and 1.7 seconds.
constexpr double kTapGap = 0.6;

}  // namespace

// A kind without a shorter base is its own base, so a Crate becomes Crate1. NewName adds the
// number.
std::string ItemNameBase(const std::string& kind) {
    if (kind == "DestroyableBlock") return "Block";
    if (kind == "StrongBlock") return "Strong";
    if (kind == "TntBlock") return "Tnt";
    if (kind == "MovingPlatform") return "Platform";
    if (kind == "TurningBeam") return "Beam";
    return kind;
}

// The order matters beyond the display: PaletteKey ties keys to positions in this list. Add
// refuses a kind that is not in it.
const std::vector<std::string>& PaletteKinds() {
    static const std::vector<std::string> kinds = {"DestroyableBlock", "StrongBlock", "TntBlock", "Crate",  "Hero",  "Star",
                                                   "MovingPlatform",   "TurningBeam", "Trapdoor", "Seesaw", "Weight"};
    return kinds;
}

// Index 0 gives "1", index 8 gives "9" and index 9 gives "0". From index 10 on the result is
// empty, which callers must test before they ask the input for a key of that name.
std::string PaletteKey(std::size_t index) {
    if (index < 9) return std::to_string(index + 1);
    return index == 9 ? "0" : "";
}

bool LevelEditor::IsSelected(const std::string& name) const {
    return std::find(selection_.begin(), selection_.end(), name) != selection_.end();
}

// An unknown name is not added, but without `add` it still empties the selection. A name already
// selected is not added twice, since Move would then shift that item twice.
void LevelEditor::Select(const std::string& name, bool add) {
    if (!add) selection_.clear();
    if (doc_.Find(name) && !IsSelected(name)) selection_.push_back(name);
}

// The corners may come in either order; the smaller and larger coordinates are sorted out first.
// An item whose centre lies exactly on the edge counts as inside.
void LevelEditor::BoxSelect(glm::dvec2 a, glm::dvec2 b, bool add) {
    if (!add) selection_.clear();
    const glm::dvec2 lo = glm::min(a, b), hi = glm::max(a, b);
    for (const LevelItem& i : doc_.items) {
        if (i.kind == "Backdrop") continue;
        if (i.position.x >= lo.x && i.position.x <= hi.x && i.position.y >= lo.y && i.position.y <= hi.y && !IsSelected(i.name))
            selection_.push_back(i.name);
    }
}

// Walks the items from last to first, so where two overlap the later one in the document wins. The
// backdrop is passed over, or it would catch presses meant for empty space.
std::optional<std::string> LevelEditor::ItemAt(glm::dvec2 p) const {
    for (auto it = doc_.items.rbegin(); it != doc_.items.rend(); ++it) {
        if (it->kind == "Backdrop") continue;
        // Into the item's own frame: turned back about its centre.
        const double r = glm::radians(-it->rotation);
        const glm::dvec2 d = p - it->position;
        // For an item turned by 90 degrees, r is -90 degrees, so a point one unit above the
        // centre, d = (0, 1), becomes (1, 0): it lies along the item's width and is tested against
        // half of that.
        const glm::dvec2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
        const glm::dvec2 half = glm::abs(it->Size()) * 0.5;
        // A thin item is still easy to hit.
        if (std::fabs(local.x) <= std::max(half.x, 0.2) && std::fabs(local.y) <= std::max(half.y, 0.2)) return it->name;
    }
    return std::nullopt;
}

// With the grid on, 0.3 becomes 0.25 (1.2 steps round to 1) and 0.4 becomes 0.5 (1.6 steps round
// to 2). With it off, the value passes through unchanged.
double LevelEditor::Snapped(double v) const { return snap ? std::round(v / kGrid) * kGrid : v; }

// There is one pending slot, so a second Checkpoint before Commit would replace the first state.
// For that reason no other edit may run between BeginDrag and EndDrag.
void LevelEditor::Checkpoint() { pending_ = Step{doc_, selection_}; }

// Needs a Checkpoint before it, as it takes the pending state without a test. Only the documents
// are compared: an edit that leaves the level as it was makes no step, even if the selection
// changed.
bool LevelEditor::Commit() {
    Step before = std::move(*pending_);
    pending_.reset();
    if (before.doc == doc_) return false;
    // Inside a group the step is taken at its end.
    if (group_) return true;
    // The undone steps led on from a state that this edit has now left, so they are dropped with
    // the new step.
    undo_.push_back(std::move(before));
    redo_.clear();
    return true;
}

// Takes the lowest free number, so gaps are filled: with Block1 and Block3 in the level the next
// one is Block2.
std::string LevelEditor::NewName(const std::string& kind) {
    if (Unique(kind)) return kind;
    const std::string base = ItemNameBase(kind);
    for (int n = 1;; ++n)
        if (!doc_.Find(base + std::to_string(n))) return base + std::to_string(n);
}

// The kind is tested before Checkpoint, so a refused kind throws with the level, selection and
// history untouched.
std::string LevelEditor::Add(const std::string& kind, glm::dvec2 p) {
    if (std::find(PaletteKinds().begin(), PaletteKinds().end(), kind) == PaletteKinds().end())
        throw engine::Error("the palette has no \"" + kind + "\"");
    Checkpoint();
    const glm::dvec2 at{Snapped(p.x), Snapped(p.y)};
    std::string name;
    // Just the position changes here; a hero or star already in the level keeps its rotation and
    // other settings.
    if (LevelItem* there = Unique(kind) ? doc_.Find(kind) : nullptr) {
        there->position = at;
        name = there->name;
    } else {
        LevelItem item;
        item.kind = kind;
        item.name = name = NewName(kind);
        item.position = at;
        if (ResizableKind(kind)) item.scale = DefaultItemSize(kind);
        // Dropped at (2, 0), a platform runs between (1, 0) and (3, 0). The position is set again
        // after the ends, so the platform starts at the dropped point whatever SetMoverEnds does
        // with it.
        if (item.IsMover()) {
            item.scale = glm::dvec2(0.4, 1.6);
            item.SetMoverEnds(at - glm::dvec2(1, 0), at + glm::dvec2(1, 0));
            item.position = at;
        }
        if (item.IsBeam()) {
            item.scale = glm::dvec2(3, 0.3);
            item.SetSpeed(1);
        }
        // As the level script places them: a flap raised a little at its free end, hinged at its
        // left, that swings down a quarter turn; a plank that tips 20 degrees either way; a
        // weight hanging straight down from its pin two units above.
        if (kind == "Trapdoor") {
            item.rotation = 8;
            item.SetHingeLimits(-90, 0);
        }
        if (kind == "Seesaw") item.SetHingeLimits(-20, 20);
        doc_.items.push_back(std::move(item));
    }
    // Set after Checkpoint, so the stored step still has the earlier selection and undo brings it
    // back.
    selection_ = {name};
    Commit();
    return name;
}

bool LevelEditor::Move(glm::dvec2 d) {
    if (selection_.empty()) return false;
    Checkpoint();
    const LevelItem* first = doc_.Find(selection_.front());
    const glm::dvec2 target = first->position + d;
    // The snapped shift of the first item is applied to the whole selection, which keeps the
    // spacing between items. A first item at 0.3 moved by 0.25 aims at 0.55, lands on 0.5, and so
    // all move by 0.2; the others need not end on the grid.
    d = glm::dvec2(Snapped(target.x), Snapped(target.y)) - first->position;
    for (const std::string& n : selection_) doc_.Find(n)->position += d;
    return Commit();
}

// Two copies with different uses: `drag_` holds the positions DragBy measures from, and the
// pending state becomes the history step in EndDrag.
void LevelEditor::BeginDrag() {
    drag_ = Step{doc_, selection_};
    Checkpoint();
}

// The shift is the total since the press, applied to the starting positions and not to the current
// ones. Rounding to the grid therefore does not add up over the frames, and slow movements smaller
// than half a grid step are not lost.
void LevelEditor::DragBy(glm::dvec2 d) {
    if (!drag_ || selection_.empty()) return;
    const LevelItem* first0 = drag_->doc.Find(selection_.front());
    if (!first0) return;
    const glm::dvec2 target = first0->position + d;
    d = glm::dvec2(Snapped(target.x), Snapped(target.y)) - first0->position;
    for (const std::string& n : selection_)
        if (const LevelItem* from = drag_->doc.Find(n)) doc_.Find(n)->position = from->position + d;
}

// Without a drag it must leave before Commit, which needs a pending state.
bool LevelEditor::EndDrag() {
    if (!drag_) return false;
    drag_.reset();
    return Commit();
}

bool LevelEditor::Rotate(double degrees) {
    if (selection_.empty()) return false;
    Checkpoint();
    for (const std::string& n : selection_) {
        LevelItem* i = doc_.Find(n);
        // Brings the angle into the range above -180 up to 180: 170 turned by 15 gives 185 and
        // becomes -175, while -180 becomes 180. Rounding to thousandths keeps small floating-point
        // errors from gathering over repeated turns.
        double r = std::fmod(i->rotation + degrees, 360.0);
        if (r > 180) r -= 360;
        if (r <= -180) r += 360;
        i->rotation = std::round(r * 1000.0) / 1000.0;
    }
    return Commit();
}

// Values are rounded to thousandths, so 1.23456 is stored as 1.235. The angle is not brought into
// a range as Rotate does: 370 stays 370.
bool LevelEditor::SetPose(const std::string& name, glm::dvec2 position, double rotation) {
    LevelItem* i = doc_.Find(name);
    if (!i || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) return false;
    Checkpoint();
    i->position = glm::round(position * 1000.0) / 1000.0;
    i->rotation = std::round(rotation * 1000.0) / 1000.0;
    return Commit();
}

bool LevelEditor::Resize(const std::string& name, glm::dvec2 size) {
    LevelItem* i = doc_.Find(name);
    if (!i || !ResizableKind(i->kind)) return false;
    Checkpoint();
    // Snapping comes first and the lower limit second, since a side of 0.1 snaps to 0 and must
    // still end at 0.25. Negative sizes end there too.
    i->scale = glm::dvec2(std::max(kMinSize, Snapped(size.x)), std::max(kMinSize, Snapped(size.y)));
    return Commit();
}

// Heroes and stars are skipped because a level has one of each. If nothing else was selected, the
// selection stays and no step is made.
bool LevelEditor::Duplicate() {
    if (selection_.empty()) return false;
    Checkpoint();
    std::vector<std::string> copies;
    for (const std::string& n : selection_) {
        // A copy by value, because adding to `items` may move the list and leave pointers into it
        // dangling. Each copy is added before the next is named, so two copied blocks get
        // different numbers.
        LevelItem copy = *doc_.Find(n);
        if (Unique(copy.kind)) continue;
        copy.name = NewName(copy.kind);
        copy.position += glm::dvec2(kGrid * 2, -kGrid * 2);
        copy.SetHint(0);
        copies.push_back(copy.name);
        doc_.items.push_back(std::move(copy));
    }
    if (!copies.empty()) selection_ = copies;
    return Commit();
}

// For each item the hint order and the traps are mended first and the item is erased last, since
// `i` points into the list that shrinks.
bool LevelEditor::Delete() {
    if (selection_.empty()) return false;
    Checkpoint();
    for (const std::string& n : selection_) {
        const LevelItem* i = doc_.Find(n);
        if (!i) continue;
        // With hints 1, 2, 3 at 0.5, 1.1 and 1.7, deleting the second makes the third number 2 and
        // leaves the times 0.5 and 1.7. Hints count from 1, the times from 0. The times may be
        // absent, hence the size test.
        if (const int h = i->Hint(); h > 0) {
            for (LevelItem& o : doc_.items)
                if (o.Hint() > h) o.SetHint(o.Hint() - 1);
            if (static_cast<std::size_t>(h) <= doc_.hintTimes.size()) doc_.hintTimes.erase(doc_.hintTimes.begin() + (h - 1));
        }
        for (std::size_t t = 0; t < doc_.traps.size(); ++t) {
            auto& trap = doc_.traps[t];
            // Goes backwards because an item can be tapped more than once in a trap, and erasing
            // shifts the taps behind it. The time at the same index goes along, if there is one.
            for (std::size_t k = trap.size(); k-- > 0;) {
                if (trap[k] != n) continue;
                trap.erase(trap.begin() + static_cast<std::ptrdiff_t>(k));
                if (t < doc_.trapTimes.size() && k < doc_.trapTimes[t].size())
                    doc_.trapTimes[t].erase(doc_.trapTimes[t].begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        // A trap without taps is dropped together with its list of times, so that the indexes of
        // the two lists still agree. This also takes traps that were empty before the deletion.
        for (std::size_t t = doc_.traps.size(); t-- > 0;) {
            if (!doc_.traps[t].empty()) continue;
            doc_.traps.erase(doc_.traps.begin() + static_cast<std::ptrdiff_t>(t));
            if (t < doc_.trapTimes.size()) doc_.trapTimes.erase(doc_.trapTimes.begin() + static_cast<std::ptrdiff_t>(t));
        }
        doc_.items.erase(std::find_if(doc_.items.begin(), doc_.items.end(), [&](const LevelItem& o) { return o.name == n; }));
    }
    selection_.clear();
    return Commit();
}

std::vector<double> LevelEditor::DefaultTimes(std::size_t n) const {
    std::vector<double> t;
    for (std::size_t i = 0; i < n; ++i) t.push_back(kFirstTap + kTapGap * static_cast<double>(i));
    return t;
}

// Works as a switch: an item in the order is taken out and `time` is then ignored; one that is not
// in it goes to the end.
bool LevelEditor::HintTap(const std::string& name, std::optional<double> time) {
    LevelItem* item = doc_.Find(name);
    if (!item || !TappableKind(item->kind)) return false;
    Checkpoint();
    const std::size_t count = doc_.HintOrder().size();
    if (const int h = item->Hint(); h > 0) {
        // Out of the order; later taps close up.
        for (LevelItem& o : doc_.items)
            if (o.Hint() > h) o.SetHint(o.Hint() - 1);
        item->SetHint(0);
        if (static_cast<std::size_t>(h) <= doc_.hintTimes.size()) doc_.hintTimes.erase(doc_.hintTimes.begin() + (h - 1));
        return Commit();
    }
    item->SetHint(static_cast<int>(count) + 1);
    // An empty list of times means the level uses default moments, and it stays empty until a time
    // is given. At that point the earlier taps get theirs: two untimed hints and a new tap at 3.0
    // give 0.5, 1.1 and 3.0.
    if (time || !doc_.hintTimes.empty()) {
        if (doc_.hintTimes.empty()) doc_.hintTimes = DefaultTimes(count);
        const double next = doc_.hintTimes.empty() ? kFirstTap : doc_.hintTimes.back() + kTapGap;
        doc_.hintTimes.push_back(time ? *time : next);
    }
    return Commit();
}

bool LevelEditor::ClearHints() {
    Checkpoint();
    for (LevelItem& o : doc_.items) o.SetHint(0);
    doc_.hintTimes.clear();
    return Commit();
}

// The list of times grows only if the level uses times, because an entry there would switch them
// on for the other traps.
bool LevelEditor::AddTrap() {
    Checkpoint();
    doc_.traps.emplace_back();
    if (!doc_.trapTimes.empty()) doc_.trapTimes.emplace_back();
    return Commit();
}

// Taps go to the last trap, and one is made if there is none. Unlike a hint, the same item may be
// added again, so a repeated tap lengthens the sequence.
bool LevelEditor::TrapTap(const std::string& name, std::optional<double> time) {
    const LevelItem* item = doc_.Find(name);
    if (!item || !TappableKind(item->kind)) return false;
    Checkpoint();
    if (doc_.traps.empty()) doc_.traps.emplace_back();
    auto& trap = doc_.traps.back();
    // The first time given for any trap turns times on for all of them, with default moments for
    // the taps already there.
    if (time && doc_.trapTimes.empty())
        for (const auto& t : doc_.traps) doc_.trapTimes.push_back(DefaultTimes(t.size()));
    if (!doc_.trapTimes.empty()) {
        // Brings the times level with the taps already in the trap before the new one is added:
        // places without a time take the default for the same position. The name must be pushed
        // afterwards, as `trap.size()` here still means the earlier taps.
        doc_.trapTimes.resize(doc_.traps.size());
        auto& times = doc_.trapTimes.back();
        if (times.size() < trap.size()) {
            const auto d = DefaultTimes(trap.size());
            times.insert(times.end(), d.begin() + static_cast<std::ptrdiff_t>(times.size()), d.end());
        }
        times.push_back(time ? *time : (times.empty() ? kFirstTap : times.back() + kTapGap));
    }
    trap.push_back(name);
    return Commit();
}

bool LevelEditor::RemoveTrap(std::size_t index) {
    if (index >= doc_.traps.size()) return false;
    Checkpoint();
    doc_.traps.erase(doc_.traps.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < doc_.trapTimes.size()) doc_.trapTimes.erase(doc_.trapTimes.begin() + static_cast<std::ptrdiff_t>(index));
    // With no traps left, surplus lists of times must not remain, since a later TrapTap would read
    // them as a sign that times are in use.
    if (doc_.traps.empty()) doc_.trapTimes.clear();
    return Commit();
}

bool LevelEditor::SetNote(const std::string& note) {
    Checkpoint();
    doc_.note = note;
    return Commit();
}

bool LevelEditor::SetSpeed(const std::string& name, double speed) {
    LevelItem* i = doc_.Find(name);
    if (!i || (!i->IsMover() && !i->IsBeam())) return false;
    Checkpoint();
    i->SetSpeed(speed);
    return Commit();
}

// Equal ends are refused because they give the platform no path to travel.
bool LevelEditor::SetMoverEnds(const std::string& name, glm::dvec2 a, glm::dvec2 b) {
    LevelItem* i = doc_.Find(name);
    if (!i || !i->IsMover() || a == b) return false;
    Checkpoint();
    i->SetMoverEnds({Snapped(a.x), Snapped(a.y)}, {Snapped(b.x), Snapped(b.y)});
    return Commit();
}

// Infinite or undefined limits are refused; the two values are otherwise handed on in the order
// given, lowest first.
bool LevelEditor::SetHingeLimits(const std::string& name, double lowest, double highest) {
    LevelItem* i = doc_.Find(name);
    if (!i || !i->IsHinged() || !std::isfinite(lowest) || !std::isfinite(highest)) return false;
    Checkpoint();
    i->SetHingeLimits(lowest, highest);
    return Commit();
}

bool LevelEditor::SetMovers(bool needed) {
    Checkpoint();
    doc_.movers = needed;
    return Commit();
}

bool LevelEditor::Replace(LevelDocument doc) {
    Checkpoint();
    doc_ = std::move(doc);
    // Names the new document lacks leave the selection, because later edits use the items behind
    // these names without testing for null.
    std::erase_if(selection_, [&](const std::string& n) { return !doc_.Find(n); });
    return Commit();
}

bool LevelEditor::SetHintTime(std::size_t index, double time) {
    const std::size_t count = doc_.HintOrder().size();
    if (index >= count || !std::isfinite(time) || time < 0) return false;
    Checkpoint();
    // A list that does not match the number of hints is replaced as a whole. With three untimed
    // hints, setting index 1 to 2.0 gives 0.5, 2.0 and 1.7.
    if (doc_.hintTimes.size() != count) doc_.hintTimes = DefaultTimes(count);
    doc_.hintTimes[index] = std::round(time * 1000.0) / 1000.0;
    return Commit();
}

bool LevelEditor::SetTrapTime(std::size_t trap, std::size_t tap, double time) {
    // The trap index is tested before it is used to look up the number of taps.
    if (trap >= doc_.traps.size() || tap >= doc_.traps[trap].size() || !std::isfinite(time) || time < 0) return false;
    Checkpoint();
    if (doc_.trapTimes.size() != doc_.traps.size()) doc_.trapTimes.resize(doc_.traps.size());
    // Looks at all traps, not just the one named: once the list is in use, each trap needs one
    // time per tap.
    for (std::size_t t = 0; t < doc_.traps.size(); ++t)
        if (doc_.trapTimes[t].size() != doc_.traps[t].size()) doc_.trapTimes[t] = DefaultTimes(doc_.traps[t].size());
    doc_.trapTimes[trap][tap] = std::round(time * 1000.0) / 1000.0;
    return Commit();
}

// Turning times on overwrites those already set with default moments. Turning them off empties
// both lists, which the other edits read as having no times.
bool LevelEditor::UseTimes(bool on) {
    Checkpoint();
    if (!on) {
        doc_.hintTimes.clear();
        doc_.trapTimes.clear();
    } else {
        doc_.hintTimes = DefaultTimes(doc_.HintOrder().size());
        doc_.trapTimes.clear();
        for (const auto& t : doc_.traps) doc_.trapTimes.push_back(DefaultTimes(t.size()));
    }
    return Commit();
}

// A second call while a group is open keeps the first state. Calls are not counted, so the first
// EndGroup closes the group.
void LevelEditor::BeginGroup() {
    if (!group_) group_ = Step{doc_, selection_};
}

// Edits that cancel each other out, such as a value dragged away and back, leave no step.
bool LevelEditor::EndGroup() {
    if (!group_) return false;
    Step before = std::move(*group_);
    group_.reset();
    if (before.doc == doc_) return false;
    undo_.push_back(std::move(before));
    redo_.clear();
    return true;
}

// An open group is closed first, so its edits become the step that is undone. The selection comes
// back with the document, which keeps its names valid.
bool LevelEditor::Undo() {
    if (group_) EndGroup();
    if (undo_.empty()) return false;
    redo_.push_back(Step{doc_, selection_});
    doc_ = std::move(undo_.back().doc);
    selection_ = std::move(undo_.back().selection);
    undo_.pop_back();
    return true;
}

bool LevelEditor::Redo() {
    if (redo_.empty()) return false;
    // Pushed directly and not through Commit, which would clear the steps still to be redone.
    undo_.push_back(Step{doc_, selection_});
    doc_ = std::move(redo_.back().doc);
    selection_ = std::move(redo_.back().selection);
    redo_.pop_back();
    return true;
}
