/*
 * Codes role events as text: creation 1, upgrade 3, anything else 2.
 */
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {

std::string ShortDelayWrapper::TypeCode(const ZEvent& ev) {
  if (ev.name == "CREATEROLE") return "1";
  if (ev.name == "ROLEUPGRADE") return "3";
  return "2";
}

}  // namespace game
