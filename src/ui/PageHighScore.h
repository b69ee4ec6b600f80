#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace zarnivo {

// The page after a run with a new best: the best counts up while the player's hero runs
// in toward the view. A tap or the back key goes on to the mystery box when one was
// collected, otherwise to the leaderboards. Sits on the page's child "MainCamera".
class PageHighScore final : public Component {
    ZARNIVO_COMPONENT(PageHighScore)
public:
    Ref<Text> textHighScore;
    glm::vec3 pointBeginHero{0.0f};
    glm::vec3 pointShowHero{0.0f};
    glm::vec3 angleBeginHero{0.0f};
    float speedMove = 3.0f;
    Ref<GameObject> myHero;
    Ref<Text> textTitleHighScore;
    Ref<Text> textTapToContinue;

    static void describe(Fields<PageHighScore>& f) {
        f.field("textHighScore", &PageHighScore::textHighScore);
        f.field("pointBeginHero", &PageHighScore::pointBeginHero);
        f.field("pointShowHero", &PageHighScore::pointShowHero);
        f.field("angleBeginHero", &PageHighScore::angleBeginHero);
        f.field("speedMove", &PageHighScore::speedMove);
        f.field("myHero", &PageHighScore::myHero);
        f.field("textTitleHighScore", &PageHighScore::textTitleHighScore);
        f.field("textTapToContinue", &PageHighScore::textTapToContinue);
        f.routine("CallStart", &PageHighScore::CallStart);
        f.routine("TapToContinue", &PageHighScore::TapToContinue);
    }

    void CallStart();
    void TapToContinue();

protected:
    void Update() override;

private:
    void ShowHero();
    // The frame the page opened in: a back key of that frame belongs to what opened it.
    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
