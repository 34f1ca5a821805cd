#include "framework/SaveData/RecordCipher.h"

#include "framework/SaveData/SaveDataError.h"
#include "tests/framework/SaveData/SaveDataFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MyLib::SaveData::RecordCipher;
using MyLib::SaveData::SaveDataError;

TEST(RecordCipher, LengthFollowsTheBlocksAndRoundTrips) {
    RecordCipher cipher("ABCDEFGHIJKLMNOP");
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::string plain(n, 'x');
        std::string stored = cipher.Encrypt(plain);
        size_t joined = 32 + 16 * (n / 16);
        EXPECT_EQ(stored.size(), 4 * ((joined + 2) / 3)) << n;
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(cipher.Decrypt(stored), plain) << n;
    }
}

TEST(RecordCipher, Base64IsStandardWithPadding) {
    struct Case {
        std::string bytes, text;
    };
    for (const Case& c :
         {Case{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(RecordCipher::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(RecordCipher::Base64Decode(c.text), c.bytes);
    }
    EXPECT_EQ(RecordCipher::Base64Decode("Zm9v\r\nYg=="), "foob");
    for (const char* bad : {"Zg=", "Z===", "Zm=v", "Zm9v-A==", "Zg==Zg=="}) {
        EXPECT_THROW(RecordCipher::Base64Decode(bad), SaveDataError) << bad;
    }
}

using savedata_test::SaveDataTest;

TEST_F(SaveDataTest, EachEngineKeysItsOwnSharedCipher) {
    const std::string otherKey = "OtherRecordKey16";
    const RecordCipher& first = RecordCipher::Shared();
    UseSettings("\"recordKey\":\"" + otherKey + "\"");
    EXPECT_EQ(&RecordCipher::Shared(), &first);  // keyed once for the engine
    {
        engine::testing::TestEngine other;
        UseSettings("\"recordKey\":\"" + otherKey + "\"");
        EXPECT_NE(&RecordCipher::Shared(), &first);
        EXPECT_EQ(RecordCipher(otherKey).Decrypt(RecordCipher::Shared().Encrypt("{}")), "{}");
    }
    EXPECT_EQ(RecordCipher(savedata_test::kKey).Decrypt(RecordCipher::Shared().Encrypt("{}")), "{}");
}

}  // namespace
