#include "core/edebug.h"
#include "net/net_link.h"
#include "net/veskar_client.h"

namespace game {

NetIo::NetIo() : work_(asio::make_work_guard(io)) {
  for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { io.run(); });
}

NetIo::~NetIo() {
  work_.reset();
  io.stop();
  for (auto& t : threads_) t.join();
}

void NetLink::Close() {
  asio::post(strand, [self = shared_from_this()] {
    std::error_code ec;
    if (self->socket.is_open()) {
      self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
      if (ec && ec != asio::error::not_connected) EDebug::LogError("socket shutdown: " + ec.message());
      self->socket.close(ec);
    }
  });
}

Transporter::Transporter(std::shared_ptr<NetLink> link, std::uint32_t attempt, std::function<void(Bytes)> processer)
    : id(attempt), link_(std::move(link)), messageProcesser_(std::move(processer)) {
  currentSocketID = id;
}

void Transporter::receive() {
  asio::post(link_->strand, [self = shared_from_this()] { self->ReadSome(); });
}

void Transporter::ReadSome() {
  if (closed()) return;
  link_->socket.async_read_some(
      asio::buffer(stateObject_.data(), BufferSize),
      asio::bind_executor(link_->strand, [self = shared_from_this()](const std::error_code& ec, std::size_t n) {
        if (self->closed()) return;
        if (ec) {
          self->OnReadError(ec);
          return;
        }
        self->OnRead(n);
      }));
}

void Transporter::OnReadError(const std::error_code& ec) {
  if (ec != asio::error::eof) EDebug::LogError("socket read: " + ec.message());
  if (onDisconnect) onDisconnect();
}

void Transporter::OnRead(std::size_t n) {
  // Bytes that are already waiting are read here, a read of at most BufferSize at a time, rather than each through
  // another completion: a hand-off to the pool costs more than handling a read of small pushes. The turn is
  // bounded, so a close or a send posted to the strand waits for a few reads at most.
  for (int reads = 1;; ++reads) {
    try {
      assembler_.Feed(stateObject_.data(), n, [this](Bytes whole) {
        currentSocketID = id;
        messageProcesser_(std::move(whole));
        return !closed();
      });
    } catch (const std::exception& e) {
      // A package that cannot be handled ends the connection rather than leaving it open and unread.
      EDebug::LogError(std::string("socket package handling: ") + e.what());
      if (onDisconnect) onDisconnect();
      return;
    }
    if (closed()) return;
    if (reads == kReadsPerTurn) break;
    std::error_code ec;
    if (!link_->socket.non_blocking()) link_->socket.non_blocking(true, ec);  // a read here must never wait
    if (!ec) n = link_->socket.read_some(asio::buffer(stateObject_.data(), BufferSize), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) break;
    if (ec) {
      OnReadError(ec);
      return;
    }
  }
  ReadSome();  // already on the strand: the next read starts here
}

void Transporter::send(Bytes package) {
  if (closed()) return;
  auto self = shared_from_this();
  asio::post(link_->strand, [self, package = std::move(package)]() mutable {
    if (self->closed()) return;
    self->sendQueue_.push_back(std::move(package));
    if (!self->onSending_) self->WriteNext();
  });
}

void Transporter::WriteNext() {
  if (sendQueue_.empty() || closed()) {
    onSending_ = false;
    return;
  }
  onSending_ = true;
  auto self = shared_from_this();
  asio::async_write(link_->socket, asio::buffer(sendQueue_.front()),
                    asio::bind_executor(link_->strand, [self](const std::error_code& ec, std::size_t) {
                      if (self->closed()) return;
                      self->sendQueue_.erase(self->sendQueue_.begin());
                      if (ec) {
                        EDebug::LogError("socket write: " + ec.message());
                        self->onSending_ = false;
                        if (self->onDisconnect) self->onDisconnect();
                        return;
                      }
                      self->WriteNext();
                    }));
}

void Transporter::close() { closed_ = true; }

}  // namespace game
