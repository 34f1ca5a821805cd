/*
 * Reads whole files under a size limit and replaces files by writing a temporary neighbour and
 * renaming it over the target. KeepCopy and SetAside let KeptPlace choose among a few fixed names,
 * and then write or rename into the chosen one. RemoveLeftovers deletes what IsLeftover
 * recognises, so that test and the names CreateTemp builds must change together. System failures
 * are taken from errno and returned as std::error_code.
 */
#include "engine/platform/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <random>
#include <string>

namespace engine {
namespace {

// Call it straight after the failing call, since a later system or library call may overwrite
// errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// "saves/slot.json" gives "saves", "/slot.json" gives "/" and a bare "slot.json" gives ".", so the
// result can always be opened as a folder path.
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Temporary names: "." + at most kNameKept bytes of the target's name + kTempMarker + kRandomLength letters and
// digits. Only names of exactly this shape are ever removed as leftovers.
constexpr std::string_view kTempMarker = ".partial-";
constexpr size_t kRandomLength = 12;
// Bounds the temporary name at 1 + 64 + 9 + 12 = 86 bytes, so a target whose own name is close to
// the file system's length limit can still be written.
constexpr size_t kNameKept = 64;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool InAlphabet(char c) { return kAlphabet.find(c) != std::string_view::npos; }

std::string RandomLetters() {
    std::array<unsigned char, kRandomLength> bytes{};
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what it has. Another failure ends it and leaves the rest to the fallback.
    while (got < bytes.size()) {
        ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < bytes.size()) {
        std::random_device device;
        // Refills the whole array, including bytes that getrandom had already supplied.
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string letters;
    // 62 letters from 256 values: the slight bias leaves about 71 bits of chance, far beyond guessing.
    for (unsigned char b : bytes) letters += kAlphabet[b % kAlphabet.size()];
    return letters;
}

/// A new file beside `path`, made exclusively under a fresh unguessable name: never an existing file, never
/// through a link.
int CreateTemp(const std::string& path, std::string& temp) {
    const std::string folder = FolderOf(path);
    const auto slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // For "saves/slot.json" this gives "saves/.slot.json.partial-" and twelve random
        // characters. Being in the target's folder keeps both on one file system, which rename
        // needs.
        temp = (slash == std::string::npos ? std::string() : folder + "/") + "." + name.substr(0, kNameKept) +
               std::string(kTempMarker) + RandomLetters();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; other errors return at once with errno
        // set for the caller. After sixteen taken names errno is still EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write may accept only part of the data: if 4096 of 10000 bytes go out, the next round offers the
// remaining 5904. Empty text makes no call and succeeds.
std::error_code WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return {};
}

const char* KindName(FileKind kind) {
    switch (kind) {
        case FileKind::Storage:
            return "a storage file";
        case FileKind::Settings:
            return "the settings";
        case FileKind::ContentText:
            return "a content file";
        case FileKind::ContentBinary:
            return "an image, sound or font";
        case FileKind::InputScript:
            return "an input script";
    }
    return "a file";
}

class FileErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
            case FileError::TooLarge:
                return "the file is too large";
            case FileError::NotRegular:
                return "not a regular file";
        }
        return "unknown file error";
    }
};

}  // namespace

std::error_code make_error_code(FileError error) {
    // One shared instance, because error codes compare their categories by address. Together with
    // the is_error_code_enum specialisation, this function lets a FileError be passed where a
    // std::error_code is expected.
    static const FileErrorCategory category;
    return {static_cast<int>(error), category};
}

std::string_view FileIO::SkipBom(std::string_view text) {
    // The casts matter where char is signed: the byte 0xEF would then be negative and never equal
    // 0xEF. The result is a view into the caller's text, and one mark at most is dropped.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    return text;
}

// Keep the limits whole multiples of a MiB, since the message in ReadAllText shifts them down by
// 20 bits to print them.
size_t FileIO::SizeLimit(FileKind kind) {
    constexpr size_t kMiB = size_t{1} << 20;
    switch (kind) {
        case FileKind::Storage:
        case FileKind::Settings:
            return kMiB;
        case FileKind::ContentText:
            return 8 * kMiB;
        case FileKind::InputScript:
            return 16 * kMiB;
        case FileKind::ContentBinary:
            return 64 * kMiB;
    }
    return kMiB;
}

FileText FileIO::ReadAllText(const std::string& path, FileKind kind) {
    FileText out;
    // Sets the error and its sentence together, so Problem() has text exactly when the read
    // failed. It moves out away, so its result must be returned directly.
    auto fail = [&](std::error_code error, std::string problem) {
        out.text.clear();
        out.error = error;
        out.problem_ = std::move(problem);
        return std::move(out);
    };
    // Without blocking: a named pipe with no writer would otherwise hold the open for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::error_code error = LastError();
        return fail(error, "cannot open the file: " + error.message());
    }
    // Closes the descriptor on every way out below, including exceptions.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the opened descriptor, not the path, so the checks hold for the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        std::error_code error = LastError();
        return fail(error, "cannot read the file: " + error.message());
    }
    // Opening a folder for reading succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        std::error_code error = std::make_error_code(std::errc::is_a_directory);
        return fail(error, "cannot read the file: " + error.message());
    }
    if (!S_ISREG(st.st_mode)) {
        const char* what = S_ISFIFO(st.st_mode)   ? "a named pipe"
                           : S_ISCHR(st.st_mode)  ? "a character device"
                           : S_ISBLK(st.st_mode)  ? "a block device"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "an unknown kind of file";
        return fail(FileError::NotRegular, std::string("cannot read the file: it is ") + what + ", not a regular file");
    }
    const size_t limit = SizeLimit(kind);
    auto tooLarge = [&](const std::string& size) {
        return fail(FileError::TooLarge, "the file is too large: " + size + " bytes, over the limit of " +
                                             std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) +
                                             " bytes) for " + KindName(kind));
    };
    // Refuses before any memory is reserved. With the storage limit, 1048576 bytes pass and
    // 1048577 do not.
    if (static_cast<uintmax_t>(st.st_size) > limit) return tooLarge(std::to_string(st.st_size));
    try {
        std::string data;
        // The reported size is just a hint for the allocation; the loop reads until end of file,
        // so a file that shrank or grew is still read correctly.
        data.reserve(static_cast<size_t>(st.st_size));
        std::array<char, 16384> buffer{};
        for (;;) {
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                std::error_code error = LastError();
                return fail(error, "cannot read the file: " + error.message());
            }
            if (n == 0) break;
            // A file that grows while it is read is held to the limit too.
            if (data.size() + static_cast<size_t>(n) > limit) return tooLarge("more than " + std::to_string(limit));
            data.append(buffer.data(), static_cast<size_t>(n));
        }
        std::string_view body = SkipBom(data);
        // Equal sizes mean no mark was dropped, and the buffer is moved without a copy. Otherwise
        // body still points into data, so its bytes are copied out.
        out.text = body.size() == data.size() ? std::move(data) : std::string(body);
    } catch (const std::bad_alloc&) {
        return fail(std::make_error_code(std::errc::not_enough_memory), "not enough memory to read the file");
    }
    return out;
}

std::error_code FileIO::WriteAllText(const std::string& path, std::string_view text) {
    std::string temp;
    int fd = CreateTemp(path, temp);
    if (fd < 0) return LastError();
    std::error_code error = WriteFully(fd, text);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing contents.
    if (!error && ::fsync(fd) != 0) error = LastError();
    // Closed even after a failure, but an earlier error is kept because it is the cause.
    if (::close(fd) != 0 && !error) error = LastError();
    // Swaps the name in one step: readers see the old file or the new one. A link at the target is
    // itself replaced, and the new file has the temporary file's permissions, not the old file's.
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself is only durable once the folder is synced.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder is not reported, as the new text is already in place
    // under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool FileIO::Exists(const std::string& path) {
    struct stat st {};
    // Follows links, so a link to nothing counts as absent. A folder counts as existing, and any
    // failure of stat as absent.
    return ::stat(path.c_str(), &st) == 0;
}

namespace {

/// Where a kept copy of size bytes goes: a copy that same() says holds them already, else a free place,
/// else the oldest copy's place. reused tells the first case apart.
template <class Same>
std::string KeptPlace(const std::string& base, uintmax_t size, const Same& same, bool& reused) {
    reused = false;
    std::string free;
    std::string oldest;
    struct timespec oldestTime {};
    // Visits the places in order without stopping at a free one, because a matching copy may come
    // later: with base free and base.2 holding the same bytes, base.2 is returned.
    for (int i = 0; i < FileIO::kKeptCopies; ++i) {
        std::string path = i == 0 ? base : base + "." + std::to_string(i);
        struct stat st {};
        // Does not follow links, so a link occupies its place and never counts as a matching copy.
        if (::lstat(path.c_str(), &st) != 0) {
            if (free.empty()) free = path;
            continue;
        }
        // The order keeps this cheap: same() may read the whole file, so type and size are checked
        // first.
        if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) == size && same(path)) {
            reused = true;
            return path;
        }
        const bool older = st.st_mtim.tv_sec < oldestTime.tv_sec ||
                           (st.st_mtim.tv_sec == oldestTime.tv_sec && st.st_mtim.tv_nsec < oldestTime.tv_nsec);
        // The first occupied place is taken unconditionally, since oldestTime still holds zero and
        // ordinary times are later than that. On equal times the earlier place stays.
        if (oldest.empty() || older) {
            oldest = path;
            oldestTime = st.st_mtim;
        }
    }
    return free.empty() ? oldest : free;
}

}  // namespace

std::string FileIO::KeepCopy(const std::string& base, std::string_view text, std::error_code& error) {
    error.clear();
    bool reused = false;
    std::string path = KeptPlace(
        base, text.size(),
        [&](const std::string& copy) {
            // The read drops a leading byte-order mark, so the comparison drops it too.
            FileText existing = ReadAllText(copy, FileKind::Storage);
            // A copy that cannot be read counts as different. If just one side has the mark, equal
            // sizes on disk leave the texts three bytes apart, so they do not match.
            return existing && existing.text == SkipBom(text);
        },
        reused);
    if (reused) return path;
    if ((error = WriteAllText(path, text))) return {};
    return path;
}

std::string FileIO::SetAside(const std::string& path, const std::string& base, std::error_code& error) {
    error.clear();
    bool reused = false;
    // The comparison always says no, so the size of 0 has no effect and the result is a free place
    // or the oldest one, whose occupant the rename replaces.
    std::string place = KeptPlace(
        base, 0, [](const std::string&) { return false; }, reused);
    if (::rename(path.c_str(), place.c_str()) != 0) {
        error = LastError();
        return {};
    }
    return place;
}

bool FileIO::IsLeftover(std::string_view name) {
    // The shortest name is 1 + 1 + 9 + 12 = 23 bytes: the dot, one byte of the target's name, the
    // marker and the random part. This also keeps the subtractions below from wrapping around.
    if (name.size() < 1 + 1 + kTempMarker.size() + kRandomLength || name[0] != '.') return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view rest = name.substr(0, name.size() - kRandomLength);
    // What lies between the dot and the marker is the kept name, 1 to 64 bytes. Only the end is
    // checked for the marker, so a target whose own name contains it is still recognised.
    if (!rest.ends_with(kTempMarker) || rest.size() - kTempMarker.size() - 1 > kNameKept) return false;
    for (char c : random) {
        if (!InAlphabet(c)) return false;
    }
    return true;
}

int FileIO::RemoveLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened gives 0, the same as one with nothing to remove.
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsLeftover(entry->d_name)) continue;
        // A folder of that name is not one the game made; a link is removed itself, never what it points at.
        struct stat st {};
        const std::string path = folder + "/" + entry->d_name;
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        // A file that cannot be removed is skipped and not counted, and the scan goes on.
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::error_code FileIO::Delete(const std::string& path) {
    // Removes a link itself, not its target. A folder is not removed and comes back as an error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    return {};
}

}  // namespace engine
