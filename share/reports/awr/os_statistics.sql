--| The operating system statistics the instance records. For the time and paging counters the value
--| is the amount of the interval (times in centiseconds); for levels such as the number of CPUs,
--| physical memory and the load average it is the value at the end snapshot.
select e.stat_name StatName,
       case when e.stat_name like '%TIME' or e.stat_name like '%TICKS' or e.stat_name like 'VM%BYTES'
            then greatest(e.value - nvl(b.value, 0), 0)
            else e.value end "Value",
       b.value "Begin Value",
       e.value "End Value"
  from dba_hist_osstat e, dba_hist_osstat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.stat_id(+) = e.stat_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
 order by e.stat_name
