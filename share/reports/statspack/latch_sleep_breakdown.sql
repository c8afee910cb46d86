--| The latches that slept during the interval, most sleeps first: gets, misses, sleeps, misses
--| resolved by spinning without sleeping, and how many misses needed one, two, three or four and
--| more sleeps. Many sleeps against few misses show a latch held long, not just often.
select e.name name,
       e.gets - b.gets "Get Requests",
       e.misses - b.misses "Misses",
       e.sleeps - b.sleeps "Sleeps",
       e.spin_gets - b.spin_gets "Spin Gets",
       e.sleep1 - b.sleep1 "Sleep1",
       e.sleep2 - b.sleep2 "Sleep2",
       e.sleep3 - b.sleep3 "Sleep3",
       e.sleep4 - b.sleep4 "Sleep4"
  from stats$latch b, stats$latch e
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.name = b.name
   and e.sleeps > b.sleeps
 order by e.sleeps - b.sleeps desc, e.name
