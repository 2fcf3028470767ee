// The level editor's panels and the marks it draws over the level.
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Translation.h"
#include "engine/input/Input.h"
#include "game/Editor/LevelEditorMode.h"

using engine::Color;
using engine::IToolUi;
using engine::Tr;
using engine::TrFormat;
using engine::TrLater;

namespace {

// Colours are red, green, blue and alpha from 0 to 1. The panels and the marks over the level
// share them, so a trap's row in the list and its tag on a block have the same red.
constexpr Color kAccent{0.98f, 0.66f, 0.2f, 1};
constexpr Color kSelect{0.35f, 0.8f, 1.0f, 1};
constexpr Color kHover{1, 1, 1, 0.45f};
constexpr Color kPass{0.45f, 0.88f, 0.5f, 1};
constexpr Color kFail{1.0f, 0.45f, 0.42f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.75f, 1};
constexpr Color kTrap{0.95f, 0.35f, 0.35f, 1};

// A widget's label: its text in the player's language (and its key), then after "###" its English
// name, which keeps the widget's identity, and the name a session presses it by, in every language.
std::string W(const char* english, const char* keys = nullptr) {
    // For example, W("Stop", "F5") gives "Stop  F5###Stop" in English. The key stays ahead of the
    // "###", so changing a shortcut leaves the widget's identity as it was.
    std::string l = Tr(english);
    if (keys) l += std::string("  ") + keys;
    return l + "###" + english;
}

// `kind` is compared with tool_ and passed to PickTool, so it must match the kind string of a
// LevelItem exactly. `label` stays in English here and is translated each time it is drawn.
struct PaletteEntry {
    const char* kind;
    const char* label;
    Color swatch;
};

// The order matters: DrawPalette asks for each entry's key by its position, so an entry inserted
// in the middle moves the keys of those after it.
const PaletteEntry kPalette[] = {
    {"DestroyableBlock", TrLater("Destroyable block"), {0.9f, 0.56f, 0.25f, 1}},
    {"StrongBlock", TrLater("Strong block"), {0.5f, 0.57f, 0.68f, 1}},
    {"TntBlock", TrLater("Explosive block"), {0.88f, 0.24f, 0.2f, 1}},
    {"Crate", TrLater("Loose crate"), {0.72f, 0.52f, 0.3f, 1}},
    {"Hero", TrLater("Hero"), {0.93f, 0.9f, 1.0f, 1}},
    {"Star", TrLater("Star"), {1.0f, 0.82f, 0.22f, 1}},
    {"MovingPlatform", TrLater("Moving post"), {0.25f, 0.78f, 0.72f, 1}},
    {"TurningBeam", TrLater("Turning beam"), {0.32f, 0.62f, 0.9f, 1}},
    {"Trapdoor", TrLater("Trapdoor"), {0.55f, 0.7f, 0.45f, 1}},
    {"Seesaw", TrLater("Seesaw"), {0.7f, 0.6f, 0.85f, 1}},
    {"Weight", TrLater("Swinging weight"), {0.45f, 0.47f, 0.52f, 1}},
};

// Returns the English label, which the caller translates. For a kind outside the palette the
// result points into `kind` itself, so it is valid only while that string lives and is unchanged.
const char* LabelOf(const std::string& kind) {
    for (const PaletteEntry& p : kPalette)
        if (kind == p.kind) return p.label;
    return kind.c_str();
}

// The four corners of an item's turned box, in the level.
void Corners(const LevelItem& i, glm::dvec2 out[4]) {
    // The absolute value keeps the corner order the same for a negative size. Index 2 is the
    // corner at local (+x, +y), and HandlesOf relies on that for the resize handle. For example,
    // size (2, 1) turned 90 degrees at the origin has local corner (1, 0.5), which lands at (-0.5,
    // 1).
    const glm::dvec2 h = glm::abs(i.Size()) * 0.5;
    const double r = glm::radians(i.rotation), c = std::cos(r), s = std::sin(r);
    const glm::dvec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int k = 0; k < 4; ++k)
        out[k] = i.position + glm::dvec2(local[k].x * c - local[k].y * s, local[k].x * s + local[k].y * c);
}

}  // namespace

// Measures come from the line height, with caps from the screen size, so the panels follow the
// font yet leave room for the level. For example, at 1280 by 720 with a line of 20: gap 5, toolbar
// 60 high, palette 144 wide from y = 70, bottom panels 420 wide and 244.8 high from y = 470.2. The
// view then runs from (154, 70) to (1275, 465.2).
LevelEditorMode::Layout LevelEditorMode::LayoutFor(float lh) const {
    const engine::Engine& en = engine::Engine::Current();
    const float w = static_cast<float>(en.screenWidth()), h = static_cast<float>(en.screenHeight());
    Layout l{};
    const float gap = lh * 0.25f;
    l.toolbarAt = {gap, gap};
    l.toolbarSize = {w - 2 * gap, lh * 3.0f};
    const float top = l.toolbarAt.y + l.toolbarSize.y + gap;
    l.paletteAt = {gap, top};
    l.paletteSize = {std::min(lh * 7.2f, w * 0.3f), lh * 15.4f};
    // The bottom row takes at most 34% of the height or 13 lines, whichever is smaller.
    const float bottomH = std::min(h * 0.34f, lh * 13.0f);
    const float by = h - bottomH - gap;
    const float cw = (w - 4 * gap) / 3;
    l.objectAt = {gap, by};
    l.objectSize = {cw, bottomH};
    l.levelAt = {2 * gap + cw, by};
    l.levelSize = {cw, bottomH};
    l.checksAt = {3 * gap + 2 * cw, by};
    l.checksSize = {cw, bottomH};
    l.viewMin = {l.paletteAt.x + l.paletteSize.x + gap, top};
    l.viewMax = {w - gap, by - gap};
    return l;
}

// Runs one pass of the editor's interface: it takes the line height, works out the layout from it,
// then draws the marks, the toolbar and the four panels. Edits to the document go straight to
// editor_, while actions such as Play, Save, Close and framing the view are queued in pending_.
void LevelEditorMode::OnToolUi(IToolUi& ui) {
    // The first pass says how big the panels are: the level is framed into the room they leave.
    const float before = LayoutLine();
    // This must sit between the two LayoutLine() calls, or the comparison below could not notice a
    // new line height.
    lineHeight_ = ui.LineHeight();
    // The half-pixel threshold ignores tiny differences, so the view is framed again only when the
    // panels really change size.
    if (std::fabs(LayoutLine() - before) > 0.5f) pending_.push_back([this] { FrameView(); });
    const Layout l = LayoutFor(LayoutLine());
    DrawOverlay(ui);
    DrawToolbar(ui, l);
    // During play only the toolbar is drawn, which keeps Stop within reach. DrawOverlay makes the
    // same test itself.
    if (playing_) return;
    DrawPalette(ui, l);
    DrawObject(ui, l);
    DrawLevel(ui, l);
    DrawChecks(ui, l);
}

void LevelEditorMode::DrawToolbar(IToolUi& ui, const Layout& l) {
    // The visible title changes with the file name and the unsaved mark, so the fixed "###toolbar"
    // is what keeps it the same panel from pass to pass.
    const std::string title =
        TrFormat("Level editor - {0}", file_.filename().string()) + (unsaved() ? Tr("  (unsaved)") : "") + "###toolbar";
    if (ui.BeginPanel(title, l.toolbarAt, l.toolbarSize)) {
        // The queued action reads playing_ when it runs, not when the button is pressed, so it
        // acts on the state at that moment.
        if (ui.Button(playing_ ? W(TrLater("Stop"), "F5") : W(TrLater("Play"), "F5"), playing_))
            pending_.push_back([this] { playing_ ? Stop() : Play(); });
        if (!playing_) {
            ui.SameLine();
            // Lit only while no palette tool is picked, since the mode can be Select with a tool
            // waiting to be placed.
            if (ui.Button(W(TrLater("Select")), mode_ == Mode::Select && tool_.empty())) SetMode(Mode::Select);
            ui.SameLine();
            // Pressing the button of the active mode goes back to Select. Trap works the same way.
            if (ui.Button(W(TrLater("Hint"), "H"), mode_ == Mode::Hint)) SetMode(mode_ == Mode::Hint ? Mode::Select : Mode::Hint);
            ui.SameLine();
            if (ui.Button(W(TrLater("Trap"), "T"), mode_ == Mode::Trap)) SetMode(mode_ == Mode::Trap ? Mode::Select : Mode::Trap);
            ui.SameLine();
            // The button comes first in the condition so that it is drawn on every pass. With
            // CanUndo() first, it would vanish whenever there was nothing to undo and the row
            // would shift.
            if (ui.Button(W(TrLater("Undo"))) && editor_.CanUndo()) editor_.Undo();
            ui.SameLine();
            if (ui.Button(W(TrLater("Redo"))) && editor_.CanRedo()) editor_.Redo();
            ui.SameLine();
            ui.Checkbox(W(TrLater("Grid")), editor_.snap);
            ui.SameLine();
            if (ui.Button(W(TrLater("Fit")))) pending_.push_back([this] { FrameView(); });
            ui.SameLine();
            if (ui.Button(W(TrLater("Save")))) pending_.push_back([this] { Save(); });
            ui.SameLine();
            if (ui.Button(W(TrLater("Close")))) pending_.push_back([this] { Close(); });
        }
        ui.TextColored(playing_ ? kAccent : kMuted, status_);
    }
    // EndPanel is called whether or not BeginPanel returned true. The other panels keep the same
    // pairing.
    ui.EndPanel();
}

void LevelEditorMode::DrawPalette(IToolUi& ui, const Layout& l) {
    if (ui.BeginPanel(W(TrLater("Palette")), l.paletteAt, l.paletteSize)) {
        const float w = ui.AvailableWidth();
        std::size_t n = 0;
        for (const PaletteEntry& p : kPalette) {
            // n advances for every entry, with or without a key, so the key always follows the
            // position in kPalette.
            const std::string key = PaletteKey(n++);
            // The key goes before the text here, so W() does not fit. Three spaces stand in for a
            // one-character key and its two spaces, which keeps the names roughly in line.
            const std::string label = (key.empty() ? "   " : key + "  ") + Tr(p.label) + "###" + p.label;
            if (ui.SwatchButton(label, p.swatch, tool_ == p.kind, w)) PickTool(p.kind);
        }
        ui.TextColored(kMuted, tool_.empty() ? Tr("Pick, then click the level") : Tr("Click the level to place"));
    }
    ui.EndPanel();
}

// `set` is called only before this method returns, which is why callers can pass lambdas that
// capture their locals by reference. Storing it for later would leave those references dangling.
void LevelEditorMode::NumberField(IToolUi& ui, const std::string& label, double value, double step, double least, double most,
                                  const std::function<void(double)>& set) {
    bool done = false;
    if (ui.Number(label, value, step, least, most, done)) {
        // BeginGroup runs on every pass that changes the value, and EndGroup once the widget
        // reports the end. A drag that changes the value on ten passes makes ten BeginGroup calls
        // and one EndGroup.
        editor_.BeginGroup();
        set(value);
    }
    // Tested apart from the change, because an edit can end on a pass where the value stays the
    // same.
    if (done) editor_.EndGroup();
}

void LevelEditorMode::DrawObject(IToolUi& ui, const Layout& l) {
    if (ui.BeginPanel(W(TrLater("Object")), l.objectAt, l.objectSize)) {
        const auto& sel = editor_.selection();
        if (sel.empty()) {
            ui.TextColored(kMuted, Tr("Nothing selected.\nClick an object, or drag a box around several."));
        } else if (sel.size() > 1) {
            ui.Text(engine::TrPlural("{0} object selected", "{0} objects selected", sel.size()));
        }
        // The fields need exactly one object, and Find may return null for its name; then the
        // fields are left out, while the buttons further down depend only on the selection.
        if (sel.size() == 1)
            if (const LevelItem* item = editor_.document().Find(sel.front())) {
                const LevelItem it = *item;  // the fields below edit the document under it
                ui.Heading(it.name + "  (" + Tr(LabelOf(it.kind)) + ")");
                const std::string name = it.name;
                // SetPose takes the whole pose, so each field passes its own new value and fills
                // in the rest from the copy.
                NumberField(ui, "X", it.position.x, 0.05, -100, 100, [&](double v) {
                    editor_.SetPose(name, {v, it.position.y}, it.rotation);
                });
                NumberField(ui, "Y", it.position.y, 0.05, -100, 100, [&](double v) {
                    editor_.SetPose(name, {it.position.x, v}, it.rotation);
                });
                NumberField(ui, W(TrLater("Turn")), it.rotation, 1, -180, 180,
                            [&](double v) { editor_.SetPose(name, it.position, v); });
                // Resize also takes both sides at once, so the width field sends the present
                // height along and the height field the present width.
                if (ResizableKind(it.kind)) {
                    const glm::dvec2 size = it.Size();
                    NumberField(ui, W(TrLater("Width")), size.x, 0.05, LevelEditor::kMinSize, 40, [&](double v) {
                        editor_.Resize(name, {v, size.y});
                    });
                    NumberField(ui, W(TrLater("Height")), size.y, 0.05, LevelEditor::kMinSize, 40, [&](double v) {
                        editor_.Resize(name, {size.x, v});
                    });
                }
                if (it.IsMover() || it.IsBeam()) DrawMoverFields(ui, it);
                // A Weight gets the explanation below in place of the angle limit fields, even if
                // it counts as hinged.
                if (it.IsHinged() && it.kind != "Weight") DrawHingeFields(ui, it);
                if (it.kind == "Weight")
                    ui.TextColored(kMuted, Tr("Hangs from its pin two units up the rod; Turn sets where it swings from."));
                // Hint positions count from 1; zero means the object is not in the hint order, and
                // nothing is shown.
                if (const int h = it.Hint(); h > 0) ui.TextColored(kAccent, TrFormat("Hint tap {0}", h));
            }
        // These buttons name no object: they work on the editor's whole selection, so they appear
        // for one object or several.
        if (!sel.empty()) {
            if (ui.Button(W(TrLater("Duplicate")))) editor_.Duplicate();
            ui.SameLine();
            if (ui.Button(W(TrLater("Delete")))) editor_.Delete();
            // The turns on a row of their own: the row above is long in some languages.
            if (ui.Button(Tr("Turn") + std::string(" -15###Turn -15"))) editor_.Rotate(-15);
            ui.SameLine();
            if (ui.Button("+15###Turn +15")) editor_.Rotate(15);
        }
    }
    ui.EndPanel();
}

// Serves two sorts of object. A beam has only a speed in degrees and returns early; a mover has a
// speed and two end points.
void LevelEditorMode::DrawMoverFields(IToolUi& ui, const LevelItem& it) {
    const std::string name = it.name;
    if (it.IsBeam()) {
        // The range runs either side of zero, so the sign can choose the direction of turning.
        NumberField(ui, W(TrLater("Degrees/s")), it.Speed(), 0.5, -360, 360, [&](double v) { editor_.SetSpeed(name, v); });
        ui.TextColored(kMuted, Tr("Turns about its hub, at its centre (X, Y)."));
        return;
    }
    // The least value is 0.05, so this field cannot stop a mover or give it a negative speed.
    NumberField(ui, W(TrLater("Speed")), it.Speed(), 0.05, 0.05, 20, [&](double v) { editor_.SetSpeed(name, v); });
    const auto ends = it.MoverEnds();
    // Plain variables can be captured by the lambdas below; C++17 does not allow that for
    // structured bindings.
    const glm::dvec2 a = ends.first, b = ends.second;
    // SetMoverEnds takes both points, so each of the four fields changes one coordinate and passes
    // the other three as they were read. The letter is put into the translated text, while the
    // part after "###" stays in English.
    NumberField(ui, TrFormat("End {0} x", "A") + "###End A x", a.x, 0.05, -100, 100, [&](double v) {
        editor_.SetMoverEnds(name, {v, a.y}, b);
    });
    NumberField(ui, TrFormat("End {0} y", "A") + "###End A y", a.y, 0.05, -100, 100, [&](double v) {
        editor_.SetMoverEnds(name, {a.x, v}, b);
    });
    NumberField(ui, TrFormat("End {0} x", "B") + "###End B x", b.x, 0.05, -100, 100, [&](double v) {
        editor_.SetMoverEnds(name, a, {v, b.y});
    });
    NumberField(ui, TrFormat("End {0} y", "B") + "###End B y", b.y, 0.05, -100, 100, [&](double v) {
        editor_.SetMoverEnds(name, a, {b.x, v});
    });
}

void LevelEditorMode::DrawHingeFields(IToolUi& ui, const LevelItem& it) {
    const std::string name = it.name;
    const std::pair<double, double> limits = it.HingeLimits();
    const double lo = limits.first, hi = limits.second;
    // Each field sends both limits, taking the other one from the values read above.
    NumberField(ui, W(TrLater("Lowest angle")), lo, 1, -180, 180, [&](double v) { editor_.SetHingeLimits(name, v, hi); });
    NumberField(ui, W(TrLater("Highest angle")), hi, 1, -180, 180, [&](double v) { editor_.SetHingeLimits(name, lo, v); });
    ui.TextColored(kMuted, it.kind == "Trapdoor" ? Tr("Hinged at its left end; Turn 180 hinges it at its right.")
                                                 : Tr("Tips about its middle, degrees from where it starts."));
}

void LevelEditorMode::DrawLevel(IToolUi& ui, const Layout& l) {
    if (ui.BeginPanel(W(TrLater("Level")), l.levelAt, l.levelSize)) {
        ui.Text(engine::TrPlural("{0} object", "{0} objects", static_cast<unsigned long>(objectCount())));
        ui.Text(Tr("Note"));
        // Outside an edit the draft follows the document, so a note changed elsewhere, by undo for
        // instance, shows here. During an edit this copy must not happen, or it would wipe out
        // what is being typed.
        if (!noteEditing_) noteDraft_ = editor_.document().note;
        bool done = false;
        if (ui.InputText("##note", noteDraft_, true, done)) noteEditing_ = true;
        if (done) {
            noteEditing_ = false;
            // Leaving the field without changing the text makes no SetNote call, and so no edit.
            if (noteDraft_ != editor_.document().note) editor_.SetNote(noteDraft_);
        }
        // The checkbox works on a local copy, so the document changes only through SetMovers.
        bool movers = editor_.document().movers;
        if (ui.Checkbox(W(TrLater("Needs its movers")), movers)) editor_.SetMovers(movers);
        DrawHintList(ui);
        DrawTraps(ui);
    }
    ui.EndPanel();
}

void LevelEditorMode::DrawHintList(IToolUi& ui) {
    const LevelDocument& d = editor_.document();
    // `order` is a copy taken at the start of the pass, while `d` refers to the live document.
    const auto order = d.HintOrder();
    ui.Heading(order.empty() ? Tr("Hint: none yet (H, then tap blocks in order)") : Tr("Hint"));
    // Times on either the hint or the traps count as timed, so the box is ticked even when only
    // the traps have them.
    bool timed = !d.hintTimes.empty() || !d.trapTimes.empty();
    if (ui.Checkbox(W(TrLater("Taps at set times")), timed)) editor_.UseTimes(timed);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The row index tells the rows' widgets apart. DrawTraps starts its ids at 1000, which
        // keeps them clear of these.
        ui.PushId(static_cast<int>(i));
        const std::string label = std::to_string(i + 1) + ". " + order[i];
        // hintTimes can be shorter than the order, or empty when the level is untimed; a tap
        // without a time is shown as plain text.
        if (i < d.hintTimes.size())
            NumberField(ui, label, d.hintTimes[i], 0.05, 0, 600, [&, i](double v) { editor_.SetHintTime(i, v); });
        else
            ui.Text(label);
        ui.PopId();
    }
    // Here the test comes before the button, so the button is not drawn at all while there is no
    // hint.
    if (!order.empty() && ui.Button(W(TrLater("Clear hint")))) editor_.ClearHints();
}

void LevelEditorMode::DrawTraps(IToolUi& ui) {
    const LevelDocument& d = editor_.document();
    ui.Heading(d.traps.empty() ? Tr("Traps: none (T, then tap a losing sequence)") : Tr("Traps"));
    for (std::size_t t = 0; t < d.traps.size(); ++t) {
        std::string taps;
        for (const std::string& n : d.traps[t]) taps += (taps.empty() ? "" : ", ") + n;
        // The offset separates these ids from those of the hint rows, which count from 0.
        ui.PushId(1000 + static_cast<int>(t));
        if (ui.Button("x###Remove trap")) {
            // Removing a trap shifts the indices of those after it, so the loop stops and the rest
            // of the list is drawn on the next pass. PopId has to come before the break to balance
            // the PushId above.
            editor_.RemoveTrap(t);
            ui.PopId();
            break;
        }
        ui.SameLine();
        // The number counts from 1 and matches the "T1", "T2" tags that DrawItemMarks puts on the
        // blocks. A trap without taps shows a prompt instead of an empty row.
        ui.TextColored(kTrap, std::to_string(t + 1) + ": " + (taps.empty() ? std::string(Tr("(tap blocks)")) : taps));
        ui.PopId();
    }
}

void LevelEditorMode::DrawChecks(IToolUi& ui, const Layout& l) {
    if (ui.BeginPanel(W(TrLater("Checks")), l.checksAt, l.checksSize)) {
        // The switch picks only the headline. The results and the error below it are shown in
        // whatever state the check is.
        switch (check_.state()) {
            case LevelCheck::State::Idle:
                ui.TextColored(kMuted, Tr("Save (Ctrl+S) runs the level verifier's checks here."));
                break;
            case LevelCheck::State::Running:
                ui.TextColored(kAccent, Tr("Checking in the background..."));
                break;
            case LevelCheck::State::Passed:
                ui.TextColored(kPass, Tr("Every check passed."));
                break;
            case LevelCheck::State::Failed:
                ui.TextColored(kFail, Tr("Saved as a draft: a check failed."));
                break;
        }
        for (const LevelCheck::Result& r : check_.results()) {
            ui.TextColored(r.passed ? kPass : kFail, std::string(r.passed ? Tr("pass") : Tr("FAIL")) + "  " + r.check);
            if (!r.note.empty()) ui.TextColored(kMuted, "    " + r.note);
        }
        // Its own messages are in the catalogue; what the verifier said comes as it said it.
        if (!check_.error().empty()) ui.TextColored(kFail, Tr(check_.error()));
    }
    ui.EndPanel();
}

// Gives handles only for a single selected object that is in the document, and none during play.
// `any` therefore also promises that Find succeeds for the selection, which DrawOverlay relies on.
// The mover ends are filled in only when `mover` is set.
LevelEditorMode::Handles LevelEditorMode::HandlesOf() const {
    Handles h;
    if (editor_.selection().size() != 1 || playing_) return h;
    const LevelItem* i = editor_.document().Find(editor_.selection().front());
    if (!i) return h;
    h.any = true;
    glm::dvec2 c[4];
    Corners(*i, c);
    h.resize = ToScreen(c[2]);
    h.resizable = ResizableKind(i->kind);
    const double r = glm::radians(i->rotation);
    // The turn knob sits 0.9 units beyond the object's edge: an object 1 unit high has it 1.4
    // units from its centre.
    const double reach = std::abs(i->Size().y) * 0.5 + 0.9;
    // This is the object's own upward direction: (0, 1) at 0 degrees and (-1, 0) at 90, so the
    // knob turns with the object.
    h.turn = ToScreen(i->position + glm::dvec2(-std::sin(r), std::cos(r)) * reach);
    if (i->IsMover()) {
        h.mover = true;
        const auto [a, b] = i->MoverEnds();
        h.endA = ToScreen(a);
        h.endB = ToScreen(b);
    }
    return h;
}

void LevelEditorMode::DrawGrid(IToolUi& ui) {
    const Layout l = LayoutFor(LayoutLine());
    const glm::dvec2 a = PointerInLevelAt(l.viewMin), b = PointerInLevelAt(l.viewMax);
    // The corners of the view are sorted, because the screen's y axis can run opposite to the
    // level's.
    const glm::dvec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const double px = std::fabs((ToScreen({1, 0}) - ToScreen({0, 0})).x);  // pixels a unit
    // Fine lines are drawn only if they are at least 10 pixels apart; otherwise the grid falls
    // back to whole units. If kGrid were 0.25, 48 pixels a unit would give 12 and keep the fine
    // grid, while 30 would give 7.5 and drop it.
    const double step = px * LevelEditor::kGrid >= 10 ? LevelEditor::kGrid : 1.0;
    // Starts at the first multiple of the step inside the view: from -3.3 with a step of 1 that is
    // -3. Lines therefore stay fixed to the level as the view moves.
    for (double x = std::ceil(lo.x / step) * step; x <= hi.x; x += step) {
        // Repeated addition gathers rounding error, so whole units are recognised within a small
        // tolerance rather than by equality.
        const bool major = std::fabs(x - std::round(x)) < 1e-6;
        const bool axis = std::fabs(x) < 1e-6;
        ui.Line(ToScreen({x, lo.y}), ToScreen({x, hi.y}), Color{1, 1, 1, axis ? 0.28f : major ? 0.13f : 0.05f}, 1);
    }
    for (double y = std::ceil(lo.y / step) * step; y <= hi.y; y += step) {
        const bool major = std::fabs(y - std::round(y)) < 1e-6;
        const bool axis = std::fabs(y) < 1e-6;
        ui.Line(ToScreen({lo.x, y}), ToScreen({hi.x, y}), Color{1, 1, 1, axis ? 0.28f : major ? 0.13f : 0.05f}, 1);
    }
}

void LevelEditorMode::DrawItemMarks(IToolUi& ui, const LevelItem& i) {
    const float lh = LayoutLine();
    glm::dvec2 c[4];
    Corners(i, c);
    glm::vec2 s[4];
    for (int k = 0; k < 4; ++k) s[k] = ToScreen(c[k]);
    const bool selected = editor_.IsSelected(i.name);
    // Hover is worked out only while no press is in progress, so objects do not light up under a
    // drag. The match is by name, as is the selection.
    const bool hovered = press_ == Press::None && editor_.ItemAt(pointerAt_) == i.name;
    if (selected) {
        ui.Polygon(s, 4, Color{kSelect.r, kSelect.g, kSelect.b, 0.16f}, 0, true);
        ui.Polygon(s, 4, kSelect, 3, false);
    } else if (hovered) {
        ui.Polygon(s, 4, kHover, 2, false);
    }
    if (i.IsMover()) {
        const auto [a, b] = i.MoverEnds();
        ui.Line(ToScreen(a), ToScreen(b), Color{0.3f, 0.9f, 0.85f, selected ? 0.9f : 0.45f}, selected ? 3.0f : 2.0f);
        ui.Circle(ToScreen(a), lh * 0.22f, Color{0.3f, 0.9f, 0.85f, 1}, 2, selected);
        ui.Circle(ToScreen(b), lh * 0.22f, Color{0.3f, 0.9f, 0.85f, 1}, 2, selected);
        ui.Label(ToScreen(a) + glm::vec2(lh * 0.3f, -lh * 0.3f), Color{0.3f, 0.9f, 0.85f, 1}, "A");
        ui.Label(ToScreen(b) + glm::vec2(lh * 0.3f, -lh * 0.3f), Color{0.3f, 0.9f, 0.85f, 1}, "B");
    }
    if (i.IsBeam()) ui.Circle(ToScreen(i.position), lh * 0.18f, Color{0.4f, 0.7f, 1, 1}, 2, false);
    if (const int h = i.Hint(); h > 0) {
        const glm::vec2 at = ToScreen(i.position) + glm::vec2(0, -lh * 0.1f);
        ui.Circle(at, lh * 0.42f, kAccent, 0, true);
        const std::string n = std::to_string(h);
        // The label is moved left by 0.14 of a line for each digit to keep it centred: 0.14 for
        // "7", 0.28 for "12".
        ui.Label(at - glm::vec2(lh * 0.14f * static_cast<float>(n.size()), lh * 0.3f), Color{0.15f, 0.1f, 0.05f, 1}, n);
    }
    const auto& traps = editor_.document().traps;
    for (std::size_t t = 0; t < traps.size(); ++t)
        for (std::size_t k = 0; k < traps[t].size(); ++k)
            if (traps[t][k] == i.name) {
                // Each trap has its own column to the right of the block's centre, 0.6 lines away
                // for the first and 1.7 for the second, so tags of different traps do not cover
                // each other. A block tapped twice in one trap gets its tag twice in the same
                // place.
                const glm::vec2 at = ToScreen(i.position) + glm::vec2(lh * (0.6f + 1.1f * static_cast<float>(t)), lh * 0.35f);
                ui.Circle(at, lh * 0.36f, kTrap, 0, true);
                char tag[32];
                // A 64-bit number has at most 20 digits, so with the "T" and the terminator the
                // tag fits in 32 characters.
                std::snprintf(tag, sizeof tag, "T%zu", t + 1);
                ui.Label(at - glm::vec2(lh * 0.26f, lh * 0.3f), Color{1, 1, 1, 1}, tag);
            }
}

void LevelEditorMode::DrawOverlay(IToolUi& ui) {
    if (playing_) return;
    DrawGrid(ui);
    for (const LevelItem& i : editor_.document().items)
        if (i.kind != "Backdrop") DrawItemMarks(ui, i);
    const float lh = LayoutLine();
    const Handles h = HandlesOf();
    if (h.any) {
        if (h.resizable) {
            // The handle's size is set in line heights, not level units, so it stays as easy to
            // hit at any zoom.
            const glm::vec2 q[4] = {h.resize + glm::vec2(-lh * 0.2f, -lh * 0.2f), h.resize + glm::vec2(lh * 0.2f, -lh * 0.2f),
                                    h.resize + glm::vec2(lh * 0.2f, lh * 0.2f), h.resize + glm::vec2(-lh * 0.2f, lh * 0.2f)};
            ui.Polygon(q, 4, Color{1, 1, 1, 1}, 0, true);
            ui.Polygon(q, 4, kSelect, 2, false);
        }
        // Needs no null test, since h.any is set only after HandlesOf has found this same object.
        const LevelItem* i = editor_.document().Find(editor_.selection().front());
        ui.Line(ToScreen(i->position), h.turn, Color{kSelect.r, kSelect.g, kSelect.b, 0.6f}, 2);
        ui.Circle(h.turn, lh * 0.24f, Color{1, 1, 1, 1}, 0, true);
        ui.Circle(h.turn, lh * 0.24f, kSelect, 2, false);
    }
    if (press_ == Press::Box) {
        const glm::vec2 a = ToScreen(pressAt_), b = ToScreen(pointerAt_);
        // The corners go round the box in order, so the shape is right whichever way it was
        // dragged.
        const glm::vec2 q[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        ui.Polygon(q, 4, Color{kSelect.r, kSelect.g, kSelect.b, 0.12f}, 0, true);
        ui.Polygon(q, 4, kSelect, 1.5f, false);
    }
    if (!tool_.empty()) {
        // Where the tool would place its object.
        LevelItem ghost;
        // Only the kind and position are set, so the outline has the size and rotation that a new
        // LevelItem of that kind reports.
        ghost.kind = tool_;
        ghost.position = {editor_.Snapped(pointerAt_.x), editor_.Snapped(pointerAt_.y)};
        glm::dvec2 c[4];
        Corners(ghost, c);
        glm::vec2 s[4];
        for (int k = 0; k < 4; ++k) s[k] = ToScreen(c[k]);
        ui.Polygon(s, 4, Color{kAccent.r, kAccent.g, kAccent.b, 0.25f}, 0, true);
        ui.Polygon(s, 4, kAccent, 2, false);
    }
    // In Select mode this stays null and no banner is drawn.
    const char* mode = mode_ == Mode::Hint   ? Tr("HINT MODE: tap the blocks in the order that solves the level")
                       : mode_ == Mode::Trap ? Tr("TRAP MODE: tap a sequence of blocks that must lose")
                                             : nullptr;
    if (mode) {
        // The banner starts at the corner of the view area, which keeps it clear of the toolbar
        // and the palette.
        const Layout l = LayoutFor(LayoutLine());
        ui.Label({l.viewMin.x + lh * 0.4f, l.viewMin.y + lh * 0.3f}, mode_ == Mode::Hint ? kAccent : kTrap, mode);
    }
}
