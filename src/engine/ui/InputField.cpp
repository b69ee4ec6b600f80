/*
 * Keeps the edited text as UTF-8 and changes it by whole characters. Each edit cuts the text into
 * code points, works at caret_, joins the pieces again and refreshes the label through Show.
 * Insertions and deletions need focused_, which activation sets; ending the edit clears it and
 * calls the handler, while disabling the field clears it silently.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zarnivo {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text cut into characters: a lead byte and the continuation bytes after it.
std::vector<std::string> Characters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // Starting one past i uses up at least one byte a round, so the loop ends even on broken
        // input. The bytes 61 C3 A9 give two pieces, "a" and "é".
        std::size_t j = i + 1;
        while (j < s.size() && IsContinuation(s[j])) ++j;
        out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

int InputField::length() const {
    return static_cast<int>(Characters(text).size());
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, length());
}

// Judges one character against the present text; `before` is the part left of the caret. The
// character must not be empty, which holds for the pieces Characters returns.
bool InputField::Accepts(const std::string& character, const std::string& before) const {
    const char c = character[0];
    const bool ascii = character.size() == 1;
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) return false; // one line, no controls
    if (!ascii && IsContinuation(c)) return false; // a stray byte of a broken sequence
    // A minus sign only leads, and only once.
    const bool sign = c == '-' && before.empty() && (text.empty() || text[0] != '-');
    switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    case ContentType::IntegerNumber:
        return ascii && (IsDigit(c) || sign);
    case ContentType::DecimalNumber:
        return ascii && (IsDigit(c) || sign || (c == '.' && text.find('.') == std::string::npos));
    case ContentType::Alphanumeric:
        return ascii && (IsDigit(c) || IsLetter(c));
    case ContentType::Name:
        // Characters beyond ASCII pass without a check that they are letters; ASCII digits are
        // refused.
        return !ascii || IsLetter(c) || c == ' ' || c == '-' || c == '\'';
    case ContentType::EmailAddress:
        return ascii && (IsDigit(c) || IsLetter(c) ||
                         std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos);
    }
    return false;
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    focused_ = true;
    caret_ = length();
}

void InputField::InsertText(const std::string& typed) {
    if (!focused_) return;
    std::vector<std::string> chars = Characters(text);
    // `text` is public and may have been replaced by a shorter one since the caret was set.
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    for (const std::string& ch : Characters(typed)) {
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        std::string before;
        for (int i = 0; i < caret_; ++i) before += chars[static_cast<std::size_t>(i)];
        // A refused character is skipped and the rest still go in: "1a2" in an integer field
        // becomes "12".
        if (!Accepts(ch, before)) continue;
        chars.insert(chars.begin() + caret_, ch);
        ++caret_;
        // Joined again inside the loop because Accepts reads `text`. Typing "1.2.3" into an empty
        // decimal field gives "1.23", as the first point is already there when the second is
        // tested.
        text.clear();
        for (const std::string& c : chars) text += c;
    }
    Show();
}

void InputField::DeleteBackward() {
    if (!focused_) return;
    std::vector<std::string> chars = Characters(text);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    if (caret_ == 0) return;
    // Takes out a whole code point, so "é" loses both its bytes at once.
    chars.erase(chars.begin() + (caret_ - 1));
    --caret_;
    text.clear();
    for (const std::string& c : chars) text += c;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the routine runs, so a routine that ends the edit again returns at once
    // instead of calling itself.
    focused_ = false;
    Show();
    RoutineTarget::Call(onEndEditTarget.get(), onEndEditRoutine);
}

std::string InputField::displayText() const {
    // One star per character, not per byte: "aé" shows two.
    if (contentType == ContentType::Password) return std::string(static_cast<std::size_t>(length()), '*');
    return text;
}

void InputField::Show() {
    if (Text* label = textComponent.get()) label->text = displayText();
}

void InputField::OnPointerDown(const PointerEvent& /*e*/) {
    // A touch during an edit leaves the caret where it is.
    if (!focused_) ActivateInputField();
}

void InputField::OnDisable() {
    focused_ = false;
}

} // namespace zarnivo
