// dbms_lob, utl_raw and bfilename: large objects and server files read through directory objects.
#include "engine/plsql/native_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orx::engine::plsql {
namespace {

// A BFILE locator travels as text naming its directory object and file, as Oracle prints one.
constexpr const char* kLocatorPrefix = "BFILENAME('";

struct FileLocator {
    std::string directory;
    std::string file;
};

std::optional<FileLocator> fileLocator(const Value& v) {
    if (v.type() != ValueType::Text) return std::nullopt;
    const std::string text = v.asText();
    if (text.rfind(kLocatorPrefix, 0) != 0) return std::nullopt;
    const auto separator = text.find("', '");
    if (separator == std::string::npos || text.size() < separator + 6) return std::nullopt;
    return FileLocator{text.substr(11, separator - 11), text.substr(separator + 4, text.size() - separator - 6)};
}

std::string locatorText(const std::string& directory, const std::string& file) {
    return kLocatorPrefix + directory + "', '" + file + "')";
}

// The real path of a file in a directory, refused like a missing file unless it is a regular file
// whose real path lies inside the directory's real path: a symbolic link in the directory must not
// lead a user with READ on it to any other file the process may read.
std::filesystem::path fileInside(const std::string& folder, const std::string& file) {
    std::error_code error;
    const auto directory = std::filesystem::canonical(folder, error);
    if (error || file.empty()) throw OraError::fileOpenFailed();
    const auto real = std::filesystem::canonical(directory / file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) throw OraError::fileOpenFailed();
    const auto outside = std::mismatch(directory.begin(), directory.end(), real.begin(), real.end()).first;
    if (outside != directory.end()) throw OraError::fileOpenFailed();
    return real;
}

// The bytes of the file a locator names, read through its directory object.
std::vector<std::uint8_t> fileBytes(EngineSession& session, const FileLocator& locator) {
    const auto path = session.catalog().directoryPath(locator.directory);
    if (!path) throw OraError::fileNotFound();
    if (!session.catalog().mayAccessDirectory(session.user(), locator.directory, false))
        throw OraError::fileNotFound();
    if (locator.file.find('/') != std::string::npos || locator.file.find('\\') != std::string::npos || locator.file == "..")
        throw OraError::fileNotFound();
    std::ifstream in(fileInside(*path, locator.file), std::ios::binary);
    if (!in) throw OraError::fileOpenFailed();
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The content of any LOB argument as bytes: a file, a BLOB, or the UTF-8 of a CLOB or text.
std::vector<std::uint8_t> lobBytes(EngineSession& session, const Value& v) {
    if (v.isNull()) return {};
    if (const auto locator = fileLocator(v)) return fileBytes(session, *locator);
    if (v.type() == ValueType::Blob) return v.asBytes();
    const std::string text = v.asText();
    return {text.begin(), text.end()};
}

bool isBinary(const Value& v) { return v.type() == ValueType::Blob || fileLocator(v).has_value(); }

// A pattern for a binary LOB given as text is hexadecimal, as Oracle converts VARCHAR2 to RAW.
std::vector<std::uint8_t> patternBytes(const Value& pattern, bool binary) {
    if (pattern.type() == ValueType::Blob) return pattern.asBytes();
    const std::string text = pattern.asText();
    if (!binary) return {text.begin(), text.end()};
    if (text.size() % 2 != 0) throw OraError::invalidHexNumber();
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

Value slice(const std::vector<std::uint8_t>& bytes, std::int64_t amount, std::int64_t offset, bool binary) {
    if (amount < 1 || offset < 1 || static_cast<std::size_t>(offset) > bytes.size()) return {};
    const auto from = bytes.begin() + (offset - 1);
    const auto to = from + std::min<std::int64_t>(amount, static_cast<std::int64_t>(bytes.end() - from));
    if (binary) return Value::blob({from, to});
    return Value::text(std::string(from, to));
}

NativeParameter in(const char* name, ValueType type, std::optional<Value> defaultValue = std::nullopt) {
    return {name, type, BindDirection::In, std::move(defaultValue)};
}

NativeRoutine function(std::vector<NativeParameter> params, ValueType returns, std::function<Value(NativeCall&)> body) {
    return {std::move(params), true, returns, std::move(body)};
}

NativeRoutine procedure(std::vector<NativeParameter> params, std::function<Value(NativeCall&)> body) {
    return {std::move(params), false, ValueType::Null, std::move(body)};
}

}  // namespace

void addLobRoutines(NativePackages& packages) {
    packages.add("BFILENAME", function({in("DIRECTORY", ValueType::Text), in("FILENAME", ValueType::Text)}, ValueType::Text,
                                       [](NativeCall& c) { return Value::text(locatorText(c.args[0].asText(), c.args[1].asText())); }));
    packages.add("DBMS_LOB.FILEOPEN", procedure({in("FILE_LOC", ValueType::Text), in("OPEN_MODE", ValueType::Number, Value::integer(0))},
                                                [](NativeCall& c) {
                                                    const auto locator = fileLocator(c.args[0]);
                                                    if (!locator) throw OraError(22275, "invalid LOB locator specified");
                                                    fileBytes(c.session, *locator);  // checks the file can be read
                                                    c.session.openFiles().insert(c.args[0].asText());
                                                    return Value();
                                                }));
    packages.add("DBMS_LOB.FILECLOSE", procedure({in("FILE_LOC", ValueType::Text)}, [](NativeCall& c) {
                     if (!c.session.openFiles().erase(c.args[0].asText())) throw OraError(22289, "cannot perform FILECLOSE operation on an unopened file or LOB");
                     return Value();
                 }));
    packages.add("DBMS_LOB.FILECLOSEALL", procedure({}, [](NativeCall& c) {
                     c.session.openFiles().clear();
                     return Value();
                 }));
    packages.add("DBMS_LOB.FILEISOPEN", function({in("FILE_LOC", ValueType::Text)}, ValueType::Number, [](NativeCall& c) {
                     return Value::integer(c.session.openFiles().count(c.args[0].asText()) ? 1 : 0);
                 }));
    packages.add("DBMS_LOB.FILEEXISTS", function({in("FILE_LOC", ValueType::Text)}, ValueType::Number, [](NativeCall& c) {
                     const auto locator = fileLocator(c.args[0]);
                     try {
                         if (locator) fileBytes(c.session, *locator);
                     } catch (const OraError&) {
                         return Value::integer(0);
                     }
                     return Value::integer(locator ? 1 : 0);
                 }));
    packages.add("DBMS_LOB.GETLENGTH", function({in("LOB_LOC", ValueType::Null)}, ValueType::Number, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     return Value::integer(static_cast<std::int64_t>(lobBytes(c.session, c.args[0]).size()));
                 }));
    packages.add("DBMS_LOB.INSTR",
                 function({in("LOB_LOC", ValueType::Null), in("PATTERN", ValueType::Null), in("OFFSET", ValueType::Number, Value::integer(1)),
                           in("NTH", ValueType::Number, Value::integer(1))},
                          ValueType::Number, [](NativeCall& c) {
                              if (c.args[0].isNull() || c.args[1].isNull()) return Value();
                              const auto bytes = lobBytes(c.session, c.args[0]);
                              const auto pattern = patternBytes(c.args[1], isBinary(c.args[0]));
                              std::int64_t offset = c.args[2].asInteger();
                              std::int64_t nth = c.args[3].asInteger();
                              if (offset < 1 || nth < 1 || pattern.empty()) return Value::integer(0);
                              auto from = bytes.begin() + std::min<std::int64_t>(offset - 1, static_cast<std::int64_t>(bytes.size()));
                              for (;;) {
                                  const auto hit = std::search(from, bytes.end(), pattern.begin(), pattern.end());
                                  if (hit == bytes.end()) return Value::integer(0);
                                  if (--nth == 0) return Value::integer(hit - bytes.begin() + 1);
                                  from = hit + 1;
                              }
                          }));
    packages.add("DBMS_LOB.SUBSTR",
                 function({in("LOB_LOC", ValueType::Null), in("AMOUNT", ValueType::Number, Value::integer(32767)),
                           in("OFFSET", ValueType::Number, Value::integer(1))},
                          ValueType::Null, [](NativeCall& c) {
                              if (c.args[0].isNull()) return Value();
                              return slice(lobBytes(c.session, c.args[0]), c.args[1].asInteger(), c.args[2].asInteger(), isBinary(c.args[0]));
                          }));
    packages.add("DBMS_LOB.READ",
                 procedure({in("LOB_LOC", ValueType::Null), {"AMOUNT", ValueType::Number, BindDirection::InOut, std::nullopt},
                            in("OFFSET", ValueType::Number), {"BUFFER", ValueType::Null, BindDirection::Out, std::nullopt}},
                           [](NativeCall& c) {
                               const auto bytes = lobBytes(c.session, c.args[0]);
                               const std::int64_t offset = c.args[2].asInteger();
                               if (offset < 1 || static_cast<std::size_t>(offset) > bytes.size()) throw OraError::noDataFound();
                               c.args[3] = slice(bytes, c.args[1].asInteger(), offset, isBinary(c.args[0]));
                               const Value& read = c.args[3];
                               c.args[1] = Value::integer(read.type() == ValueType::Blob ? static_cast<std::int64_t>(read.asBytes().size())
                                                                                          : static_cast<std::int64_t>(read.asText().size()));
                               return Value();
                           }));
    packages.add("UTL_RAW.CAST_TO_VARCHAR2", function({in("R", ValueType::Blob)}, ValueType::Text, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     const auto bytes = c.args[0].type() == ValueType::Blob ? c.args[0].asBytes() : patternBytes(c.args[0], true);
                     return Value::text(std::string(bytes.begin(), bytes.end()));
                 }));
    packages.add("UTL_RAW.CAST_TO_RAW", function({in("C", ValueType::Text)}, ValueType::Blob, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     const std::string text = c.args[0].asText();
                     return Value::blob({text.begin(), text.end()});
                 }));
}

}  // namespace orx::engine::plsql
