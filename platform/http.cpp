/*
 * Runs HTTP transfers on one process-wide curl multi handle that advances only inside Poll. Start
 * builds a State around an easy handle and adds it to the multi handle; Poll drives all transfers
 * and passes each ended one to its own State's Finish, so polling one request can complete others.
 * curl holds pointers into the State, which therefore lives on the heap and stays put when a
 * Request is moved. The shared handle and its count have no lock, so requests belong on one
 * thread.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/settings.h"

namespace platform::Http {

namespace {

struct Multi {
    CURLM* handle = nullptr;
    size_t running = 0;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
};

Multi& TheMulti() {
    static Multi multi;
    return multi;
}

long Milliseconds(double seconds) {
    // The negated test catches NaN as well as zero and negatives. The result is never 0, which
    // curl would take as no limit or as its own default; 0.0004 seconds rounds up to 1 ms, and
    // anything above a day is cut to a day, which keeps the conversion in range.
    if (!(seconds > 0)) return 1;
    return seconds > 86400 ? 86'400'000L : std::max(1L, long(std::ceil(seconds * 1000)));
}

}  // namespace

struct Request::State {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // True from a successful add until Finish or the destructor removes the handle; each change
    // goes with one step of Multi::running, so the count stays exact.
    bool inMulti = false;
    bool done = false;
    bool tooLong = false;
    size_t maxReplyBytes = 0;
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Reply reply;

    // The easy handle must leave the multi handle before its cleanup, and the header list is freed
    // only after the handle that refers to it. Parts that were never set up are null and do no
    // harm.
    ~State() {
        if (inMulti) {
            curl_multi_remove_handle(TheMulti().handle, easy);
            --TheMulti().running;
        }
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void Fail(std::string why) {
        done = true;
        reply.error = std::move(why);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* s = static_cast<State*>(user);
        const size_t n = size * count;
        // A body of exactly maxReplyBytes still passes; the piece that would exceed it is dropped
        // whole, and the earlier pieces stay in the reply.
        if (s->reply.body.size() + n > s->maxReplyBytes) {
            s->tooLong = true;
            return 0;  // ends the transfer with a write error
        }
        s->reply.body.append(data, n);
        return n;
    }

    void Finish(CURLcode code) {
        curl_multi_remove_handle(TheMulti().handle, easy);
        inMulti = false;
        --TheMulti().running;
        done = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        // Tested first because curl reports the stop from Write only as a general write error.
        if (tooLong) {
            reply.error = "the reply is longer than " + std::to_string(maxReplyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // curl may leave the buffer empty, in which case the general text for the code is
            // used.
            reply.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
            while (!reply.error.empty() &&
                   (reply.error.back() == '\n' || reply.error.back() == ' '))
                reply.error.pop_back();
        } else if (reply.status < 200 || reply.status > 299) {
            reply.error = "HTTP status " + std::to_string(reply.status);
        }
    }
};

namespace {

// Never returns null: a failed set-up gives a State already marked done, so the caller meets the
// error through Poll and Result like any other.
std::unique_ptr<Request::State> Start(const std::string& url, const Options& options,
                                      const std::string* postBody) {
    auto s = std::make_unique<Request::State>();
    Multi& multi = TheMulti();
    s->easy = multi.handle ? curl_easy_init() : nullptr;
    if (!s->easy) {
        s->Fail("the HTTP client could not be set up");
        return s;
    }
    CURL* e = s->easy;
    s->maxReplyBytes = options.maxReplyBytes;
    // Poll uses this pointer to get from a finished easy handle back to its State.
    curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A few requests a run: nothing is gained by keeping connections open between them.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The first address may be plain http, but a redirect is followed only to https.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl copies this string, so ca may go out of scope right after the call.
    if (auto ca = Settings::Find("http_ca_file"); ca && !ca->empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, ca->c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "veved/1.0");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::State::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
    if (postBody) {
        // CURLOPT_POSTFIELDS keeps only the pointer, so the body needs a copy that lasts as long
        // as the transfer. Its size is given separately, so zero bytes inside the body do not cut
        // it short.
        s->postBody = *postBody;
        s->headers = curl_slist_append(nullptr, "Content-Type: application/json");
        // No "Expect: 100-continue" round trip for larger bodies.
        s->headers = curl_slist_append(s->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, s->headers);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s->postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(s->postBody.size()));
    }
    if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK) {
        s->Fail("the address is not one the HTTP client takes");
        return s;
    }
    if (curl_multi_add_handle(multi.handle, e) != CURLM_OK) {
        s->Fail("the HTTP client could not start the request");
        return s;
    }
    s->inMulti = true;
    ++multi.running;
    return s;
}

}  // namespace

// The special members are defined here because unique_ptr can destroy a State only where the type
// is complete.
Request::Request() = default;
Request::Request(std::unique_ptr<State> state) : state_(std::move(state)) {}
Request::Request(Request&&) noexcept = default;
Request& Request::operator=(Request&&) noexcept = default;
Request::~Request() = default;

Request Request::Get(const std::string& url, const Options& options) {
    return Request(Start(url, options, nullptr));
}

Request Request::PostJson(const std::string& url, std::string body, const Options& options) {
    return Request(Start(url, options, &body));
}

bool Request::Poll() {
    if (!state_) return true;
    if (state_->done) return true;
    Multi& multi = TheMulti();
    int still = 0;
    curl_multi_perform(multi.handle, &still);
    int left = 0;
    // Drains every waiting message, not just this request's; another request finished here answers
    // true at its next Poll without further work.
    while (CURLMsg* msg = curl_multi_info_read(multi.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        // Read the result before Finish removes the handle (and with it the message).
        CURLcode code = msg->data.result;
        if (owner) reinterpret_cast<State*>(owner)->Finish(code);
    }
    return state_->done;
}

bool Request::Done() const { return !state_ || state_->done; }

const Reply& Request::Result() const {
    static const Reply none{0, {}, "no request"};
    // A default-constructed or moved-from Request has no State and gets the shared "no request"
    // reply.
    return state_ ? state_->reply : none;
}

size_t Running() { return TheMulti().running; }

}  // namespace platform::Http
