--| The statements holding the most shared pool memory at the end snapshot, at most 50, by hash
--| value, with their executions over the interval. The percentage is of the shared pool size at the
--| end snapshot. Many similar statements each run only a few times point to literals where bind
--| variables belong.
select s.hash_value,
       s.mem "Sharable Memory (bytes)",
       s.execs "Executions",
       decode(t.total, 0, 0, round(least(100, 100 * s.mem / t.total), 2)) "Percent of Shared Pool",
       s.vers "Version Count",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(to_char(s.hash_value), 0) || {pkg}.getSQLText(to_char(s.hash_value), 1) ||
           {pkg}.getSQLText(to_char(s.hash_value), 2) || {pkg}.getSQLText(to_char(s.hash_value), 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.hash_value,
                       e.module,
                       e.sql_text,
                       e.sharable_mem mem,
                       decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0)) execs,
                       e.version_count vers
                  from stats$sql_summary e, stats$sql_summary b
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.hash_value(+) = e.hash_value
                   and b.text_subset(+) = e.text_subset
                 order by mem desc, hash_value)
         where mem > 0
           and rownum <= 50) s,
       (select {pkg}.getEspm(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.mem desc, s.hash_value
