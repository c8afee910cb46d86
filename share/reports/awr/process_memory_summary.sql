--| Memory of the instance's processes by category (SQL, PL/SQL, Other, Freeable) at the begin and
--| end snapshots: megabytes allocated and used, the average, spread and largest allocation per
--| process and the largest a process ever had. A category that grows a lot between the snapshots,
--| or one process far above the average, points to a session using much private memory.
select m.category,
       decode(m.snap_id, :pBgnSnap, 'Begin', 'End') "Snapshot",
       round(m.alloc_total / 1048576, 1) "Allocated (MB)",
       round(m.used_total / 1048576, 1) "Used (MB)",
       round(decode(m.num_processes, 0, 0, m.alloc_total / m.num_processes) / 1048576, 2) "Avg Alloc (MB)",
       round(m.alloc_stddev / 1048576, 2) "Std Dev Alloc (MB)",
       round(m.alloc_max / 1048576, 2) "Max Alloc (MB)",
       round(m.max_alloc_max / 1048576, 2) "Hist Max Alloc (MB)",
       m.num_processes "Processes",
       m.non_zero_allocs "Processes Allocating"
  from dba_hist_process_mem_summary m
 where m.dbid = :pDbId
   and m.instance_number = :pInstNum
   and m.snap_id in (:pBgnSnap, :pEndSnap)
 order by m.category, m.snap_id
