--| Activity of the parent latches over the interval: for a latch without children the parent is
--| the latch itself, for a latch set only the gets taken on the parent. Misses that end in sleeps
--| cost time; the sleep counts show how often a process had to sleep once, twice or more.
select e.latch_name,
       e.gets - nvl(b.gets, 0) "Get Requests",
       e.misses - nvl(b.misses, 0) "Misses",
       round(decode(e.gets - nvl(b.gets, 0), 0, 0, 100 * (e.misses - nvl(b.misses, 0)) / (e.gets - nvl(b.gets, 0))), 4) "Pct Get Miss",
       e.sleeps - nvl(b.sleeps, 0) "Sleeps",
       e.spin_gets - nvl(b.spin_gets, 0) "Spin Gets",
       e.sleep1 - nvl(b.sleep1, 0) "Sleep 1",
       e.sleep2 - nvl(b.sleep2, 0) "Sleep 2",
       e.sleep3 - nvl(b.sleep3, 0) "Sleep 3",
       (e.wait_time - nvl(b.wait_time, 0)) / 1000000 "Wait Time (s)"
  from dba_hist_latch_parent e, dba_hist_latch_parent b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.latch_hash(+) = e.latch_hash
   and e.gets - nvl(b.gets, 0) + e.immediate_gets - nvl(b.immediate_gets, 0) > 0
 order by 2 desc, e.latch_name
