--| Rule set evaluations between the two snapshots, with their CPU and elapsed time (in seconds).
--| Evaluations that needed no SQL are cheap; many SQL executions or reloads mean the rules are complex
--| or the rule set keeps being aged out of memory. A rule set reloaded in the interval counts from its
--| reload.
select s.rule_set,
       s.evals "Evaluations",
       decode(t.secs, 0, 0, round(s.evals / t.secs, 2)) "Evaluations per Second",
       s.sql_free "SQL-free Evaluations",
       decode(s.evals, 0, 0, round(least(100, 100 * s.sql_free / s.evals), 2)) "Percent SQL-free",
       s.sql_execs "SQL Executions",
       round(s.cpu / 100, 2) "CPU Time (s)",
       round(s.ela / 100, 2) "Elapsed Time (s)",
       s.reloads "Reloads"
  from (select e.owner || '.' || e.name rule_set,
               decode(sign(e.evaluations - nvl(b.evaluations, 0)), -1,
                      e.evaluations, e.evaluations - nvl(b.evaluations, 0)) evals,
               decode(sign(e.sql_free_evaluations - nvl(b.sql_free_evaluations, 0)), -1,
                      e.sql_free_evaluations, e.sql_free_evaluations - nvl(b.sql_free_evaluations, 0)) sql_free,
               decode(sign(e.sql_executions - nvl(b.sql_executions, 0)), -1,
                      e.sql_executions, e.sql_executions - nvl(b.sql_executions, 0)) sql_execs,
               decode(sign(e.cpu_time - nvl(b.cpu_time, 0)), -1,
                      e.cpu_time, e.cpu_time - nvl(b.cpu_time, 0)) cpu,
               decode(sign(e.elapsed_time - nvl(b.elapsed_time, 0)), -1,
                      e.elapsed_time, e.elapsed_time - nvl(b.elapsed_time, 0)) ela,
               decode(sign(e.reloads - nvl(b.reloads, 0)), -1,
                      e.reloads, e.reloads - nvl(b.reloads, 0)) reloads
          from stats$rule_set e, stats$rule_set b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.owner(+) = e.owner
           and b.name(+) = e.name
           and b.startup_time(+) = e.startup_time) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.cpu desc, s.evals desc, s.rule_set
