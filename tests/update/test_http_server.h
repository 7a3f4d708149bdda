#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the update tests: it answers GET requests
// from a table of canned answers, and can misbehave on purpose (announce a wrong
// length, never answer).

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorvex::testing {

struct HttpAnswer {
  int status = 200;
  std::string body;
  // Content-Length sent: the body's size by default, this value when set, none when
  // `announce_length` is false.
  bool announce_length = true;
  std::optional<uint64_t> announced_length;
  // Accept the request and send nothing until the client gives up.
  bool never_answer = false;
  std::vector<std::string> extra_headers;  // "Name: value"
};

// Canned answers.
HttpAnswer Body(std::string body);  // 200 with its length announced
HttpAnswer BodyWithoutLength(std::string body);
HttpAnswer BodyAnnouncing(std::string body, uint64_t announced_length);
HttpAnswer ErrorAnswer(int status, std::string body);
HttpAnswer NeverAnswers();

struct HttpRequest {
  std::string target;                          // as sent: "/path" or an absolute address
  std::map<std::string, std::string> headers;  // names in lower case
};

class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Answers requests for exactly `target`; anything else gets 404.
  void Answer(const std::string& target, HttpAnswer answer);

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path = "/") const;
  std::wstring WideUrl(const std::string& path = "/") const;
  int Port() const { return port_; }

  std::vector<HttpRequest> Requests() const;

 private:
  void AcceptLoop();
  void Serve(int connection);
  bool WaitReadable(int fd) const;  // false once the server stops

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<HttpRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace quorvex::testing
