// Downloads stream into their file and appear only whole: whatever goes wrong
// (an error status, a body past the cap, an abort, a file that cannot be
// written), nothing partial is left and an older file stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/net/Http.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::Http;
using engine::HttpResponse;

namespace {

// 1048576 bytes, the number that appears in the error texts below.
constexpr std::size_t kMB = std::size_t(1) << 20;

// Five megabytes that are not all alike, so a misplaced chunk shows.
std::string bigBody() {
  std::string s(5 * kMB, '\0');
  // The letter changes every 4093 bytes, so byte 4092 is 'a' and byte 4093 is 'b'. That length
  // does not line up with chunks sized in powers of two, so a swapped or shifted chunk changes the
  // content.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = char('a' + (i / 4093) % 26);
  return s;
}

// Gives each test a server with three kinds of body and an empty folder of its own, so the list of
// files in it shows everything a download left behind.
class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    srv.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(bigBody(), "video/mp4");
    });
    // No announced length: only the bytes as they come can pass the cap.
    srv.server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("video/mp4", [](std::size_t offset, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 's');
        // The offset is the number of bytes sent so far. 48 chunks of 64 KB make exactly 3 MB.
        if (offset >= 3 * kMB) {
          sink.done();
          return true;
        }
        return sink.write(chunk.data(), chunk.size());
      });
    });
    srv.server.Get("/stuck", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("video/mp4", [this](std::size_t offset, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'k');
        // The first chunk goes out at once and the second call blocks, so the client has some
        // bytes but never a whole body. Returning false after the release breaks the answer off.
        if (offset > 0) {
          srv.hold();
          return false;
        }
        return sink.write(chunk.data(), chunk.size());
      });
    });
    srv.start();
  }
  void TearDown() override {
    srv.stop();
    Http::shutdown();
  }

  HttpResponse wait(const engine::HttpRequestPtr& r) {
    // Downloads move on while this thread polls. The limit turns a download that never ends into a
    // failed expectation instead of a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!r->done() && std::chrono::steady_clock::now() < until) Http::pollWait(0.05);
    EXPECT_TRUE(r->done()) << r->url();
    Http::poll();
    return r->response();
  }
  // Lists every name in the folder, so forgotten part files are seen as well as finished ones.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
  }

  testsupport::LoopbackServer srv;
  testsupport::ScratchDir dir;
};

}  // namespace

TEST_F(HttpDownloadTest, AFileFarPastTheTextCapArrivesWholeAndNothingElseIsLeft) {
  const std::string file = dir.file("clip.mp4");
  HttpResponse r = wait(Http::download(srv.url("/big"), file, 8 * kMB));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.body.empty()) << "the body went to the file, not to memory";
  // The size is past the cap for text answers, so the download must have gone by the cap it was
  // given.
  EXPECT_GT(fs::file_size(file), Http::kTextCap);
  EXPECT_EQ(engine::files::readRegular(file).value_or(""), bigBody());
  EXPECT_EQ(files(), std::set<std::string>{"clip.mp4"});

  // Written over the 5 MB file from above; exactly 3 MB afterwards means that nothing of the
  // longer one remains.
  HttpResponse streamed = wait(Http::download(srv.url("/stream"), file, 8 * kMB));
  ASSERT_TRUE(streamed.ok()) << streamed.error;
  EXPECT_EQ(fs::file_size(file), 3 * kMB) << "a new download replaces the file";
}

TEST_F(HttpDownloadTest, AFailedDownloadLeavesNoPartialFileAndTheOlderFileAsItWas) {
  struct Case {
    const char* path;
    std::size_t cap;
    std::string error;
  };
  // No route exists for the last path, so the server itself answers 404. Its cap is generous,
  // which leaves the status as the only reason to fail.
  const Case cases[] = {
      {"/big", 1 * kMB, "response body larger than 1048576 bytes"},     // announced past the cap
      {"/stream", 1 * kMB, "response body larger than 1048576 bytes"},  // passes it while streaming
      {"/missing", 8 * kMB, "HTTP 404"},
  };
  const std::string file = dir.file("clip.mp4");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Removes the older clip of the previous case, so the first download of each case starts with
    // an empty folder.
    fs::remove(file);
    HttpResponse r = wait(Http::download(srv.url(c.path), file, c.cap));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(files().empty());

    { std::ofstream(file) << "older clip"; }
    // The same failure again, now with an older file in place. The error was checked above, so
    // only the folder matters here.
    wait(Http::download(srv.url(c.path), file, c.cap));
    EXPECT_EQ(engine::files::readRegular(file).value_or(""), "older clip");
    EXPECT_EQ(files(), std::set<std::string>{"clip.mp4"});
  }
}

TEST_F(HttpDownloadTest, AnAbortedDownloadRemovesWhatItHadWritten) {
  auto r = Http::download(srv.url("/stuck"), dir.file("clip.mp4"), 8 * kMB);
  // True once a part file has bytes on disk. Aborting earlier could pass without there being
  // anything to remove.
  auto written = [&] {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().string().ends_with(".part") && e.file_size() > 0) return true;
    return false;
  };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!written() && std::chrono::steady_clock::now() < until) Http::pollWait(0.02);
  ASSERT_TRUE(written()) << "the part file, while the body comes in";
  // The part file is the only one: the final name does not appear until the body is complete.
  EXPECT_EQ(files().size(), 1u);
  // The server is held in its second chunk, so the request can end only through the abort.
  r->abort();
  EXPECT_EQ(wait(r).error, "aborted");
  EXPECT_TRUE(files().empty());
}

TEST_F(HttpDownloadTest, AFileThatCannotBeWrittenIsAnError) {
  // The parent folder does not exist, and the download is not expected to create it.
  const std::string file = dir.file("no-such-folder/clip.mp4");
  HttpResponse r = wait(Http::download(srv.url("/big"), file, 8 * kMB));
  EXPECT_FALSE(r.ok());
  // Only the beginning is compared, which leaves room for a reason after the path.
  EXPECT_TRUE(r.error.starts_with("cannot write " + file)) << r.error;
  EXPECT_TRUE(files().empty());
}
