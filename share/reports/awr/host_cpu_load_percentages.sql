--| How busy the host's CPUs were over the interval, from the operating system statistics: the load
--| average at the begin and end snapshots and the shares of CPU time spent in user code, in the
--| kernel, idle waiting for I/O and idle. A high user plus system share on a host the database
--| shares with other work may mean the instance is starved of CPU.
with host as (
  select {pkg}.getTtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_ticks,
         {pkg}.getUtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) user_ticks,
         {pkg}.getStic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) sys_ticks,
         {pkg}.getIOtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) iowait_ticks,
         {pkg}.getItic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) idle_ticks
    from dual
)
select 'Load Average Begin' StatName, {pkg}.getBlod(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Value" from dual
union all
select 'Load Average End', {pkg}.getElod(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) from dual
union all
select 'Percent User', decode(total_ticks, 0, 0, least(100, 100 * user_ticks / total_ticks)) from host
union all
select 'Percent System', decode(total_ticks, 0, 0, least(100, 100 * sys_ticks / total_ticks)) from host
union all
select 'Percent Wait for I/O', decode(total_ticks, 0, 0, least(100, 100 * iowait_ticks / total_ticks)) from host
union all
select 'Percent Idle', decode(total_ticks, 0, 0, least(100, 100 * idle_ticks / total_ticks)) from host
