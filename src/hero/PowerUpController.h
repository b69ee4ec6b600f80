#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/TypeItems.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class HeroController;

// What the pickups do to the run, on the hero beside his controller: counters and stock,
// the timed power-ups with their models and indicators, the flights, the multiplier, the
// balloon and the bonus road. It fills the hero's power-up calls when it wakes.
class PowerUpController final : public Component {
    ZARNIVO_COMPONENT(PowerUpController)
public:
    // Pictures of the indicators: 0 hoverboard, 1 super sneakers, 2 magnet, 3 jetpack,
    // 4 multiplier, 5 hoverbike.
    std::vector<std::string> listIconItem{"icon-hoverboard", "icon-sneakers",   "icon-magnet",
                                          "icon-jetpack",    "icon-multiplier", "icon-hoverbike"};

    static void describe(Fields<PowerUpController>& f) {
        f.field("listIconItem", &PowerUpController::listIconItem);
        f.routine("ResetItemUse", &PowerUpController::ResetItemUse);
        f.routine("UpdateXPoint", &PowerUpController::UpdateXPoint);
    }

    // The power-ups of the main character, if it carries them.
    static PowerUpController* Main();

    // Applies a pickup taken at x (or bought, with useBuy).
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy = false);
    // Shows or restarts the indicator of a power-up with its icon.
    void ShowIndicator(TypeItems codeItem, int icon);

    void RemoveSkisItem(bool setAni = true);
    void RemovePowerItem();
    void RemoveMagnetItem(bool setAni = true);
    void RemoveXPointItem();
    void RemoveRocketItem(bool setAni = true);
    void RemoveJumperItem(bool setAni = true);
    void RemoveCableItem(bool setAni = true);
    // Ends every indicator of a kind, and with it the power-up.
    static void RemoveProgress(TypeItems codeItem);
    // A continue: the power-up models come off and the multiplier's bonus is taken back.
    void ResetItemUse();
    // The HUD's multiplier label.
    void UpdateXPoint();

    // Shortest and longest time of a power-up, with its upgrades.
    static glm::vec2 GetTimeItemUse(TypeItems codeItem);
    // Hides the named descendant of tran and answers it (null when there is none).
    static GameObject* HideModelUseItem(GameObject* tran, const std::string& nameItem);
    // The bonus box's reward for a draw of 1 to 4: 15 keys, 15 hoverboards, 10 head
    // starts or 7 score boosters, within their caps, saved at once.
    static void GrantBonusBox(int draw);

    static void TracePowerUp(TypeItems kind, bool on);

protected:
    void Awake() override;
    void Update() override;

private:
    HeroController* Hero() const;
    GameObject* HeroObject() const;
    void Fasten(const Ref<GameObject>& itemTemplate, const std::string& name);
    void Unfasten(const std::string& name);
    void AddPoints(int points);
    // Run-mode changes of the power-ups starting.
    void MagnetModeOn();
    void RemoveFlightIndicators(bool jetpack, bool hoverbike);
    void JetpackOn();
    void HoverbikeOn();
    void TrampolineOn();
    void BalloonOn();
    void BonusRoadOn();
    void TakeBalloon(float pointXItems);
};

} // namespace zarnivo
