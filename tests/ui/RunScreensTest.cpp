// The pause dialog and its countdown, the save-me offer, the not-enough-keys dialog and the
// first bonus.

#include "ui/RunScreensFixture.h"

namespace zarnivo {
namespace {

// Every button, and every event of the dialogs' animations, names a routine that its target
// really has: scene data wires them by name, so a typo would only show as a dead button.
TEST_F(RunScreensTest, EveryButtonAndAnimationEventReachesItsRoutine) {
    // Each screen is instantiated from its prefab, so the check covers the same wiring that the
    // running scene receives. The assertions guard what is used right after them and end the whole
    // test, while a missing routine is only an expectation, so one run lists all the unmatched
    // names up to that point.
    for (const char* name : kRunScreens) {
        const GameObject* root = GameContent::Prefabs().Find(name);
        ASSERT_NE(root, nullptr) << name;
        GameObject* copy = scene.Instantiate(*root);
        std::vector<Button*> buttons;
        copy->GetComponentsInChildren<Button>(buttons, true);
        for (Button* button : buttons) {
            // Targets and routines are parallel lists paired by index, and the loop below is
            // bounded by the routines alone. A shorter target list would be read past its end
            // without this check.
            ASSERT_EQ(button->onClickTargets.size(), button->onClickRoutines.size()) << name;
            for (std::size_t i = 0; i < button->onClickRoutines.size(); ++i) {
                GameObject* target = button->onClickTargets[i].get();
                ASSERT_NE(target, nullptr) << name << ": " << button->gameObject().name;
                // The routine may belong to any component on the target, so a single match among
                // them is enough.
                bool found = false;
                for (const auto& c : target->components())
                    found = found || c->type().FindRoutine(button->onClickRoutines[i]) != nullptr;
                EXPECT_TRUE(found) << name << ": " << button->gameObject().name << " calls "
                                   << button->onClickRoutines[i];
            }
        }
        std::vector<Animator*> animators;
        copy->GetComponentsInChildren<Animator>(animators, true);
        for (Animator* animator : animators) {
            const auto controller = AnimatorLibrary::Find(animator->controller);
            ASSERT_NE(controller, nullptr) << name << ": " << animator->controller;
            // Events go to the animator's explicit target when one is set, otherwise to the object
            // that carries the animator. The search has to follow the same choice, or it would
            // look at the wrong components.
            GameObject* target =
                animator->eventTarget ? animator->eventTarget.get() : &animator->gameObject();
            // Walking the controller's states directly, instead of playing them, also reaches
            // events in states that no other test enters.
            for (const auto& state : controller->states)
                for (const auto& event : state.events) {
                    bool found = false;
                    for (const auto& c : target->components())
                        found = found || c->type().FindRoutine(event.routine) != nullptr;
                    EXPECT_TRUE(found) << name << ": " << controller->name << " calls " << event.routine;
                }
        }
    }
}

// Follows one offer through its whole life: half run down, held by a frozen game, emptied, closed
// one step later, and finally pressed when it is too late.
TEST_F(RunScreensTest, SaveMeOfferLapsesAfterThreeSecondsOfPhysicsSteps) {
    Modules.totalKey = 5;
    MessageSaveMe* offer = OpenSaveMe();
    ASSERT_EQ(offer->totalTime, 150) << "3 s of 0.02 s steps";
    const Image* ring = saveMe->Find("Panel")->Find("Ring")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);

    // 75 of the 150 steps are used, so the ring stands at 1 - 75/150 = 0.5.
    Steps(75);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-5f);
    // A frozen game does not run the offer down.
    scene.SetTimeScale(0.0f);
    // At time scale zero frames still pass but no physics steps do, so two seconds here must leave
    // the counter at 75.
    Seconds(2.0f);
    EXPECT_EQ(offer->tunTime, 75);
    scene.SetTimeScale(1.0f);

    // These bring the total to 150, equal to totalTime. The ring is then empty but the dialog is
    // still open; it takes step 151 to close it and end the run. This pins the boundary exactly.
    Steps(75);
    EXPECT_TRUE(saveMe->activeSelf()) << "the ring has only just emptied";
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.0f);
    Steps(1);
    EXPECT_FALSE(saveMe->activeSelf());
    EXPECT_FALSE(offer->mesShow);
    EXPECT_EQ(Results(), "achievement") << "the run ended";

    // The continue button after the lapse does nothing.
    Modules.statusGame = StatusGame::over;
    // Five keys would easily cover the first price of 1, so a lack of keys cannot explain the
    // refusal. Only the lapsed offer can, and it must neither charge, count a continue, restart
    // the run nor open the keys dialog.
    offer->ButtonSaveMeClick();
    EXPECT_EQ(Modules.totalKey, 5);
    EXPECT_EQ(Modules.timeSaveMe, 0);
    EXPECT_EQ(Modules.statusGame, StatusGame::over);
    EXPECT_FALSE(keys->activeSelf());
}

// The price of the next continue, dimmed with its button while the keys do not cover it.
TEST_F(RunScreensTest, SaveMeShowsThePriceOfTheNextContinue) {
    // The price doubles with each continue already used: 0 used costs 1, 1 costs 2, 3 cost 8. With
    // 6 keys the first two can be paid and the last cannot.
    struct Case {
        int used;
        int price;
        bool payable; // with 6 keys
    };
    GameObject* button = saveMe->Find("Panel")->Find("ButtonSaveMe");
    // Read before any offer is opened, because opening one may dim this same button.
    const glm::vec4 bright = button->GetComponent<Image>()->color;
    // The last case repeats the first on purpose: after the dimmed offer at 8 keys, the same
    // dialog must return to its full colour.
    for (const Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{3, 8, false}, Case{0, 1, true}}) {
        Modules.timeSaveMe = c.used;
        Modules.totalKey = 6;
        OpenSaveMe();
        Frame();
        EXPECT_EQ(TextAt(saveMe, "Panel/ButtonSaveMe/TextKey"), std::to_string(c.price)) << c.used << " used";
        EXPECT_EQ(TextAt(saveMe, "Panel/TotalKey/Text"), "6");
        const glm::vec4 shown = button->GetComponent<Image>()->color;
        EXPECT_EQ(shown == bright, c.payable) << c.used << " used";
        // The comparison is strict, so a payable button, whose sum equals the bright one, needs
        // the 0.01 of slack. An unpayable one must lose more than 0.5 over its three channels, a
        // difference a player can see.
        EXPECT_LT(shown.r + shown.g + shown.b, bright.r + bright.g + bright.b + (c.payable ? 0.01f : -0.5f));
    }
}

// One continue is already used, so this one costs 2 and leaves 3 - 2 = 1 key. If the second press
// counted as a new purchase, it would meet a price of 4 with 1 key left and open the keys dialog,
// which the last check rules out.
TEST_F(RunScreensTest, AcceptingPaysOnceAndClosesTheOffer) {
    Modules.totalKey = 3;
    Modules.timeSaveMe = 1;
    MessageSaveMe* offer = OpenSaveMe();
    Steps(10);
    offer->ButtonSaveMeClick();
    offer->ButtonSaveMeClick(); // a second press while the dialog closes
    EXPECT_EQ(Modules.totalKey, 1) << "one continue at 2 keys";
    EXPECT_EQ(Modules.timeSaveMe, 2);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
    EXPECT_FALSE(offer->mesShow);
    // Neither a tap beside it nor the lapse can end the continued run now.
    offer->PanelOutsideClick();
    // 200 steps go well past the 150 of the offer, so a countdown that was still running would
    // have ended the run by now.
    Steps(200);
    EXPECT_FALSE(saveMe->activeSelf()) << "closed by its animation";
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
    EXPECT_EQ(Results(), "none");
    EXPECT_FALSE(keys->activeSelf());
}

// With one continue used the price is 2, and a single key falls short. The offer then hands the
// decision to the keys dialog, whose buttons either pay and resume or end the run.
TEST_F(RunScreensTest, ShortKeysOpenTheKeysDialogWhichRetriesOrEndsTheRun) {
    Modules.totalKey = 1;
    Modules.timeSaveMe = 1;
    MessageSaveMe* offer = OpenSaveMe();
    offer->ButtonSaveMeClick();
    EXPECT_EQ(Modules.totalKey, 1) << "nothing paid";
    EXPECT_EQ(Modules.statusGame, StatusGame::over);
    ASSERT_TRUE(keys->activeSelf());
    EXPECT_EQ(TextAt(keys, "Panel/TextNeedKeys"), "NEED KEYS: 2");
    EXPECT_EQ(TextAt(keys, "Panel/TotalKey/Text"), "1");
    // Longer than the offer's full 150 steps, so a countdown left running behind the keys dialog
    // would show up as results.
    Steps(200);
    EXPECT_EQ(Results(), "none") << "the offer stopped; the keys dialog decides";
    EXPECT_TRUE(keys->activeSelf());

    auto* dialog = keys->GetComponent<MessageNotEnoughKey>();
    dialog->ButtonGetKeys();
    // The dialog does not hand out keys itself; it passes the request to the main screen, whose
    // calls are logged here.
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ButtonKeyMenuClick"});

    // Keys came in from the free keys: the retry pays.
    Modules.totalKey = 4;
    // The retry takes the same price of 2 from the 4 keys and counts as the second continue, which
    // is why the next price, checked below, is 4.
    dialog->ButtonApply();
    EXPECT_FALSE(keys->activeSelf());
    EXPECT_EQ(Modules.totalKey, 2);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);

    // Short again at the next crash: a retry that fails, and a cancel, both end the run.
    for (const std::string button : {"ButtonApply", "ButtonCancel"}) {
        Modules.statusGame = StatusGame::over;
        Modules.totalKey = 0;
        // Hidden again before each pass, so that the results have to come from this button and not
        // from the pass before.
        Modules.containAchievement->SetActive(false);
        keys->SetActive(true);
        dialog->StartShowMessage();
        EXPECT_EQ(TextAt(keys, "Panel/TextNeedKeys"), "NEED KEYS: 4");
        ASSERT_TRUE(RoutineTarget::Call(keys, button));
        EXPECT_FALSE(keys->activeSelf()) << button;
        EXPECT_EQ(Results(), "achievement") << button;
        // Still 2: a continue that was not paid for must not raise the next price.
        EXPECT_EQ(Modules.timeSaveMe, 2) << button;
    }
}

// The order matters here: declining pays the bonus at once, 10 + 5000 = 5010, and holds the
// results back. Closing the box then shows them and banks the 7 coins of the run, giving 5017.
TEST_F(RunScreensTest, TheFirstDeclineOfAnInstallShowsTheFirstBonus) {
    Modules.bonusFirst = 0;
    Modules.totalCoin = 10;
    Modules.coinPlayer = 7;
    MessageSaveMe* offer = OpenSaveMe();
    offer->PanelOutsideClick();
    EXPECT_FALSE(saveMe->activeSelf());
    EXPECT_TRUE(bonus->activeSelf());
    EXPECT_EQ(Results(), "none") << "the results wait for the box";
    EXPECT_EQ(Modules.totalCoin, 5010);
    EXPECT_EQ(Modules.bonusFirst, 1);

    bonus->GetComponent<MessageBonusFirst>()->ButtonCloseBox();
    EXPECT_FALSE(bonus->activeSelf());
    EXPECT_EQ(Results(), "achievement");
    EXPECT_EQ(Modules.totalCoin, 5017) << "the run's coins on top";

    // The next decline goes straight to the results.
    Modules.containAchievement->SetActive(false);
    // With no run coins to bank, an unchanged total of 5017 proves that the bonus was not paid
    // twice.
    Modules.coinPlayer = 0;
    OpenSaveMe()->PanelOutsideClick();
    EXPECT_FALSE(bonus->activeSelf());
    EXPECT_EQ(Results(), "achievement");
    EXPECT_EQ(Modules.totalCoin, 5017);
    // Booting again reads the saved state, so the flag must have been stored and not just set in
    // memory.
    Boot();
    EXPECT_EQ(Modules.bonusFirst, 1) << "once in the life of the install";
}

TEST_F(RunScreensTest, PauseFreezesTheRunAndTheCountdownResumesItInRealTime) {
    MessagePauseGame* dialog = OpenPause();
    EXPECT_EQ(scene.time().timeScale, 0.0f);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
    // The step count is taken after the pause, so any later rise means physics ran while frozen.
    // The animator reaching its shown state over the same second proves that the dialog does not
    // depend on the time scale.
    const auto steps = scene.time().fixedStepCount;
    Seconds(1.0f);
    EXPECT_EQ(scene.time().fixedStepCount, steps) << "no physics while paused";
    EXPECT_TRUE(pause->GetComponent<Animator>()->IsInState("Shown")) << "the dialog opens in real time";

    dialog->ButtonCloseClick();
    ASSERT_TRUE(count->activeSelf());
    Frame();
    ASSERT_NE(Number(), nullptr);
    EXPECT_EQ(Number()->GetComponent<Text>()->text, "3");
    EXPECT_EQ(Number()->transform().localPosition(), glm::vec3(0.0f, -35.0f, 0.0f));

    std::vector<std::string> shown;
    // Ends when the last number is gone. The limit of 240 frames, four seconds at 60 per second,
    // keeps a count that never finishes from hanging the test.
    for (int frame = 0; frame < 60 * 4 && Number(); ++frame) {
        const std::string now = Number()->GetComponent<Text>()->text;
        // A number stays up for many frames; only a change is recorded, so the list holds the
        // sequence and not one entry per frame.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        EXPECT_EQ(scene.time().timeScale, 0.0f) << "still frozen at " << now;
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FALSE(count->activeSelf());
    EXPECT_FALSE(pause->activeSelf()) << "closed by its animation";
}

TEST_F(RunScreensTest, TheBackKeyOnThePauseDialogResumesOnce) {
    // Gives the main object a back key handler that opens the pause dialog, so opening and
    // resuming compete for the same key.
    main->AddComponent<RunScreensPauseOnBack>()->dialog = pause;
    Frame();
    // Opened by the back key, then by the pause button tapped in the frame of a back key.
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            Back();
        } else {
            // The frame is built by hand to open the dialog between the start of input and the
            // tick. The dialog's first update then sees a back key that is still pressed, and must
            // not take it as a wish to resume.
            Input::PressBack();
            Input::BeginFrame(scene);
            OpenPause();
            scene.Tick(1.0f / 60.0f);
            Input::EndFrame();
        }
        ASSERT_TRUE(pause->activeSelf()) << round;
        EXPECT_EQ(scene.time().timeScale, 0.0f) << "the back key that opens it does not also resume";
        EXPECT_FALSE(count->activeSelf()) << round;

        Back();
        ASSERT_TRUE(count->activeSelf()) << "resumes like the resume button";
        // Once counting, neither another back key nor the resume button starts a second count.
        Back();
        pause->GetComponent<MessagePauseGame>()->ButtonCloseClick();
        Frame();
        std::vector<UpdateCountTime*> numbers;
        count->GetComponentsInChildren<UpdateCountTime>(numbers, true);
        // A second count would add another number object under the same parent, so exactly one
        // must be found, inactive ones included.
        EXPECT_EQ(numbers.size(), 1u) << round;
        Seconds(3.5f);
        EXPECT_EQ(scene.time().timeScale, 1.0f) << round;
        EXPECT_FALSE(pause->activeSelf()) << round;
    }
}

// Going home ends the run without the offer or the results, so this path has to do their banking
// itself: 100 + 42 = 142 coins, and 812 replaces the best of 500. It must also restore the time
// scale, or the menu would stay frozen.
TEST_F(RunScreensTest, LeavingFromPauseBanksCoinsAndBestWithoutTheResults) {
    Modules.totalCoin = 100;
    Modules.totalScore = 500.0f;
    Modules.coinPlayer = 42;
    Modules.scorePlayer = 812.0f;
    Modules.autoTapPlay = true;
    Modules.runTimeShowInterstitial = 1;
    int interstitials = 0;
    Modules.showInterstitial = [&] { ++interstitials; };
    MessagePauseGame* dialog = OpenPause();
    Frame();
    dialog->ButtonHomeClick();

    EXPECT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Modules.totalCoin, 142);
    EXPECT_EQ(Modules.totalScore, 812.0f);
    EXPECT_FALSE(Modules.autoTapPlay);
    EXPECT_EQ(interstitials, 1) << "the second ended run shows one";
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ResetGame"});
    // Long enough for a save-me offer to open or lapse, had leaving been treated as a crash.
    Steps(200);
    EXPECT_FALSE(saveMe->activeSelf());
    EXPECT_EQ(Results(), "none");
    // The totals are read back after a fresh boot, so they must have been saved on leaving.
    Boot();
    EXPECT_EQ(Modules.totalCoin, 142);
    EXPECT_EQ(Modules.totalScore, 812.0f);

    // Below the best, the best stays.
    Modules.totalScore = 900.0f;
    Modules.scorePlayer = 300.0f;
    OpenPause()->ButtonHomeClick();
    EXPECT_EQ(Modules.totalScore, 900.0f);
}

TEST_F(RunScreensTest, EveryTextIsInTheCurrentLanguage) {
    using L = AllLanguages;
    for (int language : {0, 2, 9}) {
        Modules.indexLanguage = language;
        // Two continues used make the next price 4, the number expected after the key caption
        // below.
        Modules.timeSaveMe = 2;
        Modules.totalKey = 3;
        OpenPause()->ButtonCloseClick();
        OpenSaveMe();
        keys->SetActive(true);
        keys->GetComponent<MessageNotEnoughKey>()->StartShowMessage();
        high->SetActive(true);
        high->Find("MainCamera")->GetComponent<PageHighScore>()->CallStart();

        struct Label {
            GameObject* root;
            const char* path;
            std::string expected;
        };
        const auto say = [&](const TextList& list) { return L::Text(list, language); };
        for (const Label& l : {
                 Label{pause, "Panel/ButtonHome/Text", say(L::playGoHome)},
                 Label{pause, "Panel/ButtonSetting/Text", say(L::playSetting)},
                 Label{pause, "Panel/ButtonShareVideo/Text", say(L::menuUpVideo)},
                 Label{count, "TextStartIn", say(L::playStartIn)},
                 Label{saveMe, "Panel/ButtonSaveMe/Text", say(L::playSaveMe)},
                 Label{saveMe, "Panel/ButtonShareVideo/Text", say(L::menuUpVideo)},
                 Label{keys, "Panel/TextNeedKeys", say(L::playKeyNeed) + " 4"},
                 Label{keys, "Panel/ButtonApply/Text", say(L::menuApply)},
                 Label{keys, "Panel/ButtonCancel/Text", say(L::menuCancel)},
                 Label{keys, "Panel/ButtonGetKeys/Text", say(L::menuGetKeys)},
                 Label{high, "Panel/TextTitle", say(L::otherNewHighScore)},
                 Label{high, "Panel/TextTapToContinue", say(L::otherTapContinue)},
             })
            EXPECT_EQ(TextAt(l.root, l.path), l.expected)
                << l.root->name << "/" << l.path << " in " << language;

        // A language chosen while paused reaches the open dialog.
        Modules.indexLanguage = 1;
        // Language 1 is not among those looped over, so the label has to change while the dialog
        // is open, without reopening it.
        pause->GetComponent<MessagePauseGame>()->UpdateLanguages();
        EXPECT_EQ(TextAt(pause, "Panel/ButtonHome/Text"), L::Text(L::playGoHome, 1));
        // The countdown started above is never played out, so its effects are undone by hand.
        // Otherwise the next language would begin with a frozen scene and a count already active.
        scene.SetTimeScale(1.0f);
        count->SetActive(false); // as when its count ends
    }
}

// The pause dialog only forwards the request to the main screen and must leave the time scale at
// zero, because the run is still waiting underneath.
TEST_F(RunScreensTest, SettingsFromPauseOpenTheMainScreensDialog) {
    OpenPause()->ButtonSettingClick();
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ButtonSettingClick"});
    EXPECT_EQ(scene.time().timeScale, 0.0f) << "still paused under the settings";
}

} // namespace
} // namespace zarnivo
