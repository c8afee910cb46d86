--| Work of each rollback segment over the interval: transaction table gets, the percentage of them
--| that had to wait, bytes of undo written, wraps, shrinks and extends. A waits percentage above 1
--| or frequent shrinks and extends suggest more or larger rollback segments (or a better OPTIMAL).
select e.usn usn,
       e.gets - nvl(b.gets, 0) "Trans Table Gets",
       round(decode(e.gets - nvl(b.gets, 0), 0, 0,
             100 * (e.waits - nvl(b.waits, 0)) / (e.gets - nvl(b.gets, 0))), 2) "Pct Waits",
       e.writes - nvl(b.writes, 0) "Undo Bytes Written",
       e.wraps - nvl(b.wraps, 0) "Wraps",
       e.shrinks - nvl(b.shrinks, 0) "Shrinks",
       e.extends - nvl(b.extends, 0) "Extends"
  from stats$rollstat b, stats$rollstat e
 where b.snap_id (+) = :pBgnSnap
   and b.dbid (+) = :pDbId
   and b.instance_number (+) = :pInstNum
   and b.usn (+) = e.usn
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
 order by e.usn
