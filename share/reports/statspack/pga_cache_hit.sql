--| The PGA cache hit percentage over the interval: work area bytes processed against the extra bytes
--| that one-pass and multi-pass executions had to read and write to temporary segments, with the
--| PGA_AGGREGATE_TARGET in force at the end snapshot. 100 means every work area ran in memory.
select round(target / 1048576, 2) pga_target_mb,
       round(decode(processed + extra, 0, 100, 100 * processed / (processed + extra)), 2) "PGA Cache Hit Percent",
       round(processed / 1048576, 2) "W/A MB Processed",
       round(extra / 1048576, 2) "Extra W/A MB Read/Written"
  from (select max(decode(snap_id, :pEndSnap, decode(name, 'aggregate PGA target parameter', value))) target,
               greatest(sum(decode(name, 'bytes processed', decode(snap_id, :pEndSnap, value, -value), 0)), 0) processed,
               greatest(sum(decode(name, 'extra bytes read/written', decode(snap_id, :pEndSnap, value, -value), 0)), 0) extra,
               count(decode(snap_id, :pEndSnap, 1)) end_rows
          from stats$pgastat
         where snap_id in (:pBgnSnap, :pEndSnap)
           and dbid = :pDbId
           and instance_number = :pInstNum
           and name in ('aggregate PGA target parameter', 'bytes processed', 'extra bytes read/written'))
 where end_rows > 0
