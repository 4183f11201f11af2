// One HTTP transfer on curl's easy handle: its options, the answer's headers
// and body read within their caps, a download streamed into its part file,
// and the response made from the outcome.
#include "engine/net/HttpTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Transfer = HttpRequest::Transfer;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Returning less than was given stops the transfer (CURLE_WRITE_ERROR).
size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * n;
  if (t->maxBody == Http::kHeadersOnly) {
    if (bytes == 0) return 0;
    t->stop = Transfer::Stop::HeadersRead;
    return 0;
  }
  if (bytes > t->maxBody - std::min(t->maxBody, t->bodyBytes)) {
    t->stop = Transfer::Stop::BodyTooLarge;
    return 0;
  }
  t->bodyBytes += bytes;
  if (!t->sink) {
    t->response.body.append(data, bytes);
    return bytes;
  }
  // Only a successful answer's body goes into the file; an error page is
  // read (within the cap) and dropped.
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300 && std::fwrite(data, 1, bytes, t->sink) != bytes) {
    t->writeError = std::strerror(errno);
    t->stop = Transfer::Stop::WriteFailed;
    return 0;
  }
  return bytes;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->headerBytes += size * n;
  if (t->headerBytes > Http::kHeadersCap) {
    t->stop = Transfer::Stop::HeadersTooLarge;
    return 0;
  }
  std::string_view line(data, size * n);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim 100): only the
    // final response's headers count.
    t->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t->response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                     std::string(trim(line.substr(colon + 1))));
  }
  return size * n;
}

// A header name or value with a line break would let a caller's text smuggle
// extra headers or a second request into the stream.
bool safeHeaderText(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

// Fills t.response from the transfer's outcome.
void concludeResponse(Transfer& t, CURLcode code) {
  HttpResponse& r = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  long headerBytes = 0;
  curl_off_t bodyBytes = 0;
  curl_easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &headerBytes);
  curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
  r.requestSent = headerBytes > 0 && bodyBytes >= curl_off_t(t.postBody.size());
  if (t.stop == Transfer::Stop::HeadersRead && code == CURLE_WRITE_ERROR) {
    // Stopped on purpose at the first byte of the body: the answer is whole.
    code = CURLE_OK;
  } else if (t.stop == Transfer::Stop::BodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.networkError = true;
    r.error = "response body larger than " + std::to_string(t.maxBody) + " bytes";
    r.body.clear();
    return;
  } else if (t.stop == Transfer::Stop::WriteFailed) {
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + t.writeError;
    return;
  } else if (t.stop == Transfer::Stop::HeadersTooLarge) {
    r.networkError = true;
    r.error = "response headers larger than " + std::to_string(Http::kHeadersCap) + " bytes";
    r.headers.clear();
    r.body.clear();
    return;
  }
  if (code != CURLE_OK) {
    r.networkError = true;
    std::string detail = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    r.error = code == CURLE_OPERATION_TIMEDOUT ? "timed out: " + detail : detail;
    r.body.clear();  // a cut-off body is no answer
  } else if (status >= 400) {
    r.error = "HTTP " + std::to_string(status);
  }
}

// A whole, successful download moves into place; anything else is dropped.
void settleFile(Transfer& t) {
  if (t.partFile.empty()) return;
  HttpResponse& r = t.response;
  const bool closed = std::fclose(t.sink) == 0;
  t.sink = nullptr;
  if (r.ok() && !closed) {
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + std::strerror(errno);
  }
  if (r.ok()) {
    std::error_code ec;
    std::filesystem::rename(t.partFile, t.file, ec);
    if (!ec) {
      t.partFile.clear();
      return;
    }
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + ec.message();
  }
  t.discardPart();
}

}  // namespace

namespace detail {

bool configureTransfer(Transfer& t, const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                       const std::string* contentType, std::size_t maxBody) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  t.timeoutSeconds = timeoutSeconds;
  t.maxBody = maxBody;
  // An announced length past the cap is refused before any of it arrives.
  if (maxBody != Http::kHeadersOnly) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
  long timeoutMs = timeoutSeconds > 0 ? std::max(1L, std::lround(timeoutSeconds * 1000.0)) : 0L;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

  auto addHeader = [&](const std::string& name, const std::string& value) {
    if (!safeHeaderText(name) || !safeHeaderText(value) || name.empty()) {
      log::warning("http: header with a line break or no name left out of the request to " + url);
      return;
    }
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  };
  if (contentType) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
    addHeader("Content-Type", *contentType);
    // No "Expect: 100-continue" round trip before the body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
  }
  for (const auto& [name, value] : headers) addHeader(name, value);
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  return true;
}

void concludeTransfer(Transfer& t, CURLcode code) {
  concludeResponse(t, code);
  settleFile(t);
}

std::string downloadPartName(const std::string& file) {
  static std::atomic<unsigned> count{0};
  return file + "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part";
}

}  // namespace detail

}  // namespace engine
