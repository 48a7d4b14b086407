/*
 * Turns exceptions into log text. An Error takes its stack while it is being built, since
 * unwinding has removed those frames by the time a handler runs; Guard catches what its body
 * throws, and LogCurrentException writes the description together with that stack. Describe and
 * DescribeInner call each other to follow nested errors, outermost first.
 */
#include "platform/base/error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/base/log.h"
#include "platform/base/object.h"

namespace wf {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; a name it cannot read is
  // returned unchanged.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// "binary(mangled+0x12) [0x...]" -> "binary: demangled+0x12"
std::string ReadableFrame(const char* symbol) {
  std::string line = symbol;
  auto open = line.find('(');
  auto plus = line.find('+', open == std::string::npos ? 0 : open);
  // A frame without a symbol name, such as "lib(+0x12) [0x...]", is kept whole: there is nothing
  // to demangle.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  std::string name = line.substr(open + 1, plus - open - 1);
  auto close = line.find(')', plus);
  std::string offset = close == std::string::npos ? "" : line.substr(plus, close - plus);
  return line.substr(0, open) + ": " + Demangle(name.c_str()) + offset;
}

std::string DescribeInner(std::exception_ptr inner) {
  if (!inner) return {};
  try {
    std::rethrow_exception(inner);
  } catch (const std::exception& e) {
    return Describe(e);
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// Skipping 2 leaves out CaptureStack and this constructor, so without inlining the text starts
// where the error was made.
Error::Error(std::string message, std::exception_ptr inner)
    : std::runtime_error(std::move(message)), inner_(std::move(inner)), stack_(CaptureStack(2)) {}

std::string Describe(const std::exception& e) {
  std::string text = Demangle(typeid(e).name()) + ": " + e.what();
  if (auto* error = dynamic_cast<const Error*>(&e)) {
    if (error->inner()) text += "\n ---> " + DescribeInner(error->inner());
  }
  return text;
}

std::string DescribeCurrentException() {
  auto current = std::current_exception();
  if (!current) return "no exception";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    return Describe(e);
  } catch (...) {
    return "unknown exception";
  }
}

namespace {
// Gives the stack an Error carries, empty for other types. Call it only inside a handler: a bare
// throw with no exception being handled terminates the program.
std::string CurrentStack() {
  try {
    throw;
  } catch (const Error& e) {
    return e.stack();
  } catch (...) {
    return {};
  }
}
}  // namespace

void LogCurrentException(std::string_view where) {
  AppLog::Instance().Write(LogType::Exception, "exception in " + std::string(where) + ": " + DescribeCurrentException(),
                           CurrentStack());
}

bool Guard(std::string_view where, const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (...) {
    LogCurrentException(where);
    return false;
  }
}

std::string CaptureStack(int skip) {
  void* frames[64];
  int count = backtrace(frames, 64);
  // The array and its strings are one allocation, so a single free releases them all.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::string out;
  if (!symbols) return out;
  for (int i = skip < 0 ? 0 : skip; i < count; ++i) out += ReadableFrame(symbols.get()[i]) + "\n";
  return out;
}

}  // namespace wf
