--| The statements with the most child cursors (versions) at the end snapshot, at most 50, by SQL id
--| (with its hash value), with their executions over the interval. Many versions of one statement
--| mean cursors cannot be shared (differing bind types, settings or objects) and lengthen library
--| cache searches.
select s.sql_id,
       s.hash_value "Hash Value",
       s.vers "Version Count",
       s.execs "Executions",
       s.mem "Sharable Memory (bytes)",
       s.module "SQL Module",
       nvl({pkg}.getSQLText(s.sql_id, 0) || {pkg}.getSQLText(s.sql_id, 1) ||
           {pkg}.getSQLText(s.sql_id, 2) || {pkg}.getSQLText(s.sql_id, 3),
           s.sql_text) "SQL Statement"
  from (select *
          from (select e.sql_id,
                       max(e.hash_value) hash_value,
                       max(e.module) module,
                       max(e.sql_text) sql_text,
                       sum(e.version_count) vers,
                       sum(decode(sign(e.executions - nvl(b.executions, 0)), -1, e.executions,
                                  e.executions - nvl(b.executions, 0))) execs,
                       sum(e.sharable_mem) mem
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
                 order by vers desc, sql_id)
         where vers > 0
           and rownum <= 50) s
 order by s.vers desc, s.sql_id
