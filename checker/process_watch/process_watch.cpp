/*
 * Answers questions about a live process from its text files under /proc, and from its memory
 * where a system call's arguments are pointers. The helpers read a file, cut it into words and
 * pick fields by position; the public functions build on them. To tell whether a process waits on
 * a terminal, the state must first be asleep, then the call and its arguments are parsed, then its
 * descriptors are matched against the device. Each answer is read afresh, so two taken in turn may
 * describe different moments.
 */
#include "checker/process_watch/process_watch.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace process_watch {

namespace {

std::string proc(pid_t process, const char* what) { return "/proc/" + std::to_string(process) + "/" + what; }

// A small /proc file whole ("" once the process has gone): one read, no stream.
std::string read_file(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(file, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    close(file);
    return text;
}

// The words of a text between blanks and line ends (no stream: the
// keeper, linked statically, starts without the locale's set-up).
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \n\t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \n\t", start), text.size());
        // Each word is copied out, so the result outlives the text; children_of relies on this
        // when it passes in a temporary.
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The fields of /proc/PID/stat after the name in parentheses (which may
// hold blanks): [0] is the state, the third field of the file.
std::vector<std::string> stat_fields(pid_t process) {
    const std::string line = read_file(proc(process, "stat"));
    // The last parenthesis is sought because the name may hold one itself: in "7 (a) b) S 1" the
    // fields start at S. Field n of the file is then at index n - 3, which the functions below
    // count on.
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) return {};
    return words_of(std::string_view(line).substr(name_end + 1));
}

// The controlling terminal's device, from stat's tty_nr (field 7).
dev_t controlling_terminal(pid_t process) {
    const std::vector<std::string> fields = stat_fields(process);
    if (fields.size() < 5) return 0;
    const unsigned long number = std::strtoul(fields[4].c_str(), nullptr, 10);
    // The number packs both halves of the device: the major from bit 8 up, the minor in the low 8
    // bits and again from bit 20 up. So 34819 (0x8803) gives major 0x88 = 136 and minor 3.
    return makedev((number >> 8) & 0xfff, (number & 0xff) | ((number >> 12) & 0xfff00));
}

// The descriptor is open on the terminal itself, or on /dev/tty while
// that is the process's controlling terminal.
bool on_terminal(pid_t process, long descriptor, dev_t terminal) {
    struct stat status {};
    const std::string path = proc(process, "fd/") + std::to_string(descriptor);
    // stat follows the link to the opened file, so the device is compared, whatever path it was
    // opened by. A closed descriptor fails here and counts as not on the terminal.
    if (stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    if (status.st_rdev == makedev(5, 0)) return controlling_terminal(process) == terminal;
    return status.st_rdev == terminal;
}

bool read_memory(pid_t process, unsigned long address, void* into, std::size_t size) {
    iovec local{into, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return process_vm_readv(process, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

// Any descriptor of a poll's list that waits to read the terminal.
bool polls_terminal(pid_t process, unsigned long list, unsigned long count, dev_t terminal) {
    std::vector<pollfd> descriptors(std::min(count, 1024ul));
    // At most 1024 entries are copied. When the memory can't be read, descriptor 0 alone is judged
    // in place of the list.
    if (!read_memory(process, list, descriptors.data(), descriptors.size() * sizeof(pollfd)))
        return on_terminal(process, 0, terminal);
    for (const pollfd& each : descriptors)
        if (each.fd >= 0 && (each.events & POLLIN) && on_terminal(process, each.fd, terminal)) return true;
    return false;
}

bool selects_terminal(pid_t process, unsigned long count, unsigned long reading, dev_t terminal) {
    if (reading == 0) return false;
    fd_set set;
    FD_ZERO(&set);
    // select writes its results into the set as it returns, so while the process sleeps the set
    // still holds what it asked for.
    if (!read_memory(process, reading, &set, sizeof set)) return on_terminal(process, 0, terminal);
    for (int descriptor = 0; descriptor < static_cast<int>(std::min<unsigned long>(count, FD_SETSIZE)); ++descriptor)
        if (FD_ISSET(descriptor, &set) && on_terminal(process, descriptor, terminal)) return true;
    return false;
}

// An epoll set's descriptors are listed in its fdinfo, one "tfd:" line each.
bool epoll_watches_terminal(pid_t process, unsigned long set, dev_t terminal) {
    const std::string info = read_file(proc(process, "fdinfo/") + std::to_string(set));
    for (std::size_t at = 0; (at = info.find("tfd:", at)) != std::string::npos; at += 4)
        if (on_terminal(process, std::strtol(info.c_str() + at + 4, nullptr, 10), terminal)) return true;
    return false;
}

}  // namespace

char state_of(pid_t process) {
    const std::vector<std::string> fields = stat_fields(process);
    return fields.empty() || fields[0].empty() ? '\0' : fields[0][0];
}

std::optional<SystemCall> sleeping_in(pid_t process) {
    if (state_of(process) != 'S') return std::nullopt;
    const std::vector<std::string> words = words_of(read_file(proc(process, "syscall")));
    SystemCall call;
    // A full line starts with the call's number, in decimal, and its six arguments, in hexadecimal
    // with a 0x that strtoul accepts in base 16.
    if (words.size() < 7) return std::nullopt;  // "running", or a number alone
    call.number = std::strtol(words[0].c_str(), nullptr, 10);
    for (std::size_t index = 0; index < 6; ++index)
        call.arguments[index] = std::strtoul(words[index + 1].c_str(), nullptr, 16);
    return call;
}

std::vector<pid_t> children_of(pid_t process) {
    std::vector<pid_t> children;
    // Each thread has children of its own.
    DIR* tasks = opendir(proc(process, "task").c_str());
    if (!tasks) return children;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        for (const std::string& child : words_of(read_file(proc(process, "task/") + task->d_name + "/children")))
            children.push_back(static_cast<pid_t>(std::atoi(child.c_str())));
    }
    closedir(tasks);
    return children;
}

std::vector<pid_t> descendants_of(pid_t process) {
    std::vector<pid_t> found = children_of(process);
    // Walked by index, since found grows during the loop and may move in memory. If the children
    // are 10 and 11, and 10 has a child 12, the result is 10, 11, 12.
    for (std::size_t at = 0; at < found.size(); ++at)
        for (const pid_t child : children_of(found[at])) found.push_back(child);
    return found;
}

long times_blocked(pid_t process) {
    static constexpr std::string_view key = "voluntary_ctxt_switches:";
    const std::string status = read_file(proc(process, "status"));
    // The key is also the tail of the nonvoluntary line, which comes later in the file, so the
    // first match is the one wanted. -1 can't be mistaken for a real count.
    const std::size_t at = status.find(key);
    return at == std::string::npos ? -1 : std::strtol(status.c_str() + at + key.size(), nullptr, 10);
}

Usage usage_of(pid_t process) {
    // Fields of stat(5): utime, stime, cutime, cstime are 14 to 17, rss 24.
    const std::vector<std::string> fields = stat_fields(process);
    Usage usage;
    // Index 21 (field 24) is the highest one used; with fewer words the usage stays at zero.
    if (fields.size() < 22) return usage;
    static const long ticks = sysconf(_SC_CLK_TCK);
    static const long page_kib = sysconf(_SC_PAGESIZE) / 1024;
    long clock_ticks = 0;
    for (int field = 14; field <= 17; ++field) clock_ticks += std::atol(fields[static_cast<std::size_t>(field - 3)].c_str());
    // Multiplying before dividing keeps the fraction of a second: 150 ticks at 100 a second give
    // 1500 ms.
    usage.cpu_ms = clock_ticks * 1000 / ticks;
    usage.resident_kib = std::atol(fields[24 - 3].c_str()) * page_kib;
    return usage;
}

Usage tree_usage(pid_t root) {
    Usage total;
    const std::vector<std::string> fields = stat_fields(root);
    static const long ticks = sysconf(_SC_CLK_TCK);
    // Indexes 13 and 14 are cutime and cstime; the root's own time stays out. A child that ends
    // and is waited for by the root drops out of the loop below, and its time is counted here
    // instead.
    if (fields.size() > 14) total.cpu_ms = (std::atol(fields[13].c_str()) + std::atol(fields[14].c_str())) * 1000 / ticks;
    for (const pid_t each : descendants_of(root)) {
        const Usage usage = usage_of(each);
        total.cpu_ms += usage.cpu_ms;
        total.resident_kib += usage.resident_kib;
    }
    return total;
}

bool waiting_on_terminal(pid_t process, dev_t terminal) {
    const std::optional<SystemCall> call = sleeping_in(process);
    if (!call) return false;
    const unsigned long* argument = call->arguments;
    // poll and epoll_wait take their time limit as an int, so the argument is cut to 32 bits
    // before its sign is tested: 0xffffffff becomes -1, no limit. ppoll and select take a pointer
    // to the limit, where 0 means none was given.
    switch (call->number) {
        case SYS_read:
        case SYS_readv: return on_terminal(process, static_cast<long>(argument[0]), terminal);
        case SYS_poll:
            return static_cast<int>(argument[2]) < 0 && polls_terminal(process, argument[0], argument[1], terminal);
        case SYS_ppoll: return argument[2] == 0 && polls_terminal(process, argument[0], argument[1], terminal);
        case SYS_select:
        case SYS_pselect6: return argument[4] == 0 && selects_terminal(process, argument[0], argument[1], terminal);
        case SYS_epoll_wait:
        case SYS_epoll_pwait:
            return static_cast<int>(argument[3]) < 0 && epoll_watches_terminal(process, argument[0], terminal);
        default: return false;
    }
}

}  // namespace process_watch
