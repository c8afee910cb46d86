--| Every latch requested during the interval: willing-to-wait gets with the percentage that missed
--| and the average sleeps per miss, the time spent waiting, and no-wait requests with their miss
--| percentage. Misses above about 1 percent on a busy latch, or sleeps, point to contention.
select e.name name,
       e.gets - b.gets "Get Requests",
       round(decode(e.gets - b.gets, 0, 0, 100 * (e.misses - b.misses) / (e.gets - b.gets)), 2) "Pct Get Miss",
       round(decode(e.misses - b.misses, 0, 0, (e.sleeps - b.sleeps) / (e.misses - b.misses)), 2) "Avg Sleeps per Miss",
       round((e.wait_time - b.wait_time) / 1000000, 2) "Wait Time (s)",
       e.immediate_gets - b.immediate_gets "NoWait Requests",
       round(decode(e.immediate_gets - b.immediate_gets, 0, 0,
             100 * (e.immediate_misses - b.immediate_misses) / (e.immediate_gets - b.immediate_gets)), 2) "Pct NoWait Miss"
  from stats$latch b, stats$latch e
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.name = b.name
   and (e.gets > b.gets or e.immediate_gets > b.immediate_gets)
 order by e.name
