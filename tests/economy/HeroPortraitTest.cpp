/*
 * Checks that each entry in the hero page's two lists shows a picture of its own model with the
 * background cut away. The fixture installs a fake capture as the global ViewCapture::Current(),
 * so opening a list draws into it and its counter tells how many shots were taken. The tests then
 * read the pictures back from the Image on each entry's "Portrait" child. With no capture
 * installed, the entries must have no portrait.
 */
#include "HeroPageFixture.h"
#include "economy/ModelPortrait.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ViewCapture.h"
#include "engine/ui/Image.h"

namespace zarnivo {
namespace {

// A stand-in for the renderer's read-back: the key colour all round a grey square in the
// middle, as a model framed on the clear colour comes out. It notes each shot's camera.
class StudioCapture final : public ViewCapture {
public:
    // Fills rgb as packed rows of three bytes a pixel; in a picture 4 wide, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 3 = 27. An object without a Camera fails and is not counted.
    bool Capture(GameObject& camera, int width, int height, std::vector<std::uint8_t>& rgb) override {
        const Camera* view = camera.GetComponent<Camera>();
        if (!view) return false;
        ++shots;
        // Both flags are and-ed over the shots, so one wrong camera leaves them false for the rest
        // of the test.
        orthographic = orthographic && view->orthographic;
        ownTarget = ownTarget && !view->targetTexture.empty();
        rgb.assign(static_cast<std::size_t>(width * height * 3), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
                // At 100 by 100 the square covers columns and rows 25 to 74.
                const bool model = x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4;
                for (int c = 0; c < 3; ++c) p[c] = model ? 120 : ModelPortrait::kKey[c];
            }
        return true;
    }
    int shots = 0;
    bool orthographic = true;
    bool ownTarget = true;
};

class HeroPortraitTest : public HeroPageTest {
protected:
    void SetUp() override {
        HeroPageTest::SetUp();
        // Must be in place before a test calls Open(), which already takes the hero shots.
        ViewCapture::Current() = &capture;
    }
    void TearDown() override {
        // The global would otherwise keep pointing at a member of a destroyed fixture.
        ViewCapture::Current() = nullptr;
        HeroPageTest::TearDown();
    }
    // Gives null both for a missing child and for a child without an Image.
    static const Image* PortraitOf(const ChangeImageClick* entry) {
        const GameObject* portrait = entry->gameObject().Find("Portrait");
        return portrait ? portrait->GetComponent<Image>() : nullptr;
    }
    StudioCapture capture;
};

TEST_F(HeroPortraitTest, EveryEntryShowsItsModelSeeThroughRoundItAndEachModelIsShotOnce) {
    Open();
    const auto heroes = Entries(heroPage->contentHero);
    ASSERT_EQ(heroes.size(), Modules.listHeroUse.size());
    EXPECT_EQ(capture.shots, static_cast<int>(heroes.size()));
    EXPECT_TRUE(capture.orthographic);
    EXPECT_TRUE(capture.ownTarget) << "the studio never draws to the screen";
    for (const ChangeImageClick* entry : heroes) {
        const Image* portrait = PortraitOf(entry);
        ASSERT_NE(portrait, nullptr) << entry->codeObject;
        ASSERT_TRUE(portrait->picture);
        const Picture& p = *portrait->picture;
        ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height * 4));
        const auto alpha = [&](int x, int y) { return p.rgba[static_cast<std::size_t>((y * p.width + x) * 4 + 3)]; };
        EXPECT_EQ(alpha(2, 2), 0) << "the clear colour is see-through";
        EXPECT_EQ(alpha(p.width / 2, p.height / 2), 255) << "the model is not";
        // The thumbnail is back where the list keeps it, still the entry's second child.
        ASSERT_GE(entry->gameObject().childCount(), 2);
        const GameObject* thumb = entry->gameObject().GetChild(1);
        EXPECT_EQ(thumb->transform().localPosition(), heroPage->pointShowThumHero);
    }

    // The boards get theirs; coming back to the heroes takes no new shots.
    heroPage->ButtonBuySkisClick(false);
    Steps(12);
    const auto boards = Entries(heroPage->contentSkis);
    for (const ChangeImageClick* entry : boards) EXPECT_NE(PortraitOf(entry), nullptr) << entry->codeObject;
    // The counter runs on over both lists, so an unchanged value after going back means the
    // portraits were reused.
    const int afterBoards = capture.shots;
    EXPECT_EQ(afterBoards, static_cast<int>(heroes.size() + boards.size()));
    heroPage->ButtonBuyHeroClick(false);
    Steps(12);
    EXPECT_EQ(capture.shots, afterBoards);
    for (const ChangeImageClick* entry : Entries(heroPage->contentHero)) EXPECT_NE(PortraitOf(entry), nullptr);
}

TEST_F(HeroPortraitTest, WithoutARendererTheEntriesKeepTheirButtonsOnly) {
    ViewCapture::Current() = nullptr;
    Open();
    for (const ChangeImageClick* entry : Entries(heroPage->contentHero)) EXPECT_EQ(PortraitOf(entry), nullptr);
}

} // namespace
} // namespace zarnivo
