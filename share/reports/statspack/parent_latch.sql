--| Parent latches that slept during the interval (captured at snapshot level 10), most sleeps
--| first: gets, misses, sleeps, spin gets and the misses that needed one to four and more sleeps.
--| Compare with the children of the same latch to see whether contention is on the parent itself.
select n.name name,
       e.gets - b.gets "Get Requests",
       e.misses - b.misses "Misses",
       e.sleeps - b.sleeps "Sleeps",
       e.spin_gets - b.spin_gets "Spin Gets",
       e.sleep1 - b.sleep1 "Sleep1",
       e.sleep2 - b.sleep2 "Sleep2",
       e.sleep3 - b.sleep3 "Sleep3",
       e.sleep4 - b.sleep4 "Sleep4"
  from stats$latch_parent b, stats$latch_parent e, stats$latch n
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.latch# = b.latch#
   and n.snap_id = :pEndSnap
   and n.dbid = :pDbId
   and n.instance_number = :pInstNum
   and n.latch# = e.latch#
   and e.sleeps > b.sleeps
 order by e.sleeps - b.sleeps desc, n.name
