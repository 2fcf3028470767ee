/*
 * Runs the level editor on screen: it turns keys and pointer into edits, shows the edited document
 * as a motionless level, plays it, saves it and follows its file on disk. Setup takes over the
 * scene by hiding the game's UI, stopping game time and switching off the level camera; Close
 * gives these back. Each Update runs queued actions, looks at the file and the background check,
 * handles input, and finally rebuilds the scene if the document changed. The document in the
 * editor is the source, and the scene objects are thrown away and built anew from it. Saving
 * writes a draft, and the draft mark goes when the checks on that same text pass.
 */
#include "game/Editor/LevelEditorMode.h"

#include <cmath>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Translation.h"
#include "engine/core/Error.h"
#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerRoot.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/UiScreen.h"
#include "framework/Components/PositionPingPongChanger.h"
#include "framework/Components/SmoothRotation.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/CustomLevelsController.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelCamera.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/LevelSession.h"
#include "game/Touch/TouchReaction.h"

using engine::Input;

namespace {

// The one open editor. Awake sets it, and both Close and OnDestroy clear it, so code that runs
// after a possible Close compares it with `this` before it goes on.
LevelEditorMode* current = nullptr;

bool Ctrl() { return Input::GetKey("left ctrl") || Input::GetKey("right ctrl"); }
bool Shift() { return Input::GetKey("left shift") || Input::GetKey("right shift"); }

// The draft mark is about the file, not the level. Without it two documents compare equal when
// their levels do.
LevelDocument Clean(LevelDocument d) {
    d.draft = false;
    return d;
}

// The draft key is taken out before the template is read from the same JSON. A document that
// cannot be built throws engine::Error, which ShowDocument and Play turn into a status text.
std::shared_ptr<engine::Template> TemplateOf(const LevelDocument& d) {
    engine::Json doc = d.ToJson();
    doc.erase("draft");
    return std::make_shared<engine::Template>(engine::DocumentReader::ReadTemplate(doc, "the level being edited"));
}

engine::ToolPanels& Panels() { return engine::Engine::Current().Module<engine::ToolPanels>(); }

}  // namespace

LevelEditorMode* LevelEditorMode::Current() { return current; }

// An editor that is already open is given the new document, so there are never two of them
// competing for the camera and the screen.
LevelEditorMode& LevelEditorMode::Open(LevelDocument doc, std::filesystem::path file, From from) {
    if (current) {
        current->Setup(std::move(doc), std::move(file), from);
        return *current;
    }
    engine::SceneObject& o = engine::SceneObject::Create("[EDITOR]");
    LevelEditorMode& m = o.AddComponent<LevelEditorMode>();
    m.Setup(std::move(doc), std::move(file), from);
    return m;
}

void LevelEditorMode::Awake() { current = this; }

// This can run while the engine itself is going away, so the engine and its panels are looked up
// in ways that may give null. ShowGameUi has nothing left to do if Close came first.
void LevelEditorMode::OnDestroy() {
    if (current == this) current = nullptr;
    ShowGameUi();
    if (auto* e = engine::Engine::TryCurrent())
        if (auto* tools = e->FindModule<engine::ToolPanels>()) tools->Remove(*this);
}

void LevelEditorMode::Setup(LevelDocument doc, std::filesystem::path file, From from) {
    loader_ = engine::FindObjectOfType<LevelLoader>();
    // Tested before anything in the scene is changed, so a failed Setup leaves the UI, the clock
    // and the camera alone.
    if (!loader_ || !loader_->levelFolder) throw engine::Error("the editor needs the game's level loader in the scene");
    std::error_code ec;
    // Remembers the document, the text and the time of the file, so that WatchFile does not take
    // the opening state for a change from outside. The document is copied here because it is moved
    // into the editor below.
    if (std::filesystem::exists(file, ec)) {
        savedDoc_ = Clean(doc);
        writtenText_ = engine::ReadFile(file, engine::FileKinds::kLevel);
        fileTime_ = std::filesystem::last_write_time(file, ec);
    }
    editor_ = LevelEditor(Clean(std::move(doc)));
    file_ = std::move(file);
    from_ = from;
    // The editor places the camera itself in FrameView. The component is kept so that Close can
    // switch it on again.
    if (LevelCamera* cam = LevelCamera::Main()) {
        levelCamera_ = cam;
        cam->SetEnabled(false);
    }
    HideScreens();
    // With the scale at 0 scaled time stands still, which is why WatchFile measures by unscaled
    // time.
    engine::Time::SetTimeScale(0);
    ShowDocument();
    FrameView();
    Panels().Add(*this);
    // The session is optional: without it a level can be edited and played, but no win or loss is
    // reported.
    if (auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>())
        if ((session_ = root->Resolve<LevelSession>())) {
            won_.Connect(*session_, session_->won, [this] { Played(true); });
            lost_.Connect(*session_, session_->lost, [this] { Played(false); });
        }
    status_ = engine::TrFormat("Editing {0}", file_.filename().string());
    engine::Log::Infof("editing {}", file_.string());
}

int LevelEditorMode::objectCount() const {
    int n = 0;
    for (const LevelItem& i : editor_.document().items) n += i.kind != "Backdrop";
    return n;
}

// A level without a saved state counts as unsaved, even if nothing was edited.
bool LevelEditorMode::unsaved() const { return !savedDoc_ || !(*savedDoc_ == Clean(editor_.document())); }

// Entering trap mode starts a new empty trap, which is an edit of its own in the history. Setting
// the mode again while in it does not start another.
void LevelEditorMode::SetMode(Mode m) {
    if (m == Mode::Trap && mode_ != Mode::Trap) editor_.AddTrap();
    mode_ = m;
    tool_.clear();
}

// Picking the tool in hand puts it away. The mode is set directly because SetMode would clear the
// tool before it could be compared.
void LevelEditorMode::PickTool(const std::string& kind) {
    mode_ = Mode::Select;
    tool_ = tool_ == kind ? std::string() : kind;
}

// Safe to repeat each frame: just what is showing is switched off, and canvases already hidden are
// not recorded twice.
void LevelEditorMode::HideScreens() {
    for (engine::UiScreen* s : engine::FindObjectsOfType<engine::UiScreen>())
        if (s->shown()) s->gameObject().SetActive(false);
    // The rest of the game's UI (corner buttons, the advert banner) goes with its canvas.
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) {
        engine::SceneObject& o = c->gameObject();
        // A canvas below another object, or one that was already off, is not recorded, so
        // ShowGameUi does not switch on something the game had hidden itself.
        if (o.parent() || !o.activeSelf()) continue;
        o.SetActive(false);
        hiddenUi_.emplace_back(&o);
    }
}

// An object may have been destroyed while it was hidden, hence the test. The list is emptied, so a
// second call does nothing.
void LevelEditorMode::ShowGameUi() {
    for (const engine::Ref<engine::SceneObject>& o : hiddenUi_)
        if (o) o->SetActive(true);
    hiddenUi_.clear();
}

void LevelEditorMode::StopEffects() {
    // The run's effects go with it; a still editor would freeze them where they are.
    if (auto* fx = engine::Engine::Current().FindModule<engine::EffectWorld>())
        for (engine::ParticleEmitter* e : fx->emitters()) {
            e->Stop();
            e->Clear();
        }
}

// Called each frame while editing, but it builds the level only when the document differs from the
// one shown. Callers that have put something else in the folder must reset `shown_` first.
void LevelEditorMode::ShowDocument() {
    if (shown_ && *shown_ == editor_.document()) return;
    // Noted before the level is built, so a document that cannot be built is tried once and not
    // again in each frame. The folder is then empty and the status tells why.
    shown_ = editor_.document();
    loader_->ClearLevelFolder();
    std::shared_ptr<engine::Template> t;
    try {
        t = TemplateOf(editor_.document());
    } catch (const engine::Error& e) {
        status_ = e.what();
        return;
    }
    engine::SceneObject& level = engine::Instantiate(*t, loader_->levelFolder.get());
    // Still while edited: nothing reacts to a press, nothing moves.
    level.ForEachInHierarchy([](engine::SceneObject& o) {
        if (auto* c = o.GetComponent<TouchReaction>()) c->SetEnabled(false);
        if (auto* c = o.GetComponent<Framework::Components::PositionPingPongChanger>()) c->SetEnabled(false);
        if (auto* c = o.GetComponent<Framework::Components::SmoothRotation>()) c->SetEnabled(false);
        if (auto* c = o.GetComponent<Hero>()) c->SetEnabled(false);
    });
}

// Finds a box around the items and places the camera so that it fits into the part of the screen
// the panels leave free. The starting box of 10 by 14 units gives an empty or small level a
// sensible view.
void LevelEditorMode::FrameView() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Engine& en = engine::Engine::Current();
    const float w = static_cast<float>(en.screenWidth()), h = static_cast<float>(en.screenHeight());
    const Layout l = LayoutFor(LayoutLine());
    glm::dvec2 lo{-5, -7}, hi{5, 7};
    for (const LevelItem& i : editor_.document().items) {
        if (i.kind == "Backdrop") continue;
        // Half the diagonal covers the item at any rotation: one of 3 by 4 units gets a radius of
        // 2.5.
        const double r = glm::length(i.Size()) * 0.5;
        lo = glm::min(lo, i.position - r);
        hi = glm::max(hi, i.position + r);
        if (i.IsMover()) {
            const auto [a, b] = i.MoverEnds();
            lo = glm::min(lo, glm::min(a, b) - 0.5);
            hi = glm::max(hi, glm::max(a, b) + 0.5);
        }
    }
    lo -= 1.0;
    hi += 1.0;
    // At least 50 pixels each way, so that a narrow window whose panels leave no room does not
    // give a zero or negative scale.
    const glm::vec2 view = glm::max(l.viewMax - l.viewMin, glm::vec2(50));
    // The tighter direction decides. A box of 12 by 16 units in a view of 600 by 640 pixels gives
    // 50 and 40, so k is 40.
    const double k = std::min(view.x / (hi.x - lo.x), view.y / (hi.y - lo.y));  // pixels a unit
    const glm::dvec2 c = (lo + hi) * 0.5;
    const glm::vec2 vc = (l.viewMin + l.viewMax) * 0.5f;
    // Moves the camera away from the level's centre by the offset of the free area. On a screen
    // 1000 wide with the area's middle at 600 and k at 40, the camera goes 2.5 units left and the
    // level appears 100 pixels further right. The sign for y is the other way round because the
    // layout counts y downwards.
    const double cx = c.x - (vc.x - w / 2) / k, cy = c.y + (vc.y - h / 2) / k;
    double z = cam->transform().position().z;
    // The orthographic size is half the visible height: 800 pixels at 40 a unit give 10. A
    // perspective camera is instead moved back until half its field of view covers that same half
    // height at z = 0.
    if (cam->orthographic)
        cam->orthographicSize = static_cast<float>(h / (2 * k));
    else
        z = -h / (2 * k * std::tan(glm::radians(static_cast<double>(cam->fieldOfView)) / 2));
    cam->transform().SetPosition(glm::vec3(cx, cy, z));
    framed_ = true;
}

float LevelEditorMode::LayoutLine() const {
    // The screen's share, or the panels' own line when it is taller: the same screen lays out
    // (and frames) the same headless and in the window.
    return std::max(static_cast<float>(engine::Engine::Current().screenHeight()) / 48.0f, lineHeight_);
}

std::optional<glm::dvec2> LevelEditorMode::PointerInLevel() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = Input::mousePosition();
    // The depth is the camera's distance to the plane z = 0, where the level lies, so the point is
    // right for a perspective camera too.
    const glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(p.x, p.y, -cam->transform().position().z));
    return glm::dvec2(w.x, w.y);
}

glm::dvec2 LevelEditorMode::PointerInLevelAt(glm::vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0, 0};
    const float h = static_cast<float>(engine::Engine::Current().screenHeight());
    // `screen` counts y from the top as the panels do, while the camera counts it from the bottom,
    // so it is flipped here. ToScreen flips it back.
    const glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(screen.x, h - screen.y, -cam->transform().position().z));
    return {w.x, w.y};
}

glm::vec2 LevelEditorMode::ToScreen(glm::dvec2 world) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0, 0};
    const glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(world.x, world.y, 0));
    return {s.x, static_cast<float>(engine::Engine::Current().screenHeight()) - s.y};
}

// Queued actions run first, so edits from the panels that still wait are part of the level played.
// If the level cannot be loaded, the mode stays in editing.
void LevelEditorMode::Play() {
    if (playing_) return;
    RunPending();
    try {
        loader_->LoadTemplate(TemplateOf(editor_.document()));
    } catch (const engine::Error& e) {
        status_ = engine::TrFormat("Cannot play: {0}", e.what());
        return;
    }
    playing_ = true;
    // The folder now holds the running level and not the still one, so what was shown no longer
    // applies. A press under way is forgotten too, as the pointer belongs to the game from here.
    shown_.reset();
    press_ = Press::None;
    engine::Time::SetTimeScale(1);
    playStart_ = engine::Time::time();
    // An empty result tells Played that this run has not ended yet.
    result_.clear();
    status_ = engine::Tr("Playing: tap the blocks (F5 stops)");
}

// The flag goes down first, so a win or loss signalled during the clean-up is not recorded by
// Played.
void LevelEditorMode::Stop() {
    if (!playing_) return;
    playing_ = false;
    // As a restart does: a countdown on the star stops with the run it counted for.
    if (session_) session_->StarLeft();
    engine::Time::SetTimeScale(0);
    StopEffects();
    HideScreens();
    // The document has not changed during the run, so without this reset ShowDocument would leave
    // the played level standing.
    shown_.reset();
    ShowDocument();
    status_ = result_.empty() ? engine::TrFormat("Editing {0}", file_.filename().string())
                              : engine::TrFormat("Editing {0} (last run: {1})", file_.filename().string(), result_);
}

// Writes the level with the draft mark, then starts the background check on the same level without
// it. The mark is set on a copy, so the document in the editor stays as it is. A failed write
// leaves the saved state untouched and starts no check.
bool LevelEditorMode::Save() {
    RunPending();
    LevelDocument d = editor_.document();
    // A draft until the checks pass.
    d.draft = true;
    const std::string text = d.ToText();
    try {
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, the write below fails
        // and reports it.
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        engine::WriteFileReplacing(file_, text, "level");
    } catch (const engine::Error& e) {
        status_ = engine::TrFormat("Not saved: {0}", e.what());
        return false;
    }
    std::error_code ec;
    // Both are noted so that WatchFile does not read the editor's own write back as a change from
    // outside.
    fileTime_ = std::filesystem::last_write_time(file_, ec);
    writtenText_ = text;
    savedDoc_ = Clean(d);
    // The same text that `savedDoc_` gives, which PollCheck compares to see that the result
    // belongs to the saved level.
    check_.Start(Clean(d).ToText());
    status_ = engine::TrFormat("Saved {0}, checking...", file_.filename().string());
    engine::Log::Infof("level saved to {}", file_.string());
    return true;
}

// Does nothing until a check has ended, so results that arrive in between do not change the
// status.
void LevelEditorMode::PollCheck() {
    if (!check_.Poll() || check_.state() == LevelCheck::State::Running) return;
    const bool passed = check_.state() == LevelCheck::State::Passed;
    // The file keeps its draft mark unless it still holds what was checked.
    if (passed && savedDoc_ && savedDoc_->ToText() == check_.checkedText()) {
        std::string now;
        try {
            now = engine::ReadFile(file_, engine::FileKinds::kLevel);
        } catch (const engine::Error&) {}
        // Compared with the file as it is now, because another program may have written it since
        // the save, and removing the mark would overwrite that work.
        if (now == writtenText_) {
            const std::string text = savedDoc_->ToText();
            try {
                engine::WriteFileReplacing(file_, text, "level");
                writtenText_ = text;
                std::error_code ec;
                fileTime_ = std::filesystem::last_write_time(file_, ec);
            } catch (const engine::Error& e) {
                status_ = engine::TrFormat("Checks passed, but the draft mark stays: {0}", e.what());
                return;
            }
        }
    }
    int failed = 0;
    for (const LevelCheck::Result& r : check_.results()) failed += !r.passed;
    // A check that could not run reports its error; otherwise the number of failed checks is
    // shown.
    status_ = passed ? engine::TrFormat("Saved {0}: every check passed", file_.filename().string())
                     : engine::TrFormat("Saved as a draft: {0}", check_.error().empty()
                                                                     ? engine::TrPlural("{0} check failed", "{0} checks failed",
                                                                                        static_cast<unsigned long>(failed))
                                                                     : check_.error());
}

void LevelEditorMode::WatchFile() {
    const double now = engine::Time::unscaledTime();
    // The file is looked at about four times a second and not in each frame.
    if (now < nextLook_) return;
    nextLook_ = now + 0.25;
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(file_, ec);
    // A file that is missing or cannot be read for its time is left for the next look, with the
    // level in the editor kept.
    if (ec || t == fileTime_) return;
    // Noted before reading, so a file with a mistake in it is reported once and tried again when
    // it next changes.
    fileTime_ = t;
    std::string text;
    try {
        text = engine::ReadFile(file_, engine::FileKinds::kLevel);
        // A new time with the same text, as when a file is merely touched, needs no reload.
        if (text == writtenText_) return;
        LevelDocument doc = Clean(LevelDocument::FromText(text, file_.filename().string()));
        writtenText_ = text;
        savedDoc_ = doc;
        // A run is stopped before the level is replaced and started again with the new one. The
        // status is written last, since Stop and Play both set their own.
        const bool wasPlaying = playing_;
        if (wasPlaying) Stop();
        editor_.Replace(std::move(doc));
        ShowDocument();
        if (wasPlaying) Play();
        status_ =
            engine::TrFormat("{0} changed on disk: read again (Ctrl+Z brings back the level before)", file_.filename().string());
    } catch (const engine::Error& e) { status_ = engine::TrFormat("Not reloaded: {0}", e.what()); }
}

// Stop comes first because it sets the time scale to 0, which is then put back to 1. The page is
// opened after the game's UI is back and leftover screens are hidden, or it would be hidden with
// them.
void LevelEditorMode::Close() {
    if (playing_) Stop();
    engine::Time::SetTimeScale(1);
    loader_->ClearLevelFolder();
    if (levelCamera_) levelCamera_->SetEnabled(true);
    ShowGameUi();
    // Screens loaded while their canvas was put away (the menu of the start, a result popup of a
    // run) came back with it: the page the editor leads to is the one shown.
    for (engine::UiScreen* s : engine::FindObjectsOfType<engine::UiScreen>())
        if (s->shown() && !s->onScreenOnly) s->gameObject().SetActive(false);
    auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
    if (root && from_ == From::Map) {
        if (auto* map = root->Resolve<LevelMapController>()) map->Load(map->prevState);
    } else if (root) {
        if (auto* custom = root->Resolve<CustomLevelsController>()) custom->OpenPage();
    }
    engine::Destroy(gameObject());
    Panels().Remove(*this);
    // Cleared here and not left to OnDestroy, so that the rest of this frame's Update and
    // LateUpdate sees that the editor is closed.
    if (current == this) current = nullptr;
}

void LevelEditorMode::RunPending() {
    // Run in turn; an action may add another, or run what is pending itself (Play and Save do
    // first): each takes the list off before it runs any of it.
    while (!pending_.empty()) {
        std::vector<std::function<void()>> now;
        now.swap(pending_);
        for (auto& f : now) f();
    }
}

void LevelEditorMode::Update() {
    RunPending();
    // A queued action may have closed the editor.
    if (!current || current != this) return;
    WatchFile();
    PollCheck();
    // F5 ends the frame's work here, so no other key pressed with it edits the level that was just
    // loaded or stopped. It is ignored while a panel takes the keys.
    if (Input::GetKeyDown("f5") && !Panels().keysCaptured()) {
        playing_ ? Stop() : Play();
        return;
    }
    if (playing_) {
        if (Input::GetKeyDown("escape")) Stop();
        return;
    }
    HandleKeys();
    if (current != this) return;
    HandlePointer();
    // Comes last, so several edits in one frame cost one rebuild and are visible in that same
    // frame.
    ShowDocument();
}

void LevelEditorMode::Played(bool won) {
    // The first outcome of a run counts: a loss signalled after a win does not replace it.
    if (!playing_ || !result_.empty()) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.1f", engine::Time::time() - playStart_);
    result_ = won ? engine::TrFormat("won at {0} s", at) : engine::TrFormat("lost at {0} s", at);
    status_ = engine::TrFormat("Played: {0} (F5 goes back to editing)", result_);
}

void LevelEditorMode::LateUpdate() {
    if (current != this) return;
    // The editor has the screen to itself: the game's screens (a result popup too) stay away.
    HideScreens();
}

// Returns true whenever Ctrl is held, even with no known key, so that Ctrl+E, for one, does not
// also turn the selection as plain E would.
bool LevelEditorMode::HandleCtrlKeys() {
    LevelEditor& e = editor_;
    if (!Ctrl()) return false;
    if (Input::GetKeyDown("z")) Shift() ? e.Redo() : e.Undo();
    if (Input::GetKeyDown("y")) e.Redo();
    if (Input::GetKeyDown("d")) e.Duplicate();
    if (Input::GetKeyDown("s")) Save();
    return true;
}

void LevelEditorMode::HandleKeys() {
    if (Panels().keysCaptured()) return;
    if (HandleCtrlKeys()) return;
    LevelEditor& e = editor_;
    // Escape goes back one stage a press: first the tool or mode, then the selection, then a
    // question if there are unsaved changes, and last the editor itself. Nothing may follow in
    // this method after Close, hence the return.
    if (Input::GetKeyDown("escape")) {
        if (!tool_.empty() || mode_ != Mode::Select)
            SetMode(Mode::Select);
        else if (!e.selection().empty())
            e.ClearSelection();
        else if (unsaved() && !closeAsked_) {
            closeAsked_ = true;
            status_ = engine::Tr("Unsaved changes: Ctrl+S saves, Escape again closes without saving");
        } else {
            Close();
        }
        return;
    }
    // Another key takes the question back, so the next Escape asks again and does not close at
    // once.
    closeAsked_ = closeAsked_ && !Input::anyKeyDown();
    if (Input::GetKeyDown("delete") || Input::GetKeyDown("backspace")) e.Delete();
    if (Input::GetKeyDown("q")) e.Rotate(15);
    if (Input::GetKeyDown("e")) e.Rotate(-15);
    if (Input::GetKeyDown("g")) e.snap = !e.snap;
    if (Input::GetKeyDown("f")) FrameView();
    if (Input::GetKeyDown("h")) SetMode(mode_ == Mode::Hint ? Mode::Select : Mode::Hint);
    if (Input::GetKeyDown("t")) SetMode(mode_ == Mode::Trap ? Mode::Select : Mode::Trap);
    const double step = e.snap ? LevelEditor::kGrid : 0.05;
    const struct {
        const char* key;
        glm::dvec2 by;
    } nudges[] = {{"left", {-step, 0}}, {"right", {step, 0}}, {"up", {0, step}}, {"down", {0, -step}}};
    for (const auto& n : nudges)
        if (Input::GetKeyDown(n.key)) e.Move(n.by);
    const struct {
        const char* key;
        glm::dvec2 by;
    } sizes[] = {{"j", {-LevelEditor::kGrid, 0}},
                 {"l", {LevelEditor::kGrid, 0}},
                 {"k", {0, -LevelEditor::kGrid}},
                 {"i", {0, LevelEditor::kGrid}}};
    for (const auto& s : sizes)
        if (Input::GetKeyDown(s.key))
            for (const std::string& n : std::vector<std::string>(e.selection()))
                if (const LevelItem* item = e.document().Find(n)) e.Resize(n, item->Size() + s.by);
    const auto& kinds = PaletteKinds();
    // The eleventh kind has an empty key, which is tested before the input is asked; it can still
    // be picked through PickTool.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (const std::string key = PaletteKey(i); !key.empty() && Input::GetKeyDown(key)) PickTool(kinds[i]);
}

void LevelEditorMode::HandlePointer() {
    // A second finger: a two-finger tap undoes; what the first began is let go without a step.
    const int fingers = Input::touchCount();
    // Acts on the change from fewer than two fingers to two or more, so holding them down undoes
    // once. A handle being dragged has its group closed first, and what it changed is then the
    // step that Undo takes back.
    if (fingers >= 2 && fingers_ < 2) {
        if (press_ == Press::Drag) {
            editor_.DragBy({0, 0});
            editor_.EndDrag();
        }
        if (editor_.grouping()) editor_.EndGroup();
        press_ = Press::None;
        editor_.Undo();
    }
    fingers_ = fingers;
    if (fingers >= 2) return;
    const auto p = PointerInLevel();
    if (!p) return;
    pointerAt_ = *p;
    if (Input::GetMouseButtonDown(0)) {
        // Over a panel the press is the panel's.
        if (Panels().pointerCaptured()) return;
        const glm::vec3 s = Input::mousePosition();
        PointerDown(*p, {s.x, static_cast<float>(engine::Engine::Current().screenHeight()) - s.y});
        return;
    }
    // After a two-finger tap the press is gone, so a finger that stays down does nothing until it
    // is pressed anew.
    if (press_ == Press::None) return;
    // In the frame of the release the held step still runs before PointerUp, so the last movement
    // is included in the edit.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) PointerHeld(*p);
    if (Input::GetMouseButtonUp(0)) PointerUp(*p);
}

// Decides what a press means, in this order: a tap in hint or trap mode, placing the tool, a
// handle of the selection, an item, empty space. Handles come before items because they can lie on
// top of one.
void LevelEditorMode::PointerDown(glm::dvec2 p, glm::vec2 screen) {
    LevelEditor& e = editor_;
    const auto hit = e.ItemAt(p);
    if (mode_ == Mode::Hint || mode_ == Mode::Trap) {
        if (hit) mode_ == Mode::Hint ? e.HintTap(*hit) : e.TrapTap(*hit);
        return;
    }
    if (!tool_.empty()) {
        e.Add(tool_, p);
        // With Shift the tool stays in hand, so several items can be placed one after another.
        if (!Shift()) tool_.clear();
        return;
    }
    pressAt_ = p;
    const Handles h = HandlesOf();
    // Measured in screen pixels and not in level units, so handles are equally easy to hit at any
    // zoom. A line of 20 pixels gives a reach of 9.
    const float reach = LayoutLine() * 0.45f;
    auto near = [&](glm::vec2 at) { return glm::length(at - screen) <= reach; };
    if (h.any) {
        Press which = Press::None;
        // Where handles lie close together the first match wins, so a platform's ends can be
        // caught even next to its other handles.
        if (h.mover && near(h.endA))
            which = Press::EndA;
        else if (h.mover && near(h.endB))
            which = Press::EndB;
        else if (h.resizable && near(h.resize))
            which = Press::Resize;
        else if (near(h.turn))
            which = Press::Turn;
        if (which != Press::None) {
            press_ = which;
            turnedBy_ = 0;
            // While the handle is held each frame may make an edit; the group joins them into one
            // step that PointerUp closes.
            e.BeginGroup();
            return;
        }
    }
    if (hit) {
        // Pressing an item that is already selected leaves the selection alone, so several
        // selected items can be dragged together by any one of them.
        if (Shift())
            e.Select(*hit, true);
        else if (!e.IsSelected(*hit))
            e.Select(*hit);
        press_ = Press::Drag;
        e.BeginDrag();
        return;
    }
    press_ = Press::Box;
}

void LevelEditorMode::PointerHeld(glm::dvec2 p) {
    LevelEditor& e = editor_;
    // Resizing, turning and moving an end apply to a single selected item; with more than one
    // selected, `item` is null and those cases do nothing.
    const LevelItem* item = e.selection().size() == 1 ? e.document().Find(e.selection().front()) : nullptr;
    switch (press_) {
        case Press::Drag:
            e.DragBy(p - pressAt_);
            break;
        case Press::Resize:
            if (item) {
                // The pointer is turned into the item's own frame and taken as a corner, with the
                // centre staying in place. A pointer 1.5 along and 0.5 across gives a size of 3 by
                // 1.
                const double r = glm::radians(-item->rotation);
                const glm::dvec2 d = p - item->position;
                const glm::dvec2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
                const std::string name = item->name;
                e.Resize(name, glm::abs(local) * 2.0);
            }
            break;
        case Press::Turn:
            if (item) {
                // The turning handle stands above an unturned item, so a pointer straight above,
                // at 90 degrees, means a rotation of 0. With the grid on the angle goes to steps
                // of 15 degrees: 22 becomes 15 and 23 becomes 30.
                double want = glm::degrees(std::atan2(p.y - item->position.y, p.x - item->position.x)) - 90;
                if (e.snap) want = std::round(want / 15) * 15;
                // Rotate takes a difference, so the shorter way round is worked out. From 170 to
                // -170 the raw difference is -340, which becomes 20.
                double by = std::fmod(want - item->rotation, 360.0);
                if (by > 180) by -= 360;
                if (by < -180) by += 360;
                if (std::fabs(by) > 1e-6) e.Rotate(by);
            }
            break;
        case Press::EndA:
        case Press::EndB:
            if (item && item->IsMover()) {
                // The end that is not held keeps its place, though both are passed on, as
                // SetMoverEnds takes the pair.
                auto [a, b] = item->MoverEnds();
                (press_ == Press::EndA ? a : b) = p;
                const std::string name = item->name;
                e.SetMoverEnds(name, a, b);
            }
            break;
        default:
            break;
    }
}

void LevelEditorMode::PointerUp(glm::dvec2 p) {
    LevelEditor& e = editor_;
    switch (press_) {
        case Press::Drag:
            e.EndDrag();
            break;
        case Press::Box:
            // A movement of 0.15 units or less counts as a click on empty space, which clears the
            // selection unless Shift is held.
            if (glm::length(p - pressAt_) > 0.15)
                e.BoxSelect(pressAt_, p, Shift());
            else if (!Shift())
                e.ClearSelection();
            break;
        case Press::None:
            break;
        // The remaining presses are the handles, each of which opened a group in PointerDown.
        default:
            e.EndGroup();
            break;
    }
    press_ = Press::None;
}
