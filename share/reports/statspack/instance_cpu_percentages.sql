--| How much of the host's CPU this instance used over the interval: foreground (DB CPU) and background CPU time
--| as a share of all CPU time of the host and of the time the host's CPUs were busy, and the share of DB time
--| sessions spent waiting for CPU under the Resource Manager. A low share of busy CPU means other programs load the host.
with c as (
  select {pkg}.getDBCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')
           + {pkg}.getBgCpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') cpu,
         {pkg}.getTtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') * 10000 total,
         {pkg}.getBtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') * 10000 busy,
         {pkg}.getRwtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') * 10000 rsrc,
         {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') dbtime
    from dual)
select 'Percent of Total CPU for Instance' StatName, decode(total, 0, 0, least(100, 100 * cpu / total)) "Percent Value" from c
union all
select 'Percent of Busy CPU for Instance', decode(busy, 0, 0, least(100, 100 * cpu / busy)) from c
union all
select 'Percent of DB Time Waiting for CPU (Resource Manager)', decode(dbtime, 0, 0, least(100, 100 * rsrc / dbtime)) from c
