#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/timeserver/EventLoop.h"
#include "tools/timeserver/RequestParser.h"
#include "tools/timeserver/TimeReply.h"

namespace glim::timeserver {

// One client connection: take requests as their bytes come, answer each, again while the client
// keeps the connection alive. The loop says when the socket is readable (edge-triggered); the
// replies to what one read brought go out in one send. Every wait has a deadline of one idle
// timeout, so a silent or trickling client costs a socket and a few hundred bytes for at most
// that long, never a thread.
class HttpSession final : public Expirable {
public:
    explicit HttpSession(EventLoop& loop) : loop_(loop) {}
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Takes the accepted, non-blocking socket, registered with the loop already.
    void start(int fd);
    // From epoll: what the socket is ready for.
    void onEvents(std::uint32_t events);
    // Reads on after a turn that left bytes unread.
    void readMore();
    // Sends the replies queued in this turn, then closes if they were the last.
    void flushQueued();
    bool open() const { return fd_ >= 0; }

    void expire() override;
    bool idle() const override;

private:
    // What happens once the replies so far are out.
    enum class After : std::uint8_t { Read, Close, Linger };

    void readAll(bool peerClosing);
    // Parses what came; false once the connection takes no more requests.
    bool take(std::string_view bytes);
    bool parse(std::string_view& data);
    void onEndOfStream();
    void newRequest(bool resetDeadline);
    void answer(Reply reply, bool headOnly, Connection connection);
    void answerRequest();
    // Sends what is queued; false when the session closed.
    bool flush();
    void queueFlush();
    void settle();
    void lingerClose();
    void close();

    EventLoop& loop_;
    int fd_ = -1;
    std::optional<RequestParser> parser_;
    // Bytes of a request not taken whole yet (usually none: requests are parsed where they were read).
    std::string in_;
    std::string out_;
    std::size_t outSent_ = 0;
    After after_ = After::Read;
    bool continueSent_ = false;
    bool lingering_ = false;
    // The socket would not take all of out_: wait for room before reading on.
    bool blocked_ = false;
    bool unreadBytes_ = false;
    bool peerClosing_ = false;
    bool flushQueued_ = false;
};

} // namespace glim::timeserver
