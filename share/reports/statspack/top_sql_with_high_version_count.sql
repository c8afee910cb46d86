--| The statements with the most child cursors (versions) at the end snapshot, at most 50, by hash
--| value, with their executions over the interval. Many versions of one statement mean cursors
--| cannot be shared (differing bind types, settings or objects) and lengthen library cache
--| searches.
select s.hash_value,
       s.vers "Version Count",
       s.execs "Executions",
       s.mem "Sharable Memory (bytes)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(to_char(s.hash_value), 0) || {pkg}.getSQLText(to_char(s.hash_value), 1) ||
           {pkg}.getSQLText(to_char(s.hash_value), 2) || {pkg}.getSQLText(to_char(s.hash_value), 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.hash_value,
                       e.module,
                       e.sql_text,
                       e.version_count vers,
                       decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0)) execs,
                       e.sharable_mem mem
                  from stats$sql_summary e, stats$sql_summary b
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.hash_value(+) = e.hash_value
                   and b.text_subset(+) = e.text_subset
                 order by vers desc, hash_value)
         where vers > 0
           and rownum <= 50) s
 order by s.vers desc, s.hash_value
