select event, waits "Waits", time "Wait Time (s)", pct "Percent Total Elapsed Time", wait_class "Wait Class"
  from (select e.event_name event,
               e.total_waits - nvl(b.total_waits,0) waits,
               (e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 time,
               decode(t.tot, 0, 0, 100 * (e.time_waited_micro - nvl(b.time_waited_micro,0)) / t.tot) pct,
               e.wait_class wait_class
          from dba_hist_system_event b, dba_hist_system_event e,
               (select {pkg}.gettwt(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,{pkg}.getPara(:pDbID,:pInstNum))
                     + {pkg}.getTcpu(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,{pkg}.getPara(:pDbID,:pInstNum)) * 10000 tot
                  from dual) t
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.event_id(+) = e.event_id
           and e.total_waits > nvl(b.total_waits,0)
           and e.wait_class <> 'Idle'
        union all
        select 'CPU time' event,
               to_number(null) waits,
               c.tcpu / 100 time,
               decode(c.tot, 0, 0, 100 * c.tcpu * 10000 / c.tot) pct,
               to_char(null) wait_class
          from (select {pkg}.getTcpu(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,{pkg}.getPara(:pDbID,:pInstNum)) tcpu,
                       {pkg}.gettwt(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,{pkg}.getPara(:pDbID,:pInstNum))
                     + {pkg}.getTcpu(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap,{pkg}.getPara(:pDbID,:pInstNum)) * 10000 tot
                  from dual) c
         where c.tcpu > 0)
 order by time desc, waits desc
