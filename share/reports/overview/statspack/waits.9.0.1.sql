select event, waits "Waits", time "Wait Time (s)", pct "% Total Wait Time"
  from (select e.event event,
               e.total_waits - nvl(b.total_waits,0) waits,
               (e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 time,
               decode(t.twt, 0, 0, 100 * (e.time_waited_micro - nvl(b.time_waited_micro,0)) / t.twt) pct
          from stats$system_event b, stats$system_event e,
               (select {pkg}.gettwt(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,'NO') twt from dual) t
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.event(+) = e.event
           and e.total_waits > nvl(b.total_waits,0)
           and e.event not in (select i.event from stats$idle_event i))
 order by time desc, waits desc
