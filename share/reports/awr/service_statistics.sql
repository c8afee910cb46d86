--| Work done by each database service over the interval: its DB time and the CPU part of it, and
--| the physical and logical reads its sessions did. SYS$USERS holds sessions connected without a
--| service name and SYS$BACKGROUND the background processes; DB time shows which application
--| service loads the instance most.
with d as (
  select e.service_name, e.stat_name, e.value - nvl(b.value, 0) value
    from dba_hist_service_stat e, dba_hist_service_stat b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.service_name_hash(+) = e.service_name_hash
     and b.stat_id(+) = e.stat_id
     and e.stat_name in ('DB time', 'DB CPU', 'physical reads', 'session logical reads')
)
select service_name,
       round(sum(case when stat_name = 'DB time' then value else 0 end) / 1000000, 2) "DB Time (s)",
       round(sum(case when stat_name = 'DB CPU' then value else 0 end) / 1000000, 2) "DB CPU (s)",
       sum(case when stat_name = 'physical reads' then value else 0 end) "Physical Reads",
       sum(case when stat_name = 'session logical reads' then value else 0 end) "Logical Reads"
  from d
 group by service_name
 order by 2 desc, service_name
