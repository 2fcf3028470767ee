// A press asked for by name reaches the tool panels' widget as its click would, in any language,
// and names what the panels hold when there is no such widget.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/ToolUi.h"

namespace {

// A panel with a button shown in another language and a checkbox, as the editor's are written.
struct Panel final : engine::IToolPanel {
    int saved = 0;
    bool grid = false;
    void OnToolUi(engine::IToolUi& ui) override {
        if (ui.BeginPanel("Werkzeug###Tools", {0, 0}, {100, 100})) {
            if (ui.Button("Speichern  Ctrl+S###Save", false, 0)) ++saved;
            if (ui.Checkbox("Raster###Grid", grid)) {}
        }
        ui.EndPanel();
    }
};

}  // namespace

TEST(ToolPanelsPressTest, APressByNameOrShownTextIsTheWidgetsClickOnceAndAMissingNameListsTheWidgets) {
    engine::Engine e;
    auto& tools = e.Module<engine::ToolPanels>();
    Panel panel;
    tools.Add(panel);
    engine::NullToolUi ui;
    using S = engine::ToolPanels::PressState;

    struct Row {
        const char* press;
        S state;
        int saved;
        bool grid;
    } const rows[] = {
        {"Save", S::Pressed, 1, false},    // its name, whatever the language shown
        {"save", S::Pressed, 2, false},    // in any case
        {"Grid", S::Pressed, 2, true},     // a checkbox flips
        {"Raster", S::Pressed, 2, false},  // the text shown works too
        {"Tools", S::NotFound, 2, false},  // a panel is no button
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.press);
        tools.Press(r.press);
        EXPECT_EQ(tools.pressState(), S::Waiting);
        tools.Run(ui);
        EXPECT_EQ(tools.pressState(), r.state);
        EXPECT_EQ(panel.saved, r.saved);
        EXPECT_EQ(panel.grid, r.grid);
        // Pressed once: the next pass is no click.
        tools.Run(ui);
        EXPECT_EQ(panel.saved, r.saved);
    }
    EXPECT_EQ(tools.widgets(), (std::vector<std::string>{"Save", "Grid"}));
    tools.Remove(panel);
}
