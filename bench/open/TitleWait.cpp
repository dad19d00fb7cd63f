// Starts a program and reports how long it took until a top-level window on
// the X display shows a title holding a given text, and the program's peak
// resident memory up to then.
//
//   title_wait TEXT TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]
//
// Prints "<milliseconds> <peak KiB>" on success; exits 1 on timeout, 2 when
// the program ends first, 3 on a usage or X error. The program runs in a
// process group of its own, which is killed once the title was seen.
//
// It watches the display by events, not by polling: the root window reports
// every window created on it, each new window reports changes of its
// properties, and a title set before the watch began is read at once. Without
// a window manager (a bare Xvfb) the program's top-level windows are children
// of the root; with one they are found one level down.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t* x = nullptr;
xcb_atom_t netWmName = XCB_NONE;
xcb_atom_t utf8String = XCB_NONE;

xcb_atom_t Atom(const char* name) {
    auto cookie = xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

std::string Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    auto cookie = xcb_get_property(x, 0, window, name, type, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
    std::string text;
    if (reply != nullptr && reply->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

bool TitleHolds(xcb_window_t window, const std::string& wanted) {
    return Property(window, netWmName, utf8String).find(wanted) != std::string::npos ||
           Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).find(wanted) != std::string::npos;
}

void Watch(xcb_window_t window, uint32_t events) {
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &events);
}

// Watches a window's title and, for a window manager's frame, its children.
bool WatchTree(xcb_window_t window, const std::string& wanted, int depth) {
    Watch(window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    if (TitleHolds(window, wanted))
        return true;
    if (depth == 0)
        return false;
    auto cookie = xcb_query_tree(x, window);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, cookie, nullptr);
    bool found = false;
    if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = WatchTree(children[i], wanted, depth - 1);
    }
    std::free(tree);
    return found;
}

long PeakKiB(pid_t child) {
    rusage usage{};
    int status = 0;
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TEXT TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 3;
    }
    const std::string wanted = argv[1];
    const double timeout = std::atof(argv[2]);
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "title_wait: no X display\n");
        return 3;
    }
    netWmName = Atom("_NET_WM_NAME");
    utf8String = Atom("UTF8_STRING");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    Watch(root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(x);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    setpgid(child, child);
    // Ends the program's whole group and gives its peak resident memory.
    auto stop = [&] {
        kill(-child, SIGKILL);
        return PeakKiB(child);
    };

    const int fd = xcb_get_file_descriptor(x);
    for (;;) {
        const double waited = std::chrono::duration<double>(Clock::now() - start).count();
        if (waited > timeout) {
            stop();
            std::fprintf(stderr, "title_wait: no title holding \"%s\" after %.0f s\n",
                         wanted.c_str(), timeout);
            return 1;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "title_wait: %s ended before its title showed\n", argv[3]);
            return 2;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            bool found = false;
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                found = WatchTree(created->window, wanted, 1);
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                auto* moved = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
                found = WatchTree(moved->window, wanted, 1);
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (changed->atom == netWmName || changed->atom == XCB_ATOM_WM_NAME)
                    found = TitleHolds(changed->window, wanted);
                break;
            }
            default: break;
            }
            std::free(event);
            if (found) {
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const long peak = stop();
                std::printf("%.1f %ld\n", ms, peak);
                return 0;
            }
        }
        xcb_flush(x);
        if (xcb_connection_has_error(x))
            return 3;
        // Sleep until the display has something to say, at most 5 ms so the
        // timeout and the child's end are noticed.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tick{0, 5000};
        select(fd + 1, &readable, nullptr, nullptr, &tick);
    }
}
