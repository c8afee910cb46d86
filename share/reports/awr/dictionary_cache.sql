--| Requests to each data dictionary cache over the interval, in name order: gets and the share that
--| missed, scans and the share that missed, modifications and the entries in use at the end. Misses
--| above a few percent on busy caches mean the shared pool is too small; dc_sequences misses point
--| at sequences with too small a cache.
select e.parameter,
       e.gets - nvl(b.gets, 0) "Get Requests",
       decode(e.gets - nvl(b.gets, 0), 0, 0,
              100 * (e.getmisses - nvl(b.getmisses, 0)) / (e.gets - nvl(b.gets, 0))) "Percent Get Miss",
       e.scans - nvl(b.scans, 0) "Scan Requests",
       decode(e.scans - nvl(b.scans, 0), 0, 0,
              100 * (e.scanmisses - nvl(b.scanmisses, 0)) / (e.scans - nvl(b.scans, 0))) "Percent Scan Miss",
       e.modifications - nvl(b.modifications, 0) "Modification Requests",
       e.usage "Final Usage"
  from dba_hist_rowcache_summary e, dba_hist_rowcache_summary b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.parameter(+) = e.parameter
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and (e.gets > nvl(b.gets, 0) or e.scans > nvl(b.scans, 0) or e.modifications > nvl(b.modifications, 0))
 order by e.parameter
