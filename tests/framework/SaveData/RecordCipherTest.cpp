#include "framework/SaveData/RecordCipher.h"

#include "framework/SaveData/SaveDataError.h"
#include "tests/framework/SaveData/SaveDataFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// The record of "" is the IV and one block of padding (16 bytes of 16); a change to the IV's byte i changes the
// plain text's byte i the same way, so these make padding of a known wrong form.
std::string WithIvByte(const std::string& stored, size_t i, uint8_t mask) {
    std::string joined = RecordCipher::Base64Decode(stored);
    joined[i] = static_cast<char>(static_cast<uint8_t>(joined[i]) ^ mask);
    return RecordCipher::Base64Encode(joined);
}

TEST(RecordCipher, DecryptRefusesWhatIsNoRecordOfItsKey) {
    RecordCipher cipher("ABCDEFGHIJKLMNOP");
    const std::string empty = cipher.Encrypt("");
    struct Case {
        std::string stored;
        const char* message;
    };
    const Case cases[] = {
        {"", "too short: 0 bytes"},
        {RecordCipher::Base64Encode(std::string(16, 'i')), "too short: 16 bytes"},
        {RecordCipher::Base64Encode(std::string(31, 'i')), "too short: 31 bytes"},
        {RecordCipher::Base64Encode(std::string(40, 'i')), "does not end on a whole block: 40 bytes"},
        {empty.substr(0, empty.size() - 1), "not Base64"},
        {"!" + empty.substr(1), "not Base64"},
        {WithIvByte(empty, 15, 0x10), "padding is wrong"},         // last byte 0
        {WithIvByte(empty, 15, 0x10 ^ 0x11), "padding is wrong"},  // last byte 17, more than a block
        {WithIvByte(empty, 15, 0x10 ^ 0x02), "padding is wrong"},  // says 2, the byte before is 16
    };
    for (const Case& c : cases) {
        try {
            cipher.Decrypt(c.stored);
            ADD_FAILURE() << "accepted: " << c.stored;
        } catch (const SaveDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.stored << " -> " << e.what();
        }
    }
    EXPECT_EQ(cipher.Decrypt(WithIvByte(empty, 0, 0)), "");  // the untouched record still reads

    // Another key: the padding comes out wrong, but for the odd IV that happens to end in a valid padding, so
    // what counts is that the record never reads back.
    RecordCipher other("QRSTUVWXYZABCDEF");
    int refused = 0;
    for (int i = 0; i < 64; ++i) {
        const std::string stored = cipher.Encrypt("{\"_stg\":3}");
        try {
            EXPECT_NE(other.Decrypt(stored), "{\"_stg\":3}");
        } catch (const SaveDataError& e) {
            EXPECT_NE(std::string(e.what()).find("padding is wrong"), std::string::npos) << e.what();
            ++refused;
        }
    }
    EXPECT_GE(refused, 56);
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
