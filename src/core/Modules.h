#pragma once

#include "core/PlayerSettings.h"
#include "core/PowerUpState.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "core/SceneParts.h"
#include "core/ServiceLinks.h"
#include "core/SoundNames.h"
#include "core/Tuning.h"
#include "platform/Device.h"
#include "platform/GameSettings.h"

#include <glm/vec3.hpp>
#include <string>

namespace zarnivo {

class GameObject;

// Everything that more than one screen or game object needs, read and written directly by
// name. Nothing announces a change: a screen reads the fields when it is shown, and the
// routine that changes a persisted value calls its save routine at once.
//
// The fields are grouped by concern in the parts it is made of (saved progress, player
// settings, run state, power-ups, tuning, sound names, service links, scene parts); the
// routines that keep the rules between them are its own. There is one instance, `Modules`;
// reset() gives it back every built-in default.
class ModulesState : public SavedProgress,
                     public PlayerSettings,
                     public RunState,
                     public PowerUpState,
                     public Tuning,
                     public SoundNames,
                     public ServiceLinks,
                     public SceneParts {
public:
    ModulesState();

    void reset() { *this = ModulesState{}; }

    // Builds the service addresses from the settings.
    void ApplySettings(const GameSettings& settings);

    // A fire-and-forget sound on the first free shared player. Coin sounds climb in pitch
    // when taken in quick succession and play at most ten times a second.
    void PlayAudioClipFree(const std::string& audio, bool typeCoin = false);
    // The music and sound volumes of the settings as gains, 0 to 1.
    float MusicGain() const;
    float SoundGain() const;

    // The one way the game's phase changes; a change is written to the trace.
    void SetStatusGame(StatusGame to);

    // Run life cycle: the state of a new run; a continue paid in keys (false when the
    // keys are short, nothing changed); the end of a run routed to its results page; the
    // one-time first bonus; the interstitial cadence; the track's resume point.
    void ResetGame();
    void RebornGame();
    // The keys the next continue of this run costs: doubling with every continue, from one;
    // past 2^30 no one can pay it.
    int ContinuePrice() const;
    bool HandleReborn();
    void HandleGameOver();
    void ShowBonusFirst();
    void CheckShowAds();
    void UpdateIndexRunTerrain();
    // Locks or unlocks the head-start button while the hoverbike may not be used.
    void SetAllowHoverbike(bool valueSet);
    // Music: gives `tran` a player if it has none and loops `audio` at the music volume.
    void PlayAudioClipLoop(const std::string& audio, GameObject* tran);
    // A floating "+points" label under `parent` that removes itself after timeDestroy seconds.
    void ShowPanelEffectAddPoint(int pointAdd, const glm::vec3& location, GameObject* parent,
                                 float timeDestroy);
    // Whole physics steps in `seconds`, truncated toward zero.
    static int SecondsToTimePerFrame(int seconds);
    // Swipe thresholds of the main screen from the saved sensitivity (also the settings slider).
    void UpdateValueSensitivity();
    // Opens the not-enough-keys dialog with the keys the player owns.
    void MessageBuyKeys();
    // A share-video button is enabled while a recorded video can be shared, disabled otherwise.
    static void SetStatusButShareVideo(GameObject* objButton);

    // Reads every saved value into the record; run once at boot.
    // Missions and challenges: the active goals made ready for a new run, their panels on
    // the run screen redrawn, a mission pickup or a letter taken, and a reward granted
    // (coins, keys, hoverboards, head starts or score boosters by `indexBonus`) with its
    // notice. `title` empty hides the notice's title.
    void ResetMissions();
    void ResetChallenge();
    void UpdateValueMissions();
    void UpdateValueChallenge();
    void TakeItemMissions();
    void TakeItemChallenge(const std::string& valueText, int indexText);
    void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus);

    void LoadDataSave();
    // The six player settings of the settings dialog (part of LoadDataSave).
    void LoadSettings();

    // One save routine per persisted value or group: each formats the current field
    // and writes it through the checked store.
    void SaveScore();
    void SaveCoin();
    void SaveKey();
    void SaveSkis();
    void SaveHeadStart();
    void SaveScoreBooster();
    void SaveBodyHero();
    void SaveSkisHero();
    void SaveLevelRocket();
    void SaveLevelPower();
    void SaveLevelMagnet();
    void SaveLevelXPoint();
    void SaveLevelCable();
    void SaveLevelSkis();
    void SaveListHeroUnlock();
    void SaveListSkisUnlock();
    void SaveBonusFacebook();
    void SaveCheckLanguage();
    // Writes all settings at once, the language by its code.
    void SaveSettingValue();
    void SaveRateGame();
    void SaveCheckInviteFB();
    void SaveIndexTypeTerrain();
    void SaveIndexRunTerrain();
    void SavePointRunTerrain();
    void SavePointHeroTerrain();
    void SaveCodeRunTerrain();
    void SaveGameGuide();
    void SaveDataMissions();
    void SaveDataChallenge();
    void SaveDataMissionsOld();
    void SaveDataChallengeOld();
    void SaveNetworkNamePlay();
    void SaveNetworkNameRoom();
    void SaveBonusWinFirst();

    // Date stamps of the reward cooldowns: six plain integers under the prefix followed by
    // "Year", "Month", "Day", "Hour", "Minute" and "Second". A missing part reads as now.
    static void SaveNewDateTime(const std::string& firstSave);
    static LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // Digits to an int without any check: every character c gives value * 10 + (c - '0'),
    // so "" is 0 and a sign is not understood. Wraps around instead of overflowing.
    static int IntParseFast(const std::string& value);

    // Calls visit("name", field) for every plain data field, in the record's order. Scene
    // references are not visited.
    template <class V> void VisitFields(V&& visit);
};

extern ModulesState Modules;

} // namespace zarnivo

#include "core/ModulesFields.inl"
