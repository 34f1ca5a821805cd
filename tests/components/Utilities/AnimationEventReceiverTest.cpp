/*
 * Calls the receiver's animation event handlers and checks what reaches the animator, the sound
 * lists, the vibration count and the event listeners. SetUp places the receiver beside an animator
 * on a child object, so that error texts have a two-level path to show. Handlers are called
 * directly, except for one called by name through the type registry. Several tests pin down what a
 * wrong index does: depending on the handler it is ignored or throws.
 */
#include "components/Utilities/AnimationEventReceiver.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

class AnimationEventReceiverTest : public receivers_test::SoundFixture {
protected:
    void SetUp() override {
        // The base setup goes first, before objects are created and the sound data is used.
        SoundFixture::SetUp();
        controller.AddLayer("Base");
        controller.AddState(0, "Idle");
        // OnRandomInt writes its result to this parameter, and the test reads it back by the same
        // name.
        controller.AddParameter("RandomInt", AnimatorParameterType::Int);
        root = SceneObject::Create("Root");
        SceneObject* object = SceneObject::Create("Model");
        object->GetTransform().SetParent(&root->GetTransform(), false);
        animator = object->AddComponent<Animator>();
        animator->Controller(&controller);
        receiver = object->AddComponent<AnimationEventReceiver>();
        // Three groups, so 3 is the first index past the end; the voices below have one group, so
        // there it is 1.
        receiver->randomPlaySEFilenames = {{{"Se/A.wav"}}, {{"Se/B.wav", "Se/C.wav"}}, {{}}};
        receiver->randomPlayVoiceFilenames = {{{"Voice/V1.wav"}}};
    }

    AnimatorController controller;
    SceneObject* root = nullptr;
    Animator* animator = nullptr;
    AnimationEventReceiver* receiver = nullptr;
};

TEST_F(AnimationEventReceiverTest, RandomIntStaysInItsHalfOpenRange) {
    receiver->randomIntMin = 2;
    receiver->randomIntMax = 5;
    std::set<int> seen;
    // With three equally likely values, the chance that 300 draws miss one of them is negligible,
    // so the set can be compared exactly.
    for (int i = 0; i < 300; ++i) {
        receiver->OnRandomInt();
        seen.insert(animator->GetInteger("RandomInt"));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // With equal bounds the half-open range would be empty; the handler then yields the bound
    // itself.
    receiver->randomIntMin = receiver->randomIntMax = 7;
    receiver->OnRandomInt();
    EXPECT_EQ(animator->GetInteger("RandomInt"), 7);
}

TEST_F(AnimationEventReceiverTest, RandomGroupsPlayOneOfTheirAddresses_PastTheEndNothing_NegativeFails) {
    receiver->OnPlayRandomSE(3);
    receiver->OnPlayRandomVoice(1);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Voices().empty());
    // A negative index is not treated like one past the end: it throws instead of being ignored.
    EXPECT_THROW(receiver->OnPlayRandomSE(-1), std::out_of_range);
    EXPECT_THROW(receiver->OnPlayRandomVoice(-1), std::out_of_range);

    std::set<std::string> picked;
    // If both addresses are equally likely, 40 draws hit the same one each time with a chance of
    // 2^-39. The recorded names come without folder and extension, so Se/B.wav appears as B.
    for (int i = 0; i < 40; ++i) receiver->OnPlayRandomSE(1);
    for (const auto& name : Effects()) picked.insert(name);
    EXPECT_EQ(picked, (std::set<std::string>{"B", "C"}));
    receiver->OnPlayRandomVoice(0);
    EXPECT_EQ(Voices(), std::vector<std::string>{"V1"});
}

TEST_F(AnimationEventReceiverTest, EventRecordsCarryAddressCountAndVolume) {
    AnimationEvent record;
    record.stringParameter = "Se/A.wav";
    // OnPlaySEMaxCount takes this as the maximum count, while the volume handlers read
    // floatParameter; both find the address in stringParameter.
    record.intParameter = 1;
    record.floatParameter = 0.25f;
    MethodArg arg;
    arg.kind = ArgKind::Object;
    arg.object = &record;
    // Goes through the registry by name with the record wrapped as an object argument, so the
    // handler's registration is tested along with its effect.
    ASSERT_TRUE(TypeRegistry::Instance().Invoke(*receiver, "OnPlaySEMaxCount", arg));
    ASSERT_TRUE(TypeRegistry::Instance().Invoke(*receiver, "OnPlaySEMaxCount", arg));
    EXPECT_EQ(Effects().size(), 1u) << "a maximum count of 1 restarts instead of stacking";
    receiver->OnPlaySEVolume(&record);
    // Fatal, because back() below needs a source to exist. The volume variant has added a second
    // source beside the restarted one.
    ASSERT_EQ(sound->SeSources().size(), 2u);
    EXPECT_FLOAT_EQ(sound->SeSources().back().UniqueVolume(), 0.25f);
    record.stringParameter = "Voice/V2.wav";
    receiver->OnPlayVoiceVolume(&record);
    receiver->OnPlayVoice("Voice/V1.wav");
    EXPECT_EQ(Voices(), (std::vector<std::string>{"V2", "V1"}));
    receiver->OnPlaySE("Se/C.wav");
    EXPECT_EQ(Effects().back(), "C");
}

TEST_F(AnimationEventReceiverTest, AnIndexErrorInOnEvent1NamesTheObjectPath_OtherFailuresPassUnchanged) {
    receiver->onEvent1.AddListener([] { throw std::out_of_range("slot 4"); });
    try {
        receiver->OnEvent1();
        FAIL() << "no error";
    } catch (const std::out_of_range&) {
        FAIL() << "the index error was not wrapped";
    } catch (const std::runtime_error& ex) {
        // The wrapped text joins the object's path, the type of the original error and its
        // message.
        EXPECT_EQ(std::string(ex.what()), "Root/Model std::out_of_range: slot 4");
    }
    receiver->onEvent2.AddListener([] { throw std::out_of_range("slot 5"); });
    // OnEvent2 does no wrapping, so the same kind of error arrives with its own type.
    EXPECT_THROW(receiver->OnEvent2(), std::out_of_range);
    // A second receiver is needed because the listener that throws the index error is still
    // attached to onEvent1 of the first.
    AnimationEventReceiver* other = SceneObject::Create("Other")->AddComponent<AnimationEventReceiver>();
    other->onEvent1.AddListener([] { throw std::logic_error("bad"); });
    EXPECT_THROW(other->OnEvent1(), std::logic_error);
}

TEST_F(AnimationEventReceiverTest, EventArrayInvokesItsSlot_OutsideItFailsAndInvokesNothing) {
    int calls[2] = {0, 0};
    receiver->eventArray.resize(2);
    receiver->eventArray[0].AddListener([&] { ++calls[0]; });
    receiver->eventArray[1].AddListener([&] { ++calls[1]; });
    receiver->OnEventArray(1);
    // Both neighbours of the valid range 0..1 throw, and the counters below show that neither call
    // reached a slot.
    EXPECT_THROW(receiver->OnEventArray(2), std::out_of_range);
    EXPECT_THROW(receiver->OnEventArray(-1), std::out_of_range);
    EXPECT_EQ(calls[0], 0);
    EXPECT_EQ(calls[1], 1);
    int fourth = 0;
    receiver->onEvent4.AddListener([&] { ++fourth; });
    receiver->OnEvent4();
    EXPECT_EQ(fourth, 1);
}

TEST_F(AnimationEventReceiverTest, VibrationsGoThroughTheManager_ObjectControl) {
    receiver->OnPlayVibrationOnce();
    receiver->OnPlayVibrationTriple();
    receiver->OnPlayVibrationDoubleWeak();
    EXPECT_EQ(Vibrations(), 3u);

    // Fetched before the destruction, while the receiver can still be asked for its object.
    SceneObject* model = receiver->GetSceneObject();
    receiver->DisableObject();
    EXPECT_FALSE(model->ActiveSelf());
    // The handle does not keep the object alive; it turns false once the object is gone, which
    // makes the moment of destruction visible.
    Ptr<SceneObject> handle(model);
    receiver->DestroyObject();
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    test.RunFrame();
    EXPECT_FALSE(handle);
}

}  // namespace
