#include "bindings/scenario.h"

#include "bindings/bindings.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"

namespace game::bindings {
namespace {

struct ScenarioType {};

Scenario& S() { return Scenario::Current(); }
bool headless() { return S().headless; }
std::int32_t checkpoint() { return S().checkpoint; }
std::int32_t repeat() { return S().repeat; }
bool soak() { return S().soak; }
std::int32_t playScreens() { return S().playScreens; }
std::uint32_t seed() { return S().seed; }
// A finger down and up at one point, in screen pixels from the bottom left, queued as the window's touches are.
void TapAt(float x, float y) {
  auto& input = wf::Input::Instance();
  input.InjectTouch(wf::Input::kMouseFinger, wf::TouchPhase::Began, {x, y});
  input.InjectTouch(wf::Input::kMouseFinger, wf::TouchPhase::Ended, {x, y});
}
// The same, given as fractions of the screen.
void Tap(float x, float y) {
  TapAt(x * static_cast<float>(wf::Screen::width()), y * static_cast<float>(wf::Screen::height()));
}
std::string record() { return S().record; }
std::string replay() { return S().replay; }
std::string channel() { return S().channel; }

void FightEnded(std::int32_t checkpointId, std::int32_t passType, std::string result, std::int32_t stars) {
  S().last = Scenario::Outcome{checkpointId, passType, stars, std::move(result)};
  ++S().fightsEnded;
}
// With no host to play the channel, nobody can log out: said as the journey's failure.
bool ChannelLogout() {
  if (!S().channelLogout) throw wf::Error("no host plays the channel " + S().channel + ": nobody can log out");
  return S().channelLogout();
}
void ChannelAtLogin() {
  if (S().channelAtLogin) S().channelAtLogin();
}
// `paid`: "yes", "no", or empty when the channel reported no pay result.
void ChannelEnded(bool loggedIn, std::string paid, bool loggedOut) {
  Scenario::ChannelOutcome outcome{loggedIn, std::nullopt, loggedOut};
  if (paid == "yes") outcome.paid = true;
  if (paid == "no") outcome.paid = false;
  S().channelOutcome = outcome;
}
void Finish() { S().finished = true; }
void Fail(std::string why) {
  S().failure = std::move(why);
  S().finished = true;
}

}  // namespace

Scenario& Scenario::Current() { return wf::Lazy<Scenario>(); }

void RegisterScenario() {
  wf::TypeBuilder<ScenarioType>("Scenario", wf::TypeKind::Static)
      .Method<&headless>("headless")
      .Method<&checkpoint>("checkpoint")
      .Method<&repeat>("repeat")
      .Method<&soak>("soak")
      .Method<&playScreens>("playScreens")
      .Method<&seed>("seed")
      .Method<&Tap>("Tap")
      .Method<&TapAt>("TapAt")
      .Method<&record>("record")
      .Method<&replay>("replay")
      .Method<&channel>("channel")
      .Method<&ChannelAtLogin>("ChannelAtLogin")
      .Method<&ChannelLogout>("ChannelLogout")
      .Method<&ChannelEnded>("ChannelEnded")
      .Method<&FightEnded>("FightEnded")
      .Method<&Finish>("Finish")
      .Method<&Fail>("Fail");
}

}  // namespace game::bindings
