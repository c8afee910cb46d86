--| The ten processes holding the most PGA memory at the end snapshot, with their memory split into
--| the components this release records: used, freeable (released but not yet returned to the
--| operating system) and other allocated memory, and the most the process has ever allocated.
-- Oracle's own roll-up rows carry a negative pid and are not processes.
select pid,
       program "Program",
       case when background in ('1', 'Y') then 'Background' else 'Foreground' end "Process Type",
       round(pga_alloc_mem / 1048576, 2) "PGA Allocated (MB)",
       round(pga_used_mem / 1048576, 2) "Used (MB)",
       round(pga_freeable_mem / 1048576, 2) "Freeable (MB)",
       round(greatest(pga_alloc_mem - pga_used_mem - nvl(pga_freeable_mem, 0), 0) / 1048576, 2) "Other (MB)",
       round(max_pga_alloc_mem / 1048576, 2) "Max Allocated (MB)"
  from (select pid, program, background, pga_alloc_mem, pga_used_mem, pga_freeable_mem, max_pga_alloc_mem
          from stats$process_rollup
         where snap_id = :pEndSnap
           and dbid = :pDbId
           and instance_number = :pInstNum
           and pid >= 0
         order by pga_alloc_mem desc, pid)
 where rownum <= 10
