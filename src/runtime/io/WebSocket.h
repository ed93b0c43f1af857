// A WebSocket client for ws and wss. The server's certificate and host name are always verified.
#pragma once

#include <memory>
#include <string>

#include "runtime/base/Delegate.h"

namespace Runtime {

// Events are raised by Network::Poll, never inside a call, and name their socket. A socket ends with either `closed`
// or `failed`. One that is open stays alive until it has ended, even when its owner has let go of it.
class WebSocket {
public:
    static constexpr int kNormalClosure = 1000;

    static std::shared_ptr<WebSocket> Create(std::string url);
    static const char* CloseStatusName(int code);

    virtual ~WebSocket() = default;

    virtual void Connect() = 0;
    // Queues one binary message. Throws unless the socket has opened.
    virtual void Send(std::string bytes) = 0;
    // Closes once the queued messages have left. Does nothing the second time.
    virtual void Close() = 0;

    Delegate<void(WebSocket&)> opened;
    Delegate<void(WebSocket&, const std::string& text)> textReceived;
    Delegate<void(WebSocket&, const std::string& bytes)> binaryReceived;
    Delegate<void(WebSocket&, const std::string& error)> failed;
    Delegate<void(WebSocket&, int code, const std::string& reason)> closed;
};

}  // namespace Runtime
