/*
 * Edits a line of UTF-8 text by whole code points. Type works on a copy and hands the result to
 * SetText, which applies the limit and notifies listeners only of a real change. Focus is not
 * stored here: the EventSystem module holds it, and the field asks for it or gives it up there.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Counts the bytes that are not continuation bytes (10xxxxxx). The two bytes C3 A9 count as 1,
// because A9 & C0 is 80.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes continuation bytes from the end up to and including their lead byte; an empty string
// stays empty.
void DropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void InputField::Fields(FieldList& f) {
    f.Add("text", &InputField::text_);
    f.Add("interactable", &InputField::interactable);
    f.Add("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0) {
        while (CodePoints(text) > static_cast<size_t>(characterLimit)) DropLastCodePoint(text);
    }
    // Compared after the cut, so typing into a full field raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Raise(text_);
}

bool InputField::isFocused() const {
    const Engine* e = Engine::TryCurrent();
    const EventSystem* es = e ? e->FindModule<EventSystem>() : nullptr;
    return es && es->focused() == this;
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    Engine::Current().Module<EventSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this test, disabling any field would take the focus from another one. It also
    // returns before Engine::Current() when no engine is running.
    if (!isFocused()) return;
    Engine::Current().Module<EventSystem>().SetFocus(nullptr);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Type(std::string_view characters) {
    if (!isFocused() || !interactable) return;
    // Edits gather in a copy, so one call raises at most one change event: "ab" and a backspace
    // typed into an empty field report just "a".
    std::string next = text_;
    size_t i = 0;
    while (i < characters.size()) {
        const auto c = static_cast<unsigned char>(characters[i]);
        if (c == '\b') {
            DropLastCodePoint(next);
            ++i;
        } else if (c == '\n' || c == '\r') {
            // The text is stored before the focus goes, so editing ends with the final value in
            // place. Characters after the line end are dropped.
            SetText(std::move(next));
            DeactivateInputField();
            return;
        } else if (c < 0x20 || c == 0x7F) {
            ++i;
        } else {
            // One whole code point at a time, so a limit never cuts one in half.
            size_t len = 1;
            while (i + len < characters.size() && (static_cast<unsigned char>(characters[i + len]) & 0xC0) == 0x80) ++len;
            const std::string_view cp = characters.substr(i, len);
            // Checked against the copy, so a backspace earlier in the same call makes room for
            // this character.
            if (characterLimit <= 0 || CodePoints(next) + 1 <= static_cast<size_t>(characterLimit)) next.append(cp);
            i += len;
        }
    }
    SetText(std::move(next));
}

}  // namespace engine
