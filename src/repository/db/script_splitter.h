#pragma once

#include <QString>

#include <vector>

namespace orx::db {

// One piece of an SQL*Plus style script.
struct ScriptItem {
    enum class Kind {
        Sql,      // sent without its final ";"
        PlSql,    // a PL/SQL unit, sent with its "end;" and without the "/" line
        Command,  // an SQL*Plus command line (REM, PROMPT, SET, VARIABLE, EXEC, PRINT, ...)
    };
    Kind kind = Kind::Sql;
    QString text;
    int line = 1;  // where the item starts, counted from 1
};

// Splits a script: statements end with ";", PL/SQL units (CREATE [OR REPLACE] PACKAGE [BODY],
// PROCEDURE, FUNCTION, TRIGGER, TYPE, and DECLARE or BEGIN blocks) with a line holding only "/".
// A ";" inside quotes or comments ends nothing. A "/" line also ends an SQL statement written
// without ";", and is ignored after one that had it. SQL*Plus commands are recognised when they
// start a statement and take the rest of their line. Comments between statements are dropped.
// A last statement without its terminator is kept.
std::vector<ScriptItem> splitScript(const QString& script);

}  // namespace orx::db
