#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The text of a whole file, or the I/O error that stopped the read.
struct FileText {
    std::string text;
    std::error_code error;

    explicit operator bool() const { return !error; }
    /// The failure, for a message ("cannot open the file: No such file or directory"); empty when none.
    std::string Problem() const;
};

/// Whole-file reads and crash-safe whole-file writes.
class FileIO {
public:
    /// Reads a file as UTF-8 text; a leading byte-order mark is dropped.
    static FileText ReadAllText(const std::string& path);
    /// Writes the bytes as they are through a temporary file made exclusively in the same folder under an
    /// unguessable name (never through a link), synced, then renamed over the target: a crash leaves either the
    /// old file or the new one, and at worst a leftover that RemoveLeftovers knows. Returns the I/O error (disk
    /// full is ENOSPC), if any.
    static std::error_code WriteAllText(const std::string& path, std::string_view text);
    static bool Exists(const std::string& path);
    /// Keeps text beside a file: writes it to base, or to base.1, base.2 ... when taken; a copy with the same
    /// bytes already there is reused, so keeping the same text again adds nothing. Returns the copy's path, or
    /// empty with the error when nothing could be written.
    static std::string KeepCopy(const std::string& base, std::string_view text, std::error_code& error);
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
