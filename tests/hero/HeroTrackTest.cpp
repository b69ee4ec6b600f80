#include "hero/HeroFixture.h"
#include "world/TrackContentFixture.h"

#include <cmath>

namespace zarnivo::hero_test {

// The hero in lane -1 of the shipped ramp tile, the tile carried toward him at the start
// speed and at the cap: every step of the ramp reads as ground underfoot, so he rides up
// onto the parked tram's roof without a crash, and steps off its end back onto the road.
TEST_F(HeroTest, TheShippedRampCarriesTheHeroOverTheTram) {
    static track_content::Content content;
    static const bool loaded = content.Load();
    ASSERT_TRUE(loaded) << content.error;
    for (const float speed : {18.0f, 34.5f}) {
        SCOPED_TRACE(speed);
        Fresh();
        ToLane(-1);
        GameObject* tile = scene_->Instantiate(*content.byCode.at("R01"));
        // The ramp starts 10 ahead of the hero; the tram behind it is 20 long.
        tile->transform().SetLocalPosition({0, 0, 25});
        auto carry = [&](float distance) {
            const int steps = static_cast<int>(std::ceil(distance / (speed * kStep)));
            for (int i = 0; i < steps; ++i) {
                tile->transform().SetLocalPosition(tile->transform().localPosition() -
                                                   glm::vec3(0, 0, speed * kStep));
                Tick();
            }
        };
        carry(20.0f); // halfway along the tram
        EXPECT_EQ(Modules.statusGame, StatusGame::play);
        EXPECT_NEAR(Position().y, 4.0f, 0.1f);
        EXPECT_NEAR(Position().x, -5.0f, 0.1f);
        carry(25.0f); // past its end
        Run(0.5f);
        EXPECT_EQ(Modules.statusGame, StatusGame::play);
        EXPECT_NEAR(Position().y, 0.0f, 0.1f);
        EXPECT_EQ(hero->statusHero, StatusHero::run);
    }
}

} // namespace zarnivo::hero_test
