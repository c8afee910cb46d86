--| Operating system statistics of the host. Running counts (the _TIME and _TICKS statistics in
--| centiseconds, paging bytes) show their growth over the interval and per second; levels such as
--| the number of CPUs, the load and the physical memory show the end snapshot's value. Busy time
--| close to busy plus idle time means the host's CPUs were saturated.
select s.stat_name stat_name,
       decode(s.running, 1, s.end_value - s.begin_value, s.end_value) "Value",
       decode(s.running, 1, round(decode(p.ela, 0, 0, (s.end_value - s.begin_value) / p.ela), 2)) "Per Second",
       s.begin_value "Begin Value",
       s.end_value "End Value",
       decode(s.running, 1, decode(instr(s.stat_name, 'BYTES'), 0, 'cs', 'bytes'),
              decode(instr(s.stat_name, 'BYTES'), 0, null, 'bytes')) "Unit"
  from (select n.stat_name,
               b.value begin_value,
               e.value end_value,
               case when n.stat_name like '%TIME' or n.stat_name like '%TICKS'
                      or n.stat_name in ('VM_IN_BYTES', 'VM_OUT_BYTES') then 1 else 0 end running
          from stats$osstat b, stats$osstat e, stats$osstatname n
         where b.snap_id = :pBgnSnap
           and b.dbid = :pDbId
           and b.instance_number = :pInstNum
           and e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and e.osstat_id = b.osstat_id
           and n.osstat_id = e.osstat_id) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) ela from dual) p
 order by s.running desc, s.stat_name
