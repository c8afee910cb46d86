--| The non-idle wait events and CPU time of the interval, most time first. The percentage is each
--| row's share of all the time spent waiting or on CPU: the events at the top are where the
--| instance spends its time and the first place to look when tuning.
with total as (
  select {pkg}.getTotalWaitTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbID, :pInstNum)) * 10000 wait_micro,
         {pkg}.getTcpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbID, :pInstNum)) cpu_cs
    from dual
)
select e.event_name event,
       e.wait_class "Wait Class",
       e.total_waits - nvl(b.total_waits, 0) "Waits",
       (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / 1000000 "Wait Time (s)",
       decode(t.wait_micro + t.cpu_cs * 10000, 0, 0,
              100 * (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / (t.wait_micro + t.cpu_cs * 10000)) "Percent Total Ela Time"
  from dba_hist_system_event e, dba_hist_system_event b, total t
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.event_id(+) = e.event_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.wait_class <> 'Idle'
   and e.total_waits > nvl(b.total_waits, 0)
union all
select 'CPU time', null, null, t.cpu_cs / 100,
       decode(t.wait_micro + t.cpu_cs * 10000, 0, 0, 100 * t.cpu_cs * 10000 / (t.wait_micro + t.cpu_cs * 10000))
  from total t
 where t.cpu_cs > 0
 order by 4 desc, 3 desc
