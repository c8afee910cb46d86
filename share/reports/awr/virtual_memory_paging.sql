--| Bytes the operating system paged in from and out to swap over the interval, in total and per
--| second. Steady paging out means the host is short of memory and parts of the SGA or PGA may be
--| swapped; no rows means the platform does not report paging to the database.
select e.stat_name StatName,
       e.value - b.value "Total (bytes)",
       decode({pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap), 0, 0,
              (e.value - b.value) / {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap)) "Per Second (bytes)"
  from dba_hist_osstat e, dba_hist_osstat b
 where b.snap_id = :pBgnSnap
   and b.dbid = e.dbid
   and b.instance_number = e.instance_number
   and b.stat_id = e.stat_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.stat_name in ('VM_IN_BYTES', 'VM_OUT_BYTES')
   and e.value >= b.value
 order by e.stat_name
