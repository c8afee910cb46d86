#pragma once

#include "engine/values/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {
class EngineSession;
}

namespace orx::engine::plsql {

// A BFILE locator travels as text naming its directory object and file, as Oracle prints one.
struct FileLocator {
    std::string directory;
    std::string file;
};

std::optional<FileLocator> fileLocator(const Value& v);
std::string locatorText(const std::string& directory, const std::string& file);

// The real path of the file a locator names, after the checks Oracle makes on a BFILE: the
// directory object exists and the session's user may read it (ORA-22285), the name is a plain file
// name and the file is a regular file whose real path lies inside the directory (ORA-22288).
std::filesystem::path readableFile(EngineSession& session, const FileLocator& locator);

// The bytes of a LOB argument, read only where asked: a server file is read afresh at every call
// (another program may be writing it) and never whole, since an alert log grows large.
// BLOBs and files are binary; a CLOB or text is its UTF-8 bytes.
class LobContent {
public:
    LobContent(EngineSession& session, const Value& lob);

    bool binary() const { return binary_; }
    std::int64_t size() const;
    // Up to `amount` bytes from `offset` (counted from 1); empty past the end.
    std::vector<std::uint8_t> read(std::int64_t offset, std::int64_t amount) const;
    // Where the nth occurrence of `pattern` starts at or after `offset` (both counted from 1);
    // occurrences may overlap. 0 when there is none.
    std::int64_t find(const std::vector<std::uint8_t>& pattern, std::int64_t offset, std::int64_t nth) const;

private:
    std::optional<std::filesystem::path> file_;
    std::vector<std::uint8_t> bytes_;
    bool binary_ = false;
};

}  // namespace orx::engine::plsql
