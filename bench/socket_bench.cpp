// 100,000 small JSON pushes from a loopback server delivered to the main thread by the socket client, against a
// bare Asio reader that frames and parses the same stream on the calling thread. Both read at most 1024 bytes a time,
// as the client does.
#include <benchmark/benchmark.h>

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/update_list.h"
#include "net/veskar_client.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/json.h"
#include "ratio.h"

namespace {

constexpr int kPushes = 100000;
constexpr std::uint8_t kHandshake = 1, kHandshakeAck = 2, kData = 4, kPushFlag = 3 << 1;

// Four header bytes, the type and a 24-bit length with its high byte first, then the body: 300
// bytes give a length of 00 01 2C. A body over 0xFFFFFF bytes would lose its upper bits.
void AppendPackage(std::vector<std::uint8_t>& out, std::uint8_t type, const std::string& body) {
  out.push_back(type);
  out.push_back(static_cast<std::uint8_t>(body.size() >> 16));
  out.push_back(static_cast<std::uint8_t>(body.size() >> 8));
  out.push_back(static_cast<std::uint8_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// The pushes "onPush" {"n":i,"hp":...}, with the route in plain text, one package each.
const std::vector<std::uint8_t>& PushStream() {
  static const std::vector<std::uint8_t> stream = [] {
    std::vector<std::uint8_t> out;
    const std::string route = "onPush";
    for (int i = 0; i < kPushes; ++i) {
      std::string message;
      // A message is the flag byte, one byte of route length, the route and the JSON. For i = 1000
      // that is 6, 6, onPush and {"n":1000,"hp":23}, as 1000 % 977 is 23.
      message += static_cast<char>(kPushFlag);
      message += static_cast<char>(route.size());
      message += route + R"({"n":)" + std::to_string(i) + R"(,"hp":)" + std::to_string(i % 977) + "}";
      AppendPackage(out, kData, message);
    }
    return out;
  }();
  return stream;
}

// Accepts one connection, answers its handshake when asked to, writes the stream and waits for the close.
class PushServer {
 public:
  // Port 0 lets the system pick a free one, which port() reports. The acceptor listens once it is
  // constructed, so a client may connect before the thread reaches accept.
  explicit PushServer(bool handshake) : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    thread_ = std::thread([this, handshake] {
      asio::ip::tcp::socket s(io_);
      acceptor_.accept(s);
      s.set_option(asio::ip::tcp::no_delay(true));
      if (handshake) {
        ReadPackage(s);  // the client's hello
        // The dictionary and the descriptions are empty, which fits pushes that spell out their
        // route and carry plain JSON.
        std::string reply = R"({"code":200,"sys":{"heartbeat":0,"dict":{},"protos":{"version":"bench",)"
                            R"("client":{},"server":{}}},"user":{"uid":1,"note":"a full reply is over 100 bytes"}})";
        std::vector<std::uint8_t> out;
        AppendPackage(out, kHandshake, reply);
        asio::write(s, asio::buffer(out));
        ReadPackage(s);  // the acknowledgement
      }
      asio::write(s, asio::buffer(PushStream()));
      std::error_code ec;
      std::uint8_t byte;
      while (!ec) s.read_some(asio::buffer(&byte, 1), ec);
    });
  }
  // The thread ends only when its peer closes, so the client's side must be closed before the
  // server is destroyed, or the join waits forever.
  ~PushServer() { thread_.join(); }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }

 private:
  static void ReadPackage(asio::ip::tcp::socket& s) {
    std::uint8_t head[4];
    asio::read(s, asio::buffer(head));
    std::vector<std::uint8_t> body((head[1] << 16) | (head[2] << 8) | head[3]);
    asio::read(s, asio::buffer(body));
  }
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

void SocketPush(benchmark::State& state) {
  wf::Application::Reset();
  wf::Clock::Instance().SetFixedStep(1.0f / 30);
  // The levels a player's game starts with (no log switch file): errors only, no line per push.
  game::EDebug::set_CurrentLogLevels(static_cast<game::LogLevel>(112));
  for (auto _ : state) {
    PushServer server(true);
    auto client = game::VeskarClient::Create();
    // Atomic because the wait below spins without a Tick, so the flag has to be raised on another
    // thread; delivered and sum are plain since pushes arrive on this one, inside Tick.
    std::atomic<bool> up{false};
    int delivered = 0;
    std::int64_t sum = 0;
    client->initClient(
        "127.0.0.1", server.port(), [&] { up = true; }, nullptr,
        [&](const std::string&, const std::string& text) {
          ++delivered;
          sum += static_cast<std::int64_t>(text.size());
        });
    while (!up) std::this_thread::yield();
    client->connect(game::Json::object());
    while (delivered < kPushes) {
      // A lost connection would leave the count short of kPushes and the loop without an end. The
      // break still reaches Logout, so the server's thread can finish.
      if (client->netWorkState() != game::NetWorkState::CONNECTED) {
        state.SkipWithError("the connection ended before every push arrived");
        break;
      }
      game::AllUpdate::s_instance().Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a short frame: the drain runs once a frame
    }
    benchmark::DoNotOptimize(sum);
    client->Logout();
    game::AllUpdate::s_instance().Tick();
  }
  wf::Application::Reset();
}

void SocketPushBareReaderBaseline(benchmark::State& state) {
  for (auto _ : state) {
    PushServer server(false);
    asio::io_context io;
    asio::ip::tcp::socket s(io);
    s.connect({asio::ip::address_v4::loopback(), server.port()});
    std::vector<std::uint8_t> pending, chunk(1024);
    // Offset of the first byte not yet parsed; it goes back to 0 once the whole packages of a read
    // are erased.
    std::size_t at = 0;
    int parsed = 0;
    std::int64_t sum = 0;
    while (parsed < kPushes) {
      std::size_t n = s.read_some(asio::buffer(chunk));
      pending.insert(pending.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
      while (pending.size() - at >= 4) {
        std::size_t length = (pending[at + 1] << 16) | (pending[at + 2] << 8) | pending[at + 3];
        // A package cut off by the read waits for the next one. The header check above keeps the
        // unsigned subtraction from wrapping.
        if (pending.size() - at - 4 < length) break;
        const std::uint8_t* message = pending.data() + at + 4;
        std::string route(reinterpret_cast<const char*>(message + 2), message[1]);
        // With the six-letter route the JSON starts at 8. Push 0 has 14 bytes of it, so length is
        // 22 and at moves on by 26.
        std::size_t bodyAt = 2u + message[1];
        game::Json data =
            wf::ParseJson(std::string_view(reinterpret_cast<const char*>(message + bodyAt), length - bodyAt));
        // The value is written back to text because the client's callback is also handed text.
        sum += static_cast<std::int64_t>(wf::DumpCompact(data).size() + route.size());
        ++parsed;
        at += 4 + length;
      }
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
      at = 0;
    }
    benchmark::DoNotOptimize(sum);
    s.close();
  }
}

}  // namespace

WF_BENCH_RATIO(socket_push, SocketPush, SocketPushBareReaderBaseline, 3.0);
