select e.event "E.EVENT",
       e.total_waits - nvl(b.total_waits,0) "Waits",
       e.time_waited - nvl(b.time_waited,0) "Wait Time (cs)",
       decode({pkg}.gettwt(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap), 0, 0,
              100 * (e.time_waited - nvl(b.time_waited,0)) * 10000
                  / {pkg}.gettwt(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap)) "% Total Wait Time"
  from stats$system_event b, stats$system_event e
 where b.snap_id(+) = :pBgnSnap
   and e.snap_id = :pEndSnap
   and b.dbid(+) = :pDbId
   and e.dbid = :pDbId
   and b.instance_number(+) = :pInstNum
   and e.instance_number = :pInstNum
   and b.event(+) = e.event
   and e.total_waits > nvl(b.total_waits,0)
   and e.event not in (select i.event from stats$idle_event i)
 order by 3 desc, 2 desc
