/*
 * Keeps the registry of routines implemented in C++, each qualified name mapping to its overloads
 * in registration order, and fills it at construction with raise_application_error, DBMS_OUTPUT
 * and the LOB routines. A table function is stored as an ordinary overload that throws ORA-00932
 * when called for a single value, plus an entry in a second map keyed by name and that overload's
 * index, which tableFunction looks up. committedUnit wraps a body so it runs between beforeWrite
 * and commit.
 */
#include "engine/plsql/native_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"

namespace orx::engine::plsql {

NativePackages::NativePackages() {
    addStandardRoutines(*this);
    addDbmsOutput(*this);
    addLobRoutines(*this);
}

const std::vector<NativeRoutine>* NativePackages::find(const std::string& qualifiedName) const {
    const auto found = routines_.find(qualifiedName);
    // std::map keeps the vector's address when other names are added, so the pointer stays usable.
    return found == routines_.end() ? nullptr : &found->second;
}

void NativePackages::add(const std::string& qualifiedName, NativeRoutine routine) {
    // operator[] creates the entry on first use; a second routine under the same name becomes
    // another overload instead of replacing the first.
    routines_[qualifiedName].push_back(std::move(routine));
}

void NativePackages::addTableFunction(const std::string& qualifiedName, std::vector<NativeParameter> parameters, NativeTableFunction table) {
    const std::string type = table.collectionType;
    add(qualifiedName, {std::move(parameters), true, ValueType::Null, [type](NativeCall&) -> Value {
                            throw OraError(932, "inconsistent datatypes: expected - got " + type);
                        }});
    // The overload just added is last, so its index is size - 1: if SOME.FN already had two
    // overloads, the table is stored under index 2.
    tables_[{qualifiedName, routines_[qualifiedName].size() - 1}] = std::move(table);
}

const NativeTableFunction* NativePackages::tableFunction(const std::string& qualifiedName, std::size_t overload) const {
    const auto found = tables_.find({qualifiedName, overload});
    return found == tables_.end() ? nullptr : &found->second;
}

bool NativePackages::hasPackage(const std::string& package) const {
    // Keys sort so that those beginning "PKG." follow "PKG." directly; the first key at or after
    // it tells whether any exists. The dot keeps DBMS_LOBX.Y from counting for DBMS_LOB.
    const auto found = routines_.lower_bound(package + ".");
    return found != routines_.end() && found->first.rfind(package + ".", 0) == 0;
}

NativeBody committedUnit(NativeBody body) {
    return [body = std::move(body)](NativeCall& call) {
        // Lock first, so what the body reads still holds when it writes.
        call.session.beforeWrite();
        Value result = body(call);
        // Reached only if the body returns; a throwing body skips the commit.
        call.session.commit();
        return result;
    };
}

void addStandardRoutines(NativePackages& packages) {
    packages.add("RAISE_APPLICATION_ERROR",
                 {{{"NUM", ValueType::Number, BindDirection::In, std::nullopt},
                   {"MSG", ValueType::Text, BindDirection::In, std::nullopt},
                   {"KEEPERRORSTACK", ValueType::Number, BindDirection::In, Value::integer(0)}},
                  false,
                  ValueType::Null,
                  [](NativeCall& call) -> Value {
                      const std::int64_t code = call.args[0].asInteger();
                      // Accepts -20999 through -20000: -20001 raises ORA-20001 with MSG, while -1
                      // raises ORA-21000.
                      if (code > -20000 || code < -20999)
                          throw OraError(21000, "error number argument to raise_application_error of " +
                                                    std::to_string(code) + " is out of range");
                      // Always throws; a NULL message becomes empty text.
                      throw OraError(static_cast<int>(-code), call.args[1].isNull() ? "" : call.args[1].asText());
                  }});
}

void addDbmsOutput(NativePackages& packages) {
    auto procedure = [](std::vector<NativeParameter> params, std::function<Value(NativeCall&)> body) {
        return NativeRoutine{std::move(params), false, ValueType::Null, std::move(body)};
    };
    packages.add("DBMS_OUTPUT.ENABLE",
                 procedure({{"BUFFER_SIZE", ValueType::Number, BindDirection::In, Value::integer(20000)}},
                           [](NativeCall& c) {
                               c.session.enableOutput(true);
                               return Value();
                           }));
    packages.add("DBMS_OUTPUT.DISABLE", procedure({}, [](NativeCall& c) {
                     c.session.enableOutput(false);
                     return Value();
                 }));
    packages.add("DBMS_OUTPUT.PUT_LINE", procedure({{"A", ValueType::Text, BindDirection::In, std::nullopt}},
                                                   [](NativeCall& c) {
                                                       // true ends the line after the text; PUT passes
                                                       // false, and NEW_LINE ends the line with empty text.
                                                       c.session.putOutput(c.args[0].isNull() ? "" : c.args[0].asText(), true);
                                                       return Value();
                                                   }));
    packages.add("DBMS_OUTPUT.PUT", procedure({{"A", ValueType::Text, BindDirection::In, std::nullopt}},
                                              [](NativeCall& c) {
                                                  c.session.putOutput(c.args[0].isNull() ? "" : c.args[0].asText(), false);
                                                  return Value();
                                              }));
    packages.add("DBMS_OUTPUT.NEW_LINE", procedure({}, [](NativeCall& c) {
                     c.session.putOutput("", true);
                     return Value();
                 }));
}

}  // namespace orx::engine::plsql
