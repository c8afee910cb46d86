--| The wait events of the background processes (database writer, log writer, checkpoint and the
--| others) over the interval, most time first and idle events last. Long log file parallel write or
--| db file parallel write waits mean the redo or data files are on slow storage.
with tx as (
  select {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) transactions from dual
)
select e.event_name event,
       e.wait_class "Wait Class",
       e.total_waits - nvl(b.total_waits, 0) "Waits",
       decode(e.total_waits - nvl(b.total_waits, 0), 0, 0,
              100 * (e.total_timeouts - nvl(b.total_timeouts, 0)) / (e.total_waits - nvl(b.total_waits, 0))) "Percent Timeouts",
       (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / 1000000 "Total Wait Time (s)",
       decode(e.total_waits - nvl(b.total_waits, 0), 0, 0,
              (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / 1000 / (e.total_waits - nvl(b.total_waits, 0))) "Avg Wait (ms)",
       decode(t.transactions, 0, 0, (e.total_waits - nvl(b.total_waits, 0)) / t.transactions) "Waits per Transaction"
  from dba_hist_bg_event_summary e, dba_hist_bg_event_summary b, tx t
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.event_id(+) = e.event_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.total_waits > nvl(b.total_waits, 0)
 order by decode(e.wait_class, 'Idle', 1, 0), 5 desc, 3 desc
