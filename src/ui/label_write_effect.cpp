// The typewriter label: one visible character per step, markup symbols carried along whole.
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_label.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }

}  // namespace

// Keeps the label's initial text, so a Stop before any Play puts that same text back.
void LabelWriteEffect::Awake() {
  _label = wf::Ref<wf::UILabel>(GetComponent<wf::UILabel>());
  if (wf::UILabel* l = _label.Alive()) _text = l->text();
}

// Only records the request; the next Update resets the progress, so calling this during a run
// starts over with the new text.
void LabelWriteEffect::Play(const std::string& text, float time) {
  _text = text;
  _time_way = time;
  _isFirst = true;
  isPlaying_ = true;
}

// Counts markup symbols too, although they take no time of their own, so the result can exceed the
// real duration: 20 units at 0.05 give 1 second.
float LabelWriteEffect::TimeLen() const { return static_cast<float>(wf::Utf16Length(_text)) * _time_way; }

void LabelWriteEffect::Update() {
  if (!isPlaying_) return;
  if (_isFirst) {
    _isFirst = false;
    _temString.clear();
    index = 0;
    _time = Now();
    text16_ = wf::Utf8ToUtf16(_text);
  }
  const int length = static_cast<int>(text16_.size());
  std::u16string shown = wf::Utf8ToUtf16(_temString);
  while (index < length && Now() - _time >= _time_way) {
    // A symbol at the very end ends the text: nothing is read past it.
    while (index < length && (offset = wf::UILabel::ParseSymbol(text16_, index)) > 0) {
      shown.append(text16_, static_cast<std::size_t>(index), static_cast<std::size_t>(offset));
      index += offset;
    }
    if (index < length) shown.push_back(text16_[static_cast<std::size_t>(index++)]);
    _temString = wf::Utf16ToUtf8(shown);
    if (wf::UILabel* l = _label.Alive()) l->set_text(_temString);
    _time = Now();
    // With a positive step, one Update adds one character at most and a long frame is not caught
    // up. With a step of 0 the loop runs on and the whole text appears in one Update.
    if (_time_way > 0) break;
  }
  if (index >= length) {
    // Cleared before the callbacks run, so one that calls Play again is not undone. An empty text
    // gets here on its first Update.
    isPlaying_ = false;
    EDebug::Debug("_________________isPlay = false");
    Finish();
  }
}

// Shows the full text and runs the finish callbacks, even when nothing was playing.
void LabelWriteEffect::Stop() {
  isPlaying_ = false;
  if (wf::UILabel* l = _label.Alive()) l->set_text(_text);
  Finish();
}

void LabelWriteEffect::Finish() {
  // Iterates over a copy because a callback may change the list.
  const std::vector<wf::Action> calls = _functionList;
  for (const wf::Action& call : calls)
    if (!call.IsEmpty()) call();
}

void LabelWriteEffect::OnDestroy() {
  _label.Reset();
  _functionList.clear();
}

}  // namespace game
