--| Library cache activity over the interval, one row per namespace (SQL AREA, TABLE/PROCEDURE, BODY,
--| TRIGGER ...): get and pin requests with their hit percentages, reloads and invalidations. Hit
--| percentages under about 95 on SQL AREA, or many reloads, suggest a shared pool that is too small
--| or SQL that is not shared; invalidations come from DDL and statistics gathering on the objects.
select namespace,
       gets "Get Requests",
       round(decode(gets, 0, 0, 100 * gethits / gets), 2) "Get Hit Percent",
       pins "Pin Requests",
       round(decode(pins, 0, 0, 100 * pinhits / pins), 2) "Pin Hit Percent",
       reloads "Reloads",
       invalidations "Invalidations"
  from (select e.namespace,
               greatest(e.gets - nvl(b.gets, 0), 0) gets,
               least(greatest(e.gethits - nvl(b.gethits, 0), 0), greatest(e.gets - nvl(b.gets, 0), 0)) gethits,
               greatest(e.pins - nvl(b.pins, 0), 0) pins,
               least(greatest(e.pinhits - nvl(b.pinhits, 0), 0), greatest(e.pins - nvl(b.pins, 0), 0)) pinhits,
               greatest(e.reloads - nvl(b.reloads, 0), 0) reloads,
               greatest(e.invalidations - nvl(b.invalidations, 0), 0) invalidations
          from stats$librarycache e, stats$librarycache b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.namespace(+) = e.namespace)
 where gets + pins > 0
 order by gets desc, namespace
