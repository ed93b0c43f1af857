// A web server on loopback that gives whatever answer the test has set, and notes what it was asked.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "runtime/io/Network.h"
#include "support/Testing.h"

namespace Testing {

// It runs inside Serve, on the test's own thread, so the network must not be in lockstep.
class WebServer {
public:
    WebServer() {
        socklen_t size = sizeof address_;
        auto* address = reinterpret_cast<sockaddr*>(&address_);
        if (bind(listener_, address, size) != 0 || listen(listener_, 8) != 0) throw std::runtime_error("Cannot listen");
        getsockname(listener_, address, &size);
    }
    WebServer(const WebServer&) = delete;
    ~WebServer() { close(listener_); }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(ntohs(address_.sin_port)) + path;
    }

    // Answers the next request, lets the client take the answer in, and returns the request.
    std::string Serve(int code, const std::string& body, const std::string& headers = "") {
        Await(listener_);
        const int connection = accept(listener_, nullptr, nullptr);
        Await(connection);
        std::string request(4096, '\0');
        request.resize(std::max<ssize_t>(0, recv(connection, request.data(), request.size(), 0)));

        const std::string answer = "HTTP/1.1 " + std::to_string(code) + " Status\r\n" + headers +
                                   "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(connection);
        Runtime::Network::Settle(std::chrono::seconds(10));
        RunFrames();
        return request;
    }

private:
    // The client only moves while it is polled.
    static void Await(int socket) {
        pollfd watch{socket, POLLIN, 0};
        for (int tries = 0; poll(&watch, 1, 1) == 0; ++tries) {
            if (tries == 10000) throw std::runtime_error("No request came");
            Runtime::Network::Poll();
        }
    }

    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address_{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
};

}  // namespace Testing
