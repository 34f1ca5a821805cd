#include "foundation/Utility/SingletonBase.h"

#include <gtest/gtest.h>

namespace {

class Loader : public MyLib::Utility::SingletonBase<Loader> {
public:
    int calls = 0;
};

TEST(SingletonBase, OneSharedInstanceUntilReleasedThenEmptyForGood) {
    auto shared = Loader::Instance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Loader::Instance(), shared);
    Loader direct;  // other instances may be made; they are not shared
    EXPECT_NE(&direct, shared.get());

    shared->calls = 3;
    shared->ReleaseInstance();
    EXPECT_EQ(Loader::Instance(), nullptr);
    EXPECT_EQ(Loader::Instance(), nullptr);
    EXPECT_EQ(shared->calls, 3);  // a holder keeps its object
}

}  // namespace
