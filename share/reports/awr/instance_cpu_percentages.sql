--| The CPU the instance used over the interval (foreground DB CPU plus background CPU) as a share
--| of all the host's CPU time and of the host's busy CPU time, and the share of database time spent
--| waiting for CPU under the Resource Manager. A high share of busy CPU means the instance itself is
--| the host's main CPU consumer.
with cpu as (
  select ({pkg}.getDBCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap)
            + {pkg}.getBgCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap)) / 10000 instance_cs,
         {pkg}.getTtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_ticks,
         {pkg}.getBtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) busy_ticks,
         {pkg}.getRwtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) rsrc_wait_cs,
         {pkg}.getDbTim(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 10000 db_time_cs
    from dual
)
select 'Percent of Total CPU' StatName, decode(total_ticks, 0, 0, least(100, 100 * instance_cs / total_ticks)) "Percent Value" from cpu
union all
select 'Percent of Busy CPU', decode(busy_ticks, 0, 0, least(100, 100 * instance_cs / busy_ticks)) from cpu
union all
select 'Percent of DB Time Waiting for CPU (Resource Manager)', decode(db_time_cs, 0, 0, least(100, 100 * rsrc_wait_cs / db_time_cs)) from cpu
