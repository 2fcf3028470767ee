/*
 * Draws tool panels and simple shapes through Dear ImGui, whose calls both lay out a widget and
 * report what the user did to it in the same frame. Callers give and get sizes in framebuffer
 * pixels; they are divided by scale_ on the way into ImGui and multiplied on the way out. Widgets
 * belong between BeginPanel and EndPanel, while lines, polygons, circles and labels go to the
 * background draw list, behind the panels. All of it has to happen inside an ImGui frame.
 */
#include "engine/backend/sdl/ImGuiToolUi.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <imgui.h>
#include <glm/common.hpp>

namespace engine::sdl {

namespace {

ImU32 U32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Labels for ImGui need an end: a short-lived copy, reused.
const char* Z(std::string_view s) {
    // One buffer per thread, so a result lasts only until the next call of Z. Two labels in the
    // same ImGui call would both show the later text.
    static thread_local std::string buf;
    buf.assign(s);
    return buf.c_str();
}

// The tools' look: a calm dark slate with a warm accent, rounded, roomy.
const ImVec4 kPanel{0.11f, 0.13f, 0.18f, 0.94f};
const ImVec4 kTitle{0.16f, 0.19f, 0.27f, 1.0f};
const ImVec4 kButton{0.20f, 0.24f, 0.33f, 1.0f};
const ImVec4 kHover{0.28f, 0.33f, 0.46f, 1.0f};
const ImVec4 kAccent{0.95f, 0.62f, 0.18f, 1.0f};
const ImVec4 kAccentHover{1.0f, 0.72f, 0.30f, 1.0f};
const ImVec4 kField{0.07f, 0.09f, 0.13f, 1.0f};

}  // namespace

// The floor keeps the divisions by scale_ from meeting a zero, for example when a framebuffer size
// is zero.
ImGuiToolUi::ImGuiToolUi(glm::vec2 framebufferScale) : scale_(glm::max(framebufferScale, glm::vec2(1e-3f))) {}

// Pushes the tools' colours and spacing, then opens the window. EndPanel must follow even when
// this returns false for a collapsed or hidden panel, since ImGui wants an End for each Begin and
// the pushed styles still have to come off.
bool ImGuiToolUi::BeginPanel(std::string_view title, glm::vec2 at, glm::vec2 size) {
    const std::pair<ImGuiCol, ImVec4> palette[] = {
        {ImGuiCol_WindowBg, kPanel},
        {ImGuiCol_TitleBg, kTitle},
        {ImGuiCol_TitleBgActive, kTitle},
        {ImGuiCol_TitleBgCollapsed, kTitle},
        {ImGuiCol_Button, kButton},
        {ImGuiCol_ButtonHovered, kHover},
        {ImGuiCol_ButtonActive, kAccent},
        {ImGuiCol_FrameBg, kField},
        {ImGuiCol_FrameBgHovered, kButton},
        {ImGuiCol_FrameBgActive, kHover},
        {ImGuiCol_Header, kButton},
        {ImGuiCol_HeaderHovered, kHover},
        {ImGuiCol_HeaderActive, kHover},
        {ImGuiCol_CheckMark, kAccent},
        {ImGuiCol_Separator, kButton},
        {ImGuiCol_Border, ImVec4(0.25f, 0.29f, 0.40f, 0.8f)},
        {ImGuiCol_Text, ImVec4(0.92f, 0.93f, 0.96f, 1)},
    };
    for (const auto& [col, v] : palette) ImGui::PushStyleColor(col, v);
    // Taken from the table itself, so a colour added there is popped too.
    styleColors_ = static_cast<int>(std::size(palette));
    const float r = 8;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, r);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, r * 0.6f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 8));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 5));
    // Must match the number of PushStyleVar calls above; EndPanel pops exactly this many.
    styleVars_ = 5;
    // Set on every frame, so the caller's layout decides where the panel is, not an earlier
    // position.
    ImGui::SetNextWindowPos(ImVec2(at.x / scale_.x, at.y / scale_.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(size.x / scale_.x, size.y / scale_.y), ImGuiCond_Always);
    return ImGui::Begin(Z(title), nullptr,
                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoFocusOnAppearing);
}

void ImGuiToolUi::EndPanel() {
    ImGui::End();
    // Styles come off only after End, and the counts return to zero for the next panel. Both are
    // single fields, so panels cannot be nested.
    ImGui::PopStyleVar(styleVars_);
    ImGui::PopStyleColor(styleColors_);
    styleVars_ = styleColors_ = 0;
}

// The end pointer means no terminator is needed, and the text is not a format string, so a percent
// sign shows as it is.
void ImGuiToolUi::Text(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void ImGuiToolUi::TextColored(Color c, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
    // Zero wraps at the right edge of the window's content, so long messages run onto further
    // lines.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void ImGuiToolUi::Heading(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kAccent);
    ImGui::PushTextWrapPos(0);  // a longer language still fits the panel
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

// The on flag only changes the look, to mark a choice as active; the caller keeps the state and
// changes it when this returns true. A width of 0 fits the button to its label.
bool ImGuiToolUi::Button(std::string_view label, bool on, float width) {
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, kAccent);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kAccentHover);
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.08f, 0.05f, 1));
    }
    const bool pressed = ImGui::Button(Z(label), ImVec2(width / scale_.x, 0));
    // Three colours were pushed for a lit button, so three come off; the two counts have to change
    // together.
    if (on) ImGui::PopStyleColor(3);
    return pressed;
}

bool ImGuiToolUi::SwatchButton(std::string_view label, Color swatch, bool on, float width) {
    const float h = ImGui::GetFrameHeight();
    // Read before the button is placed, because placing it moves the cursor on to the next item.
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // Room for the swatch inside the button, before its label.
    std::string padded = "      " + std::string(label);
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, kAccent);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kAccentHover);
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.08f, 0.05f, 1));
    }
    // Aligned left so that the padding spaces come first and the label clears the swatch; centred
    // text would move with the button's width.
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0, 0.5f));
    const bool pressed = ImGui::Button(padded.c_str(), ImVec2(width / scale_.x, h * 1.15f));
    ImGui::PopStyleVar();
    if (on) ImGui::PopStyleColor(3);
    // A frame height of 20 gives a button 23 high and a swatch of 14.4, which starts 4.3 below the
    // button's top and so sits in the middle.
    const float s = h * 0.72f;
    const ImVec2 a(p.x + 8, p.y + (h * 1.15f - s) / 2), b(a.x + s, a.y + s);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Drawn after the button, in the same window list, so that it lands on top of it.
    dl->AddRectFilled(a, b, U32(swatch), 4);
    dl->AddRect(a, b, IM_COL32(255, 255, 255, 90), 4);
    return pressed;
}

bool ImGuiToolUi::Checkbox(std::string_view label, bool& value) { return ImGui::Checkbox(Z(label), &value); }

bool ImGuiToolUi::Number(std::string_view label, double& value, double step, double least, double most, bool& done) {
    // Takes 55 percent of the free width and leaves the rest for the label, but never less than
    // 80: 300 free gives 165, 100 free gives 80.
    ImGui::SetNextItemWidth(std::max(80.0f, ImGui::GetContentRegionAvail().x * 0.55f));
    const bool changed =
        ImGui::DragScalar(Z(label), ImGuiDataType_Double, &value, static_cast<float>(step), &least, &most, "%.2f");
    // True only in the frame where an edit ends, while changed is true at each step of a drag. A
    // caller can follow the value live and commit it once.
    done = ImGui::IsItemDeactivatedAfterEdit();
    return changed;
}

namespace {
// The text field edits the string in place, growing it as ImGui asks. Written here rather than taken
// from the packaged imgui_stdlib, which is compiled against one C++ library only (a libc++ build of
// the game would not link with it).
int GrowString(ImGuiInputTextCallbackData* d) {
    // ImGui calls this when the text no longer fits or its length changes, and UserData is the
    // string InputText passed.
    if (d->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* s = static_cast<std::string*>(d->UserData);
        s->resize(static_cast<std::size_t>(d->BufTextLen));
        // The resize may have moved the characters, so ImGui must be given the new address or it
        // would go on writing to the old one.
        d->Buf = s->data();
    }
    return 0;
}
}  // namespace

// ImGui edits the string's own storage, so value already holds the new text when changed is true;
// done marks the frame where the edit ends.
bool ImGuiToolUi::InputText(std::string_view label, std::string& value, bool multiline, bool& done) {
    bool changed;
    const ImGuiInputTextFlags grow = ImGuiInputTextFlags_CallbackResize;
    // A std::string always holds capacity() + 1 bytes: room for the terminating zero.
    if (multiline)
        changed = ImGui::InputTextMultiline(Z(label), value.data(), value.capacity() + 1,
                                            ImVec2(-1, ImGui::GetTextLineHeight() * 3.5f), grow, GrowString, &value);
    else {
        // A width of -1 stretches the field to the right edge of the panel.
        ImGui::SetNextItemWidth(-1);
        changed = ImGui::InputText(Z(label), value.data(), value.capacity() + 1, grow, GrowString, &value);
    }
    done = ImGui::IsItemDeactivatedAfterEdit();
    return changed;
}

void ImGuiToolUi::SameLine() { ImGui::SameLine(); }
void ImGuiToolUi::Separator() { ImGui::Separator(); }

// The open flag is only the starting state. Once the header has been shown, ImGui remembers what
// the user's clicks made of it.
bool ImGuiToolUi::Collapsing(std::string_view label, bool open) {
    return ImGui::CollapsingHeader(Z(label), open ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

// Keeps widgets with equal labels apart, such as rows built in a loop, since ImGui identifies a
// widget by its label and the ids around it. Each push needs its PopId.
void ImGuiToolUi::PushId(int id) { ImGui::PushID(id); }
void ImGuiToolUi::PopId() { ImGui::PopID(); }
// Scaled back to framebuffer pixels, so a share of it can be passed straight to Button as a width:
// 200 inside ImGui at scale 2 is reported as 400.
float ImGuiToolUi::AvailableWidth() { return ImGui::GetContentRegionAvail().x * scale_.x; }
float ImGuiToolUi::LineHeight() { return ImGui::GetFrameHeightWithSpacing() * scale_.y; }

// Thickness has no direction of its own, so it is divided by the x scale: 4 at scale 2 is drawn 2
// wide.
void ImGuiToolUi::Line(glm::vec2 a, glm::vec2 b, Color color, float thickness) {
    ImGui::GetBackgroundDrawList()->AddLine(ImVec2(a.x / scale_.x, a.y / scale_.y), ImVec2(b.x / scale_.x, b.y / scale_.y),
                                            U32(color), thickness / scale_.x);
}

void ImGuiToolUi::Polygon(const glm::vec2* points, int count, Color color, float thickness, bool filled) {
    ImVec2 pts[16];
    // Points beyond the sixteenth are dropped, as the converted copies live in a fixed array. A
    // filled shape must be convex for ImGui's fill; an outline is closed from the last point back
    // to the first.
    count = std::min(count, 16);
    for (int i = 0; i < count; ++i) pts[i] = ImVec2(points[i].x / scale_.x, points[i].y / scale_.y);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    if (filled)
        dl->AddConvexPolyFilled(pts, count, U32(color));
    else
        dl->AddPolyline(pts, count, U32(color), ImDrawFlags_Closed, thickness / scale_.x);
}

// The radius follows the x scale, so the shape stays round inside ImGui. The 0 passed for the
// outline lets ImGui choose the number of segments from the radius.
void ImGuiToolUi::Circle(glm::vec2 c, float radius, Color color, float thickness, bool filled) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const ImVec2 p(c.x / scale_.x, c.y / scale_.y);
    if (filled)
        dl->AddCircleFilled(p, radius / scale_.x, U32(color));
    else
        dl->AddCircle(p, radius / scale_.x, U32(color), 0, thickness / scale_.x);
}

void ImGuiToolUi::Label(glm::vec2 at, Color color, std::string_view text, float size) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // A size of 36 at scale 2 draws at 18; zero or less falls back to the current font size.
    const float px = size > 0 ? size / scale_.y : ImGui::GetFontSize();
    dl->AddText(ImGui::GetFont(), px, ImVec2(at.x / scale_.x, at.y / scale_.y), U32(color), text.data(),
                text.data() + text.size());
}

}  // namespace engine::sdl
