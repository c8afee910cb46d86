--| The PGA statistics (v$pgastat) at the begin and the end snapshot and their difference: the
--| aggregate target and the automatic target derived from it, PGA allocated, in use and its maximum,
--| work area bytes processed and extra bytes read/written, the cache hit percentage and over-allocation
--| count. Sizes are in bytes; the difference of a point-in-time value is its change over the interval.
select e.name,
       b.value "Begin Value",
       e.value "End Value",
       e.value - nvl(b.value, 0) "Difference"
  from stats$pgastat e, stats$pgastat b
 where e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.name(+) = e.name
 order by e.name
