// The city track as shipped in data/: loaded with the real prefab loader and checked for
// the faults that only show deep into a run — a scene code with no tile, a display the
// tile reset cannot start, an alternative that points outside its tile, a hole in the
// road, a piece too long for the bending world, a kind of pickup nobody placed.

#include "world/TrackContentFixture.h"

#include <gtest/gtest.h>

namespace zarnivo::track_content {
namespace {

TEST_F(TrackContent, ScenesAreLongEnoughAndNameTilesOfThePool) {
    const auto& normal = C().stream.listIndexScenesNormal;
    const auto& bonus = C().stream.listIndexScenesBonus;
    EXPECT_GE(C().templates.size(), 30u);
    EXPECT_GE(normal.size(), 4u);
    EXPECT_GE(bonus.size(), 1u);

    std::set<std::string> used;
    for (int s = 0; s < static_cast<int>(C().scenes.size()); ++s) {
        const auto& codes = C().scenes[static_cast<std::size_t>(s)];
        const bool isBonus = std::find(bonus.begin(), bonus.end(), s) != bonus.end();
        EXPECT_NE(C().IsNormal(s), isBonus) << "scene " << s << " must be either normal or bonus";
        // A scene shorter than the tiles shown at once would need an instance still on the track.
        EXPECT_GE(static_cast<int>(codes.size()), Front() + 1) << "scene " << s;
        if (C().IsNormal(s)) {
            EXPECT_GE(codes.size(), 20u) << "scene " << s;
        }
        for (const auto& code : codes) {
            EXPECT_TRUE(C().byCode.count(code)) << "scene " << s << " names no tile " << code;
            used.insert(code);
        }
    }
    for (const int s : normal) EXPECT_LT(static_cast<std::size_t>(s), C().scenes.size());
    for (const int s : bonus) EXPECT_LT(static_cast<std::size_t>(s), C().scenes.size());
    for (const auto& [code, tile] : C().byCode) EXPECT_TRUE(used.count(code)) << code << " is in no scene";

    // Like a runner at the start speed: 15 to 20 units a second.
    const float start = ModulesState{}.speedGame * C().stream.numEditSpeed;
    EXPECT_GE(start, 15.0f);
    EXPECT_LE(start, 20.0f);
}

TEST_F(TrackContent, TilesDescribeTheirLengthContainersAndVariants) {
    int withVariants = 0;
    for (const auto& [code, t] : C().live) {
        const TerrainInformation& info = *t.info;
        EXPECT_GT(info.lengthTerrain, 0.0f) << code;
        EXPECT_NEAR(std::fmod(info.lengthTerrain, kTileModule), 0.0f, kEps) << code;
        EXPECT_TRUE(info.coinDisplays && IsUnder(info.coinDisplays.get(), t.root)) << code;
        EXPECT_TRUE(info.coinInsteads && IsUnder(info.coinInsteads.get(), t.root)) << code;
        for (const auto* ref : {&info.objectTwoSide, &info.containDisplays, &info.containInsteads})
            if (*ref) {
                EXPECT_TRUE(IsUnder(ref->get(), t.root)) << code;
            }

        EXPECT_GE(info.percentRan, 0) << code;
        EXPECT_LE(info.percentRan, 100) << code;
        EXPECT_EQ(info.percentRan > 0, !info.listTerrainRan.empty())
            << code << ": a variant list needs a chance";
        if (!info.listTerrainRan.empty()) ++withVariants;
        for (const auto& v : info.listTerrainRan) {
            EXPECT_NE(v, code);
            EXPECT_TRUE(C().byCode.count(v)) << code << " names a variant with no tile: " << v;
            // The stream takes a variant from the instances of the scene being run, so one
            // missing from a scene never shows there.
            for (int s = 0; s < static_cast<int>(C().scenes.size()); ++s)
                if (C().InScene(s, code)) {
                    EXPECT_TRUE(C().InScene(s, v)) << code << "'s variant " << v << ", scene " << s;
                }
        }
        for (const GameObject* d : t.displays) EXPECT_FALSE(t.insteads.count(d)) << PathOf(d);
    }
    EXPECT_GE(withVariants, 1);
}

TEST_F(TrackContent, EveryDisplayStartsAndEveryAlternativeIsAnInsteadOfItsTile) {
    for (const auto& live : C().live) {
        const auto& t = live.second; // named, not bound: a lambda below reads it
        for (const GameObject* d : t.displays)
            EXPECT_TRUE(d->GetComponent<BarrierController>() || d->GetComponent<ItemInformation>())
                << PathOf(d);
        std::vector<const GameObject*> content(t.displays.begin(), t.displays.end());
        content.insert(content.end(), t.insteads.begin(), t.insteads.end());
        for (const GameObject* g : content) {
            const GameObject* other = nullptr;
            if (const auto* b = g->GetComponent<BarrierController>()) other = b->objectOther.get();
            if (const auto* i = g->GetComponent<ItemInformation>()) other = i->objectOther.get();
            if (!other) continue;
            // Shown only when its display hands over, and hidden again by the next reset.
            bool hidden = t.insteads.count(other) > 0;
            if (!hidden && !other->children().empty())
                hidden = std::all_of(other->children().begin(), other->children().end(),
                                     [&insteads = t.insteads](const GameObject* c) { return insteads.count(c) > 0; });
            EXPECT_TRUE(IsUnder(other, t.root) && hidden) << PathOf(g) << " hands over to " << PathOf(other);
        }
    }
}

TEST_F(TrackContent, EveryKindOfPickupAndObstacleIsPlaced) {
    std::set<int> items, barriers, fallings;
    bool bonusTrap = false, bonusBox = false, bonusEntry = false;
    for (const auto& [code, t] : C().live) {
        bool inBonus = false, inNormal = false;
        for (int s = 0; s < static_cast<int>(C().scenes.size()); ++s)
            if (C().InScene(s, code)) (C().IsNormal(s) ? inNormal : inBonus) = true;
        float tunnelStart = 1e9f, tunnelEnd = -1e9f;
        for (const GameObject* g : t.all) {
            if (!t.ContentOf(g)) continue;
            if (const auto* i = g->GetComponent<ItemInformation>()) {
                items.insert(static_cast<int>(i->typeItem));
                const float z = g->transform().position().z;
                if (i->typeItem == TypeItems::startTunner) tunnelStart = std::min(tunnelStart, z);
                if (i->typeItem == TypeItems::endTunner) tunnelEnd = std::max(tunnelEnd, z);
                bonusBox |= inBonus && i->typeItem == TypeItems::boxBonus;
                bonusEntry |= inNormal && i->typeItem == TypeItems::roadBonus;
            }
            if (const auto* b = g->GetComponent<BarrierInformation>()) {
                barriers.insert(static_cast<int>(b->typeBarrier));
                fallings.insert(static_cast<int>(b->typeFalling));
            }
            bonusTrap |= inBonus && g->GetComponent<BonusRoadDown>();
        }
        // A tunnel left without its end marker would keep the hoverbike barred.
        if (tunnelStart < 1e9f) {
            EXPECT_GT(tunnelEnd, tunnelStart) << code << ": a tunnel needs its end";
        }
    }
    const auto expectAll = [](const EnumInfo& names, const std::set<int>& placed) {
        for (std::size_t v = 0; v < names.names.size(); ++v)
            EXPECT_TRUE(placed.count(static_cast<int>(v))) << names.names[v] << " is placed nowhere";
    };
    expectAll(EnumNames<TypeItems>::Get(), items);
    expectAll(EnumNames<TypeBarrier>::Get(), barriers);
    expectAll(EnumNames<TypeFalling>::Get(), fallings);
    EXPECT_TRUE(bonusEntry) << "no normal scene leads to the bonus road";
    EXPECT_TRUE(bonusTrap) << "no bonus scene has a trap road";
    EXPECT_TRUE(bonusBox) << "no bonus scene has a bonus box";
}

TEST_F(TrackContent, ObstaclesAndPickupsAreBuiltAsTheHeroReadsThem) {
    const int barrierLayer = Layers::NameToLayer("MCG-Barrier");
    const int terrainLayer = Layers::NameToLayer("MCG-Terrain");
    for (const auto& [code, t] : C().live) {
        std::map<const GameObject*, Box> obstacleExtent;
        for (const GameObject* g : t.all) {
            const GameObject* owner = t.ContentOf(g);
            const auto* collider = g->GetComponent<BoxCollider>();
            if (const auto* b = g->GetComponent<BarrierInformation>()) {
                // The hero reads the top of what he touched from the object's own scale.
                EXPECT_TRUE(collider && !collider->isTrigger && collider->size() == glm::vec3(1.0f) &&
                            collider->center() == glm::vec3(0.0f))
                    << PathOf(g);
                EXPECT_EQ(g->layer, barrierLayer) << PathOf(g);
                if (owner) {
                    EXPECT_EQ(b->parentBarrier.get(), owner) << PathOf(g) << " must stand for its obstacle";
                    EXPECT_TRUE(owner->GetComponent<BarrierController>()) << PathOf(owner);
                } else {
                    // Nothing would bring a fixed part back once a crash cleared it away.
                    EXPECT_TRUE(b->neverDestroy) << PathOf(g);
                }
            }
            if (owner && collider && !collider->isTrigger && owner->GetComponent<BarrierController>()) {
                Box& e =
                    obstacleExtent.try_emplace(owner, Box{glm::vec3(1e9f), glm::vec3(-1e9f)}).first->second;
                const Box c = ColliderBox(*g);
                e.min = glm::min(e.min, c.min);
                e.max = glm::max(e.max, c.max);
            }
            if (const auto* trap = g->GetComponent<BonusRoadDown>()) {
                EXPECT_TRUE(trap->parentTran && collider && !collider->isTrigger) << PathOf(g);
                EXPECT_EQ(g->layer, terrainLayer) << PathOf(g) << ": the hero lands on a trap road";
                EXPECT_FALSE(g->GetComponent<BarrierInformation>()) << PathOf(g);
                if (collider) {
                    EXPECT_NEAR(ColliderBox(*g).max.y, 0.0f, kEps) << PathOf(g) << ": flush with the road";
                }
                EXPECT_TRUE(g->GetComponent<BarrierController>())
                    << PathOf(g) << ": the tile reset puts it back";
            }
            if (const auto* item = g->GetComponent<ItemInformation>()) {
                EXPECT_TRUE(collider && collider->isTrigger) << PathOf(g);
                EXPECT_EQ(g->layer, 0) << PathOf(g);
                // A coin's first child is what appears near the hero and what taking it checks.
                if (item->typeItem == TypeItems::coin) {
                    EXPECT_TRUE(!g->children().empty() && g->children()[0]->GetComponent<MeshRenderer>())
                        << PathOf(g);
                }
            }
        }
        // The stream hides and moves obstacles by this length; flights keep the long ones.
        for (const auto& [owner, e] : obstacleExtent)
            EXPECT_NEAR(owner->GetComponent<BarrierController>()->lengthBarrier, e.max.z - e.min.z, 0.05f)
                << PathOf(owner);
    }
}

TEST_F(TrackContent, NothingToTakeIsBuriedInAnObstacle) {
    // Obstacles and pickups that start together must not overlap: a coin inside a van can
    // never be taken. An alternative shows only in place of its display, so it may.
    for (const auto& [code, t] : C().live) {
        std::vector<std::pair<const GameObject*, Box>> solid;
        for (const GameObject* g : t.all) {
            const auto* collider = g->GetComponent<BoxCollider>();
            const GameObject* owner = t.ContentOf(g);
            if (collider && !collider->isTrigger && (!owner || t.displays.count(owner)))
                solid.emplace_back(g, ColliderBox(*g));
        }
        for (const GameObject* d : t.all) {
            const auto* item = d->GetComponent<ItemInformation>();
            const GameObject* owner = t.ContentOf(d);
            if (!item || !owner || !t.displays.count(owner)) continue;
            const glm::vec3 p = d->transform().TransformPoint(d->GetComponent<BoxCollider>()->center());
            for (const auto& [g, b] : solid)
                EXPECT_FALSE(glm::all(glm::greaterThan(p, b.min)) && glm::all(glm::lessThan(p, b.max)))
                    << PathOf(d) << " is inside " << PathOf(g);
        }
    }
}

TEST_F(TrackContent, GeometryStaysInItsTileInShortPiecesOnAWholeRoad) {
    for (const auto& [code, t] : C().live) {
        const float half = 0.5f * t.info->lengthTerrain;
        bool normal = false;
        for (const int s : C().stream.listIndexScenesNormal) normal |= C().InScene(s, code);
        std::vector<std::pair<float, float>> ground[3];
        for (const GameObject* g : t.all) {
            if (g->GetComponent<MeshRenderer>()) {
                const Box b = WorldBox(*g);
                EXPECT_LE(b.max.z - b.min.z, kLongestPiece + kEps) << PathOf(g);
                EXPECT_TRUE(b.min.z >= -half - kEps && b.max.z <= half + kEps)
                    << PathOf(g) << " leaves its tile";
            }
            const auto* collider = g->GetComponent<BoxCollider>();
            if (!collider) continue;
            // Collision boxes stay axis-aligned only when turned by quarter turns about y.
            const glm::vec3 turn = g->transform().eulerAngles();
            EXPECT_TRUE(OffStep(turn.x, 360.0f) < kEps && OffStep(turn.z, 360.0f) < kEps &&
                        OffStep(turn.y, 90.0f) < kEps)
                << PathOf(g) << " is turned";
            const Box b = ColliderBox(*g);
            EXPECT_TRUE(b.min.z >= -half - kEps && b.max.z <= half + kEps) << PathOf(g) << " leaves its tile";
            const bool isGround = !collider->isTrigger && !t.ContentOf(g) &&
                                  !g->GetComponent<BarrierInformation>() && std::fabs(b.max.y) < kEps;
            for (int lane = 0; lane < 3; ++lane)
                if (isGround && b.min.x <= kLanes[lane] - 0.5f && b.max.x >= kLanes[lane] + 0.5f)
                    ground[lane].emplace_back(b.min.z, b.max.z);
        }
        // On the normal streets the road under every lane runs the tile's whole length.
        if (normal) {
            for (int lane = 0; lane < 3; ++lane)
                EXPECT_TRUE(Covers(ground[lane], -half, half))
                    << code << ": a hole under lane " << kLanes[lane];
        }
    }
}

TEST_F(TrackContent, TheGuideStretchNeedsOnlyTheGuidesMoves) {
    // The first-run guide cycles the first tiles of the first scene with every obstacle and
    // pickup switched off, and refuses moves past the outer lanes. What is left is the
    // tile's fixed build: it may be road below the hero, beside the lanes, or above the
    // highest ordinary jump, and nothing else. Variants are laid there too.
    ASSERT_FALSE(C().scenes.empty());
    const auto& first = C().scenes[0];
    std::set<std::string> guide(first.begin(), first.begin() + std::min<std::size_t>(first.size(), Front()));
    for (const auto& code : std::set<std::string>(guide)) {
        ASSERT_TRUE(C().live.count(code)) << code;
        for (const auto& v : C().live.at(code).info->listTerrainRan) guide.insert(v);
    }
    for (const auto& code : guide) {
        ASSERT_TRUE(C().live.count(code)) << code;
        const LiveTile& t = C().live.at(code);
        for (const GameObject* g : t.all) {
            const auto* collider = g->GetComponent<BoxCollider>();
            if (!collider || collider->isTrigger || t.ContentOf(g)) continue;
            const Box b = ColliderBox(*g);
            const bool below = b.max.y <= kEps;
            const bool beside = b.min.x >= kLaneBand - kEps || b.max.x <= -kLaneBand + kEps;
            const bool above = b.min.y >= kJumpReach;
            EXPECT_TRUE(below || beside || above) << PathOf(g) << " is in the guide's way";
            EXPECT_FALSE(g->GetComponent<BonusRoadDown>()) << PathOf(g);
        }
    }
}

// A runner built like the hero (a body that stays at depth 0, its box 1 wide and 2 tall on
// a child) in lane -1 of the ramp tile, with the tile running toward him at the start
// speed and at the cap: the ramp's steps must carry him up onto the parked tram's roof.
TEST_F(TrackContent, TheRampCarriesARunnerOntoTheTramRoof) {
    for (const float speed : {18.0f, 34.5f}) {
        SCOPED_TRACE(speed);
        Scene scene("Ramp");
        PhysicsWorld world(scene);
        ASSERT_TRUE(C().byCode.count("R01"));
        GameObject* tile = scene.Instantiate(*C().byCode.at("R01"));
        // The ramp starts 10 ahead of the runner; the tram behind it is 20 long.
        tile->transform().SetLocalPosition({0, 0, 25});

        GameObject* runner = scene.CreateObject("Runner");
        runner->layer = Layers::NameToLayer("MCG-Hero");
        runner->transform().SetLocalPosition({-5, 0.01f, 0});
        auto* body = runner->AddComponent<Rigidbody>();
        body->freezePositionZ = body->freezeRotation = true;
        GameObject* box = scene.CreateObject("Box", runner);
        box->transform().SetLocalPosition({0, 1, 0});
        box->transform().SetLocalScale({1, 2, 1});
        box->AddComponent<BoxCollider>();

        constexpr float kStep = 0.02f;
        // Until the runner is halfway along the tram (tile z 5 reaches z 0): 20 units.
        const int steps = static_cast<int>(std::ceil(20.0f / (speed * kStep)));
        for (int i = 0; i < steps; ++i) {
            tile->transform().SetLocalPosition(tile->transform().localPosition() -
                                               glm::vec3(0, 0, speed * kStep));
            scene.Tick(kStep);
        }
        EXPECT_NEAR(runner->transform().position().y, 4.0f, 0.1f);
        EXPECT_NEAR(runner->transform().position().x, -5.0f, 0.1f) << "pushed out of its lane";
        EXPECT_NEAR(runner->transform().position().z, 0.0f, kEps);
    }
}

TEST_F(TrackContent, AirPoolsStartSwitchedOffAndHoldHighPickups) {
    const GameObject* pool = C().library.Find("PoolOthers");
    ASSERT_TRUE(pool);
    const auto* high = pool->GetComponent<HighItemsController>();
    ASSERT_TRUE(high);
    const std::vector<std::pair<const char*, const std::vector<Ref<GameObject>>*>> lists = {
        {"listCoins", &high->listCoins},
        {"listItems", &high->listItems},
        {"listParCoins", &high->listParCoins},
        {"listParEatCoins", &high->listParEatCoins},
        {"listParEatItems", &high->listParEatItems}};
    std::set<int> airKinds;
    for (const auto& [name, list] : lists) {
        EXPECT_FALSE(list->empty()) << name;
        for (const auto& ref : *list) {
            // A pool entry that starts on is never handed out and shows where it was built.
            ASSERT_TRUE(ref && IsUnder(ref.get(), pool)) << name;
            EXPECT_FALSE(ref->activeSelf()) << name << ": " << PathOf(ref.get());
            const auto* item = ref->GetComponent<ItemInformation>();
            const bool pickups = list == &high->listCoins || list == &high->listItems;
            EXPECT_EQ(item != nullptr, pickups) << PathOf(ref.get());
            if (!item) continue;
            EXPECT_TRUE(item->heightItem) << PathOf(ref.get()) << ": air pickups show only in flight";
            EXPECT_EQ(item->typeItem == TypeItems::coin, list == &high->listCoins) << PathOf(ref.get());
            if (list == &high->listItems) airKinds.insert(static_cast<int>(item->typeItem));
        }
    }
    // A trampoline jump always lays two air items, jetpack and hoverbike among them.
    EXPECT_TRUE(airKinds.count(static_cast<int>(TypeItems::jetpack)));
    EXPECT_TRUE(airKinds.count(static_cast<int>(TypeItems::hoverbike)));
    EXPECT_GE(airKinds.size(), 3u);
}

} // namespace
} // namespace zarnivo::track_content
