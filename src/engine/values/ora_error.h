#pragma once

#include <stdexcept>
#include <string>

namespace orx::engine {

// An Oracle error: what() is the full "ORA-nnnnn: message" text callers show as it is.
//
// The engine's catalogue of Oracle errors: each error it raises more than once has a factory here
// with Oracle's code and wording, so that a text is written once (ora_error.cpp).
class OraError : public std::runtime_error {
public:
    OraError(int code, const std::string& message);
    int code() const { return code_; }
    // The message without the "ORA-nnnnn: " prefix.
    std::string message() const;

    // names and objects
    static OraError invalidIdentifier(const std::string& name);  // ORA-00904
    static OraError tableNotFound();                             // ORA-00942
    static OraError nameAlreadyUsed();                           // ORA-00955
    static OraError objectNotFound(const std::string& name);     // ORA-04043
    static OraError sequenceNotFound();                          // ORA-02289
    static OraError tablespaceNotFound(const std::string& name);
    static OraError roleNotFound(const std::string& role);
    static OraError savepointNotEstablished(const std::string& savepoint);
    static OraError uniqueConstraintViolated(const std::string& constraint);  // "" when unnamed

    // privileges
    static OraError insufficientPrivileges();    // ORA-01031
    static OraError invalidPrivilege();          // ORA-00990
    static OraError cannotRevokeUngranted();     // ORA-01927

    // statements and their parsing
    static OraError invalidSqlStatement();       // ORA-00900
    static OraError invalidTableName();          // ORA-00903
    static OraError invalidDatatype();           // ORA-00902, also for a length that is not an integer
    static OraError missingExpression();         // ORA-00936
    static OraError missingRightParenthesis();   // ORA-00907
    static OraError missingLeftParenthesis();    // ORA-00906
    static OraError missingComma();              // ORA-00917
    static OraError missingEqualSign();          // ORA-00927
    static OraError notEnoughArguments();        // ORA-00938
    static OraError unexpectedEnd(const std::string& expected = {});  // ORA-00921
    // ORA-00933 with the parser's reason and where it stopped.
    static OraError notProperlyEnded(const std::string& reason);
    static OraError quotedStringNotTerminated(); // ORA-01756
    static OraError pseudocolumnNotAllowed();    // ORA-00976
    static OraError notAllVariablesBound();      // ORA-01008
    static OraError bindsInDdl();                // ORA-01027
    static OraError resourceBusy();              // ORA-00054
    static OraError unimplemented(const std::string& what = {});  // ORA-03001
    // SQL nested deeper than the engine goes (NestingGuard). Oracle has no code of its own for
    // this limit, so ORA-03001: the engine does not implement nesting that deep.
    static OraError sqlNestedTooDeeply();

    // values and conversions
    static OraError invalidNumber();             // ORA-01722
    static OraError invalidHexNumber();          // ORA-01465
    static OraError zeroDivide();                // ORA-01476
    static OraError argumentOutOfRange(const std::string& argument);  // ORA-01428
    static OraError dateFormatNotRecognized();   // ORA-01821
    static OraError literalDoesNotMatchFormat(); // ORA-01861
    static OraError notADayOfTheWeek();          // ORA-01846
    static OraError numericOrValueError();       // ORA-06502

    // PL/SQL
    static OraError noDataFound();               // ORA-01403
    static OraError tooManyRows();               // ORA-01422
    static OraError invalidCursor();             // ORA-01001
    static OraError cursorAlreadyOpen();         // ORA-06511
    static OraError caseNotFound();              // ORA-06592
    static OraError connectByLoop();             // ORA-01436
    // ORA-06550 with the PL/SQL compiler's message (PLS-nnnnn: ...).
    static OraError plsql(const std::string& plsMessage);
    static OraError notDeclared(const std::string& name);           // PLS-00201; "" when unnamed
    static OraError componentNotDeclared(const std::string& name);  // PLS-00302
    static OraError notAssignable();                                // PLS-00363
    static OraError encountered(const std::string& symbol);         // PLS-00103
    static OraError illegalErrorNumberForPragma();                  // PLS-00701
    static OraError fileNotFound();                                 // ORA-22285
    // ORA-22288: no readable regular file of that name inside the directory.
    static OraError fileOpenFailed();
    // PL/SQL text nested too deeply to compile: PLS-00123, Oracle's "program too large".
    static OraError programTooLarge();
    // PL/SQL calls or blocks nested too deeply at run time: ORA-06500, Oracle's STORAGE_ERROR,
    // which Oracle raises when runaway recursion exhausts the memory of the PL/SQL engine.
    static OraError storageError();

private:
    int code_;
};

}  // namespace orx::engine
