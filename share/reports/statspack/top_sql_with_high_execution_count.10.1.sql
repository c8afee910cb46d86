--| The statements executed most often between the two snapshots, at most 50, by SQL id (with its
--| hash value). Even a cheap statement matters when it runs millions of times; rows per execution
--| shows whether it works row by row. Times per execution are in milliseconds. A statement reloaded
--| during the interval counts only from its reload.
select s.sql_id,
       s.hash_value "Hash Value",
       s.execs "Executions",
       s.rowcount "Rows Processed",
       decode(s.execs, 0, 0, round(s.rowcount / s.execs, 2)) "Rows per Exec",
       decode(s.execs, 0, 0, round(s.cpu / 1000 / s.execs, 2)) "CPU per Exec (ms)",
       decode(s.execs, 0, 0, round(s.ela / 1000 / s.execs, 2)) "Elapsed per Exec (ms)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.hash_value) hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs,
                       sum(decode(sign(e.rows_processed - nvl(b.rows_processed, 0)), -1, e.rows_processed,
                                  e.rows_processed - nvl(b.rows_processed, 0))) rowcount,
                       sum(decode(sign(e.cpu_time - nvl(b.cpu_time, 0)), -1, e.cpu_time,
                                  e.cpu_time - nvl(b.cpu_time, 0))) cpu,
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
                 order by execs desc, sql_id)
         where execs > 0
           and rownum <= 50) s
 order by s.execs desc, s.sql_id
