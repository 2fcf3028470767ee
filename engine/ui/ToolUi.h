#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"

namespace engine {

class Engine;

// Immediate-mode widgets for tools (the level editor's panels), drawn by the window frontend with
// its own toolkit. Every position is in screen pixels from the top left. Valid only inside an
// IToolPanel::OnToolUi call; headless nothing calls it, and a tool works by keys and pointer alone.
class IToolUi {
  public:
    virtual ~IToolUi() = default;

    // A panel at a fixed place and size; its widgets follow until EndPanel. False when it is
    // collapsed (EndPanel is called all the same).
    virtual bool BeginPanel(std::string_view title, glm::vec2 at, glm::vec2 size) = 0;
    virtual void EndPanel() = 0;

    virtual void Text(std::string_view text) = 0;
    virtual void TextColored(Color color, std::string_view text) = 0;
    virtual void Heading(std::string_view text) = 0;
    // A button as wide as `width` pixels (0: its label's); `on` draws it held (the tool chosen).
    // True on the frame it was clicked.
    virtual bool Button(std::string_view label, bool on = false, float width = 0) = 0;
    // A button with a colour swatch before its label (a palette entry).
    virtual bool SwatchButton(std::string_view label, Color swatch, bool on, float width) = 0;
    virtual bool Checkbox(std::string_view label, bool& value) = 0;
    // A number dragged or typed; true while it changes. `done` turns true on the frame the edit
    // ends (the mouse let go, the field left), so a tool makes one history step of it.
    virtual bool Number(std::string_view label, double& value, double step, double least, double most, bool& done) = 0;
    virtual bool InputText(std::string_view label, std::string& value, bool multiline, bool& done) = 0;
    virtual void SameLine() = 0;
    virtual void Separator() = 0;
    virtual bool Collapsing(std::string_view label, bool open) = 0;
    virtual void PushId(int id) = 0;
    virtual void PopId() = 0;
    // Width left in the panel's current row; the height of a row of widgets.
    virtual float AvailableWidth() = 0;
    virtual float LineHeight() = 0;

    // Shapes over the scene, under the panels.
    virtual void Line(glm::vec2 a, glm::vec2 b, Color color, float thickness) = 0;
    virtual void Polygon(const glm::vec2* points, int count, Color color, float thickness, bool filled) = 0;
    virtual void Circle(glm::vec2 centre, float radius, Color color, float thickness, bool filled) = 0;
    virtual void Label(glm::vec2 at, Color color, std::string_view text, float size = 0) = 0;
};

// Widgets that draw nothing: the panels' pass where no window draws them (headless), so that a
// press asked for by name (ToolPanels::Press) still reaches the tool.
class NullToolUi final : public IToolUi {
  public:
    bool BeginPanel(std::string_view, glm::vec2, glm::vec2) override { return true; }
    void EndPanel() override {}
    void Text(std::string_view) override {}
    void TextColored(Color, std::string_view) override {}
    void Heading(std::string_view) override {}
    bool Button(std::string_view, bool, float) override { return false; }
    bool SwatchButton(std::string_view, Color, bool, float) override { return false; }
    bool Checkbox(std::string_view, bool&) override { return false; }
    bool Number(std::string_view, double&, double, double, double, bool& done) override { return done = false; }
    bool InputText(std::string_view, std::string&, bool, bool& done) override { return done = false; }
    void SameLine() override {}
    void Separator() override {}
    bool Collapsing(std::string_view, bool open) override { return open; }
    void PushId(int) override {}
    void PopId() override {}
    float AvailableWidth() override { return 0; }
    float LineHeight() override { return 0; }
    void Line(glm::vec2, glm::vec2, Color, float) override {}
    void Polygon(const glm::vec2*, int, Color, float, bool) override {}
    void Circle(glm::vec2, float, Color, float, bool) override {}
    void Label(glm::vec2, Color, std::string_view, float) override {}
};

// The name of a widget (its label up to "###", or what follows "###": the name kept the same in
// every language while the text shown before it is translated).
std::string_view ToolWidgetName(std::string_view label);

// Something that draws tool panels each time the frontend draws a frame.
class IToolPanel {
  public:
    virtual ~IToolPanel() = default;
    virtual void OnToolUi(IToolUi& ui) = 0;
};

// The tool panels of the engine. The frontend runs them after the scene is drawn and says, for
// the next frame, whether the pointer is over a panel and whether a panel's field has the keys;
// a tool then leaves that input alone. Headless neither is ever true.
class ToolPanels final : public EngineModule {
  public:
    explicit ToolPanels(Engine&) {}

    void Add(IToolPanel& panel);
    void Remove(IToolPanel& panel);
    bool empty() const { return panels_.empty(); }
    // One pass over the panels (the frontend, inside its GUI frame).
    void Run(IToolUi& ui);
    void SetCaptured(bool pointer, bool keys) {
        pointerCaptured_ = pointer;
        keysCaptured_ = keys;
    }
    bool pointerCaptured() const { return pointerCaptured_; }
    bool keysCaptured() const { return keysCaptured_; }
    int passes() const { return passes_; }

    // Presses the button (or flips the checkbox) of that name in the next pass, as a click on it
    // would: the name is the widget's name (ToolWidgetName) or the text it shows, in any case.
    void Press(std::string name);
    enum class PressState { None, Waiting, Pressed, NotFound };
    // Of the last press asked for: still waiting for a pass, done, or no widget of its name was
    // drawn in the pass that followed.
    PressState pressState() const { return pressState_; }
    // The names of the buttons and checkboxes the last pass drew.
    const std::vector<std::string>& widgets() const { return widgets_; }

  private:
    std::vector<IToolPanel*> panels_;
    bool pointerCaptured_ = false;
    bool keysCaptured_ = false;
    bool inPass_ = false;
    int passes_ = 0;
    std::string press_;
    PressState pressState_ = PressState::None;
    std::vector<std::string> widgets_;
    friend class PressingToolUi;
};

}  // namespace engine
