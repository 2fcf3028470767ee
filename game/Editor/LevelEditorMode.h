#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ToolUi.h"
#include "game/Level/Subscription.h"
#include "game/Editor/LevelCheck.h"
#include "game/Editor/LevelEditor.h"

class LevelLoader;
class LevelSession;
class LevelCamera;

// The level editor on the screen. The level being edited stands still in the level folder, as the
// game draws it; the mouse or a finger places, selects, drags, box-selects, turns and resizes it;
// the panels (palette, object, level, checks) are tool panels the window draws. Play (F5) plays
// the level from the editor's state in place; Stop (F5 again) brings back exactly the level before
// Play, history kept. Save (Ctrl+S) writes the level document and runs the verifier's checks on it
// in the background; until they pass the file is marked a draft.
//
// Keys: 1-9 and 0 pick a palette tool (the next press places it); Delete; Ctrl+D duplicates; Q and E
// turn by 15 degrees; J/L narrower/wider, K/I lower/taller; arrows nudge; G switches the grid;
// H hint mode (taps set the hint order), T trap mode (a new trap, taps go into it); F frames the
// level; Escape leaves a mode, clears the selection, then closes the editor; Ctrl+Z undoes,
// Ctrl+Y (or Ctrl+Shift+Z) redoes; on touch a two-finger tap undoes.
class LevelEditorMode final : public engine::Behaviour, public engine::IToolPanel {
  public:
    enum class Mode { Select, Hint, Trap };
    // Where the editor was opened from, and so where closing it leads.
    enum class From { CommandLine, Map, CustomPage };

    // The editor open now, or none.
    static LevelEditorMode* Current();
    // Opens an editor on `doc`; Save writes it to `file`. The screens shown are put away.
    static LevelEditorMode& Open(LevelDocument doc, std::filesystem::path file, From from);

    LevelEditor& editor() { return editor_; }
    const LevelEditor& editor() const { return editor_; }
    const std::filesystem::path& file() const { return file_; }
    bool playing() const { return playing_; }
    Mode mode() const { return mode_; }
    void SetMode(Mode m);
    const std::string& status() const { return status_; }
    const std::string& tool() const { return tool_; }  // the palette kind the next press places
    void PickTool(const std::string& kind);
    // Objects of the level being edited (the backdrop aside).
    int objectCount() const;
    const LevelCheck& check() const { return check_; }
    bool unsaved() const;

    void Play();
    void Stop();
    // Writes the level document (a draft until the checks pass) and starts the checks. False, with
    // the reason in the status, when it cannot be written.
    bool Save();
    // Leaves the editor for the page it was opened from (or the custom page).
    void Close();

    void OnToolUi(engine::IToolUi& ui) override;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Setup(LevelDocument doc, std::filesystem::path file, From from);
    void HandleKeys();
    bool HandleCtrlKeys();
    void HandlePointer();
    void PointerDown(glm::dvec2 p, glm::vec2 screen);
    void PointerHeld(glm::dvec2 p);
    void PointerUp(glm::dvec2 p);
    // The level folder shows the document as it is now (still: nothing in it moves or reacts).
    void ShowDocument();
    void HideScreens();
    void ShowGameUi();
    void StopEffects();
    void FrameView();
    void WatchFile();
    void PollCheck();
    std::optional<glm::dvec2> PointerInLevel() const;
    glm::vec2 ToScreen(glm::dvec2 world) const;           // pixels from the top left
    glm::dvec2 PointerInLevelAt(glm::vec2 screen) const;  // the inverse
    void RunPending();

    // Panels (LevelEditorPanels.cpp).
    struct Layout {
        glm::vec2 toolbarAt, toolbarSize, paletteAt, paletteSize, objectAt, objectSize, levelAt, levelSize, checksAt, checksSize;
        glm::vec2 viewMin, viewMax;  // the room the level is shown in
    };
    Layout LayoutFor(float lineHeight) const;
    float LayoutLine() const;
    void DrawToolbar(engine::IToolUi& ui, const Layout& l);
    void DrawPalette(engine::IToolUi& ui, const Layout& l);
    void DrawObject(engine::IToolUi& ui, const Layout& l);
    void DrawMoverFields(engine::IToolUi& ui, const LevelItem& item);
    void DrawHingeFields(engine::IToolUi& ui, const LevelItem& item);
    void DrawLevel(engine::IToolUi& ui, const Layout& l);
    void DrawHintList(engine::IToolUi& ui);
    void DrawTraps(engine::IToolUi& ui);
    void DrawChecks(engine::IToolUi& ui, const Layout& l);
    void DrawOverlay(engine::IToolUi& ui);
    void DrawGrid(engine::IToolUi& ui);
    void DrawItemMarks(engine::IToolUi& ui, const LevelItem& item);
    // A number field of the panel: edits between its first change and its end are one step.
    void NumberField(engine::IToolUi& ui, const std::string& label, double value, double step, double least, double most,
                     const std::function<void(double)>& set);
    // Handles of the single selection (resize corner, turn knob, mover ends), in screen pixels.
    struct Handles {
        bool any = false;
        glm::vec2 resize{}, turn{}, endA{}, endB{};
        bool resizable = false, mover = false;
    };
    Handles HandlesOf() const;

    LevelEditor editor_;
    std::filesystem::path file_;
    From from_ = From::CommandLine;
    LevelLoader* loader_ = nullptr;
    engine::Ref<LevelCamera> levelCamera_;
    std::vector<engine::Ref<engine::SceneObject>> hiddenUi_;  // the game's canvases, put away
    bool playing_ = false;
    Mode mode_ = Mode::Select;
    std::string tool_;
    std::optional<LevelDocument> shown_;     // what the folder shows
    std::optional<LevelDocument> savedDoc_;  // as last written or read, without the draft mark
    std::string writtenText_;                // the file's text as last written or read
    bool closeAsked_ = false;
    // The results of the level played in place.
    void Played(bool won);
    LevelSession* session_ = nullptr;
    Subscription<> won_, lost_;

    // A press in progress.
    enum class Press { None, Drag, Box, Resize, Turn, EndA, EndB };
    Press press_ = Press::None;
    glm::dvec2 pressAt_{0, 0}, pointerAt_{0, 0};
    double turnedBy_ = 0;
    glm::dvec2 resizeFrom_{1, 1};
    int fingers_ = 0;

    // The view: camera centre and pixels per world unit.
    float lineHeight_ = 0;
    bool framed_ = false;

    // Actions asked by the panels, run at the next frame (the panels are drawn outside it).
    std::vector<std::function<void()>> pending_;
    std::string noteDraft_;
    bool noteEditing_ = false;

    LevelCheck check_;
    double nextLook_ = 0;
    std::filesystem::file_time_type fileTime_{};
    std::string status_;
    std::string result_;  // of the last play: "Won at 3.2 s"
    double playStart_ = 0;
};
