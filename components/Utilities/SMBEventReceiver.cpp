/*
 * Registers the five state events as fields under their own names, so that content can bind
 * handlers to them without code.
 */
#include "components/Utilities/SMBEventReceiver.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SMBEventReceiver, engine::StateMachineBehaviour>(SMBEventReceiver::kTypeName)
        .Field("onStateEnter", &SMBEventReceiver::onStateEnter)
        .Field("onStateExit", &SMBEventReceiver::onStateExit)
        .Field("onStateUpdate", &SMBEventReceiver::onStateUpdate)
        .Field("onStateMove", &SMBEventReceiver::onStateMove)
        .Field("onStateIK", &SMBEventReceiver::onStateIK)
        .Done();

}  // namespace
