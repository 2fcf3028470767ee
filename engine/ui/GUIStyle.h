#pragma once
#include "engine/math/Color.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// How an immediate-mode label is drawn. A font size of 0 means the frontend's default.
struct GUIStyle {
    Color textColor = Color::Black();
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
};

}  // namespace engine
