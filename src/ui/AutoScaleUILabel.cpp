/*
 * Start stores how much wider the background is than the label, and Update then overwrites both
 * widths from the text, so Start has to measure them first.
 */
#include "ui/AutoScaleUILabel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// Counts the bytes that begin a UTF-8 character: "КУПИТЬ" is 12 bytes and gives 6.
int AutoScaleUILabel::CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count; // continuation bytes do not start one
    return count;
}

void AutoScaleUILabel::Start() {
    const auto* label = gameObject().GetComponent<RectTransform>();
    if (const RectTransform* back = background.get(); back && label)
        margin_ = back->sizeDelta.x - label->sizeDelta.x;
}

void AutoScaleUILabel::Update() {
    RectTransform* back = background.get();
    auto* label = gameObject().GetComponent<RectTransform>();
    const auto* text = gameObject().GetComponent<Text>();
    if (!back || !label || !text) return;
    // With widthStart 20, widthPerUnit 10 and six characters the background is 80 wide; a margin
    // of 8 leaves the label 72.
    back->sizeDelta.x = widthStart + static_cast<float>(CharacterCount(text->text)) * widthPerUnit;
    label->sizeDelta.x = back->sizeDelta.x - margin_;
}

} // namespace zarnivo
