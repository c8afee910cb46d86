--| How well the automatically managed work areas (sorts, hash joins) fitted in memory over the
--| interval: the megabytes they processed, the extra megabytes written to and read back from temporary
--| space because a work area did not fit, and the resulting PGA cache hit percentage. Below about 90
--| percent the PGA aggregate target is worth raising.
with pga as (
  select greatest(sum(case when e.name = 'bytes processed' then e.value - nvl(b.value, 0) end), 0) processed,
         greatest(sum(case when e.name = 'extra bytes read/written' then e.value - nvl(b.value, 0) end), 0) extra
    from dba_hist_pgastat e, dba_hist_pgastat b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.name(+) = e.name
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.name in ('bytes processed', 'extra bytes read/written')
)
select 'PGA Cache Hit Percent' StatName,
       decode(processed + extra, 0, 100, 100 * processed / (processed + extra)) "Value"
  from pga
 where processed is not null
union all
select 'Work Area MB Processed', processed / 1048576 from pga where processed is not null
union all
select 'Extra Work Area MB Read/Written', extra / 1048576 from pga where extra is not null
