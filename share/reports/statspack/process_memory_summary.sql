--| PGA memory of the instance's processes at the begin and the end snapshot, for background processes,
--| foreground (server) processes and all of them: the number of processes, memory allocated, used and
--| freeable, the average per process and the largest allocation of a single process. Growth of the
--| foreground figures follows the sessions and their work areas.
-- Oracle's own roll-up rows carry a negative pid; the figures are summed over the process rows.
with p as (
  select snap_id,
         case when background in ('1', 'Y') then 'Background' else 'Foreground' end process_type,
         pga_alloc_mem, pga_used_mem, pga_freeable_mem, max_pga_alloc_mem
    from stats$process_rollup
   where snap_id in (:pBgnSnap, :pEndSnap)
     and dbid = :pDbId
     and instance_number = :pInstNum
     and pid >= 0
), t as (
  select process_type, decode(process_type, 'Background', 1, 2) seq, snap_id,
         count(*) processes, sum(pga_alloc_mem) alloc, sum(pga_used_mem) used,
         sum(pga_freeable_mem) freeable, max(max_pga_alloc_mem) maxalloc
    from p
   group by process_type, snap_id
  union all
  select 'All Processes', 3, snap_id,
         count(*), sum(pga_alloc_mem), sum(pga_used_mem), sum(pga_freeable_mem), max(max_pga_alloc_mem)
    from p
   group by snap_id
)
select process_type,
       decode(snap_id, :pBgnSnap, 'Begin', 'End') "Snapshot",
       processes "Processes",
       round(alloc / 1048576, 2) "PGA Allocated (MB)",
       round(used / 1048576, 2) "PGA Used (MB)",
       round(freeable / 1048576, 2) "PGA Freeable (MB)",
       round(decode(processes, 0, 0, alloc / processes / 1048576), 2) "Avg Alloc per Process (MB)",
       round(maxalloc / 1048576, 2) "Largest Process Alloc (MB)"
  from t
 order by seq, decode(snap_id, :pBgnSnap, 1, 2)
