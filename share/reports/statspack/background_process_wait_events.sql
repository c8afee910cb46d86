--| The waits of the background processes (database writer, log writer, checkpoint and others) over the interval:
--| waits, timeouts, total wait time (centiseconds), average wait (milliseconds) and waits per transaction, idle
--| events marked and last. Long "log file parallel write" or "db file parallel write" waits point at slow disks.
select event,
       waits "Waits",
       timeouts "Timeouts",
       time "Wait Time (cs)",
       decode(waits, 0, 0, 10 * time / waits) "Avg Wait (ms)",
       decode(tran, 0, 0, waits / tran) "Waits per Transaction",
       idle "Idle Event"
  from (select e.event event,
               e.total_waits - nvl(b.total_waits, 0) waits,
               nvl(e.total_timeouts, 0) - nvl(b.total_timeouts, 0) timeouts,
               (e.time_waited - nvl(b.time_waited, 0)) time,
               decode(i.event, null, 'N', 'Y') idle,
               t.tran tran
          from stats$bg_event_summary b, stats$bg_event_summary e, stats$idle_event i,
               (select {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') tran from dual) t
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
