--| The wait events of the session whose statistics the snapshots captured (the session named when the snapshot was
--| taken): waits, timeouts, total wait time (seconds), average wait (milliseconds) and the longest single wait
--| seen by the end snapshot (centiseconds). Empty when the snapshots did not track a session.
select event,
       waits "Waits",
       timeouts "Timeouts",
       time "Wait Time (s)",
       decode(waits, 0, 0, 1000 * time / waits) "Avg Wait (ms)",
       maxw "Max Wait (cs)",
       idle "Idle Event"
  from (select e.event event,
               e.total_waits - nvl(b.total_waits, 0) waits,
               nvl(e.total_timeouts, 0) - nvl(b.total_timeouts, 0) timeouts,
               (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / 1000000 time,
               decode(i.event, null, 'N', 'Y') idle,
               e.max_wait maxw
          from stats$session_event b, stats$session_event e, stats$idle_event i
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.event(+) = e.event
           and i.event(+) = e.event
           and e.total_waits > nvl(b.total_waits, 0))
 order by idle, time desc, waits desc
