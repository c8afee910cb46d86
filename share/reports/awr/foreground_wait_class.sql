--| The waits of the user sessions (all waits less those of the background processes) summed by wait
--| class over the interval, with the sessions' CPU time (DB CPU) as one more row, most time first.
--| The share of database time shows whether the users mostly wait on I/O, commits, locks or the CPU.
with fg as (
  select wait_class,
         decode(snap_id, :pEndSnap, 1, -1) * total_waits waits,
         decode(snap_id, :pEndSnap, 1, -1) * total_timeouts timeouts,
         decode(snap_id, :pEndSnap, 1, -1) * time_waited_micro time_micro
    from dba_hist_system_event
   where snap_id in (:pBgnSnap, :pEndSnap) and dbid = :pDbId and instance_number = :pInstNum and wait_class <> 'Idle'
  union all
  select wait_class,
         decode(snap_id, :pEndSnap, -1, 1) * total_waits,
         decode(snap_id, :pEndSnap, -1, 1) * total_timeouts,
         decode(snap_id, :pEndSnap, -1, 1) * time_waited_micro
    from dba_hist_bg_event_summary
   where snap_id in (:pBgnSnap, :pEndSnap) and dbid = :pDbId and instance_number = :pInstNum and wait_class <> 'Idle'
),
cls as (
  select wait_class, sum(waits) waits, sum(timeouts) timeouts, greatest(sum(time_micro), 0) time_micro
    from fg
   group by wait_class
  having sum(waits) > 0
),
tot as (
  select {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_time_micro,
         {pkg}.getDBCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_cpu_micro
    from dual
)
select c.wait_class,
       c.waits "Waits",
       least(100, greatest(0, 100 * c.timeouts / c.waits)) "Percent Timeouts",
       c.time_micro / 1000000 "Total Wait Time (s)",
       c.time_micro / 1000 / c.waits "Avg Wait (ms)",
       decode(t.db_time_micro, 0, 0, least(100, 100 * c.time_micro / t.db_time_micro)) "Percent DB Time"
  from cls c, tot t
union all
select 'DB CPU', null, null, t.db_cpu_micro / 1000000, null,
       decode(t.db_time_micro, 0, 0, least(100, 100 * t.db_cpu_micro / t.db_time_micro))
  from tot t
 where t.db_cpu_micro > 0
 order by 4 desc, 2 desc
