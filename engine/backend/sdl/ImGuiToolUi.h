#pragma once
#include "engine/ui/ToolUi.h"

struct ImVec2;

namespace engine::sdl {

// The tool panels' widgets over Dear ImGui, inside the frontend's GUI frame. Pixels from the
// top left come in; ImGui works in window points, so they are divided by the framebuffer scale.
class ImGuiToolUi final : public IToolUi {
  public:
    explicit ImGuiToolUi(glm::vec2 framebufferScale);

    bool BeginPanel(std::string_view title, glm::vec2 at, glm::vec2 size) override;
    void EndPanel() override;
    void Text(std::string_view text) override;
    void TextColored(Color color, std::string_view text) override;
    void Heading(std::string_view text) override;
    bool Button(std::string_view label, bool on, float width) override;
    bool SwatchButton(std::string_view label, Color swatch, bool on, float width) override;
    bool Checkbox(std::string_view label, bool& value) override;
    bool Number(std::string_view label, double& value, double step, double least, double most, bool& done) override;
    bool InputText(std::string_view label, std::string& value, bool multiline, bool& done) override;
    void SameLine() override;
    void Separator() override;
    bool Collapsing(std::string_view label, bool open) override;
    void PushId(int id) override;
    void PopId() override;
    float AvailableWidth() override;
    float LineHeight() override;
    void Line(glm::vec2 a, glm::vec2 b, Color color, float thickness) override;
    void Polygon(const glm::vec2* points, int count, Color color, float thickness, bool filled) override;
    void Circle(glm::vec2 centre, float radius, Color color, float thickness, bool filled) override;
    void Label(glm::vec2 at, Color color, std::string_view text, float size) override;

  private:
    glm::vec2 scale_;
    int styleColors_ = 0, styleVars_ = 0;
};

}  // namespace engine::sdl
