--| The statements that used the most CPU between the two snapshots, at most 50, by SQL id (with its
--| old hash value). The percentage is of the DB CPU time of the instance; elapsed time well above
--| CPU time means the statement also waits. A statement reloaded during the interval counts only
--| from its reload.
select s.sql_id,
       s.old_hash_value "Old Hash Value",
       round(s.cpu / 1000000, 2) "CPU Time (s)",
       s.execs "Executions",
       decode(s.execs, 0, 0, round(s.cpu / 1000 / s.execs, 2)) "CPU per Exec (ms)",
       decode(t.total, 0, 0, round(least(100, 100 * s.cpu / t.total), 2)) "Percent of DB CPU",
       round(s.ela / 1000000, 2) "Elapsed Time (s)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.old_hash_value) old_hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(decode(sign(e.cpu_time - nvl(b.cpu_time, 0)), -1, e.cpu_time,
                                  e.cpu_time - nvl(b.cpu_time, 0))) cpu,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs,
                       sum(decode(sign(e.elapsed_time - nvl(b.elapsed_time, 0)), -1, e.elapsed_time,
                                  e.elapsed_time - nvl(b.elapsed_time, 0))) ela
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
                 order by cpu desc, sql_id)
         where cpu > 0
           and rownum <= 50) s,
       (select {pkg}.getDBCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.cpu desc, s.sql_id
