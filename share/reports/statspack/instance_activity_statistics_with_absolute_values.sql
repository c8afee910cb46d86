--| System statistics that hold a current level rather than a running count (logons current,
--| opened cursors current, session cursor cache count, work area and session memory), read at the
--| begin and at the end snapshot. A growing end value shows more sessions, cursors or memory in use.
select e.name StatName,
       b.value "Begin Value",
       e.value "End Value"
  from stats$sysstat b, stats$sysstat e
 where b.snap_id (+) = :pBgnSnap
   and b.dbid (+) = :pDbId
   and b.instance_number (+) = :pInstNum
   and b.name (+) = e.name
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.name in ('logons current', 'opened cursors current', 'session cursor cache count',
                  'workarea memory allocated', 'session pga memory', 'session pga memory max',
                  'session uga memory', 'session uga memory max')
 order by e.name
