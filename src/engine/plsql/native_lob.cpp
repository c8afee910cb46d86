// dbms_lob, utl_raw and bfilename: large objects and server files read through directory objects.
#include "engine/plsql/native_packages.h"

#include "engine/plsql/lob_content.h"
#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <cctype>

namespace orx::engine::plsql {
namespace {

// Oracle reads a BFILE only between FILEOPEN and FILECLOSE.
LobContent readableLob(EngineSession& session, const Value& lob, const char* operation) {
    // Only text in locator form is checked. The key is the locator text exactly as passed, so
    // FILEOPEN and the read must use identical text. BLOBs and plain text pass straight through.
    if (fileLocator(lob) && !session.openFiles().contains(lob.asText()))
        throw OraError(22289, std::string("cannot perform ") + operation + " operation on an unopened file or LOB");
    return LobContent(session, lob);
}

// A pattern for a binary LOB given as text is hexadecimal, as Oracle converts VARCHAR2 to RAW.
std::vector<std::uint8_t> patternBytes(const Value& pattern, bool binary) {
    // A BLOB pattern is used as its bytes whatever kind the LOB is.
    if (pattern.type() == ValueType::Blob) return pattern.asBytes();
    const std::string text = pattern.asText();
    // A text LOB is searched for the pattern's own characters.
    if (!binary) return {text.begin(), text.end()};
    // "0aFF" becomes {0x0A, 0xFF}; odd length or a non-hex character raises invalidHexNumber.
    // Empty text gives no bytes, which find answers with 0.
    const bool hex = text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
    if (!hex) throw OraError::invalidHexNumber();
    std::vector<std::uint8_t> bytes;
    // Each pair is valid hex by now, so stoi cannot fail here.
    for (std::size_t i = 0; i < text.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

Value asValue(std::vector<std::uint8_t> bytes, bool binary) {
    // No bytes become NULL, so SUBSTR beyond the end returns NULL.
    if (bytes.empty()) return {};
    if (binary) return Value::blob(std::move(bytes));
    return Value::text(std::string(bytes.begin(), bytes.end()));
}

// A parameter with a default may be left out by the caller.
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
    // Only builds the locator text; the directory and file are first checked at FILEOPEN or at a
    // read.
    packages.add("BFILENAME", function({in("DIRECTORY", ValueType::Text), in("FILENAME", ValueType::Text)}, ValueType::Text,
                                       [](NativeCall& c) { return Value::text(locatorText(c.args[0].asText(), c.args[1].asText())); }));
    packages.add("DBMS_LOB.FILEOPEN", procedure({in("FILE_LOC", ValueType::Text), in("OPEN_MODE", ValueType::Number, Value::integer(0))},
                                                [](NativeCall& c) {
                                                    const auto locator = fileLocator(c.args[0]);
                                                    // Any value not in locator form, including NULL.
                                                    if (!locator) throw OraError(22275, "invalid LOB locator specified");
                                                    // Result unused; called so an unreadable file fails
                                                    // here with the checks' errors rather than being
                                                    // marked open.
                                                    readableFile(c.session, *locator);
                                                    c.session.openFiles().insert(c.args[0].asText());
                                                    return Value();
                                                }));
    packages.add("DBMS_LOB.FILECLOSE", procedure({in("FILE_LOC", ValueType::Text)}, [](NativeCall& c) {
                     // erase returns how many entries it removed; zero means the file was never
                     // opened.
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
                         // Any OraError from the checks means 0; other exceptions still propagate.
                         if (locator) readableFile(c.session, *locator);
                     } catch (const OraError&) {
                         return Value::integer(0);
                     }
                     // A value not in locator form gives 0 as well.
                     return Value::integer(locator ? 1 : 0);
                 }));
    packages.add("DBMS_LOB.GETLENGTH", function({in("LOB_LOC", ValueType::Null)}, ValueType::Number, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     // Goes through LobContent directly, not readableLob, so the length of an
                     // unopened file can be read.
                     return Value::integer(LobContent(c.session, c.args[0]).size());
                 }));
    packages.add("DBMS_LOB.INSTR",
                 function({in("LOB_LOC", ValueType::Null), in("PATTERN", ValueType::Null), in("OFFSET", ValueType::Number, Value::integer(1)),
                           in("NTH", ValueType::Number, Value::integer(1))},
                          ValueType::Number, [](NativeCall& c) {
                              // A NULL LOB or a NULL pattern gives NULL rather than 0.
                              if (c.args[0].isNull() || c.args[1].isNull()) return Value();
                              const LobContent lob = readableLob(c.session, c.args[0], "INSTR");
                              // For BLOBs and files a text pattern is read as hex, for CLOBs and
                              // text as characters.
                              const auto pattern = patternBytes(c.args[1], lob.binary());
                              // 0 for no match, an empty pattern, or an offset or nth below 1.
                              return Value::integer(lob.find(pattern, c.args[2].asInteger(), c.args[3].asInteger()));
                          }));
    // AMOUNT comes before OFFSET here, so read receives args[2] then args[1].
    packages.add("DBMS_LOB.SUBSTR",
                 function({in("LOB_LOC", ValueType::Null), in("AMOUNT", ValueType::Number, Value::integer(32767)),
                           in("OFFSET", ValueType::Number, Value::integer(1))},
                          ValueType::Null, [](NativeCall& c) {
                              if (c.args[0].isNull()) return Value();
                              const LobContent lob = readableLob(c.session, c.args[0], "SUBSTR");
                              return asValue(lob.read(c.args[2].asInteger(), c.args[1].asInteger()), lob.binary());
                          }));
    // AMOUNT is IN OUT and OFFSET has no default, so both must be given.
    packages.add("DBMS_LOB.READ",
                 procedure({in("LOB_LOC", ValueType::Null), {"AMOUNT", ValueType::Number, BindDirection::InOut, std::nullopt},
                            in("OFFSET", ValueType::Number), {"BUFFER", ValueType::Null, BindDirection::Out, std::nullopt}},
                           [](NativeCall& c) {
                               // No NULL check: a NULL LOB reads nothing and so ends in
                               // NO_DATA_FOUND below.
                               const LobContent lob = readableLob(c.session, c.args[0], "READ");
                               auto bytes = lob.read(c.args[2].asInteger(), c.args[1].asInteger());
                               // Raised for an offset past the end or an amount or offset below 1.
                               if (bytes.empty()) throw OraError::noDataFound();
                               // With 100 bytes, offset 95 and amount 10, AMOUNT comes back as 6.
                               c.args[1] = Value::integer(static_cast<std::int64_t>(bytes.size()));
                               c.args[3] = asValue(std::move(bytes), lob.binary());
                               return Value();
                           }));
    packages.add("UTL_RAW.CAST_TO_VARCHAR2", function({in("R", ValueType::Blob)}, ValueType::Text, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     // A text argument is taken as hex digits, so '414243' gives "ABC".
                     const auto bytes = c.args[0].type() == ValueType::Blob ? c.args[0].asBytes() : patternBytes(c.args[0], true);
                     return Value::text(std::string(bytes.begin(), bytes.end()));
                 }));
    packages.add("UTL_RAW.CAST_TO_RAW", function({in("C", ValueType::Text)}, ValueType::Blob, [](NativeCall& c) {
                     if (c.args[0].isNull()) return Value();
                     const std::string text = c.args[0].asText();
                     // The text's bytes unchanged, with no encoding change.
                     return Value::blob({text.begin(), text.end()});
                 }));
}

}  // namespace orx::engine::plsql
