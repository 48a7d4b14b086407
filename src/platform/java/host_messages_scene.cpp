#include <utility>  // before the scene headers, which use std::exchange

#include "platform/base/error.h"
#include "platform/java/host_messages.h"
#include "platform/scene/scene_object.h"

namespace wf {

void HostMessages::DeliverToScene() {
  for (const HostMessage& message : Take()) {
    Guard("host message " + message.object + "." + message.method, [&] {
      if (SceneObject* target = SceneObject::Find(message.object))
        target->SendMessage(message.method, Value(message.text), false);
    });
  }
}

}  // namespace wf
