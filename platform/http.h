#pragma once
// A small HTTP client that never blocks: a request is started, then polled once a frame until
// it has ended, on libcurl's multi interface (no threads of our own). Certificates are always
// checked, against the system's authorities or the PEM file of the setting "http_ca_file".
// Every request has a time-out; a failure is a value (Reply::error), never an exception.
//
//   auto request = platform::Http::Request::PostJson(url, body);
//   while (!request.Poll()) co_await engine::Wait::NextFrame();
//   if (request.Result().ok()) Use(request.Result().body);
#include <cstddef>
#include <memory>
#include <string>

namespace platform::Http {

struct Options {
    double timeoutSeconds = 30;  // the whole request, from its start
    double connectTimeoutSeconds = 10;
    size_t maxReplyBytes = size_t(1) << 20;  // a longer reply is a failure
};

struct Reply {
    long status = 0;    // the HTTP status; 0 when none arrived
    std::string body;   // the reply as it came (kept for a failed status too)
    std::string error;  // empty when the request ended with a 2xx status
    bool ok() const { return error.empty(); }
};

class Request {
public:
    static Request Get(const std::string& url, const Options& options = {});
    // Header "Content-Type: application/json", the body as it is.
    static Request PostJson(const std::string& url, std::string body, const Options& options = {});

    Request();  // no request: Poll answers true with the error "no request"
    Request(Request&&) noexcept;
    Request& operator=(Request&&) noexcept;
    ~Request();  // abandons a request still running

    // Moves every running request on without waiting; true once this one has ended.
    bool Poll();
    bool Done() const;
    // The outcome, once Done.
    const Reply& Result() const;

    struct State;  // the transfer, private to http.cpp

private:
    explicit Request(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Requests started and not yet ended or abandoned.
size_t Running();

}  // namespace platform::Http
