--| The statements that read the most buffers (logical reads) between the two snapshots, at most 50,
--| by hash value. Gets per execution tells a costly statement from one that just runs often; the
--| percentage is of all session logical reads of the instance. A statement reloaded during the
--| interval counts only from its reload.
select s.hash_value,
       s.gets "Buffer Gets",
       s.execs "Executions",
       decode(s.execs, 0, 0, round(s.gets / s.execs, 2)) "Gets per Exec",
       decode(t.total, 0, 0, round(least(100, 100 * s.gets / t.total), 2)) "Percent of Total Gets",
       round(s.cpu / 1000000, 2) "CPU Time (s)",
       round(s.ela / 1000000, 2) "Elapsed Time (s)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(to_char(s.hash_value), 0) || {pkg}.getSQLText(to_char(s.hash_value), 1) ||
           {pkg}.getSQLText(to_char(s.hash_value), 2) || {pkg}.getSQLText(to_char(s.hash_value), 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.hash_value,
                       e.module,
                       e.sql_text,
                       decode(sign(e.buffer_gets - nvl(b.buffer_gets, 0)), -1, e.buffer_gets,
                                  e.buffer_gets - nvl(b.buffer_gets, 0)) gets,
                       decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0)) execs,
                       decode(sign(e.cpu_time - nvl(b.cpu_time, 0)), -1, e.cpu_time,
                                  e.cpu_time - nvl(b.cpu_time, 0)) cpu,
                       decode(sign(e.elapsed_time - nvl(b.elapsed_time, 0)), -1, e.elapsed_time,
                                  e.elapsed_time - nvl(b.elapsed_time, 0)) ela
                  from stats$sql_summary e, stats$sql_summary b
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.hash_value(+) = e.hash_value
                   and b.text_subset(+) = e.text_subset
                 order by gets desc, hash_value)
         where gets > 0
           and rownum <= 50) s,
       (select {pkg}.getGets(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.gets desc, s.hash_value
