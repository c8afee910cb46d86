--| Where in the Oracle code latch misses happened over the interval, by latch and code location.
--| The locations with the most sleeps show which operation fights for the latch (for example
--| buffer gets on cache buffers chains, or allocations in the shared pool).
select e.parent_name,
       e.where_in_code "Where In Code",
       e.nwfail_count - nvl(b.nwfail_count, 0) "No Wait Misses",
       e.sleep_count - nvl(b.sleep_count, 0) "Sleeps",
       e.wtr_slp_count - nvl(b.wtr_slp_count, 0) "Waiter Sleeps"
  from dba_hist_latch_misses_summary e, dba_hist_latch_misses_summary b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.parent_name(+) = e.parent_name
   and b.where_in_code(+) = e.where_in_code
   and e.sleep_count - nvl(b.sleep_count, 0) > 0
 order by e.parent_name, 4 desc, e.where_in_code
