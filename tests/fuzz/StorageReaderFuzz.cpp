// libFuzzer target for stored and scripted data: the storage-file reader, the record decryption and the
// record JSON, and the input-script parser. Build with -DPROJECT_FUZZ=ON and clang, then run it from the
// checkout's root with a scratch corpus seeded from ours (inputs up to 256 KB, so that deep and large files
// are tried):
//   mkdir -p /tmp/storage-corpus && build/fuzz/tests/fuzz/storage_reader_fuzz /tmp/storage-corpus
//       tests/fuzz/storage_corpus -max_len=262144 -jobs=4 -workers=4 -max_total_time=900
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "StorageFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::StorageHarness harness;
    harness.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
