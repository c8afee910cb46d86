--| The places in the server code where latch gets missed during the interval, by latch: no-wait
--| misses, sleeps of a process that requested the latch there, and sleeps of waiters caused by the
--| holder at that place. The locations with the most sleeps show which operation fights for a latch.
select e.parent_name parent_name,
       e.where_in_code "Where In Code",
       e.nwfail_count - nvl(b.nwfail_count, 0) "NoWait Misses",
       e.sleep_count - nvl(b.sleep_count, 0) "Sleeps",
       e.wtr_slp_count - nvl(b.wtr_slp_count, 0) "Waiter Sleeps"
  from stats$latch_misses_summary b, stats$latch_misses_summary e
 where b.snap_id (+) = :pBgnSnap
   and b.dbid (+) = :pDbId
   and b.instance_number (+) = :pInstNum
   and b.parent_name (+) = e.parent_name
   and b.where_in_code (+) = e.where_in_code
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.sleep_count > nvl(b.sleep_count, 0)
 order by e.parent_name, e.sleep_count - nvl(b.sleep_count, 0) desc, e.where_in_code
