// Several instances behind one load balancer share a PostgreSQL database: a score stored
// through one shows on the boards of the others, whose cached replies it refreshes.
#include "TestServer.h"

#include <gtest/gtest.h>
#include <thread>

namespace scoredtest {

namespace {

TEST(ScaleOut, AScorePostedToOneInstanceShowsOnAnotherWithinASecond) {
    std::string why;
    PostgresCluster* cluster = PostgresCluster::Get(why);
    if (!cluster) GTEST_SKIP() << "no PostgreSQL cluster: " << why;
    const std::string db = cluster->NewDatabase();
    ScoredProcess a(db);
    ScoredProcess b(db);
    const Fields world = {{"table", "useZarnivo"}, {"limit", "30"}};
    const Fields country = {{"table", "useZarnivo"}, {"limit", "30"}, {"country", "VN"}};
    Client readB(b.port());
    // B builds and caches its boards before A stores anything.
    ASSERT_EQ(readB.Post("GetScoreVK.php", world).body, "null");
    ASSERT_EQ(readB.Post("GetScoreCountryVK.php", country).body, "null");

    for (const auto& [score, expected] :
         {std::pair{"400", "Lan;Null;400"}, std::pair{"650", "Lan;Null;650"}}) {
        ASSERT_EQ(PostOnce(a.port(), "PostScoreVK.php", ScoreForm("dev-lan", "Lan", score, "VN")).body,
                  "Done");
        const auto posted = std::chrono::steady_clock::now();
        std::string seen;
        while (std::chrono::steady_clock::now() - posted < std::chrono::seconds(1)) {
            seen = readB.Post("GetScoreCountryVK.php", country).body;
            if (seen == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(seen, expected) << "B still shows its old board a second after the post";
        EXPECT_EQ(readB.Post("GetScoreVK.php", world).body, expected);
    }
}

} // namespace

} // namespace scoredtest
