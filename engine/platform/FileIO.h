#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// What a file read from outside holds, which sets how big it may be.
enum class FileKind {
    Storage,        ///< a storage file (and the records in it) or the preference store
    Settings,       ///< the content's settings.json
    ContentText,    ///< a JSON content file: catalog, scene, template, data asset (master data), animation...
    ContentBinary,  ///< an image, a sound or a font
    InputScript,    ///< a scripted input file
};

/// Why a file is refused although it could be opened.
enum class FileError {
    TooLarge = 1,  ///< bigger than the limit of its kind
    NotRegular,    ///< a pipe, a device or a socket
};
std::error_code make_error_code(FileError error);

/// The text of a whole file, or the I/O error that stopped the read.
struct FileText {
    std::string text;
    std::error_code error;

    explicit operator bool() const { return !error; }
    /// The failure as a sentence for a message ("cannot open the file: No such file or directory"), naming the
    /// limit when the file is too big; empty when none.
    std::string Problem() const { return problem_; }

private:
    friend class FileIO;
    std::string problem_;
};

/// Whole-file reads and crash-safe whole-file writes.
class FileIO {
public:
    /// The one read of outside files: opened without blocking, regular files only (a folder, pipe or device
    /// is an error), within the size limit of the kind. A leading UTF-8 byte-order mark is dropped.
    static FileText ReadAllText(const std::string& path, FileKind kind);
    /// The most bytes a file of the kind may have.
    static size_t SizeLimit(FileKind kind);
    /// Writes the bytes as they are through a temporary file made exclusively in the same folder under an
    /// unguessable name (never through a link), synced, then renamed over the target: a crash leaves either the
    /// old file or the new one, and at worst a leftover that RemoveLeftovers knows. Returns the I/O error (disk
    /// full is ENOSPC), if any.
    static std::error_code WriteAllText(const std::string& path, std::string_view text);
    static bool Exists(const std::string& path);
    /// Keeps text beside a file in one of kKeptCopies places: base, base.1, base.2, the oldest replaced when all
    /// are taken. A copy with the same bytes already there is reused (only copies of the same size are read),
    /// so keeping the same text again adds nothing. Returns the copy's path, or empty with the error when
    /// nothing could be written.
    static std::string KeepCopy(const std::string& base, std::string_view text, std::error_code& error);
    /// Moves a file to one of the places KeepCopy uses, without reading it. Returns the new path, or empty
    /// with the error.
    static std::string SetAside(const std::string& path, const std::string& base, std::error_code& error);
    static constexpr int kKeptCopies = 3;
    /// Whether a file name has the shape of WriteAllText's temporary files, and of nothing else.
    static bool IsLeftover(std::string_view name);
    /// Removes the temporary files that runs killed mid-write left in a folder; other files stay. Returns how
    /// many went. Only for a folder no other process is writing in.
    static int RemoveLeftovers(const std::string& folder);
    /// No error when the file was not there.
    static std::error_code Delete(const std::string& path);
    /// Drops a leading UTF-8 byte-order mark.
    static std::string_view SkipBom(std::string_view text);
};

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileError> : std::true_type {};
