#include "update/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace quorvex::testing {

namespace {

const char* StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
  }
  return "Status";
}

void SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away
    sent += static_cast<std::size_t>(n);
  }
}

HttpRequest ParseRequest(const std::string& head) {
  HttpRequest request;
  std::size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  const std::size_t first_space = request_line.find(' ');
  const std::size_t second_space = request_line.find(' ', first_space + 1);
  if (first_space != std::string::npos) {
    request.target = request_line.substr(first_space + 1, second_space - first_space - 1);
  }
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t value_start = colon + 1;
    while (value_start < line.size() && line[value_start] == ' ') ++value_start;
    request.headers[name] = line.substr(value_start);
  }
  return request;
}

}  // namespace

HttpAnswer Body(std::string body) {
  HttpAnswer answer;
  answer.body = std::move(body);
  return answer;
}

HttpAnswer BodyWithoutLength(std::string body) {
  HttpAnswer answer = Body(std::move(body));
  answer.announce_length = false;
  return answer;
}

HttpAnswer BodyAnnouncing(std::string body, uint64_t announced_length) {
  HttpAnswer answer = Body(std::move(body));
  answer.announced_length = announced_length;
  return answer;
}

HttpAnswer ErrorAnswer(int status, std::string body) {
  HttpAnswer answer = Body(std::move(body));
  answer.status = status;
  return answer;
}

HttpAnswer NeverAnswers() {
  HttpAnswer answer;
  answer.never_answer = true;
  return answer;
}

TestHttpServer::TestHttpServer() {
  if (::pipe(stop_pipe_) != 0) throw std::runtime_error("pipe");
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  const char stop = 's';
  [[maybe_unused]] const ssize_t written = ::write(stop_pipe_[1], &stop, 1);
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

void TestHttpServer::Answer(const std::string& target, HttpAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[target] = std::move(answer);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::wstring TestHttpServer::WideUrl(const std::string& path) const {
  const std::string url = Url(path);
  return std::wstring(url.begin(), url.end());
}

std::vector<HttpRequest> TestHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TestHttpServer::WaitReadable(int fd) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
  while (true) {
    if (::poll(fds, 2, -1) < 0) return false;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) return true;
  }
}

void TestHttpServer::AcceptLoop() {
  while (WaitReadable(listener_)) {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void TestHttpServer::Serve(int connection) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(connection)) break;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  const HttpRequest request = ParseRequest(head);
  HttpAnswer answer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    const auto found = answers_.find(request.target);
    if (found != answers_.end()) {
      answer = found->second;
    } else {
      answer.status = 404;
      answer.body = "Not Found";
    }
  }
  if (answer.never_answer) {
    WaitReadable(stop_pipe_[0]);  // until the test ends
    ::close(connection);
    return;
  }
  std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                         StatusText(answer.status) + "\r\nConnection: close\r\n";
  if (answer.announce_length) {
    response +=
        "Content-Length: " + std::to_string(answer.announced_length.value_or(answer.body.size())) +
        "\r\n";
  }
  for (const std::string& header : answer.extra_headers) response += header + "\r\n";
  response += "\r\n";
  SendAll(connection, response);
  SendAll(connection, answer.body);
  ::shutdown(connection, SHUT_WR);
  // Let the client read everything before the connection goes away.
  while (WaitReadable(connection) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
  }
  ::close(connection);
}

}  // namespace quorvex::testing
