--| Where the instance spent its time over the interval by the time model (end less begin
--| snapshot): seconds per statistic and the share of DB time, the time of user calls in the
--| database. Background statistics are outside DB time and have no share. Statistics such as
--| parse or PL/SQL time overlap with sql execute elapsed time, so the shares do not add up to 100.
select n.stat_name stat_name,
       round((e.value - b.value) / 1000000, 2) "Time (s)",
       decode(instr(n.stat_name, 'background'), 0,
              round(decode(p.dbtime, 0, 0, 100 * (e.value - b.value) / p.dbtime), 2)) "Percent of DB Time"
  from stats$sys_time_model b, stats$sys_time_model e, stats$time_model_statname n,
       (select {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) dbtime from dual) p
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.stat_id = b.stat_id
   and n.stat_id = e.stat_id
 order by e.value - b.value desc, n.stat_name
