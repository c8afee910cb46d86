--| The SGA broken down by pool and component (v$sgastat) at the begin and the end snapshot, with the
--| change in bytes and in percent of the begin size (negative when the component shrank). Large swings
--| show automatic resizing between pools; steadily shrinking shared pool free memory often precedes
--| ORA-04031 errors.
with comps as (
  select name, pool
    from stats$sgastat
   where snap_id in (:pBgnSnap, :pEndSnap)
     and dbid = :pDbId
     and instance_number = :pInstNum
   group by name, pool
), snap as (
  select name, pool, snap_id, bytes
    from stats$sgastat
   where snap_id in (:pBgnSnap, :pEndSnap)
     and dbid = :pDbId
     and instance_number = :pInstNum
)
select c.name,
       c.pool "Pool",
       b.bytes "Begin Value (bytes)",
       e.bytes "End Value (bytes)",
       nvl(e.bytes, 0) - nvl(b.bytes, 0) "Difference (bytes)",
       round(decode(nvl(b.bytes, 0), 0, to_number(null), 100 * (nvl(e.bytes, 0) - b.bytes) / b.bytes), 2) "Percent Difference"
  from comps c, snap b, snap e
 where b.snap_id(+) = :pBgnSnap
   and b.name(+) = c.name
   and nvl(b.pool(+), '-') = nvl(c.pool, '-')
   and e.snap_id(+) = :pEndSnap
   and e.name(+) = c.name
   and nvl(e.pool(+), '-') = nvl(c.pool, '-')
 order by c.pool, c.name
