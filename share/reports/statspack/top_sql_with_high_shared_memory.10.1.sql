--| The statements holding the most shared pool memory at the end snapshot, at most 50, by SQL id
--| (with its hash value), with their executions over the interval. The percentage is of the shared
--| pool size at the end snapshot. Many similar statements each run only a few times point to
--| literals where bind variables belong.
select s.sql_id,
       s.hash_value "Hash Value",
       s.mem "Sharable Memory (bytes)",
       s.execs "Executions",
       decode(t.total, 0, 0, round(least(100, 100 * s.mem / t.total), 2)) "Percent of Shared Pool",
       s.vers "Version Count",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.hash_value) hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(e.sharable_mem) mem,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs,
                       sum(e.version_count) vers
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
                 order by mem desc, sql_id)
         where mem > 0
           and rownum <= 50) s,
       (select {pkg}.getEspm(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.mem desc, s.sql_id
