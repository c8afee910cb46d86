--| The data dictionary cache as a whole over the interval: gets, scans and modifications summed over
--| every cache, with the overall miss percentages. An overall get miss percentage above a few
--| percent means the shared pool is too small to hold the dictionary.
with dc as (
  select sum(e.gets - nvl(b.gets, 0)) gets,
         sum(e.getmisses - nvl(b.getmisses, 0)) getmisses,
         sum(e.scans - nvl(b.scans, 0)) scans,
         sum(e.scanmisses - nvl(b.scanmisses, 0)) scanmisses,
         sum(e.modifications - nvl(b.modifications, 0)) modifications,
         sum(e.flushes - nvl(b.flushes, 0)) flushes
    from dba_hist_rowcache_summary e, dba_hist_rowcache_summary b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.parameter(+) = e.parameter
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
)
select 'Get Requests' StatName, gets "Value" from dc where gets is not null
union all
select 'Get Misses', getmisses from dc where gets is not null
union all
select 'Percent Get Miss', decode(gets, 0, 0, 100 * getmisses / gets) from dc where gets is not null
union all
select 'Scan Requests', scans from dc where gets is not null
union all
select 'Scan Misses', scanmisses from dc where gets is not null
union all
select 'Percent Scan Miss', decode(scans, 0, 0, 100 * scanmisses / scans) from dc where gets is not null
union all
select 'Modification Requests', modifications from dc where gets is not null
union all
select 'Flushes', flushes from dc where gets is not null
