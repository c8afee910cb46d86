--| Where the instance's time went over the interval: the non-idle wait events and the CPU time used by the
--| instance ("CPU time"), with the number of waits, the time in seconds and the share of the total (all
--| non-idle waits plus CPU). A healthy system usually has CPU time near the top; large wait rows show the bottleneck.
select event, waits "Waits", time "Wait Time (s)", pct "Percent Total Ela Time"
  from (select e.event event,
               e.total_waits - nvl(b.total_waits,0) waits,
               (e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 time,
               decode(t.tot, 0, 0, 100 * (e.time_waited_micro - nvl(b.time_waited_micro,0)) / t.tot) pct
          from stats$system_event b, stats$system_event e,
               (select {pkg}.gettwt(:pDbId,:pInstNum,:pBgnSnap,:pEndSnap,'NO')
                     + {pkg}.getTcpu(:pDbId,:pInstNum,:pBgnSnap,:pEndSnap,'NO') * 10000 tot
                  from dual) t
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.event(+) = e.event
           and e.total_waits > nvl(b.total_waits,0)
           and e.event not in (select i.event from stats$idle_event i)
        union all
        select 'CPU time' event,
               to_number(null) waits,
               c.tcpu / 100 time,
               decode(c.tot, 0, 0, 100 * c.tcpu * 10000 / c.tot) pct
          from (select {pkg}.getTcpu(:pDbId,:pInstNum,:pBgnSnap,:pEndSnap,'NO') tcpu,
                       {pkg}.gettwt(:pDbId,:pInstNum,:pBgnSnap,:pEndSnap,'NO')
                     + {pkg}.getTcpu(:pDbId,:pInstNum,:pBgnSnap,:pEndSnap,'NO') * 10000 tot
                  from dual) c
         where c.tcpu > 0)
 order by time desc, waits desc
