--| The system statistics that hold a current value (sessions logged on, open cursors, session
--| memory) rather than a running count, at the begin and end snapshots. Differences of these are
--| meaningless; read them as levels, for example whether open cursors keep climbing.
select e.stat_name StatName,
       b.value "Begin Value",
       e.value "End Value"
  from dba_hist_sysstat e, dba_hist_sysstat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.stat_id(+) = e.stat_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.stat_name in ('logons current', 'opened cursors current', 'session cursor cache count',
                       'session pga memory', 'session pga memory max', 'session uga memory',
                       'session uga memory max', 'workarea memory allocated')
 order by e.stat_name
