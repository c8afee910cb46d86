--| The time model of the interval: DB time, the time of the user calls, broken down into SQL
--| execution, parsing, PL/SQL, connection handling and DB CPU, in seconds and as a share of DB time
--| (the parts overlap, so the shares do not add up to 100), then the background processes' time.
with tm as (
  select e.stat_name, greatest(e.value - nvl(b.value, 0), 0) time_micro
    from dba_hist_sys_time_model e, dba_hist_sys_time_model b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.stat_id(+) = e.stat_id
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
),
db as (
  select {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_time_micro from dual
)
select tm.stat_name StatName,
       tm.time_micro / 1000000 "Time (s)",
       case when tm.stat_name like 'background%' then null
            when db.db_time_micro = 0 then 0
            else least(100, 100 * tm.time_micro / db.db_time_micro) end "Percent of DB Time"
  from tm, db
 order by decode(tm.stat_name, 'DB time', 0, 1), case when tm.stat_name like 'background%' then 1 else 0 end, 2 desc, 1
