--| Where the one session STATSPACK was asked to follow spent its time over the interval by the
--| time model: seconds per statistic and the share of that session's DB time. Rows appear only when
--| both snapshots recorded the same session (same session id and serial number).
select n.stat_name stat_name,
       round((e.value - nvl(b.value, 0)) / 1000000, 2) "Time (s)",
       decode(instr(n.stat_name, 'background'), 0,
              round(decode(sum(decode(n.stat_name, 'DB time', e.value - nvl(b.value, 0), 0)) over (), 0, 0,
                    100 * (e.value - nvl(b.value, 0))
                        / sum(decode(n.stat_name, 'DB time', e.value - nvl(b.value, 0), 0)) over ()), 2)) "Percent of DB Time"
  from stats$snapshot bs, stats$snapshot es, stats$sess_time_model b, stats$sess_time_model e,
       stats$time_model_statname n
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
   and b.stat_id (+) = e.stat_id
   and n.stat_id = e.stat_id
 order by e.value - nvl(b.value, 0) desc, n.stat_name
