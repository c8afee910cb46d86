--| The host's operating system load snapshot by snapshot through the interval: the load average
--| at each snapshot and, over the period since the previous snapshot, the percentage of CPU time
--| busy, in user and in system mode, waiting for I/O, and waiting for a CPU (share of busy time).
--| Percentages are left empty for the first snapshot and after an instance restart.
select s.snap_id snap_id,
       to_char(s.snap_time, 'YYYY-MM-DD HH24:MI:SS') "Snapshot Time",
       {pkg}.getOSLoad(:pDbId, :pInstNum, s.snap_id, s.snap_id) "Load",
       decode(s.prev_startup, s.startup_time, round({pkg}.getOSBusyPct(:pDbId, :pInstNum, s.prev_snap, s.snap_id), 2)) "Pct Busy",
       decode(s.prev_startup, s.startup_time, round({pkg}.getOSUserPct(:pDbId, :pInstNum, s.prev_snap, s.snap_id), 2)) "Pct User",
       decode(s.prev_startup, s.startup_time, round({pkg}.getOSSystemPct(:pDbId, :pInstNum, s.prev_snap, s.snap_id), 2)) "Pct System",
       decode(s.prev_startup, s.startup_time, round({pkg}.getOSWIOPct(:pDbId, :pInstNum, s.prev_snap, s.snap_id), 2)) "Pct IO Wait",
       decode(s.prev_startup, s.startup_time, round({pkg}.getOSWCPUPct(:pDbId, :pInstNum, s.prev_snap, s.snap_id), 2)) "Pct CPU Wait"
  from (select snap_id,
               snap_time,
               startup_time,
               lag(snap_id) over (order by snap_id) prev_snap,
               lag(startup_time) over (order by snap_id) prev_startup
          from stats$snapshot
         where dbid = :pDbId
           and instance_number = :pInstNum
           and snap_id between :pBgnSnap and :pEndSnap) s
 order by s.snap_id
