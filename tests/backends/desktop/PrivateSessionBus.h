#pragma once
// A private D-Bus session bus for one test, with python3-dbusmock's notification daemon on it,
// and the Notify calls that daemon received read back over the bus. Nothing of the machine's
// own session is touched: the bus has its own socket in a temporary folder and starts no
// services of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace glim::testing {

// One Notify call as the daemon got it.
struct NotifyCall {
    std::string appName;
    std::uint32_t replacesId = 0;
    std::string appIcon;
    std::string summary;
    std::string body;
    // String hints as they are, byte hints as their number.
    std::map<std::string, std::string> hints;
    std::int32_t expireTimeout = 0;
};

class PrivateSessionBus {
public:
    // Empty when the tools are there; otherwise what is missing, for GTEST_SKIP.
    static std::string missingTools() {
        if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0)
            return "dbus-daemon is not installed (Debian package dbus-daemon)";
        if (python().empty()) return "python3-dbusmock is not installed";
        return {};
    }

    // Debian's python3-dbusmock is for the system's interpreter, which a python3 earlier on the
    // PATH (a virtual environment, pyenv) may hide.
    static std::string python() {
        for (const char* candidate : {"/usr/bin/python3", "python3"}) {
            const std::string check = std::string(candidate) + " -c 'import dbusmock' >/dev/null 2>&1";
            if (std::system(check.c_str()) == 0) return candidate;
        }
        return {};
    }

    PrivateSessionBus() {
        address_ = "unix:path=" + (folder_ / "bus").string();
        const auto config = folder_ / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>" + address_ + "</listen>"
                                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        busPid_ = spawn({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile"});
    }
    ~PrivateSessionBus() {
        if (bus_) sd_bus_flush_close_unref(bus_);
        stop(daemonPid_);
        stop(busPid_);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    [[nodiscard]] const std::string& address() const { return address_; }

    // Waits (bounded) until the bus takes connections.
    [[nodiscard]] bool ready() {
        for (int i = 0; i < 400 && !bus_; ++i) {
            sd_bus* bus = nullptr;
            if (sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, address_.c_str()) >= 0 &&
                sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0) {
                bus_ = bus;
                break;
            }
            if (bus) sd_bus_unref(bus);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return bus_ != nullptr;
    }

    // Starts the mock notification daemon and waits (bounded) until it owns its name.
    [[nodiscard]] bool startNotificationDaemon() {
        if (!ready()) return false;
        daemonPid_ = spawn({python(), "-m", "dbusmock", "--template", "notification_daemon"});
        for (int i = 0; i < 600; ++i) {
            int owned = 0;
            sd_bus_message* reply = nullptr;
            if (sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "NameHasOwner", nullptr, &reply, "s", "org.freedesktop.Notifications") >= 0)
                sd_bus_message_read(reply, "b", &owned);
            sd_bus_message_unref(reply);
            if (owned) return true;
            int status = 0;
            if (daemonPid_ <= 0 || waitpid(daemonPid_, &status, WNOHANG) == daemonPid_) {
                daemonPid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Every Notify call the mock daemon received, in order.
    [[nodiscard]] std::vector<NotifyCall> notifyCalls() {
        std::vector<NotifyCall> calls;
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int r = sd_bus_call_method(bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                         "org.freedesktop.DBus.Mock", "GetMethodCalls", &error, &reply, "s", "Notify");
        EXPECT_GE(r, 0) << (error.message ? error.message : "GetMethodCalls failed");
        sd_bus_error_free(&error);
        if (r < 0) return calls;
        sd_bus_message_enter_container(reply, 'a', "(tav)");
        while (sd_bus_message_enter_container(reply, 'r', "tav") > 0) {
            std::uint64_t when = 0;
            sd_bus_message_read(reply, "t", &when);
            sd_bus_message_enter_container(reply, 'a', "v");
            NotifyCall call;
            call.appName = readString(reply);
            call.replacesId = static_cast<std::uint32_t>(readNumber(reply));
            call.appIcon = readString(reply);
            call.summary = readString(reply);
            call.body = readString(reply);
            sd_bus_message_skip(reply, "v");  // actions
            readHints(reply, call.hints);
            call.expireTimeout = static_cast<std::int32_t>(readNumber(reply));
            sd_bus_message_exit_container(reply);
            sd_bus_message_exit_container(reply);
            calls.push_back(std::move(call));
        }
        sd_bus_message_unref(reply);
        return calls;
    }

private:
    // Runs a program with this environment, but on the private bus.
    pid_t spawn(const std::vector<std::string>& args) const {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) variables.emplace_back(*e);
        variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + address_);
        std::vector<char*> envp;
        for (auto& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        // Their chatter goes to a file in the bus's folder, not into the test's output.
        const std::string log = (folder_ / "daemons.log").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        return failed ? -1 : pid;
    }
    static void stop(pid_t pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    // A variant's contents: the next one must hold the type asked for.
    static std::string readString(sd_bus_message* m) {
        const char* text = "";
        sd_bus_message_enter_container(m, 'v', "s");
        sd_bus_message_read(m, "s", &text);
        std::string out = text ? text : "";
        sd_bus_message_exit_container(m);
        return out;
    }
    static std::int64_t readNumber(sd_bus_message* m) {
        const char* contents = nullptr;
        char type = 0;
        sd_bus_message_peek_type(m, &type, &contents);
        std::int64_t value = 0;
        sd_bus_message_enter_container(m, 'v', contents);
        if (contents && contents[0] == 'u') {
            std::uint32_t u = 0;
            sd_bus_message_read(m, "u", &u);
            value = u;
        } else if (contents && contents[0] == 'i') {
            std::int32_t i = 0;
            sd_bus_message_read(m, "i", &i);
            value = i;
        } else if (contents && contents[0] == 'y') {
            std::uint8_t y = 0;
            sd_bus_message_read(m, "y", &y);
            value = y;
        } else {
            sd_bus_message_skip(m, contents);
        }
        sd_bus_message_exit_container(m);
        return value;
    }
    static void readHints(sd_bus_message* m, std::map<std::string, std::string>& hints) {
        sd_bus_message_enter_container(m, 'v', "a{sv}");
        sd_bus_message_enter_container(m, 'a', "{sv}");
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = "";
            sd_bus_message_read(m, "s", &key);
            const std::string name = key;
            const char* contents = nullptr;
            char type = 0;
            sd_bus_message_peek_type(m, &type, &contents);
            if (contents && std::string(contents) == "s") hints[name] = readString(m);
            else hints[name] = std::to_string(readNumber(m));
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        sd_bus_message_exit_container(m);
    }

    // Short: the bus's socket is in it, and a socket's path has a length limit.
    TempFolder folder_{"bus"};
    std::string address_;
    pid_t busPid_ = -1;
    pid_t daemonPid_ = -1;
    sd_bus* bus_ = nullptr;
};

} // namespace glim::testing
