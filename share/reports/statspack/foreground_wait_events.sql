--| The waits of the user (foreground) sessions over the interval: the instance's waits less those of the
--| background processes, with waits, timeouts, total wait time (seconds), average wait (milliseconds), waits per
--| transaction and the share of DB time. These are the waits users feel; idle events are marked and listed last.
select event,
       waits "Waits",
       timeouts "Timeouts",
       time / 1000000 "Wait Time (s)",
       decode(waits, 0, 0, time / 1000 / waits) "Avg Wait (ms)",
       decode(tran, 0, 0, waits / tran) "Waits per Transaction",
       decode(idle, 'Y', to_number(null), decode(dbtime, 0, 0, least(100, 100 * time / dbtime))) "Percent DB Time",
       idle "Idle Event"
  from (select e.event event,
               (e.total_waits - nvl(b.total_waits, 0)) - (nvl(ge.total_waits, 0) - nvl(gb.total_waits, 0)) waits,
               (nvl(e.total_timeouts, 0) - nvl(b.total_timeouts, 0))
                 - (nvl(ge.total_timeouts, 0) - nvl(gb.total_timeouts, 0)) timeouts,
               (e.time_waited_micro - nvl(b.time_waited_micro, 0))
                 - (nvl(ge.time_waited_micro, 0) - nvl(gb.time_waited_micro, 0)) time,
               decode(i.event, null, 'N', 'Y') idle,
               t.tran tran,
               t.dbtime dbtime
          from stats$system_event b, stats$system_event e,
               stats$bg_event_summary gb, stats$bg_event_summary ge,
               stats$idle_event i,
               (select {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') tran,
                       {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') dbtime
                  from dual) t
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and gb.snap_id(+) = :pBgnSnap
           and ge.snap_id(+) = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and gb.dbid(+) = :pDbId
           and ge.dbid(+) = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and gb.instance_number(+) = :pInstNum
           and ge.instance_number(+) = :pInstNum
           and b.event(+) = e.event
           and gb.event(+) = e.event
           and ge.event(+) = e.event
           and i.event(+) = e.event
           and e.total_waits > nvl(b.total_waits, 0))
 where waits > 0
 order by idle, time desc, waits desc
