#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

#include <string>

namespace zarnivo {

class Text;

// Which characters an input field takes.
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password };

template <> struct EnumNames<ContentType> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                                    "EmailAddress", "Password"}};
        return info;
    }
};

// A one-line text entry. A touch on it starts editing; typed text goes in at the caret,
// filtered by the content type and cut at `characterLimit` characters (0: no limit;
// characters are UTF-8 code points, the caret counts them too). Ending the edit (a touch
// elsewhere, the enter key) calls `onEndEditRoutine` on `onEndEditTarget`. The label in
// `textComponent`, when set, shows the text (stars for a password).
class InputField final : public Component, public PointerTarget {
    ZARNIVO_COMPONENT(InputField)
public:
    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<GameObject> onEndEditTarget;
    std::string onEndEditRoutine;

    static void describe(Fields<InputField>& f) {
        f.field("text", &InputField::text);
        f.field("characterLimit", &InputField::characterLimit);
        f.field("contentType", &InputField::contentType);
        f.field("interactable", &InputField::interactable);
        f.field("textComponent", &InputField::textComponent);
        f.field("onEndEditTarget", &InputField::onEndEditTarget);
        f.field("onEndEditRoutine", &InputField::onEndEditRoutine);
    }

    bool isFocused() const { return focused_; }
    // In characters, 0..length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int length() const;

    // Starts editing with the caret at the end.
    void ActivateInputField();
    // Inserts what the content type accepts at the caret, up to the limit.
    void InsertText(const std::string& typed);
    // Removes the character before the caret.
    void DeleteBackward();
    // Stops editing and calls the handler; nothing when not editing.
    void DeactivateInputField();
    // What the label shows.
    std::string displayText() const;

    void OnPointerDown(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    bool Accepts(const std::string& character, const std::string& before) const;
    void Show();

    bool focused_ = false;
    int caret_ = 0;
};

} // namespace zarnivo
