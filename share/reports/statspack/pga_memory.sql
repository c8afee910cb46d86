--| PGA memory at the begin and the end snapshot in megabytes, with the change over the interval: the
--| aggregate target and the automatic target derived from it, PGA allocated and in use by all
--| processes, and the maximum allocated since startup. PGA allocated well above the target means the
--| target cannot be honoured for this workload.
select e.name,
       round(b.value / 1048576, 2) "Begin (MB)",
       round(e.value / 1048576, 2) "End (MB)",
       round((e.value - nvl(b.value, 0)) / 1048576, 2) "Difference (MB)"
  from stats$pgastat e, stats$pgastat b
 where e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and (e.name like '%PGA%' or e.name = 'global memory bound')
   and b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.name(+) = e.name
 order by e.name
