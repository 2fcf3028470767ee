/*
 * Runs one Dear ImGui frame for each call of Draw: the engine's labels go on the foreground list,
 * then the tool panels and the developer window are built, and all of it is rendered over what the
 * window already shows. The constructor bakes the fonts before it starts the two backends.
 * ProcessEvent feeds SDL input to ImGui, whose capture flags Draw then hands to the tool panels.
 * All of it needs the window's GL context current.
 */
#include "engine/backend/sdl/LabelLayer.h"

#include <algorithm>
#include <vector>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_freetype.h>

#include "engine/backend/sdl/FontFace.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/backend/sdl/ImGuiToolUi.h"
#include "engine/backend/sdl/Platform.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ToolUi.h"

namespace engine::sdl {

LabelLayer::Context::Context() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
}

LabelLayer::Context::~Context() { ImGui::DestroyContext(); }

LabelLayer::LabelLayer(SDL_Window* window, SDL_GLContext gl, const FontFace& regular, const FontFace& bold, float scale) {
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither reads nor writes window settings on disk.
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The labels read the same checked bytes, through FreeType too.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFontConfig cfg;
    // The atlas would otherwise free bytes that belong to the FontFace.
    cfg.FontDataOwnedByAtlas = false;
    auto face = [&](const FontFace& f, float px, const ImWchar* ranges) {
        const std::vector<unsigned char>& b = f.bytes();
        return io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(b.data()), static_cast<int>(b.size()), px, &cfg, ranges);
    };
    // The tool panels speak every shipped language: Latin with its extensions, Greek, Cyrillic and
    // the punctuation between them (ImGui's default is Latin-1 alone).
    static const ImWchar kPanelRanges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};
    // The ranges are inclusive pairs ended by 0, and static because ImGui keeps only the pointer
    // until the atlas is built. The bold face passes null and gets ImGui's default range.
    labelFont_ = face(regular, 18.0f * scale, kPanelRanges);
    labelBold_ = face(bold, 48.0f, nullptr);
    // Building here makes a bad font fail at once. No backend runs yet, so the throw leaves only
    // the context, which its own destructor frees.
    if (!labelFont_ || !labelBold_ || !io.Fonts->Build()) throw Error("the immediate-mode labels cannot build their fonts");
    io.FontDefault = labelFont_;
    ImGui::StyleColorsDark();
    // This multiplies the current style in place, so a second call would compound the scale.
    ImGui::GetStyle().ScaleAllSizes(scale);
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, gl);
    glBackend_ = ImGui_ImplOpenGL3_Init(platform::GlslVersion());
}

// The backends stop in the reverse order of their start. The context is a member, so it is
// destroyed after this body, while the backends still need it here.
LabelLayer::~LabelLayer() {
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
}

void LabelLayer::ProcessEvent(const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); }

int LabelLayer::Draw(Engine& engine, const FrameStats& stats, glm::ivec2 drawable, bool paused, bool overlay, float uiScale) {
    // Both backends go before ImGui::NewFrame. The SDL one sets the display size and framebuffer
    // scale, so the scale is read only afterwards.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    const float fx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1;
    const float fy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    if (auto* gui = engine.FindModule<ImmediateGui>(); gui && gui->labelCount() > 0) {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        for (int i = 0; i < gui->labelCount(); ++i) {
            const ImmediateGui::Label& l = gui->label(i);
            // Only two faces are loaded, so italic alone is drawn with the regular one.
            const bool bold = l.style.fontStyle == FontStyle::Bold || l.style.fontStyle == FontStyle::BoldAndItalic;
            // Sizes in window points: the player's scale, and the same size at any pixel density.
            const float size = static_cast<float>(l.style.fontSize > 0 ? l.style.fontSize : 14) * uiScale;
            const Color& c = l.style.textColor;
            // Pixels become points: at a framebuffer scale of 2, x = 300 lands at 150.
            const ImVec2 at(l.rect.min.x / fx, l.rect.min.y / fy);
            // The clip leaves room for text that outgrows its rectangle. A label 100 wide at
            // uiScale 1.5 may run 550 points to the right, but nothing shows left of or above its
            // corner.
            dl->PushClipRect(at, ImVec2(at.x + l.rect.size.x * uiScale + 400, at.y + l.rect.size.y * uiScale + 200));
            dl->AddText(bold ? labelBold_ : labelFont_, size, at, ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)),
                        l.text.c_str());
            dl->PopClipRect();
        }
    }
    if (auto* tools = engine.FindModule<ToolPanels>(); tools && !tools->empty()) {
        ImGuiToolUi ui({fx, fy});
        tools->Run(ui);
        // ImGui works out these flags in NewFrame, from the input and the windows it knew by then.
        tools->SetCaptured(io.WantCaptureMouse, io.WantTextInput);
    }
    if (overlay) {
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
        ImGui::SetNextWindowBgAlpha(0.6f);
        ImGui::Begin("Developer", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
        auto* physics = engine.FindModule<PhysicsWorld>();
        // The floor keeps an fps of 0 from dividing by zero; 60 fps shows 16.67 ms.
        ImGui::Text("frame   %.2f ms", 1000.0 / std::max(stats.fps, 1e-3));
        ImGui::Text("engine  %.2f ms", stats.engineMs);
        ImGui::Text("draw    %.2f ms", stats.submitMs);
        ImGui::Text("fps     %.0f", stats.fps);
        ImGui::Text("draws   %d", stats.drawCalls);
        ImGui::Text("bodies  %d", physics ? physics->bodyCount() : 0);
        ImGui::Text("screen  %d x %d%s", drawable.x, drawable.y, paused ? "  (paused)" : "");
        ImGui::End();
    }
    ImGui::Render();
    ImDrawData* dd = ImGui::GetDrawData();
    int calls = 0;
    // Each ImGui command counts as one draw call; a change of texture or clip rectangle starts a
    // new one.
    for (int i = 0; i < dd->CmdListsCount; ++i) calls += dd->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(dd);
    // The labels' glyphs are on the GPU since the first frame: their pixels need no copy here.
    if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
    return calls;
}

}  // namespace engine::sdl
