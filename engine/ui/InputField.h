#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// An editable line of text. While it has the focus (the pointer went down over it, or
// ActivateInputField), typed characters reach it through the event system: a backspace ("\b")
// removes the last character, a line end ends the editing, other control characters are ignored.
class InputField final : public Behaviour {
  public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;  // in characters (UTF-8 code points); 0: none

    static void Fields(FieldList& f);

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // Characters typed while it has the focus (UTF-8); ignored without the focus.
    void Type(std::string_view characters);

  protected:
    void OnDisable() override;

  private:
    std::string text_;
};

}  // namespace engine
