// libFuzzer target for stored and scripted data: the storage-file reader, the record decryption and the
// record JSON, and the input-script parser. Built and run by scripts/fuzz storage, which keeps the committed
// seeds of tests/fuzz/storage_corpus unwritten.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "StorageFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::StorageHarness harness;
    harness.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
