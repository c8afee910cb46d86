--| Row cache (data dictionary cache) activity over the interval, one row per cache: get requests and
--| misses with the hit percentage, scans, modifications and flushes, and the entries in use at the end
--| snapshot. Busiest caches first; a hit percentage well below 95 on a busy cache points at a shared
--| pool that is too small (many dc_sequences modifications mean sequences with too small a cache).
select parameter,
       gets "Get Requests",
       getmisses "Get Misses",
       round(decode(gets, 0, 0, 100 * (gets - getmisses) / gets), 2) "Hit Percent",
       scans "Scan Requests",
       scanmisses "Scan Misses",
       modifications "Modifications",
       flushes "Flushes",
       usage "Final Usage",
       round(decode(total_usage, 0, 0, 100 * usage / total_usage), 2) "Percent Usage"
  from (select e.parameter,
               greatest(e.gets - nvl(b.gets, 0), 0) gets,
               least(greatest(e.getmisses - nvl(b.getmisses, 0), 0), greatest(e.gets - nvl(b.gets, 0), 0)) getmisses,
               greatest(e.scans - nvl(b.scans, 0), 0) scans,
               greatest(e.scanmisses - nvl(b.scanmisses, 0), 0) scanmisses,
               greatest(e.modifications - nvl(b.modifications, 0), 0) modifications,
               greatest(e.flushes - nvl(b.flushes, 0), 0) flushes,
               e.usage, e.total_usage
          from stats$rowcache_summary e, stats$rowcache_summary b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.parameter(+) = e.parameter)
 where gets + scans + modifications > 0
 order by gets desc, parameter
