--| Willing-to-wait and no-wait gets of every latch used during the interval, in latch name order,
--| with the share of gets that missed, sleeps per miss and the time spent waiting. Miss percentages
--| above about 1 on a busy latch, or real wait time, show contention worth looking into.
select e.latch_name name,
       e.gets - nvl(b.gets, 0) "Get Requests",
       decode(e.gets - nvl(b.gets, 0), 0, 0,
              100 * (e.misses - nvl(b.misses, 0)) / (e.gets - nvl(b.gets, 0))) "Percent Get Miss",
       decode(e.misses - nvl(b.misses, 0), 0, 0,
              (e.sleeps - nvl(b.sleeps, 0)) / (e.misses - nvl(b.misses, 0))) "Avg Sleeps per Miss",
       (e.wait_time - nvl(b.wait_time, 0)) / 1000000 "Wait Time (s)",
       e.immediate_gets - nvl(b.immediate_gets, 0) "NoWait Requests",
       decode(e.immediate_gets - nvl(b.immediate_gets, 0), 0, 0,
              100 * (e.immediate_misses - nvl(b.immediate_misses, 0)) / (e.immediate_gets - nvl(b.immediate_gets, 0))) "Percent NoWait Miss"
  from dba_hist_latch e, dba_hist_latch b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.latch_hash(+) = e.latch_hash
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and (e.gets > nvl(b.gets, 0) or e.immediate_gets > nvl(b.immediate_gets, 0))
 order by e.latch_name
