--| For each PGA memory category (SQL, PL/SQL, Java, Freeable, Other), the ten processes with the most
--| memory allocated in it at the end snapshot: allocated and used memory, the share of the category's
--| memory across all processes, and the most the process has ever allocated in the category.
-- Oracle's own roll-up rows carry a negative pid and are not processes.
select category,
       pid "PID",
       program "Program",
       round(allocated / 1048576, 2) "Allocated (MB)",
       round(used / 1048576, 2) "Used (MB)",
       round(decode(total, 0, 0, 100 * allocated / total), 2) "Percent of Category",
       round(max_allocated / 1048576, 2) "Max Allocated (MB)"
  from (select m.category, m.pid, p.program, m.allocated, m.used, m.max_allocated,
               sum(m.allocated) over (partition by m.category) total,
               row_number() over (partition by m.category order by m.allocated desc, m.pid) rank_in_category
          from stats$process_memory_rollup m, stats$process_rollup p
         where m.snap_id = :pEndSnap
           and m.dbid = :pDbId
           and m.instance_number = :pInstNum
           and m.pid >= 0
           and p.snap_id(+) = m.snap_id
           and p.dbid(+) = m.dbid
           and p.instance_number(+) = m.instance_number
           and p.pid(+) = m.pid
           and p.serial#(+) = m.serial#)
 where rank_in_category <= 10
 order by category, allocated desc, pid
