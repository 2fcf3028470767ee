/*
 * Hands a label to the current engine's ImmediateGui module, which records it for the frontend to
 * draw.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {

void GUI::Label(const UiRect& position, std::string_view text, const GUIStyle& style) {
    Engine::Current().Module<ImmediateGui>().AddLabel(position, text, style);
}

}  // namespace engine
