/*
 * Builds Oracle-style errors. The constructor keeps the numeric code and gives std::runtime_error
 * the message prefixed with "ORA-", the code zero-padded to five digits, and ": "; message()
 * strips that prefix again. Each static factory pairs a fixed code with Oracle's wording and fills
 * in a name or optional detail. The PLS compiler errors all go through plsql(), so they carry
 * ORA-06550, with the PLS-nnnnn number only inside the message text.
 */
#include "engine/values/ora_error.h"

#include <cstdio>

namespace orx::engine {
namespace {

std::string fullText(int code, const std::string& message) {
    // Sixteen bytes hold "ORA-", five digits, ": " and the terminator with room to spare.
    char prefix[16];
    // Code 1 becomes "ORA-00001: " and 22285 becomes "ORA-22285: "; both prefixes are eleven
    // characters.
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + message;
}

std::string quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace

OraError::OraError(int code, const std::string& message) : std::runtime_error(fullText(code, message)), code_(code) {}

// The offset 11 is the length of the prefix fullText writes for codes of up to five digits. What
// remains of what() is the message exactly as it was passed to the constructor.
std::string OraError::message() const { return std::string(what()).substr(11); }

// Identifiers are wrapped in double quotes, while quoted() wraps tablespace, role, savepoint and
// argument names in single quotes.
OraError OraError::invalidIdentifier(const std::string& name) { return {904, "\"" + name + "\": invalid identifier"}; }
OraError OraError::tableNotFound() { return {942, "table or view does not exist"}; }
OraError OraError::nameAlreadyUsed() { return {955, "name is already used by an existing object"}; }
OraError OraError::objectNotFound(const std::string& name) { return {4043, "object " + name + " does not exist"}; }
OraError OraError::sequenceNotFound() { return {2289, "sequence does not exist"}; }
OraError OraError::tablespaceNotFound(const std::string& name) { return {959, "tablespace " + quoted(name) + " does not exist"}; }
OraError OraError::roleNotFound(const std::string& role) { return {1919, "role " + quoted(role) + " does not exist"}; }
OraError OraError::savepointNotEstablished(const std::string& savepoint) {
    return {1086, "savepoint " + quoted(savepoint) + " never established in this session or is invalid"};
}
OraError OraError::uniqueConstraintViolated(const std::string& constraint) {
    // An empty name drops the parentheses, giving "unique constraint violated"; "PK_T" gives
    // "unique constraint (PK_T) violated". The empty form matches the text predefinedMessage
    // returns for code 1.
    return {1, "unique constraint" + (constraint.empty() ? std::string() : " (" + constraint + ")") + " violated"};
}

OraError OraError::insufficientPrivileges() { return {1031, "insufficient privileges"}; }
OraError OraError::invalidPrivilege() { return {990, "missing or invalid privilege"}; }
OraError OraError::cannotRevokeUngranted() { return {1927, "cannot REVOKE privileges you did not grant"}; }

OraError OraError::invalidSqlStatement() { return {900, "invalid SQL statement"}; }
OraError OraError::invalidDatatype() { return {902, "invalid datatype"}; }
OraError OraError::invalidTableName() { return {903, "invalid table name"}; }
OraError OraError::missingExpression() { return {936, "missing expression"}; }
OraError OraError::missingRightParenthesis() { return {907, "missing right parenthesis"}; }
OraError OraError::missingLeftParenthesis() { return {906, "missing left parenthesis"}; }
OraError OraError::missingComma() { return {917, "missing comma"}; }
OraError OraError::missingEqualSign() { return {927, "missing equal sign"}; }
OraError OraError::notEnoughArguments() { return {938, "not enough arguments for function"}; }
OraError OraError::unexpectedEnd(const std::string& expected) {
    // Without an expected token the text ends at "command"; with one it appends " (expected ...)".
    return {921, "unexpected end of SQL command" + (expected.empty() ? std::string() : " (expected " + expected + ")")};
}
// The reason is always parenthesised, even when it is empty.
OraError OraError::notProperlyEnded(const std::string& reason) { return {933, "SQL command not properly ended (" + reason + ")"}; }
OraError OraError::quotedStringNotTerminated() { return {1756, "quoted string not properly terminated"}; }
OraError OraError::pseudocolumnNotAllowed() { return {976, "Specified pseudocolumn or operator not allowed here."}; }
OraError OraError::notAllVariablesBound() { return {1008, "not all variables bound"}; }
OraError OraError::bindsInDdl() { return {1027, "bind variables not allowed for data definition operations"}; }
OraError OraError::resourceBusy() { return {54, "resource busy and acquire with NOWAIT specified or timeout expired"}; }
OraError OraError::unimplemented(const std::string& what) {
    // An empty description leaves just "unimplemented feature".
    return {3001, "unimplemented feature" + (what.empty() ? std::string() : ": " + what)};
}

// Yields "ORA-03001: unimplemented feature: expressions or queries nested this deeply".
OraError OraError::sqlNestedTooDeeply() { return unimplemented("expressions or queries nested this deeply"); }

OraError OraError::invalidNumber() { return {1722, "invalid number"}; }
OraError OraError::invalidHexNumber() { return {1465, "invalid hex number"}; }
OraError OraError::zeroDivide() { return {1476, "divisor is equal to zero"}; }
OraError OraError::argumentOutOfRange(const std::string& argument) { return {1428, "argument " + quoted(argument) + " is out of range"}; }
OraError OraError::dateFormatNotRecognized() { return {1821, "date format not recognized"}; }
OraError OraError::literalDoesNotMatchFormat() { return {1861, "literal does not match format string"}; }
OraError OraError::notADayOfTheWeek() { return {1846, "not a valid day of the week"}; }
OraError OraError::numericOrValueError() { return {6502, "PL/SQL: numeric or value error"}; }

OraError OraError::noDataFound() { return {1403, "no data found"}; }
OraError OraError::tooManyRows() { return {1422, "exact fetch returns more than requested number of rows"}; }
OraError OraError::invalidCursor() { return {1001, "invalid cursor"}; }
OraError OraError::cursorAlreadyOpen() { return {6511, "PL/SQL: cursor already open"}; }
OraError OraError::connectByLoop() { return {1436, "CONNECT BY loop in user data"}; }
OraError OraError::caseNotFound() { return {6592, "CASE not found while executing CASE statement"}; }
// Every factory built on this returns code 6550, so callers that switch on code() cannot tell the
// PLS errors apart by number.
OraError OraError::plsql(const std::string& plsMessage) { return {6550, plsMessage}; }
OraError OraError::notDeclared(const std::string& name) {
    // An empty name yields "PLS-00201: identifier must be declared", with no quoted name and no
    // doubled space.
    return plsql("PLS-00201: identifier " + (name.empty() ? std::string() : quoted(name) + " ") + "must be declared");
}
OraError OraError::componentNotDeclared(const std::string& name) { return plsql("PLS-00302: component " + quoted(name) + " must be declared"); }
OraError OraError::notAssignable() { return plsql("PLS-00363: expression cannot be used as an assignment target"); }
OraError OraError::encountered(const std::string& symbol) { return plsql("PLS-00103: Encountered the symbol \"" + symbol + "\""); }
OraError OraError::fileNotFound() { return {22285, "non-existent directory or file for FILEOPEN operation"}; }

OraError OraError::illegalErrorNumberForPragma() {
    return plsql("PLS-00701: illegal ORACLE error number for PRAGMA EXCEPTION_INIT");
}
// The message spans two lines, and the newline stays in both what() and message().
OraError OraError::fileOpenFailed() { return {22288, "file or LOB operation FILEOPEN failed\nNo such file or directory"}; }
OraError OraError::programTooLarge() { return plsql("PLS-00123: program too large (nesting)"); }
OraError OraError::storageError() { return {6500, "PL/SQL: storage error"}; }

}  // namespace orx::engine
