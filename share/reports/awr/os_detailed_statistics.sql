--| The host's load average and CPU use snapshot by snapshot through the interval: each row covers
--| the time since the previous snapshot. It shows when in the interval the host was busy, which a
--| single average over the whole interval hides.
with os as (
  select s.snap_id,
         s.end_interval_time,
         s.startup_time,
         sum(case when o.stat_name = 'LOAD' then o.value end) load,
         sum(case when o.stat_name = 'BUSY_TIME' then o.value end) busy,
         sum(case when o.stat_name = 'IDLE_TIME' then o.value end) idle,
         sum(case when o.stat_name = 'USER_TIME' then o.value end) usr,
         sum(case when o.stat_name = 'SYS_TIME' then o.value end) sys,
         sum(case when o.stat_name = 'IOWAIT_TIME' then o.value end) iowait
    from dba_hist_snapshot s, dba_hist_osstat o
   where o.snap_id = s.snap_id
     and o.dbid = s.dbid
     and o.instance_number = s.instance_number
     and s.snap_id between :pBgnSnap and :pEndSnap
     and s.dbid = :pDbId
     and s.instance_number = :pInstNum
   group by s.snap_id, s.end_interval_time, s.startup_time
),
step as (
  select snap_id, end_interval_time, load,
         case when startup_time = lag(startup_time) over (order by snap_id) then 1 else 0 end same_run,
         busy - lag(busy) over (order by snap_id) busy,
         busy - lag(busy) over (order by snap_id) + idle - lag(idle) over (order by snap_id) total,
         usr - lag(usr) over (order by snap_id) usr,
         sys - lag(sys) over (order by snap_id) sys,
         iowait - lag(iowait) over (order by snap_id) iowait
    from os
)
select snap_id,
       to_char(end_interval_time, 'DD-MON-YY HH24:MI') "Snapshot Time",
       load "Load",
       case when same_run = 1 and total > 0 then least(100, 100 * busy / total) end "Percent Busy",
       case when same_run = 1 and total > 0 then least(100, 100 * usr / total) end "Percent User",
       case when same_run = 1 and total > 0 then least(100, 100 * sys / total) end "Percent System",
       case when same_run = 1 and total > 0 then least(100, 100 * iowait / total) end "Percent Wait for I/O"
  from step
 where snap_id > :pBgnSnap
 order by snap_id
