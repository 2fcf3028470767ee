/*
 * Runs the registered tool panels and lets a button or checkbox be pressed by name. For each pass
 * the frontend's widgets are wrapped in a forwarding object that the panels draw through; it
 * records the names of pressable widgets and turns a waiting press into a click on the first
 * match. A press is asked for before the pass, and its state afterwards tells whether a widget
 * took it. Panels are held as plain pointers, so each must be removed before it is destroyed.
 */
#include "engine/ui/ToolUi.h"

#include <algorithm>
#include <cctype>

namespace engine {

void ToolPanels::Add(IToolPanel& panel) {
    // Adding a panel twice has no effect, so it is not drawn twice in a pass.
    if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void ToolPanels::Remove(IToolPanel& panel) {
    auto it = std::find(panels_.begin(), panels_.end(), &panel);
    if (it == panels_.end()) return;
    // During a pass the slot is only emptied: erasing would shift the later panels under Run's
    // index and make it skip one. Run sweeps the empty slots out at its end.
    if (inPass_)
        *it = nullptr;
    else
        panels_.erase(it);
}

std::string_view ToolWidgetName(std::string_view label) {
    // The longer mark is looked for first because "##" also matches inside "###".
    // "Speichern###save" gives "save", "Save##file" gives "Save", and a label without marks is
    // returned whole.
    const std::size_t id = label.find("###");
    if (id != std::string_view::npos) return label.substr(id + 3);
    return label.substr(0, label.find("##"));
}

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// Passes everything to the frontend's widgets, notes the names of the pressable ones and answers
// a press asked for by name as that widget's click.
class PressingToolUi final : public IToolUi {
  public:
    PressingToolUi(IToolUi& inner, ToolPanels& panels) : in_(inner), p_(panels) {}

    bool BeginPanel(std::string_view title, glm::vec2 at, glm::vec2 size) override { return in_.BeginPanel(title, at, size); }
    void EndPanel() override { in_.EndPanel(); }
    void Text(std::string_view t) override { in_.Text(t); }
    void TextColored(Color c, std::string_view t) override { in_.TextColored(c, t); }
    void Heading(std::string_view t) override { in_.Heading(t); }
    // The inner button is called first, as an argument, so it is drawn whether or not a press by
    // name matches it.
    bool Button(std::string_view label, bool on, float width) override { return Pressed(label, in_.Button(label, on, width)); }
    bool SwatchButton(std::string_view label, Color swatch, bool on, float width) override {
        return Pressed(label, in_.SwatchButton(label, swatch, on, width));
    }
    bool Checkbox(std::string_view label, bool& value) override {
        const bool clicked = in_.Checkbox(label, value);
        // Passing false makes Pressed answer for the named press alone. If a real click already
        // came this frame, the value is not flipped again, as the two would cancel out; the press
        // still counts as done.
        if (Pressed(label, false) && !clicked) {
            value = !value;
            return true;
        }
        return clicked;
    }
    bool Number(std::string_view l, double& v, double step, double least, double most, bool& done) override {
        return in_.Number(l, v, step, least, most, done);
    }
    bool InputText(std::string_view l, std::string& v, bool multiline, bool& done) override {
        return in_.InputText(l, v, multiline, done);
    }
    void SameLine() override { in_.SameLine(); }
    void Separator() override { in_.Separator(); }
    bool Collapsing(std::string_view l, bool open) override { return in_.Collapsing(l, open); }
    void PushId(int id) override { in_.PushId(id); }
    void PopId() override { in_.PopId(); }
    float AvailableWidth() override { return in_.AvailableWidth(); }
    float LineHeight() override { return in_.LineHeight(); }
    void Line(glm::vec2 a, glm::vec2 b, Color c, float t) override { in_.Line(a, b, c, t); }
    void Polygon(const glm::vec2* p, int n, Color c, float t, bool f) override { in_.Polygon(p, n, c, t, f); }
    void Circle(glm::vec2 c, float r, Color col, float t, bool f) override { in_.Circle(c, r, col, t, f); }
    void Label(glm::vec2 at, Color c, std::string_view t, float size) override { in_.Label(at, c, t, size); }

  private:
    // Whether the widget counts as clicked: it was, or it is the one a press asked for (once).
    bool Pressed(std::string_view label, bool clicked) {
        const std::string_view name = ToolWidgetName(label);
        // Names are noted before any early return, so the list is complete even when no press is
        // waiting. The string is a copy, since the label's view need not outlive the call.
        p_.widgets_.emplace_back(name);
        if (p_.pressState_ != ToolPanels::PressState::Waiting) return clicked;
        // For "Speichern###save" this is "Speichern", so the press matches by either the shown
        // text or the fixed name.
        const std::string_view shown = label.substr(0, label.find("##"));
        if (!SameName(name, p_.press_) && !SameName(shown, p_.press_)) return clicked;
        // Leaving the waiting state here keeps a second widget of the same name in this pass from
        // being pressed too.
        p_.pressState_ = ToolPanels::PressState::Pressed;
        return true;
    }

    IToolUi& in_;
    ToolPanels& p_;
};

void ToolPanels::Press(std::string name) {
    press_ = std::move(name);
    pressState_ = PressState::Waiting;
}

void ToolPanels::Run(IToolUi& frontend) {
    inPass_ = true;
    ++passes_;
    widgets_.clear();
    PressingToolUi ui(frontend, *this);
    // The size is read anew each round and panels are reached by index, so one added during the
    // pass is drawn in it even if the vector reallocates.
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i]) panels_[i]->OnToolUi(ui);
    // Still waiting after every panel has drawn means that no widget matched.
    if (pressState_ == PressState::Waiting) pressState_ = PressState::NotFound;
    inPass_ = false;
    std::erase(panels_, nullptr);
    // With no panels left, nothing can hold the pointer or the keys.
    if (panels_.empty()) pointerCaptured_ = keysCaptured_ = false;
}

}  // namespace engine
