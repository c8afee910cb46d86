--| Every system statistic counted over the interval: the end snapshot's value less the begin
--| snapshot's, per second of elapsed time and per transaction (user commits plus user rollbacks).
--| Statistics that hold a current level rather than a running count (logons current, opened
--| cursors current, session memory) are left out because their difference is not activity.
select e.name StatName,
       e.value - b.value "Total",
       round(decode(p.ela, 0, 0, (e.value - b.value) / p.ela), 2) "Per Second",
       round(decode(p.tran, 0, 0, (e.value - b.value) / p.tran), 2) "Per Transaction"
  from stats$sysstat b, stats$sysstat e,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) ela,
               {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) tran
          from dual) p
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.name = b.name
   and e.name not in ('logons current', 'opened cursors current', 'session cursor cache count',
                      'workarea memory allocated', 'session pga memory', 'session pga memory max',
                      'session uga memory', 'session uga memory max')
 order by e.name
