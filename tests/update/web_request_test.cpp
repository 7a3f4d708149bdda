// The web client against a real HTTP server on 127.0.0.1: the request it sends, the
// progress of a download, and servers that send too much or nothing at all.
#include "update/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/temp_home.h"
#include "update/test_http_server.h"

namespace quorvex {
namespace {

using testing::HttpAnswer;
using testing::TestHttpServer;

// Transfers that stall end after one second, so the time-out cases stay short.
WebRequestOptions QuickOptions() {
  WebRequestOptions options;
  options.connect_timeout = std::chrono::seconds(2);
  options.stall_timeout = std::chrono::seconds(1);
  options.text_timeout = std::chrono::seconds(5);
  return options;
}

class WebRequestTest : public ::testing::Test {
 protected:
  // Downloads `target` into the temporary folder and records the progress posted.
  DownloadResult Download(const std::string& target, const WebRequestOptions& options) {
    return DownloadFile(server_.WideUrl(target), File(), poster_, options);
  }
  std::filesystem::path File() const { return folder_.Path() / "package.zip"; }

  // The proxy variables of the machine running the tests must not reach 127.0.0.1.
  testing::ScopedEnv no_proxy_{"no_proxy", "127.0.0.1,localhost"};
  TestHttpServer server_;
  testing::TempDir folder_;
  std::vector<int> progress_;
  ProgressPoster poster_{[this](int percent) { progress_.push_back(percent); }};
};

TEST_F(WebRequestTest, FetchTextSendsTheClientsHeaders) {
  server_.Answer("/updates/version", testing::Body("1.0.4.0"));
  const FetchTextResult result = FetchText(server_.WideUrl("/updates/version"), QuickOptions());
  ASSERT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(result.text, L"1.0.4.0");
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& headers = requests[0].headers;
  EXPECT_EQ(headers.at("user-agent"), "IIC2.0/PC 5.5.0000");
  EXPECT_EQ(headers.at("accept"), "*/*");
  EXPECT_EQ(headers.at("cache-control"), "no-cache");
  EXPECT_EQ(headers.at("pragma"), "no-cache");
}

TEST_F(WebRequestTest, FetchTextDecodesUtf8) {
  server_.Answer("/t", testing::Body("v\xC3\xA9rsion \xE7\x89\x88"));
  const FetchTextResult result = FetchText(server_.WideUrl("/t"), QuickOptions());
  ASSERT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(result.text, L"v\u00E9rsion \u7248");
}

TEST_F(WebRequestTest, FetchTextFailures) {
  server_.Answer("/error", testing::ErrorAnswer(500, "1.0.9.0"));
  server_.Answer("/big", testing::Body(std::string(100, '1')));
  WebRequestOptions small = QuickOptions();
  small.max_text_size = 64;
  struct Case {
    const char* name;
    std::wstring url;
    WebRequestOptions options;
    const char* reason_part;
  };
  const Case cases[] = {
      {"an error page is not a document", server_.WideUrl("/error"), QuickOptions(), "500"},
      {"a missing document", server_.WideUrl("/missing"), QuickOptions(), "404"},
      {"larger than the limit", server_.WideUrl("/big"), small, "larger than 64 bytes"},
      {"a scheme other than http(s)", L"file:///etc/hostname", QuickOptions(), ""},
      {"nobody listening", L"http://127.0.0.1:1/version", QuickOptions(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FetchTextResult result = FetchText(c.url, c.options);
    EXPECT_EQ(result.status, WebStatus::kRequestFailed);
    EXPECT_TRUE(result.text.empty());
    EXPECT_NE(result.reason.find(c.reason_part), std::string::npos) << result.reason;
  }
}

TEST_F(WebRequestTest, FetchTextGoesThroughTheProxyOfTheEnvironment) {
  // The test server plays the proxy: it sees the absolute address.
  testing::ScopedEnv proxy("http_proxy", server_.Url(""));
  testing::ScopedEnv no_proxy("no_proxy", std::nullopt);
  testing::ScopedEnv upper_no_proxy("NO_PROXY", std::nullopt);
  server_.Answer("http://quorvex.invalid/updates/version", testing::Body("1.0.4.0"));
  const FetchTextResult result =
      FetchText(L"http://quorvex.invalid/updates/version", QuickOptions());
  ASSERT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(result.text, L"1.0.4.0");
}

TEST_F(WebRequestTest, DownloadProgressSteps) {
  struct Case {
    const char* name;
    HttpAnswer answer;
    std::vector<int> progress;
  };
  const Case cases[] = {
      {"no announced length",
       testing::BodyWithoutLength(std::string(30720, 'z')),
       {0, 2, 8, 10, 100}},
      {"30720 bytes announced: three blocks",
       testing::Body(std::string(30720, 'z')),
       {0, 2, 8, 10, 40, 70, 100}},
      {"a shorter last block never shows more than 100",
       testing::Body(std::string(15000, 'z')),
       {0, 2, 8, 10, 100}},
      {"less than one block", testing::Body("tiny"), {0, 2, 8, 10, 100}},
      {"empty body", testing::Body(""), {0, 2, 8, 10, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Answer("/p", c.answer);
    progress_.clear();
    ProgressPoster fresh([this](int percent) { progress_.push_back(percent); });
    const DownloadResult result =
        DownloadFile(server_.WideUrl("/p"), File(), fresh, QuickOptions());
    ASSERT_TRUE(result.Ok()) << result.reason;
    EXPECT_EQ(progress_, c.progress);
    EXPECT_EQ(testing::ReadFile(File()), c.answer.body);
    EXPECT_EQ(result.bytes, c.answer.body.size());
  }
}

TEST_F(WebRequestTest, DownloadFollowsRedirectsAndStoresOnlyTheFinalBody) {
  testing::HttpAnswer moved = testing::ErrorAnswer(302, "moved elsewhere");
  moved.extra_headers = {"Location: " + server_.Url("/mirror/package.zip")};
  server_.Answer("/package.zip", moved);
  server_.Answer("/mirror/package.zip", testing::Body(std::string(20480, 'p')));
  const DownloadResult result = Download("/package.zip", QuickOptions());
  ASSERT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(testing::ReadFile(File()), std::string(20480, 'p'));
  EXPECT_EQ(progress_, (std::vector<int>{0, 2, 8, 10, 55, 100}));

  testing::HttpAnswer nowhere = testing::ErrorAnswer(302, "no location");
  server_.Answer("/nowhere.zip", nowhere);
  const DownloadResult unfollowed = Download("/nowhere.zip", QuickOptions());
  EXPECT_EQ(unfollowed.reason, "the server answered with HTTP 302");
}

TEST_F(WebRequestTest, ProgressIsPostedOnlyWhenItChanges) {
  server_.Answer("/p", testing::Body("x"));
  ASSERT_TRUE(Download("/p", QuickOptions()).Ok());
  ASSERT_TRUE(Download("/p", QuickOptions()).Ok());
  // The second download starts from the 100 of the first: 0 is new again, 100 too.
  EXPECT_EQ(progress_, (std::vector<int>{0, 2, 8, 10, 100, 0, 2, 8, 10, 100}));
}

TEST_F(WebRequestTest, ReplacesAnOldFileOnlyOnceTheServerAnswered) {
  testing::WriteFile(File(), "old package");
  server_.Answer("/new", testing::Body("new package"));
  ASSERT_TRUE(Download("/new", QuickOptions()).Ok());
  EXPECT_EQ(testing::ReadFile(File()), "new package");

  testing::WriteFile(File(), "old package");
  EXPECT_FALSE(Download("/missing", QuickOptions()).Ok());
  EXPECT_EQ(testing::ReadFile(File()), "old package");
}

TEST_F(WebRequestTest, DownloadFailures) {
  WebRequestOptions small_limit = QuickOptions();
  small_limit.max_unannounced_size = 20000;
  struct Case {
    const char* name;
    HttpAnswer answer;
    WebRequestOptions options;
    const char* reason_part;
    uint64_t max_stored;
  };
  const Case cases[] = {
      {"more than announced", testing::BodyAnnouncing(std::string(50000, 'm'), 30720),
       QuickOptions(), "more than the 30720 bytes it announced", 30720},
      {"unannounced body beyond the limit", testing::BodyWithoutLength(std::string(50000, 'u')),
       small_limit, "length was not announced", 20000},
      {"less than announced", testing::BodyAnnouncing(std::string(1000, 'l'), 30720),
       QuickOptions(), "after 1000 of 30720 bytes", 1000},
      {"an error answer", testing::ErrorAnswer(404, "Not Found"), QuickOptions(), "404", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(File());
    server_.Answer("/f", c.answer);
    const DownloadResult result = Download("/f", c.options);
    EXPECT_EQ(result.status, WebStatus::kRequestFailed);
    EXPECT_NE(result.reason.find(c.reason_part), std::string::npos) << result.reason;
    EXPECT_LE(result.bytes, c.max_stored);
    std::error_code no_file;
    const auto size = std::filesystem::file_size(File(), no_file);
    EXPECT_LE(no_file ? 0 : size, c.max_stored);
    EXPECT_NE(progress_.back(), 100);
  }
}

TEST_F(WebRequestTest, AServerThatNeverAnswersEndsByTheTimeOut) {
  server_.Answer("/silent", testing::NeverAnswers());
  const DownloadResult download = Download("/silent", QuickOptions());
  const FetchTextResult text = FetchText(server_.WideUrl("/silent"), QuickOptions());
  EXPECT_EQ(download.status, WebStatus::kRequestFailed);
  EXPECT_EQ(text.status, WebStatus::kRequestFailed);
  EXPECT_FALSE(download.reason.empty());
  EXPECT_EQ(progress_, (std::vector<int>{0, 2}));
}

TEST_F(WebRequestTest, AStopRequestEndsTheTransfer) {
  server_.Answer("/silent", testing::NeverAnswers());
  std::atomic<bool> stop{true};
  WebRequestOptions options = QuickOptions();
  options.stall_timeout = std::chrono::seconds(60);
  options.stop = &stop;
  const DownloadResult result = Download("/silent", options);
  EXPECT_EQ(result.reason, "the transfer was stopped");
}

}  // namespace
}  // namespace quorvex
