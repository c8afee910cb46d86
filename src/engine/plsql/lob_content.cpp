/*
 * Parses and builds the text form of BFILE locators, resolves a locator to a real server file
 * after directory-object and path checks, and wraps a LOB argument so its bytes can be measured,
 * read and searched. A LobContent holds either a copy of a BLOB's or text's bytes, or only the
 * resolved path of a server file. size, read and find branch on which of the two is set, and each
 * file read reopens the file. find is built on read and pulls 64 KiB at a time, so a file is never
 * loaded whole.
 */
#include "engine/plsql/lob_content.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <fstream>

namespace orx::engine::plsql {
namespace {

// Eleven characters long, which is why fileLocator cuts the directory name from position 11.
constexpr const char* kLocatorPrefix = "BFILENAME('";
// Bytes that find asks read for at a time. A pattern longer than this is still found, since the
// window keeps up to the pattern's length minus one bytes across chunks.
constexpr std::int64_t kSearchChunk = 64 * 1024;

// Refused like a missing file unless it is a regular file whose real path lies inside the
// directory's real path: a symbolic link in the directory must not lead a user with READ on it to
// any other file the process may read.
std::filesystem::path fileInside(const std::string& folder, const std::string& file) {
    std::error_code error;
    // canonical resolves symbolic links and "..", and fails when the folder does not exist.
    const auto directory = std::filesystem::canonical(folder, error);
    // An empty name would resolve to the directory itself.
    if (error || file.empty()) throw OraError::fileOpenFailed();
    const auto real = std::filesystem::canonical(directory / file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) throw OraError::fileOpenFailed();
    // Compares path elements. With directory /data/logs and real /data/logs/a.log every directory
    // element matches, so outside is end(). With real /data/other/x or /data, it stops at "logs"
    // and the file is refused.
    const auto outside = std::mismatch(directory.begin(), directory.end(), real.begin(), real.end()).first;
    if (outside != directory.end()) throw OraError::fileOpenFailed();
    return real;
}

}  // namespace

// Splits text such as "BFILENAME('LOGS', 'a.log')" (26 chars) at the first "', '" (index 15): the
// directory is substr(11, 4) = "LOGS", and the file is substr(19, 26 - 15 - 6) = "a.log". The last
// two characters are taken as the closing "')".
std::optional<FileLocator> fileLocator(const Value& v) {
    if (v.type() != ValueType::Text) return std::nullopt;
    const std::string text = v.asText();
    if (text.rfind(kLocatorPrefix, 0) != 0) return std::nullopt;
    const auto separator = text.find("', '");
    // Fewer than 6 characters from the separator on cannot hold the separator's 4 and the closing
    // 2.
    if (separator == std::string::npos || text.size() < separator + 6) return std::nullopt;
    return FileLocator{text.substr(11, separator - 11), text.substr(separator + 4, text.size() - separator - 6)};
}

// The inverse of fileLocator: locatorText("LOGS", "a.log") gives text that fileLocator parses back
// to the same pair.
std::string locatorText(const std::string& directory, const std::string& file) {
    return kLocatorPrefix + directory + "', '" + file + "')";
}

std::filesystem::path readableFile(EngineSession& session, const FileLocator& locator) {
    // An unknown directory object and a user without access are both reported as a missing file.
    const auto path = session.catalog().directoryPath(locator.directory);
    if (!path) throw OraError::fileNotFound();
    if (!session.catalog().mayAccessDirectory(session.user(), locator.directory, false)) throw OraError::fileNotFound();
    // The name must be a single entry of the directory itself. fileInside then catches links
    // leading elsewhere.
    if (locator.file.find('/') != std::string::npos || locator.file.find('\\') != std::string::npos || locator.file == "..")
        throw OraError::fileNotFound();
    return fileInside(*path, locator.file);
}

// A NULL LOB leaves no file and no bytes, so size is 0 and read and find find nothing. Throws when
// a locator fails readableFile's checks.
LobContent::LobContent(EngineSession& session, const Value& lob) {
    if (lob.isNull()) return;
    // Tried before the Blob case, so text in locator form is treated as a file, not as its
    // characters.
    if (const auto locator = fileLocator(lob)) {
        file_ = readableFile(session, *locator);
        binary_ = true;
    } else if (lob.type() == ValueType::Blob) {
        bytes_ = lob.asBytes();
        binary_ = true;
    } else {
        // Any other non-null type is taken through its text form.
        const std::string text = lob.asText();
        bytes_.assign(text.begin(), text.end());
    }
}

std::int64_t LobContent::size() const {
    // A file's size is read again at each call, so a growing file shows its current length.
    if (!file_) return static_cast<std::int64_t>(bytes_.size());
    std::error_code error;
    const auto bytes = std::filesystem::file_size(*file_, error);
    if (error) throw OraError::fileOpenFailed();
    return static_cast<std::int64_t>(bytes);
}

std::vector<std::uint8_t> LobContent::read(std::int64_t offset, std::int64_t amount) const {
    if (offset < 1 || amount < 1) return {};
    if (!file_) {
        // For 10 bytes, offset 10 with amount 5 gives 1 byte, and offset 11 gives nothing.
        if (offset > static_cast<std::int64_t>(bytes_.size())) return {};
        const auto from = bytes_.begin() + (offset - 1);
        return {from, from + std::min<std::int64_t>(amount, bytes_.end() - from)};
    }
    std::ifstream in(*file_, std::ios::binary);
    if (!in) throw OraError::fileOpenFailed();
    in.seekg(offset - 1);
    // Size, offset 95 and amount 10 give min(10, 100 - 95 + 1) = 6 bytes, never below 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(amount, std::max<std::int64_t>(size() - offset + 1, 0))));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Trims to what was actually read, in case the file shrank after size() was taken.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::int64_t LobContent::find(const std::vector<std::uint8_t>& pattern, std::int64_t offset, std::int64_t nth) const {
    if (pattern.empty() || offset < 1 || nth < 1) return 0;
    // Searched a chunk at a time; a chunk starts with the tail of the one before it, too short to
    // hold a whole occurrence, so one spanning two chunks is found once.
    const auto overlap = static_cast<std::int64_t>(pattern.size()) - 1;
    // Bytes still to search; windowStart is the 1-based position of window[0].
    std::vector<std::uint8_t> window;
    std::int64_t windowStart = offset;
    // Ends only by a return: when read finds nothing more, or when the nth occurrence is reached.
    for (std::int64_t next = offset;;) {
        const auto chunk = read(next, kSearchChunk);
        if (chunk.empty()) return 0;
        window.insert(window.end(), chunk.begin(), chunk.end());
        for (auto from = window.begin();;) {
            const auto hit = std::search(from, window.end(), pattern.begin(), pattern.end());
            if (hit == window.end()) break;
            // nth counts down across chunks, so occurrences found in earlier windows still count.
            if (--nth == 0) return windowStart + (hit - window.begin());
            // Resuming one byte after a hit lets occurrences overlap: "aa" in "aaa" is found at 1
            // and at 2.
            from = hit + 1;
        }
        next += static_cast<std::int64_t>(chunk.size());
        const auto keep = std::min<std::int64_t>(overlap, static_cast<std::int64_t>(window.size()));
        window.erase(window.begin(), window.end() - keep);
        // With a 3-byte pattern and a full first chunk, next is 65537 and 2 bytes are kept, so
        // windowStart becomes 65535.
        windowStart = next - keep;
    }
}

}  // namespace orx::engine::plsql
