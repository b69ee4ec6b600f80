/*
 * Draws a scene's interface over the whole framebuffer, one canvas after another from the lowest
 * sort order up. For each canvas, a Pass walks the object tree depth first, parents before
 * children, and gathers pictures into one vertex list. That list must be flushed before anything
 * that cannot share its draw (a label, a run-time picture or a change of clip), or the paint order
 * would break. Laid-out boxes are kept unturned, and a matrix carried down the tree turns what is
 * drawn from them. The GL objects live in one shared Gpu record, which Ready builds on first use
 * and rebuilds when the context changes.
 */
#include "render/ui/UiRenderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShadow.h"
#include "engine/ui/UiFocus.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiBatch.h"
#include "render/ui/UiGeometry.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>

namespace zarnivo {

namespace {

// What the pass keeps between frames, per GL context.
struct Gpu {
    void* context = nullptr;
    std::unique_ptr<UiBatch> batch;
    std::unique_ptr<TextRenderer> text;
    bool broken = false; // the pictures' program failed: drawing nothing beats drawing junk
    UiRenderer::LabelEffect labelEffect;
};

Gpu& Shared() {
    static Gpu gpu;
    return gpu;
}

bool Ready(Gpu& gpu) {
    void* context = SDL_GL_GetCurrentContext();
    if (gpu.batch && (gpu.context != context || !gpu.batch->Alive())) {
        // The old context is gone with its objects; deleting by name now would free the
        // new context's objects that happen to share the numbers.
        (void)gpu.batch.release();
        (void)gpu.text.release();
        gpu.broken = false;
    }
    // A failed build is remembered, so it is neither retried nor logged again on later frames;
    // Release clears the flag.
    if (gpu.batch || gpu.broken) return !gpu.broken;
    gpu.context = context;
    std::string error;
    auto batch = std::make_unique<UiBatch>();
    if (!batch->Init(SpriteLibrary::Shared(), error)) {
        std::fprintf(stderr, "zarnivo: the interface cannot be drawn: %s\n", error.c_str());
        gpu.broken = true;
        return false;
    }
    gpu.batch = std::move(batch);
    auto text = std::make_unique<TextRenderer>();
    if (text->Init(error))
        gpu.text = std::move(text);
    else
        std::fprintf(stderr, "zarnivo: interface labels are not drawn: %s\n", error.c_str());
    return true;
}

// Boxes within this ratio of square show icon buttons as painted.
constexpr float kSquareEnough = 1.15f;
// Boxes longer than this many times their width are captioned bars.
constexpr float kCaptionBar = 2.2f;

std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
    if (!a) return b;
    UiRect r{glm::max(a->min, b.min), glm::min(a->max, b.max)};
    // Boxes that do not meet become empty, not inside out: 0 to 10 against 20 to 30 gives a min of
    // 20 and a max of 10, raised to 20, so nothing shows.
    r.max = glm::max(r.max, r.min);
    return r;
}

class Pass {
public:
    Pass(Gpu& gpu, const Scene& scene, int width, int height)
        : gpu_(gpu), sprites_(SpriteLibrary::Shared()), width_(width), height_(height),
          time_(scene.time().unscaledTime) {}

    void DrawCanvas(const Canvas& canvas) {
        size_ = canvas.size();
        if (!(size_.x > 0 && size_.y > 0)) return;
        canvas_ = &canvas;
        // The framebuffer shows the canvas's whole view: the canvas itself and, in a
        // landscape window, the sides around it.
        view_ = canvas.viewRect();
        toPixels_ = glm::vec2(static_cast<float>(width_), static_cast<float>(height_)) / view_.size();
        toClip_ = glm::ortho(view_.min.x, view_.max.x, view_.min.y, view_.max.y, -1.0f, 1.0f);
        Draw(canvas.gameObject(), {{0.0f, 0.0f}, size_}, glm::mat3(1.0f));
        Flush();
        SetClip(std::nullopt);
    }

private:
    // `turn` maps the laid-out (never turned) rectangles to where the turns of the
    // object's parents put them.
    void Draw(const GameObject& object, const UiRect& parentRect, glm::mat3 turn) {
        if (!object.activeInHierarchy()) return;
        const RectTransform* rt = object.GetComponent<RectTransform>();
        // An object without a RectTransform takes its parent's box and hands it on; its own
        // rotation is ignored, as there is no pivot to turn about.
        const UiRect rect = rt ? rt->rect() : parentRect;
        // A piece turns about its pivot, counter-clockwise for positive degrees, and takes
        // everything in it along.
        if (const float degrees = object.transform().localEulerAngles().z; rt && degrees != 0.0f) {
            const glm::vec2 pivot = rect.min + rect.size() * rt->pivot;
            const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
            // Read from right to left: move the pivot to the origin, rotate, move back. At 90
            // degrees about (10, 0), the point (11, 0) becomes (1, 0), then (0, 1), then (10, 1).
            const glm::mat3 about = glm::mat3(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1) *
                                    glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1) *
                                    glm::mat3(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
            // The object's own turn is applied first, in unturned layout coordinates, and the
            // parents' turns after it; the other order would swing the pivot away from its place.
            turn = turn * about;
        }
        turn_ = turn;
        turned_ = turn != glm::mat3(1.0f);
        const std::size_t first = geometry_.size();

        if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
            const UiRect& box = rect;
            glm::vec4 color = image->color;
            if (const Button* button = object.GetComponent<Button>(); button && button->enabled()) {
                if (!button->interactable)
                    color *= glm::vec4(glm::vec3(UiRenderer::kDisabledTint), UiRenderer::kDisabledAlpha);
                else if (button->pressed())
                    color *= glm::vec4(glm::vec3(UiRenderer::kPressedTint), 1.0f);
            }
            const SpriteInfo& sprite = sprites_.Find(image->sprite.empty() ? "white" : image->sprite);
            // Backdrops and dimmers cover the sides of a landscape window too; labels
            // keep to the canvas.
            const UiRect rect = canvas_->ReachSides(box);
            if (image->picture) {
                // A run-time picture has its own texture: drawn on its own, whole.
                Flush();
                // Quad expects premultiplied colour, unlike Picture, which multiplies by alpha
                // itself.
                geometry_.Quad(rect, {0.0f, 0.0f, 1.0f, 1.0f},
                               glm::vec4(glm::vec3(color) * color.a, color.a));
                if (turned_) geometry_.Transform(0, turn);
                gpu_.batch->DrawPicture(geometry_, toClip_, image->picture);
                geometry_.Clear();
            } else {
                const glm::vec2 size = rect.size();
                const float shorter = std::min(size.x, size.y), longer = std::max(size.x, size.y);
                if (!sprite.plate.empty() && image->visibleFill() >= 1.0f &&
                    longer > shorter * kSquareEnough) {
                    // A wide icon button: the plate stretches, the icon stays square, in the
                    // middle or, on a long bar that carries a caption, at its leading end.
                    geometry_.Picture(rect, sprites_.Find(sprite.plate), color);
                    glm::vec2 centre = rect.center() + glm::vec2(0.0f, shorter * 0.02f);
                    // The icon covers 62% of the shorter side. On a bar 300 wide and 100 high it
                    // is 62 units across, with its centre 50 from the left edge.
                    const float half = shorter * 0.31f;
                    if (longer > shorter * kCaptionBar) {
                        if (size.x > size.y)
                            centre.x = rect.min.x + shorter * 0.5f;
                        else
                            centre.y = rect.max.y - shorter * 0.5f;
                    }
                    geometry_.Picture({centre - half, centre + half}, sprites_.Find(sprite.glyph), color);
                } else {
                    geometry_.Picture(rect, sprite, color, *image);
                }
            }
        }
        if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled())
            DrawSlider(*slider, rect, object.GetComponent<Image>() != nullptr);
        if (turned_) geometry_.Transform(first, turn);
        // A label comes after the turn above because it flushes the list, and the vertices in it
        // must be in their final place by then.
        if (const Text* label = object.GetComponent<Text>(); label && label->enabled())
            DrawLabel(*label, rect);

        const std::optional<UiRect> outer = clip_;
        // The list's own picture is already queued and keeps the outer clip; only the children are
        // cut. Intersecting keeps a list inside another within both.
        if (const ScrollRect* list = object.GetComponent<ScrollRect>(); list && list->enabled() && list->clip)
            SetClip(Intersect(clip_, list->viewRect()));
        for (const GameObject* child : object.children()) Draw(*child, rect, turn);
        SetClip(outer);
        if (const Button* ring = UiFocus::ring(); ring && &ring->gameObject() == &object) DrawFocusRing(rect);

        if (const InputField* field = object.GetComponent<InputField>(); field && field->enabled()) {
            // The caret comes last so that it lies over a label among the children. By now they
            // have overwritten turn_ and turned_, so the local turn is used.
            const std::size_t caret = geometry_.size();
            DrawCaret(*field);
            if (turn != glm::mat3(1.0f)) geometry_.Transform(caret, turn);
        }
    }

    // The keyboard's and the controller's focus: a bright frame just outside the button.
    void DrawFocusRing(const UiRect& r) {
        constexpr float kGap = 3.0f, kWidth = 4.0f;
        const glm::vec4 colour(1.0f, 0.84f, 0.25f, 1.0f);
        const SpriteInfo& white = sprites_.Find("white");
        // The frame lies between these two boxes. For a button from 100 to 200, its bars run from
        // 93 to 97 and from 203 to 207.
        const UiRect o{r.min - kGap - kWidth, r.max + kGap + kWidth}, i{r.min - kGap, r.max + kGap};
        const std::size_t first = geometry_.size();
        geometry_.Picture({o.min, {o.max.x, i.min.y}}, white, colour);
        geometry_.Picture({{o.min.x, i.max.y}, o.max}, white, colour);
        geometry_.Picture({{o.min.x, i.min.y}, {i.min.x, i.max.y}}, white, colour);
        geometry_.Picture({{i.max.x, i.min.y}, {o.max.x, i.max.y}}, white, colour);
        if (turned_) geometry_.Transform(first, turn_);
    }

    // One code path serves both directions by indexing x and y through along and across. Track,
    // fill and handle are queued in that order, each over the one before.
    void DrawSlider(const Slider& slider, const UiRect& r, bool hasBackground) {
        const glm::vec4 tint = slider.interactable ? glm::vec4(1.0f) : glm::vec4(glm::vec3(0.6f), 1.0f);
        const int along = slider.vertical ? 1 : 0, across = 1 - along;
        const float t = slider.normalizedValue();
        UiRect track = r;
        const float thickness = r.size()[across] * 0.45f;
        track.min[across] = r.center()[across] - thickness * 0.5f;
        track.max[across] = track.min[across] + thickness;
        if (!hasBackground) geometry_.Picture(track, sprites_.Find("slider-track"), tint);
        UiRect fill = track;
        fill.max[along] = track.min[along] + track.size()[along] * t;
        if (t > 0.0f) geometry_.Picture(fill, sprites_.Find("slider-fill"), tint);
        const float knob = r.size()[across];
        glm::vec2 centre = r.center();
        // The handle's centre sits at the fill's end, so at either end of the range half of it
        // reaches past the box.
        centre[along] = fill.max[along];
        geometry_.Picture({centre - knob * 0.5f, centre + knob * 0.5f}, sprites_.Find("slider-handle"), tint);
    }

    void DrawLabel(const Text& label, const UiRect& rect) {
        if (!gpu_.text || label.text.empty()) return;
        Flush();
        const TextRenderer::VertexColorHook hook =
            gpu_.labelEffect ? gpu_.labelEffect(label.gameObject()) : TextRenderer::VertexColorHook{};
        const TextShadow* shadow = label.gameObject().GetComponent<TextShadow>();
        // Text is turned through its matrix rather than its vertices. The 2D turn is widened to
        // four dimensions: its third column, the shift, becomes the fourth.
        const glm::mat4 toClip =
            turned_ ? toClip_ * glm::mat4(glm::vec4(turn_[0].x, turn_[0].y, 0, 0),
                                          glm::vec4(turn_[1].x, turn_[1].y, 0, 0), glm::vec4(0, 0, 1, 0),
                                          glm::vec4(turn_[2].x, turn_[2].y, 0, 1))
                    : toClip_;
        gpu_.text->Draw(label, rect, std::min(toPixels_.x, toPixels_.y), toClip, 1.0f, hook,
                        shadow && shadow->enabled() ? shadow : nullptr);
    }

    // A thin bar after the character before the caret, shown half of each blink period.
    void DrawCaret(const InputField& field) {
        const Text* label = field.textComponent.get();
        if (!field.isFocused() || !label || !gpu_.text) return;
        if (std::fmod(time_, UiRenderer::kCaretBlink * 2.0) >= UiRenderer::kCaretBlink) return;
        const RectTransform* rt = label->gameObject().GetComponent<RectTransform>();
        if (!rt) return;
        const UiRect box = rt->rect();
        Text measure(*label);
        measure.text = field.displayText();
        const float full = gpu_.text->Measure(measure, 0.0f).x;
        // The first caretPosition() characters (UTF-8 code points) of the shown text.
        std::size_t cut = 0;
        // A byte whose top bits are 10 continues a character, so it goes with the one before. For
        // the text aéb with the caret at 2, cut becomes 1 and then 3, as é takes two bytes. A
        // caret past the end stops at the end.
        for (int n = 0; cut < measure.text.size() && n < field.caretPosition(); ++n) {
            ++cut;
            while (cut < measure.text.size() &&
                   (static_cast<unsigned char>(measure.text[cut]) & 0xC0) == 0x80)
                ++cut;
        }
        measure.text.resize(cut);
        const float before = measure.text.empty() ? 0.0f : gpu_.text->Measure(measure, 0.0f).x;
        const int a = static_cast<int>(label->alignment);
        // The alignment values must run left to right, then top to bottom: 5 gives column 1 and
        // row 0.5, the right edge at mid height.
        const float column = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;
        const float line = std::min(static_cast<float>(label->fontSize) * 1.2f, box.size().y);
        // The aligned line's start plus the width before the caret: a text 80 wide, centred in a
        // box 200 wide, starts at 60, and with 30 before the caret the bar is at 90.
        const float x = box.min.x + (box.size().x - full) * column + before;
        const float yMid = box.max.y - line * 0.5f - (box.size().y - line) * row;
        // At least one framebuffer pixel wide: at 0.25 pixels per unit that takes 4 units, where 2
        // would be half a pixel and could vanish.
        const float w = std::max(2.0f, 1.0f / toPixels_.x);
        geometry_.Picture({{x - w * 0.5f, yMid - line * 0.5f}, {x + w * 0.5f, yMid + line * 0.5f}},
                          sprites_.Find("white"), label->color);
    }

    void SetClip(const std::optional<UiRect>& clip) {
        const bool same = clip.has_value() == clip_.has_value() &&
                          (!clip || (clip->min == clip_->min && clip->max == clip_->max));
        if (same) return;
        // What is queued belongs under the old clip, so it is drawn before the scissor moves.
        Flush();
        clip_ = clip;
        if (!clip) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // glScissor counts from the lower left, as the canvas does with y up, so no flip is
        // needed. Both edges are rounded, not the width, so boxes that share an edge meet on the
        // same pixel.
        const glm::vec2 lo = glm::round((clip->min - view_.min) * toPixels_),
                        hi = glm::round((clip->max - view_.min) * toPixels_);
        glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                  static_cast<GLsizei>(std::max(0.0f, hi.x - lo.x)),
                  static_cast<GLsizei>(std::max(0.0f, hi.y - lo.y)));
    }

    void Flush() {
        gpu_.batch->Draw(geometry_, toClip_);
        geometry_.Clear();
    }

    Gpu& gpu_;
    const SpriteLibrary& sprites_;
    int width_, height_;
    double time_;
    const Canvas* canvas_ = nullptr;
    glm::mat3 turn_{1.0f}; // of the object being drawn
    bool turned_ = false;
    UiRect view_;
    glm::vec2 size_{0.0f}, toPixels_{1.0f};
    glm::mat4 toClip_{1.0f};
    std::optional<UiRect> clip_;
    UiGeometry geometry_;
};

// Top canvases (a canvas inside another is drawn with it), by sort order, stable.
std::vector<const Canvas*> Canvases(const Scene& scene) {
    std::vector<const Canvas*> found;
    // Pushed in reverse so that the last-in, first-out stack yields roots and children in scene
    // order, which the stable sort keeps among equal sort orders.
    std::vector<const GameObject*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        // The search stops at an enabled canvas, as the pass reaches canvases inside it by itself.
        // A disabled one is searched through, so enabled canvases below it are still found.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            found.push_back(c);
            continue;
        }
        stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return found;
}

} // namespace

void UiRenderer::Render(const Scene& scene, int width, int height) {
    if (width < 1 || height < 1) return;
    const std::vector<const Canvas*> canvases = Canvases(scene);
    if (canvases.empty()) return;
    Gpu& gpu = Shared();
    if (!Ready(gpu)) return;
    glViewport(0, 0, width, height);
    Pass pass(gpu, scene, width, height);
    for (const Canvas* canvas : canvases) pass.DrawCanvas(*canvas);
    // Leaves the scissor off, straight-alpha blending and no program for whatever draws next;
    // depth test and culling are not turned back on.
    glDisable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
}

// The context that owns the objects must be current, as the batch's destructor deletes them
// through GL. The label effect is kept, and the next Render builds the rest anew.
void UiRenderer::Release() {
    Gpu& gpu = Shared();
    gpu.batch.reset();
    gpu.text.reset();
    gpu.context = nullptr;
    gpu.broken = false;
}

void UiRenderer::SetLabelEffect(LabelEffect effect) {
    Shared().labelEffect = std::move(effect);
}

} // namespace zarnivo
