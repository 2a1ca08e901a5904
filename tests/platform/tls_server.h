#pragma once
// Loopback servers for tests of the HTTP client: an HTTPS server (cpp-httplib) with a
// certificate made for the run and handed to the client through the setting "http_ca_file",
// and a raw TCP server that misbehaves below HTTP (closes at once, or answers garbage).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace tls_test {

// A self-signed certificate for localhost and 127.0.0.1, with its key, in a fresh folder.
struct Certificate {
    std::string folder, certFile, keyFile;

    Certificate() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "veved_tls_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        folder = tmpl;
        certFile = folder + "/cert.pem";
        keyFile = folder + "/key.pem";

        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
        FILE* c = std::fopen(certFile.c_str(), "w");
        FILE* k = std::fopen(keyFile.c_str(), "w");
        bool ok = c && k && PEM_write_X509(c, cert) == 1 &&
                  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (c) std::fclose(c);
        if (k) std::fclose(k);
        X509_free(cert);
        EVP_PKEY_free(key);
        if (!ok) throw std::runtime_error("the test certificate could not be written");
    }
    ~Certificate() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Points the client's certificate check at the certificate while it lives.
class TrustCertificate {
public:
    explicit TrustCertificate(const Certificate& cert) { ::setenv(kVar, cert.certFile.c_str(), 1); }
    ~TrustCertificate() { ::unsetenv(kVar); }

private:
    static constexpr const char* kVar = "VEVED_HTTP_CA_FILE";
};

// An HTTPS server on a free loopback port, its routes set before Start. Handlers that stall
// wait for Release (or the server's end), so stopping never hangs. Stop joins the handlers, so a
// fixture whose handlers read its later members stops the server in TearDown.
class HttpsServer {
public:
    explicit HttpsServer(const Certificate& cert)
        : server_(cert.certFile.c_str(), cert.keyFile.c_str()) {}
    ~HttpsServer() { Stop(); }

    httplib::SSLServer& server() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the test server found no port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Host() const { return "localhost:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "https://" + Host() + path; }

    // For a handler: waits until Release, at most the given time.
    void StallFor(std::chrono::milliseconds most) {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait_for(lock, most, [this] { return release_; });
    }
    // Handlers stall again until the next Release.
    void Hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = false;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A TCP server below HTTP: each connection gets `reply` (nothing for none) and is closed.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("the raw test server could not listen");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                if (!stop_ && !reply_.empty()) {
                    char buf[4096];
                    (void)!::recv(c, buf, sizeof buf, MSG_DONTWAIT);
                    (void)!::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                }
                ::close(c);
            }
        });
    }
    ~RawServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Host() const { return "localhost:" + std::to_string(port_); }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tls_test
