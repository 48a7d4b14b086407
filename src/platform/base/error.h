// Errors end one callback. The loop catches around each component callback, routine step, host message and thread
// entry, logs, and goes on. Data-driven indices and keys are checked and throw wf::Error, never undefined behaviour.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wf {

class Error : public std::runtime_error {
 public:
  explicit Error(std::string message, std::exception_ptr inner = nullptr);
  const std::string& stack() const { return stack_; }
  std::exception_ptr inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
  std::string stack_;
};

// A readable text for the exception being handled (message, inner messages and stack where known).
std::string DescribeCurrentException();
std::string Describe(const std::exception& e);

// Runs `body`; an escaping exception is logged to the application log as an exception raised in `where` and
// swallowed. Returns false when the body threw.
bool Guard(std::string_view where, const std::function<void()>& body);

// Logs the exception being handled as one raised in `where`; for loops that catch without a Guard per call.
void LogCurrentException(std::string_view where);

// The stack of the caller as text, one frame a line.
std::string CaptureStack(int skip = 1);

}  // namespace wf
