#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnivo {

// The mystery-box page: the collected boxes are opened one tap at a time. A tap bursts
// the closed box, the reward appears half a second later and is credited and saved at
// once; the next tap opens the next box, and after the last one the page hands over to
// the page named by nextPageOpenBox (the leaderboards or the shop).
//
// Sits on the page's child "MainCamera"; the opener calls CallStart right after showing
// the page. The back key taps.
class PageOpenMysteryBox final : public Component {
    ZARNIVO_COMPONENT(PageOpenMysteryBox)
public:
    // The five reward templates: coins, keys, hoverboards, head starts, score boosters.
    std::vector<Ref<GameObject>> listItemBonus;
    Ref<GameObject> containItemBonus;
    Ref<GameObject> mysteryBox;
    Ref<GameObject> effectExplosion;
    Ref<GameObject> effectAura;
    Ref<Text> textKey, textCoin, textBox, textStatus, textTitleItem, textNoteItem;
    float timeCreateItem = 0.5f;
    bool openDone = false;
    bool allowTap = true;
    Ref<GameObject> mysteryBoxUse, effectAuraUse, itemBonus;

    static void describe(Fields<PageOpenMysteryBox>& f);

    void CallStart();
    void TapScene();
    // Delayed calls by name.
    void CreateItemBonus();
    void AllowClickTap() { allowTap = true; }
    void DestroyBoxOpen();

    // Reveals and credits the reward of row `row` of the reward table (0 coins, 1 keys,
    // 2 hoverboards, 3 head starts, 4 score boosters), as a draw that landed on it would.
    void ShowReward(int row);

    // The table row a draw r (0..99) lands on.
    static int RewardRow(int r);
    // Coins credited for a drawn amount: at least 100, in whole hundreds, halves to even.
    static int CoinAmount(float v);
    // The nearest integer, halves going to the even one.
    static int RoundHalfEven(float v);

protected:
    void Update() override;

private:
    void Leave();
    void SendToCounter(const GameObject& prize, const Ref<Text>& counter);
    Ref<GameObject> boxOpening_;
    // The frame the page opened in: a back key of that frame belongs to what opened it.
    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
