// libFuzzer target for the content readers (and the settings and record readers next to them). Built and run by
// scripts/fuzz content, which keeps the committed seeds of tests/fuzz/corpus unwritten.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ContentFuzzHarness.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness harness;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    harness.Run(text);
    engine::Settings settings;
    settings.LoadText(text, "settings.json");
    ctest::NamedStats stats;
    if (engine::JsonRecord::FromText(text, stats).empty()) engine::JsonRecord::ToText(stats);
    return 0;
}
