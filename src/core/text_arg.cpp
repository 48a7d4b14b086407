#include "core/text_arg.h"

#include "platform/base/value.h"

namespace game {

wf::TextArg ToTextArg(const wf::Value& v) { return wf::TextArg::From(v); }

wf::TextArg ToTextArg(wf::Vector3 v) {
  // Vectors show one decimal, as the engine's own text conversion does.
  return wf::TextArg::Text("(" + wf::FormatArg(wf::TextArg::Single(v.x), "F1") + ", " +
                           wf::FormatArg(wf::TextArg::Single(v.y), "F1") + ", " +
                           wf::FormatArg(wf::TextArg::Single(v.z), "F1") + ")");
}

}  // namespace game
