--| Activity counted outside the system statistics: the time model (microseconds) and the cumulative
--| operating system counters (CPU time in centiseconds, paging in bytes), with their totals over the
--| interval, per second and per transaction, in the same form as the instance activity statistics.
with rate as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds,
         {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) transactions
    from dual
),
stat as (
  select 'Time Model' source, e.stat_name, e.value - nvl(b.value, 0) total
    from dba_hist_sys_time_model e, dba_hist_sys_time_model b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.stat_id(+) = e.stat_id
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
  union all
  select 'Operating System', e.stat_name, e.value - nvl(b.value, 0)
    from dba_hist_osstat e, dba_hist_osstat b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.stat_id(+) = e.stat_id
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and (e.stat_name like '%TIME' or e.stat_name like '%TICKS' or e.stat_name like 'VM%BYTES')
)
select s.stat_name StatName,
       s.source "Source",
       s.total "Total",
       decode(r.seconds, 0, 0, s.total / r.seconds) "Per Second",
       decode(r.transactions, 0, 0, s.total / r.transactions) "Per Transaction"
  from stat s, rate r
 where s.total > 0
 order by s.source desc, s.stat_name
