/*
 * Checks sending a message by object name and method name with a text argument. Registration makes
 * Listener::Hear callable under the name "Hear", and listeners store what they receive, so the
 * tests can see who was reached. Problems in delivery must end up as a false result or a log
 * entry, not as an exception in the sender.
 */
#include "engine/core/Messaging.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

namespace {

struct Listener : engine::Behaviour {
    const char* TypeName() const override { return "Tests.MessageListener"; }
    // Stores the text before throwing, so a failed delivery still leaves an entry that proves the
    // call arrived.
    void Hear(const std::string& text) {
        heard.push_back(text);
        if (text == "boom") throw std::runtime_error("cannot take it");
    }
    std::vector<std::string> heard;
};

const bool kRegistered =
    engine::TypeBuilder<Listener, engine::Behaviour>("Tests.MessageListener").Method("Hear", &Listener::Hear).Done();

TEST(MessagingTest, ReachesTheFirstActiveObjectOfTheNameAndEveryReceiverOnIt) {
    engine::testing::TestEngine test;
    // Created first and then switched off: a search by name that ignored activity would stop here.
    // The active namesake sits under a parent, so looking at root objects alone would miss it.
    engine::SceneObject* hidden = engine::SceneObject::Create("Share");
    auto* hiddenListener = hidden->AddComponent<Listener>();
    hidden->SetActive(false);
    engine::SceneObject* parent = engine::SceneObject::Create("Managers");
    engine::SceneObject* share = engine::SceneObject::Create("Share");
    share->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* first = share->AddComponent<Listener>();
    auto* second = share->AddComponent<Listener>();

    EXPECT_TRUE(engine::Messaging::SendMessage("Share", "Hear", "0"));
    EXPECT_EQ(first->heard, std::vector<std::string>{"0"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"0"});
    EXPECT_TRUE(hiddenListener->heard.empty());
}

TEST(MessagingTest, MissingTargetsAndFailingReceiversAreLoggedNotThrown) {
    engine::testing::TestEngine test;
    engine::SceneObject* object = engine::SceneObject::Create("Share");
    auto* listener = object->AddComponent<Listener>();
    EXPECT_FALSE(engine::Messaging::SendMessage("Nobody", "Hear", "x"));
    EXPECT_FALSE(engine::Messaging::SendMessage("Share", "Deaf", "x"));
    // One warning is for the unknown object, the other for a method that no component on the
    // object offers.
    EXPECT_EQ(test.Logs().Count(engine::LogLevel::Warning), 2);
    EXPECT_NO_THROW(engine::Messaging::SendMessage("Share", "Hear", "boom"));
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "cannot take it"));
    EXPECT_EQ(listener->heard.size(), 1u);
}

}  // namespace
