--| The latches that processes had to sleep for during the interval, most sleeps first, with the
--| misses, the misses resolved by spinning and how many sleeps each waiting get needed. A latch
--| with many sleeps per miss is held too long or too often; its name says which structure is hot.
select e.latch_name name,
       e.gets - nvl(b.gets, 0) "Get Requests",
       e.misses - nvl(b.misses, 0) "Misses",
       e.sleeps - nvl(b.sleeps, 0) "Sleeps",
       e.spin_gets - nvl(b.spin_gets, 0) "Spin Gets",
       e.sleep1 - nvl(b.sleep1, 0) "Sleep1",
       e.sleep2 - nvl(b.sleep2, 0) "Sleep2",
       e.sleep3 - nvl(b.sleep3, 0) "Sleep3"
  from dba_hist_latch e, dba_hist_latch b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.latch_hash(+) = e.latch_hash
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.sleeps > nvl(b.sleeps, 0)
 order by 4 desc, 3 desc, 1
