#pragma once
// The protocol and hostile suites run once per storage backend.
#include "TestServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace scoredtest {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// A fresh, empty database of the test's backend.
class BackendTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Sqlite) {
            db_ = (dir_.path() / "scores.sqlite").string();
            return;
        }
        std::string why;
        PostgresCluster* cluster = PostgresCluster::Get(why);
        if (!cluster) GTEST_SKIP() << "no PostgreSQL cluster: " << why;
        db_ = cluster->NewDatabase();
    }
    TempDir dir_;
    std::string db_;
};

} // namespace scoredtest
