--| Buffer busy waits by the class of block waited for (data block, segment header, undo header, undo block and
--| others) over the interval: number of waits, total wait time (centiseconds) and average wait (milliseconds).
--| Data block waits point at hot blocks or tables with too few freelists; undo classes at undo contention.
select class,
       waits "Waits",
       time "Total Wait Time (cs)",
       decode(waits, 0, 0, 10 * time / waits) "Avg Wait (ms)"
  from (select e.class class,
               e.wait_count - nvl(b.wait_count, 0) waits,
               e.time - nvl(b.time, 0) time
          from stats$waitstat b, stats$waitstat e
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.class(+) = e.class
           and e.wait_count > nvl(b.wait_count, 0))
 order by time desc, waits desc
