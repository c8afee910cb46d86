--| The statements that read the most blocks from disk between the two snapshots, at most 50, by SQL
--| id (with its hash value). High reads per execution point to full scans or missing indexes; the
--| percentage is of all physical reads of the instance. A statement reloaded during the interval
--| counts only from its reload.
select s.sql_id,
       s.hash_value "Hash Value",
       s.reads "Physical Reads",
       s.execs "Executions",
       decode(s.execs, 0, 0, round(s.reads / s.execs, 2)) "Reads per Exec",
       decode(t.total, 0, 0, round(least(100, 100 * s.reads / t.total), 2)) "Percent of Total Reads",
       round(s.cpu / 1000000, 2) "CPU Time (s)",
       round(s.ela / 1000000, 2) "Elapsed Time (s)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.hash_value) hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(decode(sign(e.disk_reads - nvl(b.disk_reads, 0)), -1, e.disk_reads,
                                  e.disk_reads - nvl(b.disk_reads, 0))) reads,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs,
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
                 order by reads desc, sql_id)
         where reads > 0
           and rownum <= 50) s,
       (select {pkg}.getPhyr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.reads desc, s.sql_id
