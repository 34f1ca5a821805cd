// A short, deterministic run of random mutations over stored and scripted data: every mutant must read or
// fail cleanly. The long run is the libFuzzer target in tests/fuzz.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/MutateBytes.h"
#include "tests/fuzz/StorageFuzzHarness.h"

namespace {

constexpr std::string_view kBytes = "{}[]\",:0123456789-.eE \\u=+/AZaz\xC3\xFF";

TEST(StorageReaderMutationTest, MutatedFilesRecordsAndScriptsNeverCrash) {
    fuzz::StorageHarness harness;
    std::vector<std::string> seeds;
    for (const auto& e : std::filesystem::directory_iterator("tests/fuzz/storage_corpus")) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        seeds.push_back(s.str());
    }
    // A record under the harness's key, so that mutants reach the decrypted JSON as well.
    seeds.push_back(harness.Cipher().Encrypt(R"({"_ver":"1.0","_stg":4,"_rate":0.5,"_stages":[1,2]})"));
    ASSERT_GE(seeds.size(), 10u);
    // Nested a hundred thousand deep, which once ran the stack out: as a file, an entry and a record.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    harness.Run(R"({"target":)" + deep + R"(,"x":1})");
    harness.Run(R"({"target":[{"tag":"A","data":"{\"target\":[)" + deep + R"(]}"}]})");
    harness.Run(harness.Cipher().Encrypt(R"({"_stages":)" + deep + "}"));
    std::mt19937 rng(20270102);
    for (int i = 0; i < 4000; ++i) {
        std::string text = seeds[rng() % seeds.size()];
        for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) fuzz::MutateBytes(text, rng, kBytes);
        harness.Run(text);
    }
}

}  // namespace
