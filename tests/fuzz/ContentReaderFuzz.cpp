// libFuzzer target for the content readers (and the settings and record readers next to them). Build with
// -DPROJECT_FUZZ=ON and clang, then run it from the checkout's root with a scratch corpus seeded from ours
// (inputs up to 256 KB, so that deep and large files are tried):
//   mkdir -p /tmp/content-corpus && build/fuzz/tests/fuzz/content_reader_fuzz /tmp/content-corpus tests/fuzz/corpus
//       -max_len=262144 -jobs=4 -workers=4 -max_total_time=900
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
