#pragma once
// A connection to the X server of our own, read on the user-interface
// thread through its event loop, so that Qt's event handling is left alone.
// Without an X server (offscreen, Wayland) there is no connection and no
// event ever arrives.

#include <functional>
#include <memory>

// Xlib's own names, declared without its header: its macros (None, Bool,
// Status…) must come after every Qt header of the file that includes this.
struct _XDisplay;
union _XEvent;
class QSocketNotifier;

namespace platform::detail {

class XConnection {
public:
    using Handler = std::function<void(_XEvent& event)>;
    explicit XConnection(Handler onEvent);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Null without an X server.
    _XDisplay* display() const { return display_; }
    // Hands every event that has arrived to the handler. Xlib may queue
    // events while it waits for a reply, which the socket would not announce
    // again, so this runs after each request that waits for one, too.
    void Drain();

private:
    Handler onEvent_;
    _XDisplay* display_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform::detail
