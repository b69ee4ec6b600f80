#include "platform/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

// One save of the game as it happens on every coin change: the plain value, its
// enciphered companion, and a flush that makes both permanent.
void BM_SqliteSaveOfOneValue(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zarnivo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    std::string error;
    auto store = zarnivo::SqliteKeyValueStore::Open(folder + "/save.db", error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        store->SetString("SaveCoin", std::to_string(coins));
        store->SetString("SaveCoinmh", "Qx" + std::to_string(coins));
        store->Flush();
    }
    state.SetItemsProcessed(state.iterations());
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteSaveOfOneValue)->Unit(benchmark::kMicrosecond);

} // namespace
