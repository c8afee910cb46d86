--| The statements parsed most often between the two snapshots, at most 50, by SQL id (with its old
--| hash value). A statement parsed about as often as it runs is not kept open by its application;
--| the percentage is of all parse calls of the instance. A statement reloaded during the interval
--| counts only from its reload.
select s.sql_id,
       s.old_hash_value "Old Hash Value",
       s.parses "Parse Calls",
       s.execs "Executions",
       decode(s.execs, 0, 0, round(s.parses / s.execs, 2)) "Parses per Exec",
       decode(t.total, 0, 0, round(least(100, 100 * s.parses / t.total), 2)) "Percent of Total Parses",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.old_hash_value) old_hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(decode(sign(e.parse_calls - nvl(b.parse_calls, 0)), -1, e.parse_calls,
                                  e.parse_calls - nvl(b.parse_calls, 0))) parses,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs
                  from stats$sql_summary e, stats$sql_summary b
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.sql_id(+) = e.sql_id
                   and b.address(+) = e.address
                 group by e.sql_id
                 order by parses desc, sql_id)
         where parses > 0
           and rownum <= 50) s,
       (select {pkg}.getPrse(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.parses desc, s.sql_id
