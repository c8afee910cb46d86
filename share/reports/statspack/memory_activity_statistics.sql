--| Memory of the host and of the instance at the begin and the end snapshot: physical memory of the
--| host, SGA size, PGA allocated and in use, and the share of host memory the SGA and PGA take. A share
--| near 100 means the host is short of memory and likely paging.
with m as (
  select s.snap_id,
         (select max(o.value)
            from stats$osstat o, stats$osstatname n
           where o.snap_id = s.snap_id
             and o.dbid = s.dbid
             and o.instance_number = s.instance_number
             and n.osstat_id = o.osstat_id
             and n.stat_name = 'PHYSICAL_MEMORY_BYTES') host,
         {pkg}.getBSgaAlloc(:pDbId, :pInstNum, s.snap_id, :pEndSnap) sga,
         {pkg}.getBPgaAlloc(:pDbId, :pInstNum, s.snap_id, :pEndSnap) pga,
         {pkg}.getBpMem(:pDbId, :pInstNum, s.snap_id, :pEndSnap) pgainuse
    from stats$snapshot s
   where s.snap_id in (:pBgnSnap, :pEndSnap)
     and s.dbid = :pDbId
     and s.instance_number = :pInstNum
), r as (
  select 'Host Memory (MB)' statname, 1 seq, snap_id, host / 1048576 value from m
  union all
  select 'SGA Use (MB)', 2, snap_id, sga / 1048576 from m
  union all
  select 'PGA Allocated (MB)', 3, snap_id, pga / 1048576 from m
  union all
  select 'PGA In Use (MB)', 4, snap_id, pgainuse / 1048576 from m
  union all
  select 'Percent Host Memory Used for SGA+PGA', 5, snap_id,
         decode(nvl(host, 0), 0, to_number(null), least(100, 100 * (sga + pga) / host)) from m
)
select statname StatName,
       round(max(decode(snap_id, :pBgnSnap, value)), 2) "Begin",
       round(max(decode(snap_id, :pEndSnap, value)), 2) "End"
  from r
 group by statname, seq
 order by seq
