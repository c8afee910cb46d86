--| The wait events of the user sessions alone (all waits less those of the background processes)
--| over the interval, most time first and idle events last, with each event's share of database
--| time. These are the waits users feel; background I/O waits are left out.
with fg as (
  select event_name, wait_class,
         decode(snap_id, :pEndSnap, 1, -1) * total_waits waits,
         decode(snap_id, :pEndSnap, 1, -1) * total_timeouts timeouts,
         decode(snap_id, :pEndSnap, 1, -1) * time_waited_micro time_micro
    from dba_hist_system_event
   where snap_id in (:pBgnSnap, :pEndSnap) and dbid = :pDbId and instance_number = :pInstNum
  union all
  select event_name, wait_class,
         decode(snap_id, :pEndSnap, -1, 1) * total_waits,
         decode(snap_id, :pEndSnap, -1, 1) * total_timeouts,
         decode(snap_id, :pEndSnap, -1, 1) * time_waited_micro
    from dba_hist_bg_event_summary
   where snap_id in (:pBgnSnap, :pEndSnap) and dbid = :pDbId and instance_number = :pInstNum
),
ev as (
  select event_name, wait_class, sum(waits) waits, sum(timeouts) timeouts, greatest(sum(time_micro), 0) time_micro
    from fg
   group by event_name, wait_class
  having sum(waits) > 0
),
tot as (
  select {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) transactions,
         {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_time_micro
    from dual
)
select ev.event_name event,
       ev.wait_class "Wait Class",
       ev.waits "Waits",
       least(100, greatest(0, 100 * ev.timeouts / ev.waits)) "Percent Timeouts",
       ev.time_micro / 1000000 "Total Wait Time (s)",
       ev.time_micro / 1000 / ev.waits "Avg Wait (ms)",
       decode(t.transactions, 0, 0, ev.waits / t.transactions) "Waits per Transaction",
       decode(ev.wait_class, 'Idle', null,
              decode(t.db_time_micro, 0, 0, least(100, 100 * ev.time_micro / t.db_time_micro))) "Percent DB Time"
  from ev, tot t
 order by decode(ev.wait_class, 'Idle', 1, 0), 5 desc, 3 desc
