#include "engine/platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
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
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

std::error_code FileIO::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    return {};
}

}  // namespace engine
