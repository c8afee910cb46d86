#pragma once

#include "engine/session/engine_session_impl.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::workload::advisor {

inline constexpr const char* addmAdvisor = "ADDM";
inline constexpr const char* sqlTuningAdvisor = "SQL Tuning Advisor";

struct Action {
    std::string command;         // what kind of change: "RUN SQL TUNING ADVISOR", "CREATE INDEX", ...
    std::string message;
    std::string relevantObject;  // the object the action is about, with its text when it is a statement
};

struct Recommendation {
    std::string type;  // "SQL Tuning", "Application Analysis", "Host Configuration", "Index", ...
    double benefitSeconds = 0;  // for a tuning task: the estimated benefit in percent
    std::vector<Action> actions;
    std::vector<std::string> rationale;
};

// One finding of a task. Symptoms name their problem in `parent` (its position in the list, from 1).
struct Finding {
    std::string type = "PROBLEM";  // PROBLEM, SYMPTOM, INFORMATION
    std::string name;
    double impactSeconds = 0;  // of database time (ADDM) or percent benefit (tuning)
    std::string message;
    std::string moreInfo;
    std::size_t parent = 0;
    std::vector<Recommendation> recommendations;
};

struct Task {
    std::int64_t id = 0;
    std::string owner;
    std::string name;
    std::string description;
    std::string advisor;
    std::string status;  // INITIAL, COMPLETED
    double created = 0;
    std::optional<double> executionStart;
    std::optional<double> executionEnd;
    std::map<std::string, std::string> parameters;  // the values set, by upper-case name

    std::optional<std::string> parameter(const std::string& name) const;
};

// The advisor repository (SYS.WRI$_ADV_ tables). The packages reach it with their owner's rights,
// as Oracle's definer-rights packages do, so a caller needs no grant on the tables; a task belongs
// to the user who made it and that user's name is how its name is looked up.
class TaskStore {
public:
    explicit TaskStore(EngineSession& session) : session_(session) {}

    // An empty name becomes TASK_<id>. ORA-13601 for an advisor Oracle does not have, ORA-13607
    // for a name the user already gave a task.
    Task create(const std::string& advisor, const std::string& name, const std::string& description);
    // The task of that owner (default the session user); ORA-13605 when there is none.
    Task find(const std::string& name, const std::string& owner = {});
    // ORA-13602 for a parameter the task's advisor does not have.
    void setParameter(const Task& task, const std::string& name, const std::string& value);
    void remove(const Task& task);
    // Records a finished execution with its findings; ORA-13630 when the task has results already.
    void requireInitial(const Task& task);
    // Back to INITIAL without results, so that the task can run again.
    void reset(const Task& task);
    void recordExecution(const Task& task, double started, const std::vector<Finding>& findings);
    std::vector<Finding> findings(const Task& task);

private:
    EngineSession& session_;
};

// The day number of the statement's sysdate.
double statementTime(EngineSession& session);

}  // namespace orx::engine::workload::advisor
