--| The non-idle waits of the whole instance summed by wait class over the interval, most time first.
--| It shows at a glance whether time goes to user I/O, system I/O, commits, concurrency or the
--| network before looking at the single events.
with tx as (
  select {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) transactions from dual
),
cls as (
  select e.wait_class,
         sum(e.total_waits - nvl(b.total_waits, 0)) waits,
         sum(e.total_timeouts - nvl(b.total_timeouts, 0)) timeouts,
         sum(e.time_waited_micro - nvl(b.time_waited_micro, 0)) time_micro
    from dba_hist_system_event e, dba_hist_system_event b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.event_id(+) = e.event_id
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.wait_class <> 'Idle'
     and e.total_waits > nvl(b.total_waits, 0)
   group by e.wait_class
)
select c.wait_class,
       c.waits "Waits",
       100 * c.timeouts / c.waits "Percent Timeouts",
       c.time_micro / 1000000 "Total Wait Time (s)",
       c.time_micro / 1000 / c.waits "Avg Wait (ms)",
       decode(t.transactions, 0, 0, c.waits / t.transactions) "Waits per Transaction"
  from cls c, tx t
 order by 4 desc, 2 desc
