#include "engine/platform/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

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
constexpr size_t kNameKept = 64;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool InAlphabet(char c) { return kAlphabet.find(c) != std::string_view::npos; }

std::string RandomLetters() {
    std::array<unsigned char, kRandomLength> bytes{};
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < bytes.size()) {
        std::random_device device;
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
        temp = (slash == std::string::npos ? std::string() : folder + "/") + "." + name.substr(0, kNameKept) +
               std::string(kTempMarker) + RandomLetters();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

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

}  // namespace

std::string FileText::Problem() const { return error ? "cannot open the file: " + error.message() : std::string(); }

std::string_view FileIO::SkipBom(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    return text;
}

FileText FileIO::ReadAllText(const std::string& path) {
    FileText out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.error = LastError();
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        out.error = std::make_error_code(std::errc::is_a_directory);
        return out;
    }
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    std::array<char, 16384> buffer{};
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = LastError();
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        data.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    std::string_view body = SkipBom(data);
    out.text = body.size() == data.size() ? std::move(data) : std::string(body);
    return out;
}

std::error_code FileIO::WriteAllText(const std::string& path, std::string_view text) {
    std::string temp;
    int fd = CreateTemp(path, temp);
    if (fd < 0) return LastError();
    std::error_code error = WriteFully(fd, text);
    if (!error && ::fsync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself is only durable once the folder is synced.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool FileIO::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string FileIO::KeepCopy(const std::string& base, std::string_view text, std::error_code& error) {
    error.clear();
    std::string path = base;
    for (int i = 1; Exists(path); ++i) {
        FileText existing = ReadAllText(path);
        // The read drops a leading byte-order mark, so the comparison drops it too.
        if (existing && existing.text == SkipBom(text)) return path;
        path = base + "." + std::to_string(i);
    }
    if ((error = WriteAllText(path, text))) return {};
    return path;
}

bool FileIO::IsLeftover(std::string_view name) {
    if (name.size() < 1 + 1 + kTempMarker.size() + kRandomLength || name[0] != '.') return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view rest = name.substr(0, name.size() - kRandomLength);
    if (!rest.ends_with(kTempMarker) || rest.size() - kTempMarker.size() - 1 > kNameKept) return false;
    for (char c : random) {
        if (!InAlphabet(c)) return false;
    }
    return true;
}

int FileIO::RemoveLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsLeftover(entry->d_name)) continue;
        // A folder of that name is not one the game made; a link is removed itself, never what it points at.
        struct stat st {};
        const std::string path = folder + "/" + entry->d_name;
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::error_code FileIO::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    return {};
}

}  // namespace engine
