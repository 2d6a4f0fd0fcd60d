#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: one connection at a time, each
// path answered as the test scripted it (status, body, a body cut short, a transfer that stalls
// or takes the whole server down part-way, a slow trickle). Stops by itself when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class HttpTestServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Bytes of the body sent before the transfer ends early (the Content-Length still
        // announces the whole body); npos sends it all.
        size_t send_bytes = std::string::npos;
        enum class After { close, stall, stop_server } after = After::close;
        // A trickle: this many bytes, then the pause.
        size_t chunk_bytes = 64 * 1024;
        std::chrono::milliseconds chunk_pause{0};
    };

    // Listens on the port given, or on a free one.
    explicit HttpTestServer(int port = 0) { start(port); }
    ~HttpTestServer() { stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return _port; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void set(const std::string& path, Response response) {
        std::lock_guard lock(_mutex);
        _responses[path] = std::move(response);
    }
    int requests(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _requests[path];
    }
    bool running() const { return _running.load(); }

    // Starts again (on the same port when given 0 after a stop).
    void start(int port = 0) {
        stop();
        if (port == 0) port = _port;
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 8) != 0) {
            ::close(_listen);
            _listen = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _stopping = false;
        _running = true;
        _thread = std::thread([this] { serve(); });
    }

    void stop() {
        _stopping = true;
        if (_thread.joinable()) _thread.join();
        if (_listen >= 0) ::close(_listen);
        _listen = -1;
        _running = false;
    }

private:
    void serve() {
        // Bounded: a test server never outlives a few minutes.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!_stopping && std::chrono::steady_clock::now() < give_up) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int connection = ::accept(_listen, nullptr, nullptr);
            if (connection < 0) continue;
            const bool stop_server = answer(connection);
            ::close(connection);
            if (stop_server) {
                ::close(_listen);
                _listen = -1;
                break;
            }
        }
        _running = false;
    }

    // True when the response takes the server down.
    bool answer(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return false;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Response response;
        {
            std::lock_guard lock(_mutex);
            ++_requests[path];
            const auto it = _responses.find(path);
            response = it != _responses.end() ? it->second : Response{404, "not found"};
        }
        const std::string head = "HTTP/1.1 " + std::to_string(response.status) + (response.status == 200 ? " OK" : " Error") +
                                 "\r\nContent-Length: " + std::to_string(response.body.size()) +
                                 "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        if (!send_all(connection, head.data(), head.size())) return false;
        const size_t total = std::min(response.send_bytes, response.body.size());
        for (size_t sent = 0; sent < total && !_stopping;) {
            const size_t n = std::min(response.chunk_bytes, total - sent);
            if (!send_all(connection, response.body.data() + sent, n)) return false;
            sent += n;
            if (response.chunk_pause.count() > 0) std::this_thread::sleep_for(response.chunk_pause);
        }
        if (response.send_bytes < response.body.size() && response.after == Response::After::stall)
            while (!_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return response.send_bytes < response.body.size() && response.after == Response::After::stop_server;
    }

    static bool send_all(int connection, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(connection, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    std::mutex _mutex;
    std::map<std::string, Response> _responses;
    std::map<std::string, int> _requests;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _running{false};
    int _listen = -1;
    int _port = 0;
};

}  // namespace test_support
