--| Activity of each child of the latches that come in sets (cache buffers chains, library cache,
--| shared pool, ...) over the interval. One child with far more gets, misses or sleeps than its
--| siblings points to a hot spot, such as a much-read block on one buffer chain.
select e.latch_name,
       e.child# "Child Number",
       e.gets - nvl(b.gets, 0) "Get Requests",
       e.misses - nvl(b.misses, 0) "Misses",
       round(decode(e.gets - nvl(b.gets, 0), 0, 0, 100 * (e.misses - nvl(b.misses, 0)) / (e.gets - nvl(b.gets, 0))), 4) "Pct Get Miss",
       e.sleeps - nvl(b.sleeps, 0) "Sleeps",
       e.spin_gets - nvl(b.spin_gets, 0) "Spin Gets",
       e.immediate_gets - nvl(b.immediate_gets, 0) "Nowait Requests",
       e.immediate_misses - nvl(b.immediate_misses, 0) "Nowait Misses",
       (e.wait_time - nvl(b.wait_time, 0)) / 1000000 "Wait Time (s)"
  from dba_hist_latch_children e, dba_hist_latch_children b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.latch_hash(+) = e.latch_hash
   and b.child#(+) = e.child#
   and e.gets - nvl(b.gets, 0) + e.immediate_gets - nvl(b.immediate_gets, 0) > 0
 order by e.latch_name, 3 desc, e.child#
