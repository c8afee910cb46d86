--| Library cache activity by namespace over the interval: get and pin requests with the share that
--| missed, reloads and invalidations. Reloads of SQL AREA or TABLE/PROCEDURE objects mean the
--| shared pool is ageing out objects still in use; many invalidations follow DDL or statistics
--| gathering during the working day.
select e.namespace,
       e.gets - nvl(b.gets, 0) "Get Requests",
       decode(e.gets - nvl(b.gets, 0), 0, 0,
              100 * (1 - (e.gethits - nvl(b.gethits, 0)) / (e.gets - nvl(b.gets, 0)))) "Percent Get Miss",
       e.pins - nvl(b.pins, 0) "Pin Requests",
       decode(e.pins - nvl(b.pins, 0), 0, 0,
              100 * (1 - (e.pinhits - nvl(b.pinhits, 0)) / (e.pins - nvl(b.pins, 0)))) "Percent Pin Miss",
       e.reloads - nvl(b.reloads, 0) "Reloads",
       e.invalidations - nvl(b.invalidations, 0) "Invalidations"
  from dba_hist_librarycache e, dba_hist_librarycache b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.namespace(+) = e.namespace
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and (e.gets > nvl(b.gets, 0) or e.pins > nvl(b.pins, 0))
 order by e.namespace
