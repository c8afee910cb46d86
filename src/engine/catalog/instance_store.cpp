/*
 * Manages a folder of instance files, one SQLite file per connect identifier, stored as
 * root_/NAME.orxdb with NAME in upper case. create validates the name, fills a fresh file through
 * bootstrapInstance and logs the first start. If anything fails it removes the half-built file.
 * open checks the name, opens the file and reads orx$identity at once, so a damaged file fails
 * here. Errors other than a busy resource are reported as damagedInstance. restart, identity and
 * the public restart overloads all go through open.
 */
#include "engine/catalog/instance_store.h"

#include "engine/catalog/alert_log.h"
#include "engine/catalog/catalog.h"
#include "engine/catalog/day_clock.h"
#include "engine/catalog/instance_bootstrap.h"
#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace orx::engine {
namespace {

constexpr const char* fileSuffix = ".orxdb";

// Connect identifiers are plain Oracle names, which also keeps them safe as file names.
bool isIdentifier(const std::string& name) {
    // A name must be 1 to 30 characters and start with a letter. "MY_DB#1" passes; "1DB", "A-B"
    // and "../X" fail.
    if (name.empty() || name.size() > 30 || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#'; });
}

OraError unknownIdentifier() { return OraError(12154, "TNS:could not resolve the connect identifier specified"); }

// A file that SQLite cannot read, or that holds no instance catalog: the storage fault keeps its
// code (ORA-01578 for a damaged or truncated file), and the message says which instance it is.
OraError damagedInstance(const std::string& name, const std::filesystem::path& file, const OraError& cause) {
    // Errors with one of these codes keep their code and message. Any other OraError is reported
    // as 1578 with the generic text. Either way, the instance name and file path are appended.
    const bool storageFault = cause.code() == 1578 || cause.code() == 1115 || cause.code() == 1157 || cause.code() == 16000;
    const std::string what = storageFault ? cause.message() : "ORACLE data block corrupted";
    return OraError(storageFault ? cause.code() : 1578, what + " (instance " + name + ", file " + file.string() + ")");
}

std::int64_t randomDbid() {
    std::uint32_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1) throw std::runtime_error("no random bytes for a dbid");
    // bits % 0x7fffffff lies in 0..2147483646, and +1 shifts it to 1..2147483647, so a dbid is
    // never zero or negative.
    return static_cast<std::int64_t>(bits % 0x7fffffffU) + 1;
}

std::string machineName() {
    char name[256] = {};
    // Passing one byte less than the zero-filled buffer keeps a final NUL even when the name is
    // truncated. A failed call or an empty name gives "localhost".
    return gethostname(name, sizeof name - 1) == 0 && name[0] != '\0' ? std::string(name) : std::string("localhost");
}

}  // namespace

std::filesystem::path InstanceStore::defaultRoot() {
    // ORX_INSTANCES counts only when set and non-empty. Without HOME, the path is relative to the
    // current directory.
    if (const char* root = std::getenv("ORX_INSTANCES"); root && *root) return root;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "orrery" / "instances";
}

InstanceStore::InstanceStore(std::filesystem::path root) : root_(std::move(root)) {}

// Upper-casing here makes "orcl" and "ORCL" the same file, ORCL.orxdb.
std::filesystem::path InstanceStore::fileOf(const std::string& name) const { return root_ / (upperCase(name) + fileSuffix); }

bool InstanceStore::exists(const std::string& name) const {
    // The name is checked before the file system is asked, so a name that is no identifier is
    // never looked up.
    return isIdentifier(upperCase(name)) && std::filesystem::is_regular_file(fileOf(name));
}

InstanceIdentity InstanceStore::create(const std::string& name, const InstanceOptions& options) {
    const std::string upper = upperCase(name);
    if (!isIdentifier(upper)) throw std::invalid_argument("an instance name is a letter followed by letters, digits, _, $ or #: " + name);
    if (exists(upper)) throw OraError::nameAlreadyUsed();
    // A folder made here for instances is its owner's alone, like the instance files in it.
    if (std::filesystem::create_directories(root_)) std::filesystem::permissions(root_, std::filesystem::perms::owner_all);

    InstanceIdentity identity;
    // value_or receives an already evaluated argument, so randomDbid() and machineName() run even
    // when the option is set.
    identity.dbid = options.dbid.value_or(randomDbid());
    // The default db name is the first 8 characters of the upper-case name. For example,
    // "warehouse1" gives WAREHOUS, and the default instance name is then warehous.
    identity.dbName = upperCase(options.dbName.value_or(upper.substr(0, 8)));
    identity.instanceNumber = options.instanceNumber;
    identity.instanceName = options.instanceName.value_or(lowerCase(identity.dbName));
    identity.hostName = options.hostName.value_or(machineName());
    identity.version = options.version;
    identity.created = identity.startupTime = currentDayNumber();
    try {
        auto connection = Connection::open(fileOf(upper));
        // root_/UPPER serves only as the folder named in the tablespace and parameter rows.
        bootstrapInstance(*connection, identity, options.sysPassword, root_ / upper);
        logInstanceStart(*connection);
    } catch (...) {
        drop(upper);
        throw;
    }
    return identity;
}

void InstanceStore::drop(const std::string& name) {
    const std::filesystem::path file = fileOf(name);
    if (!std::filesystem::exists(file)) throw unknownIdentifier();
    // std::filesystem::remove returns false for a missing file, so absent -wal or -shm files are
    // passed over.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

std::vector<std::string> InstanceStore::list() const {
    std::vector<std::string> names;
    std::error_code unreadable;
    // The error_code overloads make an unreadable folder give an empty or partial list instead of
    // throwing. Names are file stems, as stored in upper case.
    if (!std::filesystem::is_directory(root_, unreadable)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(root_, unreadable))
        if (entry.is_regular_file(unreadable) && entry.path().extension() == fileSuffix) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void InstanceStore::restart(const std::string& name) {
    // Sets the new startup time first, then records the start in the alert log through a second
    // connection.
    restart(name, currentDayNumber());
    logInstanceStart(*open(name));
}

void InstanceStore::restart(const std::string& name, double startupTime) {
    // Updates every identity row; bootstrap writes only one.
    open(name)->run("UPDATE orx$identity SET startup_time = ?", startupTime);
}

InstanceIdentity InstanceStore::identity(const std::string& name) {
    auto connection = open(name);
    // The identity is returned by value, so it outlives the connection that closes when this
    // function returns.
    return Catalog(*connection).identity();
}

std::unique_ptr<Connection> InstanceStore::open(const std::string& name, const ConnectionOptions& options) const {
    if (!exists(name)) throw unknownIdentifier();
    try {
        auto connection = Connection::open(fileOf(name), options);
        // SQLite reads a file lazily: the first read of the catalog shows whether it is whole.
        connection->queryInteger("SELECT COUNT(*) FROM orx$identity");
        return connection;
    } catch (const OraError& error) {
        // A busy resource passes through unchanged so the caller sees it as such. Any other
        // OraError becomes damagedInstance, while non-OraError exceptions propagate untouched.
        if (error.code() == OraError::resourceBusy().code()) throw;
        throw damagedInstance(upperCase(name), fileOf(name), error);
    }
}

}  // namespace orx::engine
