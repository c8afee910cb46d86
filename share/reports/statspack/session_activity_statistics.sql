--| Statistics of the one session STATSPACK was asked to follow, counted over the interval (end
--| snapshot less begin snapshot) per second and per instance transaction. Rows appear only when
--| both snapshots recorded the same session (same session id and serial number) and the count grew.
select n.name StatName,
       e.value - nvl(b.value, 0) "Total",
       round(decode(p.ela, 0, 0, (e.value - nvl(b.value, 0)) / p.ela), 2) "Per Second",
       round(decode(p.tran, 0, 0, (e.value - nvl(b.value, 0)) / p.tran), 2) "Per Transaction"
  from stats$snapshot bs, stats$snapshot es, stats$sesstat b, stats$sesstat e, stats$sysstat n,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) ela,
               {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) tran
          from dual) p
 where bs.snap_id = :pBgnSnap
   and bs.dbid = :pDbId
   and bs.instance_number = :pInstNum
   and es.snap_id = :pEndSnap
   and es.dbid = :pDbId
   and es.instance_number = :pInstNum
   and es.session_id = bs.session_id
   and nvl(es.serial#, 0) = nvl(bs.serial#, 0)
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and b.snap_id (+) = :pBgnSnap
   and b.dbid (+) = :pDbId
   and b.instance_number (+) = :pInstNum
   and b.statistic# (+) = e.statistic#
   and n.snap_id = :pEndSnap
   and n.dbid = :pDbId
   and n.instance_number = :pInstNum
   and n.statistic# = e.statistic#
   and n.name not in ('logons current', 'opened cursors current', 'session cursor cache count',
                      'workarea memory allocated', 'session pga memory', 'session pga memory max',
                      'session uga memory', 'session uga memory max')
   and e.value > nvl(b.value, 0)
 order by n.name
