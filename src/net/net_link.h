// The socket of one connection with the strand that orders every operation on it, and the pool that runs them.
// Only the socket client's sources include this (it brings in the socket library).
#pragma once

#include <asio.hpp>

#include <memory>
#include <thread>
#include <vector>

namespace game {

class NetIo {
 public:
  NetIo();
  ~NetIo();  // stops the pool and joins its threads before anything static goes
  asio::io_context io;

 private:
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
};

struct NetLink : std::enable_shared_from_this<NetLink> {
  explicit NetLink(asio::io_context& io) : strand(asio::make_strand(io)), socket(strand) {}
  asio::strand<asio::io_context::executor_type> strand;
  asio::ip::tcp::socket socket;
  // Posted to the strand: shutting down first wakes a pending read without freeing the descriptor under it.
  void Close();
};

}  // namespace game
